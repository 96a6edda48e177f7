/*
 * Decides whether a touch aimed at an object would reach it: its own state is checked first, then
 * its touch point is projected to the screen and the world is asked what lies on top there.
 */
#include "app/script/TouchReadiness.h"

#include "engine/World.h"
#include "tools/DragCore.h"

namespace bw {

Vec2 touchPointOf(const World& world, const GameObject& object) {
  const Vec3 centre =
      object.collider ? object.localToWorld(object.collider->center) : object.worldPosition();
  return world.worldToScreen(centre);
}

bool draggable(const GameObject& object) {
  const DragCore* tool = object.get<DragCore>();
  return tool != nullptr && tool->enabled();
}

namespace {

bool tweened(World& world, const GameObject& object) {
  // Walks up to the root, since a tween on a parent moves or scales the child with it.
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (world.tweens().hasRunningOnce(*o, TweenKind::Move) ||
        world.tweens().hasRunningOnce(*o, TweenKind::Scale)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool readyToTouch(World& world, const GameObject& object) {
  if (!object.activeInHierarchy() || object.destroyPending()) return false;
  if (!object.collider || !object.collider->enabled) return false;
  if (!(object.button && object.button->on) && !draggable(object)) return false;
  const Vec2 at = touchPointOf(world, object);
  // Zero is inside, the width and height are outside: in a picture 1280 wide, x = 1279.5 passes
  // and 1280 fails.
  if (at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(world.screenWidth()) ||
      at.y >= static_cast<float>(world.screenHeight())) {
    return false;
  }
  if (world.topObjectAt(at.x, at.y) != &object) return false;
  return !tweened(world, object);
}

}  // namespace bw
