#pragma once

#include <array>
#include <cstddef>

#include "platform/InputMapping.h"

namespace bw {

// One input event for the game, as the window turns it out of the device's events.
struct InputEvent {
  enum class Kind : unsigned char { pointer, back };
  Kind kind = Kind::pointer;
  PointerAction pointer{};
};

// The input events of the displayed frames not yet handed to a game step, each with the real
// time it arrived (seconds on the window's clock), in arrival order. A step takes the events
// that arrived by the moment it fell due, so a press and a release in one long frame reach
// different steps, in their order. A fixed ring: the frame path allocates nothing; should it ever
// fill, the oldest event goes to the game at once rather than being lost.
class TimedInput {
public:
  static constexpr std::size_t kCapacity = 256;

  // Keeps `event`, which arrived at `at` (never before an event kept earlier: the time is taken
  // as the later of the two). `apply(event)` takes the oldest event when the ring is full.
  template <class Apply>
  void keep(double at, const InputEvent& event, Apply&& apply) {
    if (count_ == kCapacity) {
      apply(ring_[head_].event);
      head_ = (head_ + 1) % kCapacity;
      --count_;
    }
    if (count_ > 0 && at < latest_) at = latest_;
    latest_ = at;
    ring_[(head_ + count_) % kCapacity] = {at, event};
    ++count_;
  }

  // Hands `apply` every event that arrived at or before `until`, oldest first.
  template <class Apply>
  void takeUntil(double until, Apply&& apply) {
    while (count_ > 0 && ring_[head_].at <= until) {
      const InputEvent e = ring_[head_].event;
      head_ = (head_ + 1) % kCapacity;
      --count_;
      apply(e);
    }
  }

  std::size_t size() const { return count_; }
  void clear() { head_ = count_ = 0; }

private:
  struct Timed {
    double at = 0.0;
    InputEvent event{};
  };
  std::array<Timed, kCapacity> ring_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  double latest_ = 0.0;
};

}  // namespace bw
