/*
 * Gives scripts short operations that pass through to the world they belong to. Operations that
 * take a name look the object up afresh on every call and keep no reference afterwards; those that
 * touch a component here check for it first and report a missing one through throwMissing. Tweens,
 * delayed calls and routines are handed to the world's own lists together with this behaviour and
 * the current frame.
 */
#include "engine/Behaviour.h"

#include "engine/World.h"

namespace bw {

Behaviour::~Behaviour() = default;

void Behaviour::setEnabled(bool on) {
  // Setting the current state again is ignored, so onDisable runs once per switch-off.
  if (enabled_ == on) return;
  enabled_ = on;
  // enabled_ is already false when onDisable runs. A behaviour that has not started is switched
  // off silently, and switching on calls nothing.
  if (!on && started_) world_->guarded(*this, "OnDisable", [this] { onDisable(); });
}

GameObject& Behaviour::find(std::string_view name) const {
  return world_->require(name);
}

// Turns a pointer into a reference; field only names it in the report when the pointer is null.
GameObject& Behaviour::ref(GameObject* object, std::string_view field) const {
  if (object == nullptr) world_->throwMissing(field, "reference");
  return *object;
}

void Behaviour::moveTo(GameObject& o, const TweenRequest& r) {
  world_->tweens().add(o, TweenKind::Move, r, this, world_->clock().frame);
}
void Behaviour::scaleTo(GameObject& o, const TweenRequest& r) {
  world_->tweens().add(o, TweenKind::Scale, r, this, world_->clock().frame);
}
void Behaviour::rotateTo(GameObject& o, const TweenRequest& r) {
  world_->tweens().add(o, TweenKind::Rotate, r, this, world_->clock().frame);
}
void Behaviour::moveTo(std::string_view name, const TweenRequest& r) {
  moveTo(find(name), r);
}
void Behaviour::scaleTo(std::string_view name, const TweenRequest& r) {
  scaleTo(find(name), r);
}
void Behaviour::rotateTo(std::string_view name, const TweenRequest& r) {
  rotateTo(find(name), r);
}

void Behaviour::pauseTweens(std::string_view name) {
  world_->tweens().pause(find(name));
}
void Behaviour::resumeTweens(std::string_view name) {
  world_->tweens().resume(find(name));
}
void Behaviour::stopTweens(std::string_view name) {
  world_->tweens().stop(find(name));
}

void Behaviour::after(float seconds, std::string_view step) {
  // The delay becomes an absolute time on the world clock: at 12.0 s, a wait of 0.5 is due at
  // 12.5. The step is passed by name and not checked here.
  world_->timers().addCall(*this, step, world_->clock().time + seconds, world_->clock().frame);
}

void Behaviour::show(GameObject& o) {
  o.setActive(true);
}
void Behaviour::hide(GameObject& o) {
  o.setActive(false);
}
void Behaviour::destroy(std::string_view name) {
  world_->destroy(find(name));
}

void Behaviour::setText(std::string_view name, std::string_view text) {
  GameObject& o = find(name);
  if (!o.text) world_->throwMissing(name, "text");
  o.text->text.assign(text);
}

void Behaviour::setSprite(std::string_view name, std::string_view spriteName) {
  GameObject& o = find(name);
  if (!o.sprite) world_->throwMissing(name, "sprite");
  o.sprite->choose(spriteName);
}

void Behaviour::setColour(std::string_view name, Color c) {
  GameObject& o = find(name);
  if (!o.sprite) world_->throwMissing(name, "sprite");
  o.sprite->color = c;
}

Color Behaviour::colour(std::string_view name) const {
  GameObject& o = find(name);
  if (!o.sprite) world_->throwMissing(name, "sprite");
  return o.sprite->color;
}

void Behaviour::setOrder(std::string_view name, int order) {
  GameObject& o = find(name);
  if (!o.sprite) world_->throwMissing(name, "sprite");
  o.sprite->order = order;
}

int Behaviour::order(std::string_view name) const {
  GameObject& o = find(name);
  if (!o.sprite) world_->throwMissing(name, "sprite");
  return o.sprite->order;
}

void Behaviour::buttonOn(std::string_view name, bool on) {
  GameObject& o = find(name);
  if (!o.button) world_->throwMissing(name, "button");
  // Changes the button alone; the object's active state stays as it was.
  o.button->on = on;
}

void Behaviour::touchOn(std::string_view name, bool on) {
  GameObject& o = find(name);
  if (!o.collider) world_->throwMissing(name, "collider");
  o.collider->enabled = on;
}

void Behaviour::playSound(std::string_view name) {
  world_->playSound(find(name));
}
void Behaviour::stopSound(std::string_view name) {
  world_->stopSound(find(name));
}
bool Behaviour::soundPlaying(std::string_view name) const {
  GameObject& o = find(name);
  // A missing source is reported instead of being answered with false.
  if (!o.audio) world_->throwMissing(name, "audio source");
  return o.audio->isPlaying();
}

void Behaviour::playParticles(std::string_view name) {
  world_->playParticles(find(name));
}
void Behaviour::stopParticles(std::string_view name) {
  world_->stopParticles(find(name));
}
bool Behaviour::particlesPlaying(std::string_view name) const {
  GameObject& o = find(name);
  if (!o.particles) world_->throwMissing(name, "particle effect");
  return o.particles->isPlaying();
}

void Behaviour::playAnimation(std::string_view name) {
  GameObject& o = find(name);
  if (!o.animation) world_->throwMissing(name, "sprite animation");
  o.animation->playing = true;
  // Rewinds even when the animation is already playing, so each call starts it from the beginning.
  o.animation->elapsed = 0.0;
}

void Behaviour::stopAnimation(std::string_view name) {
  GameObject& o = find(name);
  if (!o.animation) world_->throwMissing(name, "sprite animation");
  // elapsed keeps its value here; playAnimation resets it.
  o.animation->playing = false;
}

void Behaviour::parentUnder(std::string_view name, std::string_view parentName) {
  GameObject& o = find(name);
  // The parent is looked up before setParent runs, so a failed lookup leaves the object where it
  // was.
  o.setParent(&find(parentName));
}

void Behaviour::loadScene(int buildIndex) {
  world_->requestLoad(buildIndex);
}
void Behaviour::setOrientation(Orientation o) {
  world_->setOrientation(o);
}
void Behaviour::log(std::string_view text) {
  world_->log(text);
}

void Behaviour::call(Behaviour& target, std::string_view step, int arg) {
  world_->dispatch(target, step, arg);
}

void Behaviour::startRoutineThunk(RoutineThunk fn, float wait, float arg) {
  // The wait becomes an absolute time as in after(), but the target is a function rather than a
  // name, and arg is handed over with it.
  world_->timers().addRoutine(*this, fn, arg, world_->clock().time + wait, world_->clock().frame);
}

void Behaviour::stopAllRoutines() {
  world_->timers().stopRoutines(*this);
}

}  // namespace bw
