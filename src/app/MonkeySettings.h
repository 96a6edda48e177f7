#pragma once

#include <cstdint>

namespace bw {

// --monkey SEED[:EVENTS]: seeded random raw input, then the built-in player finishes the scene.
struct MonkeySettings {
  static constexpr std::uint64_t kDefaultEvents = 2000;
  static constexpr std::uint64_t kMaxEvents = 100000000;
  std::uint32_t seed = 0;
  std::uint64_t events = kDefaultEvents;
  friend bool operator==(const MonkeySettings&, const MonkeySettings&) = default;
};

}  // namespace bw
