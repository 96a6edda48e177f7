/*
 * Starts one repeating ping-pong tween per effect, after which the tween does the work without
 * further calls from here.
 */
#include "effects/PulseEffects.h"

#include "engine/GameObject.h"

namespace bw {

void ArrowEffect::start() {
  scaleTo(object(), {.x = 0.98f, .speed = 0.1f, .ease = Ease::linear, .loop = LoopType::pingPong});
}

void ButtonEffect::start() {
  GameObject& self = object();
  Vec3 e = self.localEuler();
  // Sets the far end of the swing before the tween begins: from upright, 10 degrees at 45 a second
  // take about 0.22 s each way.
  e.z += 5.0f;
  self.setLocalEuler(e);
  rotateTo(self, {.z = -5.0f, .speed = 45.0f, .ease = Ease::linear, .loop = LoopType::pingPong});
}

void ScaleBtnEffect::start() {
  scaleTo(object(), {.x = 1.1f,
                     .y = 1.1f,
                     .time = 0.5f,
                     .ease = Ease::easeOutElastic,
                     .loop = LoopType::pingPong});
}

}  // namespace bw
