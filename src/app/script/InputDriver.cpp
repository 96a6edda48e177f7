#include "app/script/InputDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/script/TouchReadiness.h"
#include "engine/QuotedText.h"

namespace bw {
namespace {

// Finished actions are dropped in batches once this many have gathered before the current one
// and they are at least as many as those still to come: each batch then costs no more than the
// actions it drops, so a long script runs in time linear in its length (dropping a few from the
// front of a long list at a time would move the whole list every time).
constexpr std::size_t kFinishedKept = 64;

}  // namespace

InputDriver::InputDriver(World& world, std::vector<InputAction> actions, double dt,
                         std::string source)
    : world_(world), actions_(std::move(actions)), dt_(dt), source_(std::move(source)) {
  world_.addObserver(this);
  // Made between frames: the script begins with the next frame (frame 0's load counts too).
  resetProgress(tickOf(world_.clock().frame + 1));
  skipFinishedWaits(beginTick_, false);
}

InputDriver::~InputDriver() {
  world_.removeObserver(this);
}

bool InputDriver::isInput(InputAction::Kind kind) {
  using K = InputAction::Kind;
  return kind != K::wait && kind != K::waitStep && kind != K::waitLoad && kind != K::pause &&
         kind != K::waitReady && kind != K::waitRan && kind != K::waitTime && kind != K::live;
}

std::int64_t InputDriver::framesFor(double seconds) const {
  return static_cast<std::int64_t>(std::llround(seconds / dt_));
}

void InputDriver::resetProgress(std::int64_t tick) {
  phase_ = 0;
  beginTick_ = tick;
  beginTime_ = world_.clock().time;
  seen_ = false;
  reached_ = false;
  frames_ = 0;
}

void InputDriver::advance(std::int64_t tick) {
  ++cursor_;
  if (cursor_ >= actions_.size()) {
    actions_.clear();
    cursor_ = 0;
  } else if (cursor_ >= kFinishedKept && cursor_ >= actions_.size() - cursor_) {
    actions_.erase(actions_.begin(), actions_.begin() + static_cast<std::ptrdiff_t>(cursor_));
    cursor_ = 0;
  }
  resetProgress(tick);
}

// A part is in its place for good once it stands there and can no longer be dragged, or once
// the scene has put it away.
bool InputDriver::placed(const GameObject* o, const InputAction& a) const {
  if (o == nullptr) return true;
  if (draggable(*o)) return false;
  Vec2 place;
  if (!placeOf(a, place)) return false;
  const Vec3 p = o->worldPosition();
  return std::hypot(p.x - place.x, p.y - place.y) < InputAction::kPlacedDistance;
}

bool InputDriver::placeOf(const InputAction& a, Vec2& at, std::string* why) const {
  if (a.from == nullptr) {
    at = {a.x, a.y};
    return true;
  }
  if (!a.from->where(world_, a, at, why)) return false;
  at = {at.x + a.x, at.y + a.y};
  return true;
}

// The actions up to the next step wait are done already when that step has run too (a scene
// part-played before the player took it): move on to just before that wait.
bool InputDriver::skipDoneGroup(int nextGate, std::int64_t tick) {
  if (nextGate <= 0 || cursor_ + static_cast<std::size_t>(nextGate) >= actions_.size()) {
    return false;
  }
  const InputAction& gate = actions_[cursor_ + static_cast<std::size_t>(nextGate)];
  if (gate.kind != InputAction::Kind::waitRan ||
      steps_.count(gate.object, gate.step) < gate.count) {
    return false;
  }
  for (int n = 1; n < nextGate; ++n)
    advance(tick);
  return true;
}

bool InputDriver::waitOver(const InputAction& a, std::int64_t tick, bool betweenFrames) {
  using K = InputAction::Kind;
  switch (a.kind) {
    case K::wait:
      return tick - beginTick_ >= framesFor(a.seconds);
    case K::waitStep:
    case K::waitLoad:
      return seen_;
    case K::waitRan:
      if (steps_.count(a.object, a.step) < a.count) return false;
      skipDoneGroup(a.nextGate, tick);
      return true;
    case K::waitTime:
      return world_.clock().time - beginTime_ >= a.seconds - kTimeEpsilon;
    case K::waitReady: {
      if (!betweenFrames) return false;
      if (skipDoneGroup(a.nextGate, tick)) return true;
      GameObject* o = world_.find(a.object);
      if (a.skipWhenPlaced && placed(o, a)) {
        // Its goal is met already: its drag is skipped too.
        if (cursor_ + 1 < actions_.size()) advance(tick);
        return true;
      }
      return o != nullptr && readyToTouch(world_, *o);
    }
    default:
      return false;
  }
}

void InputDriver::skipFinishedWaits(std::int64_t tick, bool betweenFrames) {
  while (!done() && !failed()) {
    const InputAction& a = actions_[cursor_];
    if (a.kind == InputAction::Kind::live) {
      if (!betweenFrames || askLivePlan(tick)) return;
    } else if (isInput(a.kind) || !waitOver(a, tick, betweenFrames)) {
      return;
    }
    advance(tick);
  }
}

// True while the live plan goes on; an action it asks for is put before it and begins now.
bool InputDriver::askLivePlan(std::int64_t tick) {
  std::optional<InputAction> next;
  const std::shared_ptr<LivePlan> plan = actions_[cursor_].plan;
  if (plan == nullptr || !plan->next(world_, steps_, next)) return false;
  if (next) {
    actions_.insert(actions_.begin() + static_cast<std::ptrdiff_t>(cursor_), std::move(*next));
    resetProgress(tick);
    skipFinishedWaits(tick, true);
  }
  return true;
}

void InputDriver::beforeFrame() {
  if (failed()) return;
  if (done() && refill_ != nullptr) refill_->refill(*this);
  if (done()) return;
  const std::uint64_t next = world_.clock().frame + 1;
  const std::int64_t tick = tickOf(next);
  skipFinishedWaits(tick, true);
  while (!done() && !failed()) {
    const InputAction& a = actions_[cursor_];
    if (a.kind == InputAction::Kind::pause) {
      pauseNow(a);
      // It takes no game time: what follows begins when the pause began.
      advance(beginTick_);
      skipFinishedWaits(tick, true);
      continue;
    }
    if (!isInput(a.kind) || lastInputFrame_ == next) return;
    const bool last = feed(a);
    if (failed()) return;
    lastInputFrame_ = next;
    ++phase_;
    if (!last) return;
    advance(tick);
    skipFinishedWaits(tick, true);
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
  const bool wasDone = done();
  actions_.push_back(std::move(action));
  if (!wasDone) return;
  resetProgress(tickOf(world_.clock().frame + 1));
}

void InputDriver::dropPending() {
  actions_.clear();
  cursor_ = 0;
  resetProgress(tickOf(world_.clock().frame + 1));
}

void InputDriver::stepRan(std::string_view cls, std::string_view step) {
  steps_.ran(cls, step);
  if (done() || failed()) return;
  const InputAction& a = actions_[cursor_];
  if (a.kind == InputAction::Kind::waitStep && a.object == cls && a.step == step) seen_ = true;
  skipFinishedWaits(tickOf(world_.clock().frame), false);
}

void InputDriver::sceneLoaded(int buildIndex) {
  steps_.sceneLoaded();
  if (done() || failed()) return;
  const InputAction& a = actions_[cursor_];
  if (a.kind != InputAction::Kind::waitLoad || a.buildIndex != buildIndex) return;
  seen_ = true;
  skipFinishedWaits(tickOf(world_.clock().frame), false);
}

void InputDriver::giveUp(const std::string& why) {
  if (done() || failed()) return;
  fail(actions_[cursor_], why);
}

void InputDriver::fail(const InputAction& a, const std::string& reason) {
  error_ = escaped(source_) + ":" + std::to_string(a.line) + ": " +
           std::string(actionName(a.kind)) + ": " + reason;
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
    fail(a, "no active object " + quote(a.object));
    return false;
  }
  screen = touchPointOf(world_, *o);
  return true;
}

// Where the pointer must be for the object to stand at `place`, keeping the offset it was
// grabbed with.
Vec2 InputDriver::pointerForObjectAt(Vec2 place) const {
  return {place.x - (objectAtPress_.x - pressWorld_.x),
          place.y - (objectAtPress_.y - pressWorld_.y)};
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

// Raw pointer events go to the engine as they are, wherever they land: nothing is checked.
bool InputDriver::feedRaw(const InputAction& a) {
  PointerInput& in = world_.input();
  switch (a.kind) {
    case InputAction::Kind::downAt:
      in.press(a.x, a.y);
      pointerDown_ = true;
      break;
    case InputAction::Kind::moveTo:
      in.moveTo(a.x, a.y);
      break;
    default:
      in.release(a.x, a.y);
      pointerDown_ = false;
      break;
  }
  return true;
}

bool InputDriver::holdEnds(const InputAction& a) {
  if (a.byClock) {
    // The frame after the one that brought it to its target.
    if (reached_) return true;
    reached_ = dragProgress(a) >= 1.0;
    return false;
  }
  if (a.untilStep.empty()) return phase_ > frames_;
  return phase_ > 1 && steps_.count(a.untilClass, a.untilStep) > untilBase_;
}

// How far along its way a drag is (0..1), by frames or by game time.
double InputDriver::dragProgress(const InputAction& a) const {
  if (!a.byClock) {
    return phase_ < frames_ ? static_cast<double>(phase_) / static_cast<double>(frames_) : 1.0;
  }
  if (a.seconds <= 0.0) return 1.0;
  return std::min(1.0, (world_.clock().time - pressTime_) / a.seconds);
}

bool InputDriver::feedHoldOrDrag(const InputAction& a) {
  // A place read from the world is followed while it can be read; once its job is done (a tool
  // that landed goes), the drag keeps to where it last was.
  Vec2 place;
  if (placeOf(a, place)) place_ = place;
  const Vec2 target = pointerForObjectAt(place_);
  Vec2 at = target;
  const bool drag = a.kind == InputAction::Kind::drag;
  if (drag) {
    const auto k = static_cast<float>(dragProgress(a));
    at = {pressWorld_.x + (target.x - pressWorld_.x) * k,
          pressWorld_.y + (target.y - pressWorld_.y) * k};
  }
  const Vec2 screen = world_.worldToScreen({at.x, at.y, 0.0f});
  PointerInput& in = world_.input();
  if (!holdEnds(a)) {
    in.moveTo(screen.x, screen.y);
    return false;
  }
  in.release(screen.x, screen.y);
  pointerDown_ = false;
  return true;
}

bool InputDriver::feed(const InputAction& a) {
  using K = InputAction::Kind;
  if (a.kind == K::fingerPress || a.kind == K::fingerRelease) return feedFinger(a);
  if (a.kind == K::downAt || a.kind == K::moveTo || a.kind == K::upAt) return feedRaw(a);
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
    std::string why;
    if (grab && !placeOf(a, place_, &why)) {
      fail(a, why);
      return false;
    }
    in.press(screen.x, screen.y);
    pointerDown_ = true;
    pressScreen_ = screen;
    if (grab) {
      const Vec3 w = world_.screenToWorld(screen.x, screen.y, 0.0f);
      pressWorld_ = {w.x, w.y};
      const Vec3 p = world_.find(a.object)->worldPosition();
      objectAtPress_ = {p.x, p.y};
      frames_ = a.kind == K::drag ? std::max<std::int64_t>(1, framesFor(a.seconds))
                                  : framesFor(a.seconds);
      untilBase_ = steps_.count(a.untilClass, a.untilStep);
      pressTime_ = world_.clock().time;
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
    case K::hold:
      return feedHoldOrDrag(a);
    default:
      return true;
  }
}

}  // namespace bw
