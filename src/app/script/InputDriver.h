#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/script/InputScript.h"
#include "app/script/StepCounts.h"
#include "engine/Vec.h"
#include "engine/World.h"

namespace bw {

class InputDriver;

// A part of a plan that decides as it goes, from what the scene shows (the road runner's
// steering). While it is the current action, the driver asks it before every frame in which no
// input is due.
class LivePlan {
public:
  virtual ~LivePlan() = default;
  // False when it is over. Otherwise it may set `next` to an action that runs first; it is asked
  // again once that action is over.
  virtual bool next(World& world, const StepCounts& steps, std::optional<InputAction>& next) = 0;
};

// Where a player's action goes, read from the world when it is needed (an outline, a work
// area), so that the plan follows the layout the scene file gives.
class PlaceReader {
public:
  virtual ~PlaceReader() = default;
  // The point for action `a` now; false, with `why` set when asked for, when it is not there.
  virtual bool where(const World& world, const InputAction& a, Vec2& at,
                     std::string* why) const = 0;
};

// Gives the driver more actions when it has run out (the built-in player, scene by scene).
class ActionSource {
public:
  virtual ~ActionSource() = default;
  // Called before a frame while every action is over; may append to `driver`.
  virtual void refill(InputDriver& driver) = 0;
};

// Plays input actions into a world: call beforeFrame() once before every World::runFrame.
//
// Timing. The script begins when the driver is made (make it before World::boot to let
// `wait-load` see the first load). Each action begins the moment the one before it is over:
//   - an input action (tap, press, release, drag, hold, back, finger-press, finger-release,
//     down-at, move-to, up-at) is over once its last input has been queued; its inputs go into
//     consecutive frames, and never into a frame that already carries an earlier action's input,
//     so a press and the next release are frames apart;
//   - `wait-step` and `wait-load` are over the moment the step runs or the scene loads (mid-frame),
//     counting only what happens after they began;
//   - `pause s` runs between two frames: the world goes away, s real seconds pass, it comes back;
//     it takes no game time, so what follows begins exactly as it would without it;
//   - `wait s` is over when round(s / dt) frame durations of game time have passed since it
//     began, so the next input lands s seconds after the previous one took effect;
//   - `wait-ready` is over before the first frame in which its object is ready to be touched
//     (readyToTouch), judged between frames only.
// Seconds of pointer motion also count whole frames: round(s / dt) (the player's own drags count
// game time instead).
// Finished actions are dropped, so what the driver holds never grows with the time played.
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
  // Drops every action not yet over (the one running too); the pointer is left as it is.
  void dropPending();
  void setSource(ActionSource* source) { refill_ = source; }
  // What later messages name as the actions' source.
  void setSourceName(std::string name) { source_ = std::move(name); }

  // Every action is over.
  bool done() const { return cursor_ >= actions_.size(); }
  // Done, and the frame that carries the last input has run.
  bool finished() const { return done() && lastInputFrame_ <= world_.clock().frame; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Actions held, finished ones not yet dropped included.
  std::size_t heldActions() const { return actions_.size(); }
  bool pointerDown() const { return pointerDown_; }
  const StepCounts& stepsSinceLoad() const { return steps_; }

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
  void resetProgress(std::int64_t tick);
  // Moves past every wait that is over; `betweenFrames` when called before a frame (readiness
  // and live plans are judged only then).
  void skipFinishedWaits(std::int64_t tick, bool betweenFrames);
  // The current wait is over (and may have skipped the action after it).
  bool waitOver(const InputAction& a, std::int64_t tick, bool betweenFrames);
  bool askLivePlan(std::int64_t tick);
  bool placed(const GameObject* o, const InputAction& a) const;
  // Where the action's (x, y) lies in the world now; false when what it is read from is not
  // there (its `why` set).
  bool placeOf(const InputAction& a, Vec2& at, std::string* why = nullptr) const;
  bool skipDoneGroup(int nextGate, std::int64_t tick);
  // Queues this frame's input of the current input action; true when that was its last.
  bool feed(const InputAction& a);
  void pauseNow(const InputAction& a);
  bool feedFinger(const InputAction& a);
  bool feedRaw(const InputAction& a);
  bool feedHoldOrDrag(const InputAction& a);
  bool touchPoint(const InputAction& a, Vec2& screen);
  bool objectPoint(const InputAction& a, Vec2& screen);
  void fail(const InputAction& a, const std::string& reason);
  Vec2 pointerForObjectAt(Vec2 place) const;
  bool holdEnds(const InputAction& a);
  double dragProgress(const InputAction& a) const;

  World& world_;
  std::vector<InputAction> actions_;
  double dt_;
  std::string source_;
  std::string error_;
  ActionSource* refill_ = nullptr;
  StepCounts steps_;

  std::size_t cursor_ = 0;
  std::uint64_t lastInputFrame_ = 0;  // frame that carries the latest queued input
  bool pointerDown_ = false;
  // Extra fingers (finger n is index n - 1): down, and where they went down.
  std::array<bool, InputAction::kMaxFingers> fingerDown_{};
  std::array<Vec2, InputAction::kMaxFingers> fingerAt_{};

  // The current action's progress.
  int phase_ = 0;               // frames of input it has queued
  std::int64_t beginTick_ = 0;  // when it began, in frame durations since the first frame
  double beginTime_ = 0.0;      // game time of the last frame run when it began
  bool seen_ = false;           // wait-step / wait-load: it happened
  int untilBase_ = 0;           // hold until a step: its count when the hold began
  bool reached_ = false;        // a drag by the clock: it has reached its target
  double pressTime_ = 0.0;      // game time of the last frame run when it pressed
  Vec2 pressScreen_{};
  Vec2 pressWorld_{};
  Vec2 objectAtPress_{};
  Vec2 place_{};  // drag, hold: where the object goes, as last read
  std::int64_t frames_ = 0;  // drag steps or hold frames
};

}  // namespace bw
