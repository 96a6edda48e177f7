#include "effects/RotateAxix.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {
namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 1.0f / kRadToDeg;

}  // namespace

const FieldTable<RotateAxix>& RotateAxix::fieldTable() {
  static const FieldTable<RotateAxix> t{
      FieldTable<RotateAxix>::field("baseAngle", &RotateAxix::baseAngle)};
  return t;
}

float RotateAxix::pointerAngle() const {
  const Vec2 pointer = world().input().position();
  const Vec2 centre = world().worldToScreen(object().worldPosition());
  // Screen pixels count y downwards; world angles turn anticlockwise with y up.
  const float dx = pointer.x - centre.x;
  const float dy = centre.y - pointer.y;
  return std::atan2(dy, dx) * kRadToDeg;
}

void RotateAxix::onPointerDown() {
  log("123");
  // The object's right-hand axis in the world, as an angle.
  const float a = object().worldEuler().z * kDegToRad;
  baseAngle = pointerAngle() - std::atan2(std::sin(a), std::cos(a)) * kRadToDeg;
}

void RotateAxix::onPointerHeld() {
  object().setWorldEuler({0.0f, 0.0f, pointerAngle() - baseAngle});
}

}  // namespace bw
