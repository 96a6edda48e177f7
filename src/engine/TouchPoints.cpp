#include "engine/TouchPoints.h"

#include <algorithm>
#include <cmath>

namespace bw {

bool insidePicture(Vec2 p, Vec2 bounds) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  if (bounds.x <= 0.0f || bounds.y <= 0.0f) return true;
  return p.x >= 0.0f && p.x < bounds.x && p.y >= 0.0f && p.y < bounds.y;
}

Vec2 clampToPicture(Vec2 p, Vec2 bounds) {
  if (bounds.x <= 0.0f || bounds.y <= 0.0f) return p;
  // The last pixel's inside edge, so a clamped point still hits what lies on the picture's rim.
  const float maxX = std::nextafter(bounds.x, 0.0f), maxY = std::nextafter(bounds.y, 0.0f);
  return {std::clamp(p.x, 0.0f, maxX), std::clamp(p.y, 0.0f, maxY)};
}

TouchPoints::Slot* TouchPoints::boundTo(std::int64_t finger) {
  for (Slot& s : slots_) {
    if (s.bound && s.finger == finger) return &s;
  }
  return nullptr;
}

void TouchPoints::push(const Event& e) {
  if (e.kind == Kind::move) {
    // A move right after another move of the same finger only updates where it is.
    for (std::size_t i = count_; i-- > 0;) {
      if (queue_[i].slot != e.slot) continue;
      if (queue_[i].kind == Kind::move) {
        queue_[i].x = e.x;
        queue_[i].y = e.y;
        return;
      }
      break;
    }
  }
  // Room is kept for one lift per slot, so however many taps pile up before a frame (a long
  // stall), a finger that is down can always come up again; presses and moves beyond that go.
  if (e.kind != Kind::release && !roomBeyondLifts()) return;
  if (count_ == queue_.size()) return;  // cannot happen with that room kept; never overrun
  queue_[count_++] = e;
  ++slots_[e.slot].queued;
}

void TouchPoints::down(std::int64_t finger, float x, float y) {
  if (boundTo(finger) != nullptr) return;
  // A finger that comes down again before its last lift was taken keeps its slot, so its taps
  // stay apart frame by frame as the primary pointer's do; otherwise any free slot.
  Slot* chosen = nullptr;
  for (Slot& s : slots_) {
    const bool busy = s.point.down || s.queued > 0;
    if (!s.bound && busy && s.finger == finger) {
      chosen = &s;
      break;
    }
    if (!s.bound && !busy && chosen == nullptr) chosen = &s;
  }
  if (chosen == nullptr || !roomBeyondLifts()) return;
  chosen->bound = true;
  chosen->finger = finger;
  push({Kind::press, static_cast<unsigned char>(chosen - slots_.data()), x, y});
}

void TouchPoints::move(std::int64_t finger, float x, float y) {
  if (Slot* s = boundTo(finger)) {
    push({Kind::move, static_cast<unsigned char>(s - slots_.data()), x, y});
  }
}

void TouchPoints::up(std::int64_t finger, float x, float y) {
  if (Slot* s = boundTo(finger)) {
    s->bound = false;
    const auto slot = static_cast<unsigned char>(s - slots_.data());
    if (!std::isfinite(x) || !std::isfinite(y)) {
      // No place to lift at: the finger lifts where it last was.
      Vec2 last = s->point.position;
      for (std::size_t i = 0; i < count_; ++i) {
        if (queue_[i].slot == slot) last = {queue_[i].x, queue_[i].y};
      }
      x = last.x;
      y = last.y;
    }
    push({Kind::release, slot, x, y});
  }
}

void TouchPoints::beginFrame() {
  for (Slot& s : slots_)
    s.point.pressed = s.point.released = false;
  // Each slot takes its events in order up to its second transition; what is left waits for
  // the next frame, still in arrival order.
  std::array<bool, kMax> waiting{};
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count_; ++i) {
    const Event e = queue_[i];
    Slot& s = slots_[e.slot];
    const bool transition = e.kind != Kind::move;
    if (waiting[e.slot] || (transition && (s.point.pressed || s.point.released))) {
      waiting[e.slot] = true;
      queue_[kept++] = e;
      continue;
    }
    --s.queued;
    const Vec2 at{e.x, e.y};
    // A finger dropped at its press stays up, so its lift is ignored as well.
    if (e.kind == Kind::press && !s.point.down && !insidePicture(at, bounds_)) continue;
    if (!std::isfinite(e.x) || !std::isfinite(e.y)) continue;
    s.point.position = clampToPicture(at, bounds_);
    if (e.kind == Kind::press && !s.point.down) {
      s.point.down = true;
      s.point.pressed = true;
    } else if (e.kind == Kind::release && s.point.down) {
      s.point.down = false;
      s.point.released = true;
    }
  }
  count_ = kept;
}

void TouchPoints::reset() {
  slots_ = {};
  count_ = 0;
}

}  // namespace bw
