#include "app/RoadSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/TouchReadiness.h"

namespace bw {
namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();
// A lane move takes 0.1 s; the tap that starts it needs a press frame and a release frame.
constexpr float kLaneMoveSeconds = 0.1f;
constexpr int kTapFrames = 3;
constexpr float kMarginUnits = 0.4f;

// The box a collider covers in world y: lowest and highest point of its corners.
struct Span {
  float lo = 0.0f;
  float hi = 0.0f;
};

Span worldSpanY(const GameObject& o) {
  const Collider& c = *o.collider;
  Span s{kNone, -kNone};
  for (const float sx : {-0.5f, 0.5f}) {
    for (const float sy : {-0.5f, 0.5f}) {
      const Vec3 p =
          o.localToWorld({c.center.x + sx * c.size.x, c.center.y + sy * c.size.y, c.center.z});
      s.lo = std::min(s.lo, p.y);
      s.hi = std::max(s.hi, p.y);
    }
  }
  return s;
}

bool liveStone(const GameObject& o) {
  return o.tag() == "stone" && o.collider && o.collider->enabled && o.activeInHierarchy() &&
         !o.destroyPending();
}

}  // namespace

void RoadSteering::tapIfReady(World& world, const char* button, bool& tapped,
                              std::optional<InputAction>& next) {
  if (tapped) return;
  GameObject* o = world.find(button);
  if (o == nullptr || !readyToTouch(world, *o)) return;
  next = InputAction::tap(button);
  tapped = true;
}

bool RoadSteering::next(World& world, const StepCounts& steps, std::optional<InputAction>& next) {
  if (steps.count("bgScroll", "ssf") > 0) {
    tapIfReady(world, "home", endTapped_, next);
  } else if (steps.count("bgScroll", "replayTrue") > 0) {  // a lost run: the replay works
    tapIfReady(world, "replay", endTapped_, next);
  } else if (steps.count("race", "LeftRightTrue") > 0) {
    steer(world, next);
  } else if (steps.count("race", "okTrue") > 0) {
    tapIfReady(world, "ok", okTapped_, next);
  }
  return true;  // over when the scene loads (the player then drops it)
}

// The road's speed, from how far the same stone moved since the last frame. A stone that jumped
// up (the road wrapped round) or a first sighting gives no figure.
void RoadSteering::measureSpeed(const World& world, const GameObject* stone, float stoneY) {
  const double now = world.clock().time;
  if (stone != nullptr && stone == tracked_ && now > lastTime_) {
    const float moved = lastY_ - stoneY;
    if (moved > 0.0f) speed_ = std::max(speed_, moved / static_cast<float>(now - lastTime_));
  }
  tracked_ = stone;
  lastY_ = stoneY;
  lastTime_ = now;
}

void RoadSteering::steer(World& world, std::optional<InputAction>& next) {
  const GameObject* bus = world.find("bus");
  if (bus == nullptr || !bus->collider) return;
  if (lane_ == 0) lane_ = bus->worldPosition().x < 0.0f ? -1 : 1;
  const Span b = worldSpanY(*bus);
  // How far ahead (from the bus's front to the stone's back) the nearest stone in each lane is.
  float ahead[2] = {kNone, kNone};  // left, right
  const GameObject* tracked = nullptr;
  float trackedY = 0.0f;
  for (const auto& op : world.objects()) {
    const GameObject& o = *op;
    if (!liveStone(o)) continue;
    const Span s = worldSpanY(o);
    if (tracked == nullptr) {
      tracked = &o;
      trackedY = s.lo;
    }
    if (s.hi < b.lo) continue;  // passed
    const int side = o.localToWorld(o.collider->center).x < 0.0f ? 0 : 1;
    ahead[side] = std::min(ahead[side], std::max(0.0f, s.lo - b.hi));
  }
  measureSpeed(world, tracked, trackedY);
  const float frame = std::max(static_cast<float>(world.clock().delta), 1.0f / 240.0f);
  const float needed =
      speed_ * (kLaneMoveSeconds + static_cast<float>(kTapFrames) * frame) + kMarginUnits;
  const int here = lane_ < 0 ? 0 : 1;
  const int there = 1 - here;
  if (ahead[here] >= needed || ahead[there] <= ahead[here]) return;
  const char* button = lane_ < 0 ? "right" : "left";
  GameObject* o = world.find(button);
  if (o == nullptr || !readyToTouch(world, *o)) return;  // off once the run is over
  lane_ = -lane_;
  next = InputAction::tap(button);
}

}  // namespace bw
