#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Parts.h"
#include "engine/Vec.h"
#include "tools/DragEvent.h"

namespace bw {

// What every drag tool shares: the grab offset, following the pointer, the three events and
// the hint arrows. Handlers run in the frame order of docs/architecture.md: the press frame
// gets only the grab, every later frame while the pointer is down gets a follow step (also
// when the pointer does not move), the release frame only the release.
class DragCore : public Behaviour {
public:
  DragEvent ActionDownEvent;  // raised at the end of a grab
  DragEvent ActionMoveEvent;  // raised at the end of every follow step
  DragEvent ActionUpEvent;    // raised at the end of a release

protected:
  static constexpr Color kShown{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};

  // Remembers how far the object's pivot is from the finger, so the object does not jump.
  void takeGrabOffset();
  // Puts the object under the finger, keeping the grab offset in x and y; z always becomes 0.
  // One pointer read, one conversion, one position write.
  void followPointer();
  void showCursor();
  static void raise(DragEvent& event) { event.raise(); }

  enum class HintBounce : unsigned char { down, sideways };
  // Moves a hint arrow to (pX, pY, 0) with a fresh bounce. The old effect leaves at the end of
  // the frame, so for the rest of this frame both are on the arrow.
  void placeHintArrow(std::string_view arrow, HintBounce bounce, float pX, float pY);

  // The tool object's own sprite; without one the handler stops like a missing object.
  Sprite& ownSprite() const;
  void pauseOwnTweens();
  void resumeOwnTweens();

private:
  Vec3 pointerWorld() const;

  Vec3 screenPoint_;  // never assigned: its z is the depth handed to every conversion
  Vec3 offset_;       // object position minus the pointer's world point at the grab
};

// The tools that wait somewhere and go back there on release: every class but Drag.
class ToolDrag : public DragCore {
public:
  Vec3 pos;                    // waiting place: world position when the tool started
  std::int32_t sortOrder = 0;  // the sprite's sorting order then

  void downArrow(float pX, float pY) { placeHintArrow("Arrow", HintBounce::down, pX, pY); }

protected:
  // Scene steps attach tools at run time, once the object stands at its waiting place.
  void rememberWaitingPlace();
  // Sorting order first, then a jump (no animation) back to the waiting place.
  void returnToWaitingPlace();
};

}  // namespace bw
