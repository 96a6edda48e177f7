#include "effects/MotionEffects.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {

void LoopRotate::start() {
  rotateTo(object(), {.z = -1080.0f, .speed = 45.0f, .ease = Ease::linear, .loop = LoopType::loop});
}

void Rotation::start() {
  GameObject& self = object();
  Vec3 e = self.localEuler();
  e.z += 5.0f;
  self.setLocalEuler(e);
  rotateTo(self, {.z = -15000.0f, .speed = 20.0f, .ease = Ease::linear});
}

const FieldTable<ScrollScript>& ScrollScript::fieldTable() {
  using T = FieldTable<ScrollScript>;
  static const T t{T::field("speed", &ScrollScript::speed),
                   T::field("direction", &ScrollScript::direction)};
  return t;
}

void ScrollScript::update() {
  const auto dt = static_cast<float>(world().clock().delta);
  const float dx = speed.x * direction.x * dt;
  const float dy = speed.y * direction.y * dt;
  // Writing the position back unchanged could still nudge a child through the round trip to
  // its parent's space, and a still drift must stay exactly still.
  if (dx == 0.0f && dy == 0.0f) return;
  GameObject& self = object();
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  const float a = self.worldEuler().z * kDegToRad;
  const float c = std::cos(a);
  const float s = std::sin(a);
  const Vec3 p = self.worldPosition();
  self.setWorldPosition({p.x + c * dx - s * dy, p.y + s * dx + c * dy, p.z});
}

}  // namespace bw
