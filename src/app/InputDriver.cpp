/*
 * Plays a list of input actions into the world's pointer input. A cursor marks the current action,
 * while beginTick_, seen_, phase_ and frames_ hold its progress until advance moves on and resets
 * them. beforeFrame has to run ahead of each frame: it passes finished waits, carries out pauses
 * and feeds at most one step of input. As a world observer the driver also hears of steps and
 * scene loads, which end the waits for them. The first failure is kept as the error text and stops
 * the run.
 */
#include "app/InputDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace bw {

InputDriver::InputDriver(World& world, std::vector<InputAction> actions, double dt,
                         std::string source)
    : world_(world), actions_(std::move(actions)), dt_(dt), source_(std::move(source)) {
  world_.addObserver(this);
  // Made between frames: the script begins with the next frame (frame 0's load counts too).
  beginTick_ = tickOf(world_.clock().frame + 1);
  // A leading wait of no length is passed here, so a waitStep or waitLoad behind it is already
  // current when the first frame runs.
  skipFinishedWaits(beginTick_);
}

InputDriver::~InputDriver() {
  world_.removeObserver(this);
}

bool InputDriver::isInput(InputAction::Kind kind) {
  using K = InputAction::Kind;
  return kind != K::wait && kind != K::waitStep && kind != K::waitLoad && kind != K::pause;
}

// Rounds to the nearest frame: 0.2 s with a dt of 1/60 gives 12.
std::int64_t InputDriver::framesFor(double seconds) const {
  return static_cast<std::int64_t>(std::llround(seconds / dt_));
}

void InputDriver::advance(std::int64_t tick) {
  ++cursor_;
  phase_ = 0;
  beginTick_ = tick;
  seen_ = false;
  frames_ = 0;
}

// Loops because one tick can finish several waits in a row. The next wait counts from this tick
// and needs a fresh event, since advance clears seen_.
void InputDriver::skipFinishedWaits(std::int64_t tick) {
  while (!done() && !failed()) {
    const InputAction& a = actions_[cursor_];
    if (a.kind == InputAction::Kind::wait) {
      if (tick - beginTick_ < framesFor(a.seconds)) return;
    } else if (a.kind == InputAction::Kind::waitStep || a.kind == InputAction::Kind::waitLoad) {
      if (!seen_) return;
    } else {
      return;
    }
    advance(tick);
  }
}

void InputDriver::beforeFrame() {
  if (failed() || done()) return;
  const std::uint64_t next = world_.clock().frame + 1;
  const std::int64_t tick = tickOf(next);
  skipFinishedWaits(tick);
  while (!done() && !failed()) {
    const InputAction& a = actions_[cursor_];
    if (a.kind == InputAction::Kind::pause) {
      pauseNow(a);
      // It takes no game time: what follows begins when the pause began.
      advance(beginTick_);
      skipFinishedWaits(tick);
      continue;
    }
    // A frame takes one step of input, so an action right after a finished one starts a frame
    // later; waits and pauses in between can still be handled in this call.
    if (!isInput(a.kind) || lastInputFrame_ == next) return;
    const bool last = feed(a);
    if (failed()) return;
    lastInputFrame_ = next;
    ++phase_;
    if (!last) return;
    advance(tick);
    skipFinishedWaits(tick);
  }
}

// Between two frames the game goes to the background and, after a real pause, comes back, as
// when a tablet's home button is pressed.
void InputDriver::pauseNow(const InputAction& a) {
  world_.setAway(true, "script");
  std::this_thread::sleep_for(std::chrono::duration<double>(a.seconds));
  world_.setAway(false, "script");
}

void InputDriver::append(InputAction action) {
  // Read before the push, because the new action makes done() false. If the list had run out,
  // advance has no later chance to set up this action, so its progress is reset here.
  const bool wasDone = done();
  actions_.push_back(std::move(action));
  if (!wasDone) return;
  phase_ = 0;
  seen_ = false;
  frames_ = 0;
  beginTick_ = tickOf(world_.clock().frame + 1);
}

// Counts only while the matching wait is current; a step that ran before that is not remembered.
void InputDriver::stepRan(std::string_view cls, std::string_view step) {
  if (done() || failed()) return;
  const InputAction& a = actions_[cursor_];
  if (a.kind != InputAction::Kind::waitStep || a.object != cls || a.step != step) return;
  seen_ = true;
  skipFinishedWaits(tickOf(world_.clock().frame));
}

void InputDriver::sceneLoaded(int buildIndex) {
  if (done() || failed()) return;
  const InputAction& a = actions_[cursor_];
  if (a.kind != InputAction::Kind::waitLoad || a.buildIndex != buildIndex) return;
  seen_ = true;
  skipFinishedWaits(tickOf(world_.clock().frame));
}

void InputDriver::giveUp(const std::string& why) {
  if (done() || failed()) return;
  fail(actions_[cursor_], why);
}

void InputDriver::fail(const InputAction& a, const std::string& reason) {
  error_ = source_ + ":" + std::to_string(a.line) + ": " + std::string(actionName(a.kind)) + ": " +
           reason;
}

bool InputDriver::touchPoint(const InputAction& a, Vec2& screen) {
  const bool wantsDown = a.kind == InputAction::Kind::release;
  if (pointerDown_ != wantsDown) {
    fail(a, wantsDown ? "the pointer is not down" : "the pointer is already down");
    return false;
  }
  return objectPoint(a, screen);
}

bool InputDriver::objectPoint(const InputAction& a, Vec2& screen) {
  const GameObject* o = world_.find(a.object);
  if (o == nullptr) {
    fail(a, "no active object '" + a.object + "'");
    return false;
  }
  // Aims at the collider's centre, which can lie away from the object's own position.
  const Vec3 centre = o->collider ? o->localToWorld(o->collider->center) : o->worldPosition();
  screen = world_.worldToScreen(centre);
  return true;
}

// Where the pointer must be for the object to stand at (x, y), keeping the offset it was grabbed
// with.
Vec2 InputDriver::pointerForObjectAt(const InputAction& a) const {
  // An object at x 2 grabbed at x 2.5 and bound for -3.3 needs the pointer at -3.3 - (2 - 2.5) =
  // -2.8.
  return {a.x - (objectAtPress_.x - pressWorld_.x), a.y - (objectAtPress_.y - pressWorld_.y)};
}

// A finger besides the primary pointer goes down on an object, or comes up where it went down.
bool InputDriver::feedFinger(const InputAction& a) {
  if (a.finger < 1 || a.finger > InputAction::kMaxFingers) {
    fail(a, "there is no finger " + std::to_string(a.finger));
    return false;
  }
  const auto i = static_cast<std::size_t>(a.finger - 1);
  const bool wantsDown = a.kind == InputAction::Kind::fingerRelease;
  if (fingerDown_[i] != wantsDown) {
    fail(a,
         "finger " + std::to_string(a.finger) + (wantsDown ? " is not down" : " is already down"));
    return false;
  }
  PointerInput& in = world_.input();
  if (wantsDown) {
    // Uses the point stored at the press, so the object need not be active any more.
    in.touchUp(a.finger, fingerAt_[i].x, fingerAt_[i].y);
    fingerDown_[i] = false;
    return true;
  }
  Vec2 screen;
  if (!objectPoint(a, screen)) return false;
  in.touchDown(a.finger, screen.x, screen.y);
  fingerDown_[i] = true;
  fingerAt_[i] = screen;
  return true;
}

// Feeds the step numbered phase_ and returns true if it was the action's last. False can also mean
// failure, which is why beforeFrame checks failed() before counting the step. A tap takes two
// steps, a press and a release at the same screen point.
bool InputDriver::feed(const InputAction& a) {
  using K = InputAction::Kind;
  if (a.kind == K::fingerPress || a.kind == K::fingerRelease) return feedFinger(a);
  PointerInput& in = world_.input();
  const bool grab = a.kind == K::drag || a.kind == K::hold;
  if (phase_ == 0 && a.kind != K::back) {
    Vec2 screen;
    if (!touchPoint(a, screen)) return false;
    if (a.kind == K::release) {
      in.release(screen.x, screen.y);
      pointerDown_ = false;
      return true;
    }
    in.press(screen.x, screen.y);
    pointerDown_ = true;
    pressScreen_ = screen;
    if (grab) {
      const Vec3 w = world_.screenToWorld(screen.x, screen.y, 0.0f);
      pressWorld_ = {w.x, w.y};
      const Vec3 p = world_.find(a.object)->worldPosition();
      objectAtPress_ = {p.x, p.y};
      // A drag gets at least one frame, so the pointer is moved to the target before the release.
      frames_ = a.kind == K::drag ? std::max<std::int64_t>(1, framesFor(a.seconds))
                                  : framesFor(a.seconds);
    }
    return a.kind == K::press;
  }
  switch (a.kind) {
    case K::back:
      in.back();
      return true;
    case K::tap:
      in.release(pressScreen_.x, pressScreen_.y);
      pointerDown_ = false;
      return true;
    case K::drag:
    case K::hold: {
      const Vec2 target = pointerForObjectAt(a);
      Vec2 at = target;
      // A 0.8 s drag with a dt of 1/60 has frames_ 48: phase 0 presses, 1 to 47 move along the
      // line, 48 is at the target and 49 releases. A hold goes straight to the target at phase 1.
      if (a.kind == K::drag && phase_ < frames_) {
        const float k =
            static_cast<float>(static_cast<double>(phase_) / static_cast<double>(frames_));
        at = {pressWorld_.x + (target.x - pressWorld_.x) * k,
              pressWorld_.y + (target.y - pressWorld_.y) * k};
      }
      const Vec2 screen = world_.worldToScreen({at.x, at.y, 0.0f});
      if (phase_ <= frames_) {
        in.moveTo(screen.x, screen.y);
        return false;
      }
      in.release(screen.x, screen.y);
      pointerDown_ = false;
      return true;
    }
    default:
      return true;
  }
}

}  // namespace bw
