#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/TouchPoints.h"
#include "engine/Vec.h"

// The window's input rules as plain functions and values, so they are tested without a window.
// Nothing here includes SDL; WindowRunner.cpp turns SDL events into these calls.
namespace bw {

// What happens to a pointer: the primary one, or the extra touch point of one finger.
struct PointerAction {
  enum class Kind : unsigned char { press, move, release };
  Kind kind;
  Vec2 at;                  // logical screen pixels
  bool touch = false;       // an extra finger's touch point rather than the primary pointer
  std::int64_t finger = 0;  // that finger's id (touch only)
};

// Sends device events to the pointers. One primary pointer, owned by the mouse or by the first
// finger down until that lifts; it alone drives the drag tools, so a second touch never moves or
// releases what the first one holds. Every other finger is an extra touch point (buttons react to
// those), up to TouchPoints::kMax of them; a finger still down when the primary one lifts stays
// an extra touch point, and the next finger down owns the primary pointer afresh. The mouse
// while a finger owns the primary pointer does nothing.
class PointerRouter {
public:
  std::optional<PointerAction> fingerDown(std::int64_t id, Vec2 at);
  std::optional<PointerAction> fingerMove(std::int64_t id, Vec2 at);
  std::optional<PointerAction> fingerUp(std::int64_t id, Vec2 at);
  std::optional<PointerAction> mouseDown(Vec2 at);
  // Moves while nothing is down still move the pointer (hover), like a mouse does.
  std::optional<PointerAction> mouseMove(Vec2 at);
  std::optional<PointerAction> mouseUp(Vec2 at);
  // The window lost focus: whatever is down is released where it was last seen, so a tool or a
  // pad arrow is never left held by a release that went to another window. Each call releases
  // one pointer (the primary first); call it until it returns nothing.
  std::optional<PointerAction> cancel();

  bool down() const { return owner_ != Owner::none; }

private:
  enum class Owner : unsigned char { none, mouse, finger };
  struct Extra {
    bool down = false;
    std::int64_t id = 0;
    Vec2 last{};
  };
  Extra* extra(std::int64_t id);

  Owner owner_ = Owner::none;
  std::int64_t finger_ = 0;
  Vec2 last_{};
  std::array<Extra, TouchPoints::kMax> extras_{};
};

// Keys the window listens to, as named by the SDL adapter.
enum class Key : unsigned char { other, escape, androidBack, f1 };

enum class KeyAction : unsigned char { none, back, toggleDebugView };

// Escape and the Android back key are the back key, taken on release as a phone's back button
// is; F1 toggles the debug view on the first press (not on auto-repeat).
KeyAction keyAction(Key key, bool released, bool repeat);

struct WindowSize {
  int w = 0;
  int h = 0;
};

}  // namespace bw
