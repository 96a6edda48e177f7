#include "app/player/CloseCovers.h"

#include "app/script/TouchReadiness.h"

namespace bw {
namespace {

constexpr std::uint64_t kSettleFrames = 3;

bool onScreen(const World& world, const GameObject& o) {
  const Vec2 at = touchPointOf(world, o);
  return at.x >= 0.0f && at.y >= 0.0f && at.x < static_cast<float>(world.screenWidth()) &&
         at.y < static_cast<float>(world.screenHeight());
}

}  // namespace

bool CloseCovers::next(World& world, const StepCounts& /*steps*/,
                       std::optional<InputAction>& next) {
  bool open = false;
  if (pressed_) {
    // Let go where it went down: a close button may hide itself as soon as it is pressed.
    next = InputAction::upAt(at_.x, at_.y);
    pressed_ = false;
    settle_ = world.clock().frame + kSettleFrames;
    return true;
  }
  // The release goes into a later frame: judge what is open only once it has run.
  if (world.clock().frame < settle_) return true;
  for (const std::string& name : closeButtons_) {
    GameObject* o = world.find(name);
    if (o == nullptr || !o->activeInHierarchy() || o->destroyPending() || !onScreen(world, *o))
      continue;
    open = true;
    if (readyToTouch(world, *o)) {
      at_ = touchPointOf(world, *o);
      next = InputAction::downAt(at_.x, at_.y);
      pressed_ = true;
      return true;
    }
  }
  return open;
}

}  // namespace bw
