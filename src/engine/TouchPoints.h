#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/Vec.h"

namespace bw {

// Whether a screen point lies on a picture of bounds.x x bounds.y pixels (0 x 0: no bounds); a
// point that is not a number never does.
bool insidePicture(Vec2 p, Vec2 bounds);
// The nearest point on the picture (a point that is inside stays as it is).
Vec2 clampToPicture(Vec2 p, Vec2 bounds);

// One extra finger as a frame sees it, in screen pixels.
struct TouchPoint {
  bool down = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // came up this frame
  Vec2 position{};
};

// The fingers on a touch screen besides the primary pointer, in a fixed table of slots so
// that no frame allocates. Back ends name fingers by any id they like; a finger keeps its slot
// from its down to its up. Like the primary pointer, each slot takes at most one press or
// release a frame, so a quick tap still gives a press frame and a release frame. As with the
// primary pointer, a finger that comes down outside the picture is dropped (its lift with it), and
// a finger that slides off it is kept at its edge.
class TouchPoints {
public:
  static constexpr std::size_t kMax = 10;

  // A finger already down, or an eleventh one, is ignored; moves and ups of a finger that is
  // not down are ignored too.
  void down(std::int64_t finger, float x, float y);
  void move(std::int64_t finger, float x, float y);
  void up(std::int64_t finger, float x, float y);

  void setBounds(float w, float h) { bounds_ = {w, h}; }
  void beginFrame();
  const TouchPoint& slot(std::size_t i) const { return slots_[i].point; }
  void reset();

private:
  enum class Kind : unsigned char { press, move, release };
  struct Event {
    Kind kind;
    unsigned char slot;
    float x;
    float y;
  };
  struct Slot {
    TouchPoint point;
    std::int64_t finger = 0;
    bool bound = false;  // `finger` names this slot: its down is queued or applied, its up not
    std::size_t queued = 0;
  };
  Slot* boundTo(std::int64_t finger);
  bool roomBeyondLifts() const { return count_ + kMax < queue_.size(); }
  void push(const Event& e);

  std::array<Slot, kMax> slots_{};
  std::array<Event, 64> queue_{};  // in arrival order; moves of one finger are merged
  std::size_t count_ = 0;
  Vec2 bounds_{};
};

}  // namespace bw
