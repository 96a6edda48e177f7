#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/TouchPoints.h"
#include "engine/Vec.h"

namespace bw {

// The primary pointer (mouse, or the first finger), the other fingers on a touch screen and the
// back key, in screen pixels. Back ends and input scripts queue events; each frame applies at
// most one press or release per pointer, so a quick click that arrives within one frame still
// gives a press frame and a release frame. Drag tools read the primary pointer only; buttons
// react to every pointer.
//
// Only the picture can be touched: a press (of any pointer) whose point lies outside the
// picture's pixels, or is not a number, is dropped, so nothing waiting just off screen can be
// reached through the letterbox bars. Once a press is inside, its moves and its release are
// clamped to the picture's edge: a dragged part stays in sight at the edge where the finger left
// it and follows it along that edge, and lets go there.
class PointerInput {
public:
  void press(float x, float y) { push({Kind::Press, x, y}); }
  void moveTo(float x, float y) { push({Kind::Move, x, y}); }
  void release(float x, float y) { push({Kind::Release, x, y}); }
  void back() { backQueued_ = true; }

  // Fingers other than the primary pointer's, by the back end's finger id.
  // A position that is not finite is dropped (a lift there is a lift where the finger was).
  void touchDown(std::int64_t finger, float x, float y);
  void touchMove(std::int64_t finger, float x, float y);
  void touchUp(std::int64_t finger, float x, float y) { touches_.up(finger, x, y); }
  const TouchPoints& touches() const { return touches_; }

  // The picture's size in pixels (the world sets it every frame); 0 x 0 bounds nothing.
  void setBounds(float w, float h) {
    bounds_ = {w, h};
    touches_.setBounds(w, h);
  }

  // Frame loop: take this frame's events / forget edges after the frame.
  void beginFrame();

  bool down() const { return down_; }
  Vec2 position() const { return pos_; }
  bool pressedThisFrame() const { return pressed_; }
  bool releasedThisFrame() const { return released_; }
  bool heldThisFrame() const { return down_ && !pressed_; }
  bool backReleased() const { return backNow_; }
  // A panel that must be answered before the game goes on (a parents' gate) takes the back key
  // for itself: while claimed, a back press is seen by claimedBackReleased() only, and the
  // game's backReleased() stays false. A scene load gives the key back.
  void claimBack(bool claimed) { backClaimed_ = claimed; }
  bool backClaimed() const { return backClaimed_; }
  bool claimedBackReleased() const { return claimedBackNow_; }
  void reset();

private:
  enum class Kind : unsigned char { Press, Move, Release };
  struct Event {
    Kind kind;
    float x;
    float y;
  };
  void push(const Event& e);

  std::array<Event, 64> queue_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  bool down_ = false;
  bool pressed_ = false;
  bool released_ = false;
  bool backQueued_ = false;
  bool backNow_ = false;
  bool backClaimed_ = false;
  bool claimedBackNow_ = false;
  Vec2 pos_{};
  Vec2 bounds_{};
  TouchPoints touches_;
};

}  // namespace bw
