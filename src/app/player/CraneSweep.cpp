#include "app/player/CraneSweep.h"

#include <cmath>
#include <limits>

#include "app/script/TouchReadiness.h"

namespace bw {
namespace {

constexpr float kHookDownY = -1.1f;  // the hook's world y once lowered
constexpr float kHookSlack = 0.01f;
constexpr double kLongestHold = 12.0;  // longer than any drive from end to end

bool onHeap(const GameObject& o) {
  return o.tag() == "scrap" && o.activeInHierarchy() && !o.destroyPending();
}

}  // namespace

const char* CraneSweep::wanted(const World& world, const GameObject*& target) {
  target = nullptr;
  const GameObject* hook = world.find("hook");
  const GameObject* grip = world.find("hh");
  if (hook == nullptr || grip == nullptr) return nullptr;
  const float gripX = grip->worldPosition().x;
  float nearest = std::numeric_limits<float>::infinity();
  for (const auto& op : world.objects()) {
    if (!onHeap(*op)) continue;
    const float dx = op->worldPosition().x - gripX;
    if (std::fabs(dx) < std::fabs(nearest)) {
      nearest = dx;
      target = op.get();
    }
  }
  if (target == nullptr) return nullptr;
  if (hook->worldPosition().y > kHookDownY + kHookSlack) return "down";
  return nearest < 0.0f ? "left" : "right";
}

// A drive is over once its piece is caught (or the hook has gone past it); lowering the hook
// once the hook is down. A hold that goes on longer than any drive could is let go too.
bool CraneSweep::holdOver(const World& world) const {
  if (world.clock().time - heldSince_ > kLongestHold) return true;
  const GameObject* hook = world.find("hook");
  const GameObject* grip = world.find("hh");
  if (hook == nullptr || grip == nullptr) return true;
  if (held_ == "down") return hook->worldPosition().y <= kHookDownY + kHookSlack;
  if (target_ == nullptr || !onHeap(*target_)) return true;
  const float dx = target_->worldPosition().x - grip->worldPosition().x;
  return held_ == "left" ? dx > 0.5f : dx < -0.5f;
}

bool CraneSweep::next(World& world, const StepCounts& steps, std::optional<InputAction>& next) {
  if (!held_.empty()) {
    if (holdOver(world)) {
      next = InputAction::release(held_);
      held_.clear();
    }
    return true;
  }
  if (steps.count("scene1", "buttonsNormal") == 0) return true;  // the pad is not in yet
  const GameObject* target = nullptr;
  const char* arrow = wanted(world, target);
  if (arrow == nullptr) return false;
  GameObject* button = world.find(arrow);
  if (button == nullptr) return false;
  // The pad is put away once the last piece is caught: nothing more to do then.
  if (button->button && !button->button->on) return false;
  if (!readyToTouch(world, *button)) return true;
  held_ = arrow;
  target_ = target;
  heldSince_ = world.clock().time;
  next = InputAction::press(arrow);
  return true;
}

}  // namespace bw
