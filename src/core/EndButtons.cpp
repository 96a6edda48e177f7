/*
 * Starts three tweens on an end button in one frame, all owned by the calling behaviour: a move
 * that ends and two that loop.
 */
#include "core/EndButtons.h"

#include "engine/World.h"

namespace bw {

void flyInEndButton(Behaviour& owner, GameObject& button, Vec2 to, float turn,
                    std::string_view then) {
  World& world = owner.world();
  const auto frame = world.clock().frame;
  world.tweens().add(button, TweenKind::Move,
                     {.x = to.x,
                      .y = to.y,
                      .time = EndButtonTimes::kFlyIn,
                      .ease = Ease::easeOutBounce,
                      .oncomplete = then},
                     &owner, frame);
  // No delay is given, so the pulse towards 1.1 already runs during the fly-in. It loops, so the
  // step to run on landing hangs on the move instead.
  world.tweens().add(button, TweenKind::Scale,
                     {.x = 1.1f,
                      .y = 1.1f,
                      .time = EndButtonTimes::kPulse,
                      .ease = Ease::easeOutElastic,
                      .loop = LoopType::pingPong},
                     &owner, frame);
  // This one loops too, so `then` does not wait for it.
  world.tweens().add(button, TweenKind::Rotate,
                     {.z = turn,
                      .time = EndButtonTimes::kSpin,
                      .delay = EndButtonTimes::kSpinDelay,
                      .ease = Ease::easeOutElastic,
                      .loop = LoopType::loop},
                     &owner, frame);
}

}  // namespace bw
