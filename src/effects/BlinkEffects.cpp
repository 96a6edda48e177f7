/*
 * Blinks sprites with pairs of routines that start each other: a phase sets the alpha, then
 * schedules the opposite phase, so nothing here ends the cycle. The slide settings are only
 * exposed to scene content.
 */
#include "effects/BlinkEffects.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {
namespace {

// Overwrites the whole colour with white, so a tint set earlier is lost; the object must have a
// sprite.
void setAlpha(World& world, GameObject& o, float a) {
  if (!o.sprite) world.throwMissing(o.name(), "sprite");
  o.sprite->color = {1.0f, 1.0f, 1.0f, a};
}

}  // namespace

bool SlideEffect::isSlideEffectDone = false;

const FieldTable<BlinkEffect>& BlinkEffect::fieldTable() {
  static const FieldTable<BlinkEffect> t{
      FieldTable<BlinkEffect>::field("time", &BlinkEffect::time)};
  return t;
}

void BlinkEffect::start() {
  hidePhase(0.0f);
}

void BlinkEffect::hidePhase(float) {
  setAlpha(world(), object(), 0.0f);
  // Replaces any value from the content: drawing 0.3 keeps the sprite hidden for 0.3 s.
  time = world().random01();
  startRoutine<&BlinkEffect::showPhase>(time);
}

void BlinkEffect::showPhase(float) {
  setAlpha(world(), object(), 1.0f);
  time = world().random01();
  startRoutine<&BlinkEffect::hidePhase>(time);
}

const FieldTable<ReadyEffect>& ReadyEffect::fieldTable() {
  static const FieldTable<ReadyEffect> t{FieldTable<ReadyEffect>::field("red", &ReadyEffect::red)};
  return t;
}

void ReadyEffect::start() {
  // The sprite keeps its look until 0.2 s, then shows, and hides at 0.4 s.
  startRoutine<&ReadyEffect::showPhase>(0.2f);
}

void ReadyEffect::showPhase(float) {
  setAlpha(world(), object(), 1.0f);
  startRoutine<&ReadyEffect::hidePhase>(0.2f);
}

void ReadyEffect::hidePhase(float) {
  setAlpha(world(), object(), 0.0f);
  startRoutine<&ReadyEffect::showPhase>(0.2f);
}

const FieldTable<SlideEffect>& SlideEffect::fieldTable() {
  using T = FieldTable<SlideEffect>;
  static const T t{T::field("angle", &SlideEffect::angle), T::field("time", &SlideEffect::time),
                   T::field("speed", &SlideEffect::speed), T::field("axis", &SlideEffect::axis)};
  return t;
}

}  // namespace bw
