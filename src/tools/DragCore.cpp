/*
 * Turns pointer positions into object moves for the drag tools: the grab stores an offset that
 * each later follow step adds back. ToolDrag adds a place and a sorting order to return to, which
 * must be remembered before they can be restored.
 */
#include "tools/DragCore.h"

#include "effects/ArrowBounceEffects.h"
#include "engine/World.h"

namespace bw {

Vec3 DragCore::pointerWorld() const {
  const Vec2 p = world().input().position();
  return world().screenToWorld(p.x, p.y, screenPoint_.z);
}

void DragCore::takeGrabOffset() {
  offset_ = object().worldPosition() - pointerWorld();
}

void DragCore::followPointer() {
  const Vec3 w = pointerWorld();
  // Grabbed at x 3 with the finger at 2.5, the offset is 0.5, so a finger at 4 puts the object at
  // 4.5.
  object().setWorldPosition({w.x + offset_.x, w.y + offset_.y, 0.0f});
}

void DragCore::showCursor() {
  world().setCursorVisible(true);
}

void DragCore::placeHintArrow(std::string_view arrow, HintBounce bounce, float pX, float pY) {
  GameObject& a = find(arrow);
  if (!a.sprite) world().throwMissing(arrow, "sprite");
  a.sprite->color = kHidden;
  // An old bounce must stop before the arrow is moved, or its tween could pull it back.
  world().tweens().stop(a);
  world().remove<DownArrowEffect>(a);
  world().remove<LeftArrowEffect>(a);
  a.setWorldPosition({pX, pY, 0.0f});
  if (bounce == HintBounce::down) {
    world().attach<DownArrowEffect>(a);
  } else {
    world().attach<LeftArrowEffect>(a);
  }
  a.sprite->color = kShown;
}

Sprite& DragCore::ownSprite() const {
  GameObject& o = object();
  if (!o.sprite) world().throwMissing(o.name(), "sprite");
  return *o.sprite;
}

void DragCore::pauseOwnTweens() {
  world().tweens().pause(object());
}

void DragCore::resumeOwnTweens() {
  world().tweens().resume(object());
}

void ToolDrag::rememberWaitingPlace() {
  pos = object().worldPosition();
  sortOrder = ownSprite().order;
}

void ToolDrag::returnToWaitingPlace() {
  ownSprite().order = sortOrder;
  object().setWorldPosition(pos);
}

}  // namespace bw
