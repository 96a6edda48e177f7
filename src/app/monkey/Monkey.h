#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/PointerInput.h"
#include "engine/Vec.h"

namespace bw {

// One raw input event the monkey played, in screen pixels.
struct MonkeyEvent {
  enum class Kind : unsigned char { press, move, release, fingerDown, fingerMove, fingerUp, back };
  Kind kind = Kind::move;
  float x = 0.0f;
  float y = 0.0f;
  int finger = 0;  // fingerDown/Move/Up: 1..kFingers
  friend bool operator==(const MonkeyEvent&, const MonkeyEvent&) = default;
};

// A child let loose on the screen: seeded random raw events straight into the pointer input,
// frame by frame, with no idea of what is shown. The primary pointer taps, drags (in and out of
// the picture), holds long and scribbles; up to kFingers more fingers come and go; now and then
// the back key; and the game now and then sent to the background and back. About a fifth of the
// presses land outside the picture, in the bars a window of another shape shows. The same seed
// always plays the same events. Two hands (`hands`) play the same kinds of events, but the
// primary pointer mostly holds and the extra fingers come down often, mostly near it, and stay:
// so the controls of one pad are held two at a time.
class Monkey {
public:
  static constexpr int kFingers = 3;

  Monkey(std::uint32_t seed, std::uint64_t events, bool hands = false);

  // Plays this frame's events on a picture of `picture` pixels. `backAllowed` false keeps the
  // back key out (on the menu it offers to leave the game).
  void beforeFrame(PointerInput& input, Vec2 picture, bool backAllowed);
  // Lifts whatever is still down, where it is, so that the built-in player starts clean.
  void liftAll(PointerInput& input);

  // Before a frame of the random part: the game goes to the background and comes straight back
  // (as a child switching apps would, minus the time away). Drawn from a stream of its own, so the
  // pointer events of a seed stay what they were; not counted among the events.
  bool goesAway();

  bool done() const { return played_ >= events_; }
  std::uint64_t played() const { return played_; }

  // Every event played is also added here (tests compare runs); null records nothing.
  void record(std::vector<MonkeyEvent>* into) { record_ = into; }

private:
  enum class Gesture : unsigned char { none, tap, drag, hold, scribble };
  struct Finger {
    bool down = false;
    int framesLeft = 0;
    Vec2 at{};
  };

  std::uint64_t nextBits();
  float unit();                 // uniform in [0, 1)
  int between(int lo, int hi);  // uniform in lo..hi
  bool chance(float p) { return unit() < p; }
  Vec2 anyPoint(Vec2 picture);     // mostly on the picture, sometimes in the bars around it
  Vec2 fingerPoint(Vec2 picture);  // where an extra finger comes down
  Gesture pickGesture();
  void play(PointerInput& input, const MonkeyEvent& e);
  void primary(PointerInput& input, Vec2 picture);
  void fingers(PointerInput& input, Vec2 picture);

  std::uint64_t state_;
  std::uint64_t awayState_;
  std::uint64_t events_;
  std::uint64_t played_ = 0;
  bool hands_ = false;
  Gesture gesture_ = Gesture::none;
  int framesLeft_ = 0;
  Vec2 at_{};
  Vec2 step_{};  // a drag's move a frame
  std::array<Finger, kFingers> fingers_{};
  std::vector<MonkeyEvent>* record_ = nullptr;
};

}  // namespace bw
