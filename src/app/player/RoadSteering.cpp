#include "app/player/RoadSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/script/TouchReadiness.h"
#include "minigames/Race.h"

namespace bw {
namespace {

constexpr float kNone = std::numeric_limits<float>::infinity();
constexpr float kLaneMoveSeconds = RaceTimes::kLaneMove;  // the game's lane move
constexpr float kMarginUnits = 0.4f;
constexpr std::size_t kSureRates = 3;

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
// up (the road wrapped round), a road standing still or a first sighting gives no figure. The
// road speeds up in steps, so the last few figures give a fastest and a slowest speed.
void RoadSteering::measureSpeed(const World& world, const GameObject* stone, float stoneY) {
  const double now = world.clock().time;
  if (stone != nullptr && stone == tracked_ && now > lastTime_) {
    const float moved = lastY_ - stoneY;
    if (moved > 0.0f) {
      rates_[nextRate_] = moved / static_cast<float>(now - lastTime_);
      nextRate_ = (nextRate_ + 1) % rates_.size();
      rateCount_ = std::min(rateCount_ + 1, rates_.size());
    }
  }
  tracked_ = stone;
  lastY_ = stoneY;
  lastTime_ = now;
}

// Until a few figures are in, nothing is sure to move at all (the road's first frame jumps).
float RoadSteering::slowest() const {
  if (rateCount_ < kSureRates) return 0.0f;
  return *std::min_element(rates_.begin(),
                           rates_.begin() + static_cast<std::ptrdiff_t>(rateCount_));
}

float RoadSteering::fastest() const {
  if (rateCount_ == 0) return 0.0f;
  return *std::max_element(rates_.begin(),
                           rates_.begin() + static_cast<std::ptrdiff_t>(rateCount_));
}

const GameObject* RoadSteering::firstStone(const World& world) {
  for (const auto& op : world.objects()) {
    if (liveStone(*op)) return op.get();
  }
  return nullptr;
}

// A tap decided before frame F is released in F + 1; the lane move starts in F + 2 and takes
// 0.1 s; contacts are judged on where things stood at the end of the frame before. So the bus
// can first touch the other lane's stones `enter` after what it sees now (0.45 of the move in),
// and is clear of its own lane's stones `leave` after it (0.55 of the move in), at the latest.
// It changes lanes when the nearest stone in its lane would come within reach before it has
// left, and the other lane's nearest stone, leaving out those surely gone by the time it gets
// there, is farther off.
void RoadSteering::steer(World& world, std::optional<InputAction>& next) {
  const GameObject* bus = world.find("bus");
  if (bus == nullptr || !bus->collider) return;
  if (lane_ == 0) lane_ = bus->worldPosition().x < 0.0f ? -1 : 1;
  const GameObject* first = firstStone(world);
  measureSpeed(world, first, first != nullptr ? worldSpanY(*first).lo : 0.0f);
  const float frame = std::max(static_cast<float>(world.clock().delta), 1.0f / 240.0f);
  // A move once asked for is seen through: turning back before the bus is in its new lane
  // leaves it between the lanes, where stones of both reach it.
  if (world.clock().time < movingUntil_ - 1e-6) return;
  const float enter = 2.0f * frame + 0.45f * kLaneMoveSeconds;
  const float leave = 3.0f * frame + 0.55f * kLaneMoveSeconds;
  const float gone = slowest() * enter - kMarginUnits;  // how far a stone surely moves by then
  const int here = lane_ < 0 ? 0 : 1;
  const int there = 1 - here;
  const Span b = worldSpanY(*bus);
  // How far ahead (from the bus's front to the stone's back) the nearest stone in each lane is.
  float ahead[2] = {kNone, kNone};  // left, right
  for (const auto& op : world.objects()) {
    const GameObject& o = *op;
    if (!liveStone(o)) continue;
    const Span s = worldSpanY(o);
    const int side = o.localToWorld(o.collider->center).x < 0.0f ? 0 : 1;
    if (s.hi < b.lo) continue;                          // passed
    if (side == there && s.hi - gone < b.lo) continue;  // passed before the bus gets there
    ahead[side] = std::min(ahead[side], std::max(0.0f, s.lo - b.hi));
  }
  const float reach = fastest() * leave + kMarginUnits;
  if (ahead[here] >= reach || ahead[there] <= ahead[here]) return;
  const char* button = lane_ < 0 ? "right" : "left";
  GameObject* o = world.find(button);
  if (o == nullptr || !readyToTouch(world, *o)) return;  // off once the run is over
  lane_ = -lane_;
  movingUntil_ = world.clock().time + 2.0 * frame + kLaneMoveSeconds;
  next = InputAction::tap(button);
}

}  // namespace bw
