#include "tools/DragMixIngredients.h"

#include "engine/World.h"

namespace bw {
namespace {

void shiftOrders(GameObject& o, std::int32_t i) {
  if (o.sprite) o.sprite->order += i;
  for (GameObject* c : o.children())
    shiftOrders(*c, i);
}

}  // namespace

const FieldTable<DragMixIngredients>& DragMixIngredients::fieldTable() {
  using T = FieldTable<DragMixIngredients>;
  static const T t{T::field("myobj", &DragMixIngredients::myobj)};
  return t;
}

const std::vector<std::string_view>& DragMixIngredients::namesUsed() {
  static const std::vector<std::string_view> names{"Arrow"};
  return names;
}

void DragMixIngredients::start() {
  pos = object().localPosition();
}

void DragMixIngredients::onPointerDown() {
  takeGrabOffset();
  raise(ActionDownEvent);
}

void DragMixIngredients::onPointerHeld() {
  followPointer();
  raise(ActionMoveEvent);
}

void DragMixIngredients::onPointerUp() {
  showCursor();
  raise(ActionUpEvent);
}

bool DragMixIngredients::doBasicCollison() {
  // Retired already this frame (it leaves at the end of it): a second shift would push the
  // subtree 100 back, and the collider it removes is gone.
  if (removalPending()) return false;
  if (!kDropZone.contains(object().worldPosition())) return false;
  setColour("Arrow", kHidden);
  setEnabled(false);
  GameObject& self = object();
  if (!self.collider) world().throwMissing(self.name(), "collider");
  self.collider->enabled = false;
  world().removeBehaviour(*this);
  self.collider.reset();
  changeOrder(-50);
  return true;
}

void DragMixIngredients::changeOrder(std::int32_t i) {
  shiftOrders(object(), i);
}

}  // namespace bw
