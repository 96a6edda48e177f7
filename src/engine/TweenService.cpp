#include "engine/TweenService.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/GameObject.h"

namespace bw {
namespace {

// Euler angles read back the way a platform reports them: in [0, 360).
float normalisedAngle(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r = 0.0f;  // -tiny + 360 rounds up to 360
  return r;
}

// The end angle that a target names, seen from the current angle (current in [0, 360)): a
// target more than half a turn away is pulled one turn closer, so 1080 ends at 720 and 360
// from 0 ends at 0.
float rotationEnd(float target, float current) {
  const float d = target - current;
  if (d > 180.0f) return target - 360.0f;
  if (d < -180.0f) return target + 360.0f;
  return target;
}

}  // namespace

// Read only where a delay matters (starting, resting between cycles), not on every running step.
double TweenService::delayOf(const Tween& t) {
  return std::max(0.0, static_cast<double>(t.request.delay));
}

TweenService::TweenService() = default;

TweenService::Slot TweenService::newSlot() {
  if (!free_.empty()) {
    const Slot s = free_.back();
    free_.pop_back();
    slots_[s] = Tween{};
    return s;
  }
  slots_.emplace_back();
  return static_cast<Slot>(slots_.size() - 1);
}

void TweenService::add(GameObject& target, TweenKind kind, const TweenRequest& request,
                       Behaviour* owner, std::uint64_t frame) {
  const Slot s = newSlot();
  Tween& t = slots_[s];
  t.target = &target;
  t.owner = owner;
  t.request = request;
  t.kind = kind;
  t.createdFrame = frame;
  ObjectTweens& mine = byObject_.insert(&target);
  t.nextOnObject = mine.first;
  if (mine.first != kNone) slots_[mine.first].prevOnObject = s;
  mine.first = s;
  order_.push_back(s);
}

void TweenService::update(double dt, std::uint64_t frame, TweenListener& listener) {
  if (updating_) return;  // a listener must not drive the clock from inside a frame
  updating_ = true;
  dt = std::max(dt, 0.0);
  // Tweens appended by the listener lie beyond `count` and first advance next frame. Entries
  // are only marked dead during the loop, so positions and slots stay valid; references do
  // not survive a callback (an add may reallocate), hence the fresh lookup at each position.
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Slot slot = order_[i];
    Tween& t = slots_[slot];
    if (!t.alive || t.paused || t.createdFrame >= frame) continue;

    if (!t.started || t.resting) {
      const double delay = delayOf(t);
      t.waited += dt;
      if (t.waited + kTimeEpsilon < delay) continue;
      // The part of this frame beyond the delay belongs to the cycle, so a tween ends at
      // creation + delay + duration (to the frame) and loops do not drift.
      const double overflow = t.waited - delay;
      t.waited = 0.0;
      if (!t.started && !startTween(slot)) continue;
      t.resting = false;
      t.elapsed = overflow;
    } else {
      t.elapsed += dt;
    }

    if (t.elapsed + kTimeEpsilon < t.duration) {
      const auto p = static_cast<float>(t.elapsed / t.duration);
      apply(t, t.backward ? 1.0f - p : p);
      continue;
    }

    // End of a cycle: exact final value first, then our own bookkeeping, then the report.
    applyExact(t, t.backward ? t.from : t.to);
    // At most one cycle ends per frame; the cap keeps a zero-length loop from piling up time.
    const double overflow = std::min(t.elapsed - t.duration, t.duration);
    if (t.request.loop == LoopType::none) {
      kill(slot);
    } else {
      if (t.request.loop == LoopType::pingPong) t.backward = !t.backward;
      if (const double delay = delayOf(t); delay > 0.0) {
        t.resting = true;
        t.waited = std::min(overflow, delay);
        t.elapsed = 0.0;
      } else {
        t.elapsed = overflow;
      }
    }
    Behaviour* owner = t.owner;
    const std::string_view step = t.request.oncomplete;
    if (owner != nullptr && !step.empty()) listener.tweenCycleEnded(*owner, step);
  }
  updating_ = false;
  if (dead_ > 0) compact();
}

bool TweenService::startTween(Slot slot) {
  Tween& t = slots_[slot];
  const auto kind = static_cast<std::size_t>(t.kind);

  // Conflict rule: at most one started tween per object and kind. An identical request leaves
  // the running one alone; any other replaces it where it stands.
  const Slot running = byObject_.find(t.target)->running[kind];
  if (running != kNone) {
    const Tween& o = slots_[running];
    if (o.owner == t.owner && o.request == t.request) {
      kill(slot);
      return false;
    }
    kill(running);
  }
  byObject_.find(t.target)->running[kind] = slot;

  GameObject& g = *t.target;
  Vec3 current;
  switch (t.kind) {
    case TweenKind::Move:
      current = g.worldPosition();
      t.localFrom = g.localPosition();
      t.parentFrom = g.parent();
      break;
    case TweenKind::Scale:
      current = g.localScale();
      break;
    case TweenKind::Rotate: {
      const Vec3 e = g.worldEuler();
      current = {normalisedAngle(e.x), normalisedAngle(e.y), normalisedAngle(e.z)};
      break;
    }
  }

  Vec3 end = current;
  const std::optional<float>* given[3] = {&t.request.x, &t.request.y, &t.request.z};
  for (int a = 0; a < 3; ++a) {
    if (!given[a]->has_value()) continue;
    const float target = **given[a];
    end[a] = t.kind == TweenKind::Rotate ? rotationEnd(target, current[a]) : target;
  }
  t.from = current;
  t.to = end;

  if (t.request.speed.has_value()) {
    const float speed = *t.request.speed;
    const float distance = length(end - current);
    t.duration = (speed > 0.0f && distance > 0.0f) ? static_cast<double>(distance / speed) : 0.0;
  } else {
    t.duration = std::max(0.0, static_cast<double>(t.request.time));
  }
  t.started = true;
  return true;
}

void TweenService::apply(const Tween& t, float progress) const {
  const float e = ease(t.request.ease, progress);
  // Axes that were not given have from == to, so they are written back unchanged.
  applyExact(t, t.from + (t.to - t.from) * e);
}

Vec3 TweenService::riding(const Tween& t, const GameObject* parent, Vec3 v) {
  // Two controls held at once (the crane driving while its hook goes up) move a parent under a
  // child's move. Holding the left-out axes at their world start would leave the child behind;
  // with a still parent the riding point equals the start value to the bit, so nothing changes.
  // Put under another parent meanwhile, the child keeps those axes where that left it.
  const Vec3 carried =
      parent == t.parentFrom ? parent->localToWorld(t.localFrom) : t.target->worldPosition();
  const std::optional<float>* given[3] = {&t.request.x, &t.request.y, &t.request.z};
  for (int a = 0; a < 3; ++a) {
    if (!given[a]->has_value() && carried[a] != t.from[a]) v[a] = carried[a];
  }
  return v;
}

void TweenService::applyExact(const Tween& t, const Vec3& v) const {
  switch (t.kind) {
    case TweenKind::Move: {
      // A root that started as one has no parent to ride, and its world position is its local
      // one: the common case stays a plain write.
      const GameObject* parent = t.target->parent();
      if (parent == nullptr && t.parentFrom == nullptr) {
        t.target->setLocalPosition(v);
      } else {
        t.target->setWorldPosition(riding(t, parent, v));
      }
      break;
    }
    case TweenKind::Scale:
      t.target->setLocalScale(v);
      break;
    case TweenKind::Rotate:
      if (t.target->parent() == nullptr) {
        t.target->setLocalEuler(v);
      } else {
        t.target->setWorldEuler(v);
      }
      break;
  }
}

void TweenService::kill(Slot slot) {
  Tween& t = slots_[slot];
  if (!t.alive) return;
  t.alive = false;
  ++dead_;
  // Out of its object's chain and index at once; the slot itself is reused only once
  // compaction has taken it out of the order.
  ObjectTweens& mine = *byObject_.find(t.target);
  if (mine.running[static_cast<std::size_t>(t.kind)] == slot) {
    mine.running[static_cast<std::size_t>(t.kind)] = kNone;
  }
  if (t.prevOnObject != kNone) {
    slots_[t.prevOnObject].nextOnObject = t.nextOnObject;
  } else {
    mine.first = t.nextOnObject;
  }
  if (t.nextOnObject != kNone) slots_[t.nextOnObject].prevOnObject = t.prevOnObject;
  t.prevOnObject = t.nextOnObject = kNone;
  if (mine.first == kNone) byObject_.erase(t.target);
}

void TweenService::compactIfIdle() {
  // Outside a frame, only once half the order is dead: a scene load stops objects one by one,
  // and compacting after each would cost the square of the tween count.
  if (!updating_ && dead_ * 2 > order_.size()) compact();
}

void TweenService::compact() {
  // Stable, so tweens keep their insertion order (a finishing move runs before a later one
  // starts in the same frame).
  std::erase_if(order_, [this](Slot s) {
    if (slots_[s].alive) return false;
    free_.push_back(s);
    return true;
  });
  dead_ = 0;
}

void TweenService::pause(const GameObject& target) {
  if (const ObjectTweens* mine = byObject_.find(&target)) {
    for (Slot s = mine->first; s != kNone; s = slots_[s].nextOnObject)
      slots_[s].paused = true;
  }
}

void TweenService::resume(const GameObject& target) {
  if (const ObjectTweens* mine = byObject_.find(&target)) {
    for (Slot s = mine->first; s != kNone; s = slots_[s].nextOnObject)
      slots_[s].paused = false;
  }
}

void TweenService::stop(const GameObject& target) {
  // kill() unlinks and, with the last, drops the entry: take the head afresh each time.
  for (const ObjectTweens* mine = byObject_.find(&target); mine != nullptr;
       mine = byObject_.find(&target)) {
    kill(mine->first);
  }
  compactIfIdle();
}

void TweenService::forgetObject(const GameObject& target) {
  stop(target);
}

void TweenService::forgetOwner(const Behaviour& owner) {
  for (Slot s : order_) {
    if (slots_[s].owner == &owner) slots_[s].owner = nullptr;
  }
}

void TweenService::clearForSceneLoad() {
  for (Slot s : order_) {
    if (slots_[s].alive && !slots_[s].target->keptAcrossLoads()) kill(s);
  }
  compactIfIdle();
}

std::size_t TweenService::size() const {
  return order_.size() - dead_;
}

std::size_t TweenService::countOn(const GameObject& target) const {
  std::size_t n = 0;
  if (const ObjectTweens* mine = byObject_.find(&target)) {
    for (Slot s = mine->first; s != kNone; s = slots_[s].nextOnObject)
      ++n;
  }
  return n;
}

bool TweenService::hasRunning(const GameObject& target, TweenKind kind) const {
  const ObjectTweens* mine = byObject_.find(&target);
  return mine != nullptr && mine->running[static_cast<std::size_t>(kind)] != kNone;
}

bool TweenService::hasRunningOnce(const GameObject& target, TweenKind kind) const {
  const ObjectTweens* mine = byObject_.find(&target);
  if (mine == nullptr) return false;
  for (Slot s = mine->first; s != kNone; s = slots_[s].nextOnObject) {
    const Tween& t = slots_[s];
    if (t.alive && (t.started || t.request.delay <= 0.0f) && t.kind == kind &&
        t.request.loop == LoopType::none)
      return true;
  }
  return false;
}

void TweenService::reserve(std::size_t n) {
  slots_.reserve(n);
  free_.reserve(n);
  order_.reserve(n);
  byObject_.reserve(n);
}

}  // namespace bw
