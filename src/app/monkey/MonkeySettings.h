#pragma once

#include <cstdint>

namespace bw {

// --monkey SEED[:EVENTS[:hands]]: seeded random raw input, then the built-in player finishes the
// scene. With "hands" the extra fingers come down often, stay long and mostly near the primary
// pointer while it holds, so that two controls of one pad are held at once far more often.
struct MonkeySettings {
  static constexpr std::uint64_t kDefaultEvents = 2000;
  static constexpr std::uint64_t kMaxEvents = 100000000;
  std::uint32_t seed = 0;
  std::uint64_t events = kDefaultEvents;
  bool hands = false;
  friend bool operator==(const MonkeySettings&, const MonkeySettings&) = default;
};

}  // namespace bw
