#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/Vec.h"
#include "engine/World.h"

namespace bw {

// Plays input actions into a world: call beforeFrame() once before every World::runFrame.
//
// Timing. The script begins when the driver is made (make it before World::boot to let
// `wait-load` see the first load). Each action begins the moment the one before it is over:
//   - an input action (tap, press, release, drag, hold, back, finger-press, finger-release) is
//     over once its last input has been queued; its inputs go into consecutive frames, and never
//     into a frame that already carries an earlier action's input, so a press and the next
//     release are frames apart;
//   - `wait-step` and `wait-load` are over the moment the step runs or the scene loads (mid-frame),
//     counting only what happens after they began;
//   - `pause s` runs between two frames: the world goes away, s real seconds pass, it comes back;
//     it takes no game time, so what follows begins exactly as it would without it;
//   - `wait s` is over when round(s / dt) frame durations of game time have passed since it
//     began, so the next input lands s seconds after the previous one took effect.
// Seconds of pointer motion also count whole frames: round(s / dt).
class InputDriver : public WorldObserver {
public:
  // `source` names the script in messages: "<source>:<line>: <reason>".
  InputDriver(World& world, std::vector<InputAction> actions, double dt,
              std::string source = "input");
  ~InputDriver() override;
  InputDriver(const InputDriver&) = delete;
  InputDriver& operator=(const InputDriver&) = delete;

  void beforeFrame();

  // Adds an action at the end; when every earlier action is over, it begins with the next
  // frame (the test harness feeds actions one at a time this way).
  void append(InputAction action);

  // Every action is over.
  bool done() const { return cursor_ >= actions_.size(); }
  // Done, and the frame that carries the last input has run.
  bool finished() const { return done() && lastInputFrame_ <= world_.clock().frame; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }

  // Fails the action still running (the runner gives up waiting after a while).
  void giveUp(const std::string& why);

  void stepRan(std::string_view cls, std::string_view step) override;
  void sceneLoaded(int buildIndex) override;

private:
  static bool isInput(InputAction::Kind kind);
  static std::int64_t tickOf(std::uint64_t frame) {
    return frame == 0 ? 0 : static_cast<std::int64_t>(frame) - 1;
  }
  std::int64_t framesFor(double seconds) const;
  void advance(std::int64_t tick);
  void skipFinishedWaits(std::int64_t tick);
  // Queues this frame's input of the current input action; true when that was its last.
  bool feed(const InputAction& a);
  void pauseNow(const InputAction& a);
  bool feedFinger(const InputAction& a);
  bool touchPoint(const InputAction& a, Vec2& screen);
  bool objectPoint(const InputAction& a, Vec2& screen);
  void fail(const InputAction& a, const std::string& reason);
  Vec2 pointerForObjectAt(const InputAction& a) const;

  World& world_;
  std::vector<InputAction> actions_;
  double dt_;
  std::string source_;
  std::string error_;

  std::size_t cursor_ = 0;
  std::uint64_t lastInputFrame_ = 0;  // frame that carries the latest queued input
  bool pointerDown_ = false;
  // Extra fingers (finger n is index n - 1): down, and where they went down.
  std::array<bool, InputAction::kMaxFingers> fingerDown_{};
  std::array<Vec2, InputAction::kMaxFingers> fingerAt_{};

  // The current action's progress.
  int phase_ = 0;               // frames of input it has queued
  std::int64_t beginTick_ = 0;  // when it began, in frame durations since the first frame
  bool seen_ = false;           // wait-step / wait-load: it happened
  Vec2 pressScreen_{};
  Vec2 pressWorld_{};
  Vec2 objectAtPress_{};
  std::int64_t frames_ = 0;  // drag steps or hold frames
};

}  // namespace bw
