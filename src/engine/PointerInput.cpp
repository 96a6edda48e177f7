#include "engine/PointerInput.h"

#include <cmath>

namespace bw {

void PointerInput::push(const Event& e) {
  if (count_ == queue_.size()) {
    // Full: keep the newest position rather than growing; transitions are never dropped
    // because a full queue only happens with a flood of moves.
    if (e.kind == Kind::Move) return;
    head_ = (head_ + 1) % queue_.size();
    --count_;
  }
  queue_[(head_ + count_) % queue_.size()] = e;
  ++count_;
}

void PointerInput::beginFrame() {
  pressed_ = false;
  released_ = false;
  backNow_ = backQueued_ && !backClaimed_;
  claimedBackNow_ = backQueued_ && backClaimed_;
  backQueued_ = false;
  touches_.beginFrame();
  while (count_ > 0) {
    const Event e = queue_[head_];
    const bool transition = e.kind != Kind::Move;
    if (transition && (pressed_ || released_)) break;  // one transition per frame
    head_ = (head_ + 1) % queue_.size();
    --count_;
    if (e.kind == Kind::Press && !down_ && !insidePicture({e.x, e.y}, bounds_)) continue;
    if (!std::isfinite(e.x) || !std::isfinite(e.y)) continue;
    pos_ = clampToPicture({e.x, e.y}, bounds_);
    if (e.kind == Kind::Press && !down_) {
      down_ = true;
      pressed_ = true;
    } else if (e.kind == Kind::Release && down_) {
      down_ = false;
      released_ = true;
    }
  }
}

void PointerInput::reset() {
  count_ = 0;
  head_ = 0;
  down_ = pressed_ = released_ = backQueued_ = backNow_ = false;
  touches_.reset();
  backClaimed_ = claimedBackNow_ = false;
}

}  // namespace bw
