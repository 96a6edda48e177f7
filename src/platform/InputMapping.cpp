/*
 * Decides what a single mouse, finger or key event does to the game's pointers, returning at most
 * one action per call and nothing when the event has no effect. The mouse and the first finger
 * compete for one owner slot, while later fingers take entries in a fixed array. Each position
 * reported while held is remembered, so a release can be placed even when its own event has no
 * usable position. Keys are mapped separately and keep no state.
 */
#include "platform/InputMapping.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

// The platform may hand over a position that is no place (NaN, infinite): a press or move
// there is dropped, a lift happens where the pointer last was.
bool finite(Vec2 at) {
  return std::isfinite(at.x) && std::isfinite(at.y);
}

}  // namespace

PointerRouter::Extra* PointerRouter::extra(std::int64_t id) {
  for (Extra& e : extras_) {
    if (e.down && e.id == id) return &e;
  }
  return nullptr;
}

std::optional<PointerAction> PointerRouter::fingerDown(std::int64_t id, Vec2 at) {
  if (!finite(at)) return std::nullopt;
  // A finger already held is not pressed again: it would occupy a second entry, and its single
  // lift would leave one of them down.
  if ((owner_ == Owner::finger && id == finger_) || extra(id) != nullptr) return std::nullopt;
  if (owner_ == Owner::none) {
    owner_ = Owner::finger;
    finger_ = id;
    last_ = at;
    return PointerAction{PointerAction::Kind::press, at};
  }
  // The first free entry is taken, so one freed by a lifted finger is reused by the next.
  for (Extra& e : extras_) {
    if (e.down) continue;
    e = {.down = true, .id = id, .last = at};
    return PointerAction{PointerAction::Kind::press, at, true, id};
  }
  return std::nullopt;  // more fingers than touch points
}

std::optional<PointerAction> PointerRouter::fingerMove(std::int64_t id, Vec2 at) {
  if (!finite(at)) return std::nullopt;
  if (owner_ == Owner::finger && id == finger_) {
    last_ = at;
    return PointerAction{PointerAction::Kind::move, at};
  }
  Extra* e = extra(id);
  if (e == nullptr) return std::nullopt;
  e->last = at;
  return PointerAction{PointerAction::Kind::move, at, true, id};
}

std::optional<PointerAction> PointerRouter::fingerUp(std::int64_t id, Vec2 at) {
  if (owner_ == Owner::finger && id == finger_) {
    owner_ = Owner::none;
    if (finite(at)) last_ = at;
    at = last_;
    return PointerAction{PointerAction::Kind::release, at};
  }
  Extra* e = extra(id);
  if (e == nullptr) return std::nullopt;
  e->down = false;
  if (!finite(at)) at = e->last;
  return PointerAction{PointerAction::Kind::release, at, true, id};
}

std::optional<PointerAction> PointerRouter::mouseDown(Vec2 at) {
  if (owner_ != Owner::none || !finite(at)) return std::nullopt;
  owner_ = Owner::mouse;
  last_ = at;
  return PointerAction{PointerAction::Kind::press, at};
}

std::optional<PointerAction> PointerRouter::mouseMove(Vec2 at) {
  // Hovering passes too, with no owner, and updates the remembered position.
  if (owner_ == Owner::finger || !finite(at)) return std::nullopt;
  last_ = at;
  return PointerAction{PointerAction::Kind::move, at};
}

std::optional<PointerAction> PointerRouter::mouseUp(Vec2 at) {
  // After cancel() has released the mouse, its late button-up finds no owner and yields no second
  // release.
  if (owner_ != Owner::mouse) return std::nullopt;
  owner_ = Owner::none;
  if (finite(at)) last_ = at;
  at = last_;
  return PointerAction{PointerAction::Kind::release, at};
}

std::optional<PointerAction> PointerRouter::cancel() {
  if (owner_ != Owner::none) {
    // State is cleared before returning, so repeated calls go on to the extra fingers and then
    // end.
    owner_ = Owner::none;
    return PointerAction{PointerAction::Kind::release, last_};
  }
  for (Extra& e : extras_) {
    if (!e.down) continue;
    e.down = false;
    return PointerAction{PointerAction::Kind::release, e.last, true, e.id};
  }
  return std::nullopt;
}

KeyAction keyAction(Key key, bool released, bool repeat) {
  switch (key) {
    case Key::escape:
    case Key::androidBack:
      return released ? KeyAction::back : KeyAction::none;
    case Key::f1:
      return !released && !repeat ? KeyAction::toggleDebugView : KeyAction::none;
    case Key::other:
      break;
  }
  return KeyAction::none;
}

}  // namespace bw
