#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/Fields.h"
#include "engine/StepTable.h"
#include "engine/TweenRequest.h"
#include "engine/Vec.h"

namespace bw {

class GameObject;
class World;
enum class Orientation : unsigned char;

// Base of every behaviour: lifecycle entry points run by the frame loop, steps by name, fields
// filled by scene files, and the choreography vocabulary that step code is written in.
//
// Every helper that names an object looks it up among active objects and throws MissingObject
// when it is not there; the dispatcher catches it, so the step stops at that action.
class Behaviour {
public:
  virtual ~Behaviour();

  virtual std::string_view className() const = 0;

  // Steps by name. The engine calls these through World::dispatch.
  virtual bool hasStep(std::string_view) const { return false; }
  virtual bool runStep(std::string_view, int) { return false; }
  virtual bool stepTakesInt(std::string_view) const { return false; }

  // Fields set by scene files.
  virtual std::span<const FieldInfo> fieldInfos() const { return {}; }
  virtual void setField(std::size_t, const FieldValue&) {}

  // Lifecycle. awake: when the object is created (or the behaviour attached); start: once,
  // before the first frame; update: once per frame while enabled and active.
  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  // The primary pointer's press on this object, then every frame after it while the pointer
  // stays down, then its release. Held and up reach only a behaviour that got that press: one
  // attached (or enabled) while a finger is already down waits for the next press.
  virtual void onPointerDown() {}
  virtual void onPointerHeld() {}
  virtual void onPointerUp() {}
  virtual void onTriggerEnter(GameObject& /*other*/) {}
  virtual void onDisable() {}
  virtual bool wantsUpdate() const { return true; }
  // After the frame's tweens have moved things: for per-frame code whose result must be what
  // the frame shows (a body kept level under a turning arm).
  virtual void lateUpdate() {}
  virtual bool wantsLateUpdate() const { return false; }

  GameObject& object() const { return *object_; }
  World& world() const { return *world_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool started() const { return started_; }
  bool removalPending() const { return removalPending_; }

  // Engine-internal bookkeeping.
  void bindTo(World& world, GameObject& object) {
    world_ = &world;
    object_ = &object;
  }
  void markStarted() { started_ = true; }
  void markRemovalPending() { removalPending_ = true; }
  // The number of the primary pointer's press this behaviour got (0: none yet).
  void markPressTaken(std::uint64_t press) { pressTaken_ = press; }
  std::uint64_t pressTaken() const { return pressTaken_; }

protected:
  // --- choreography vocabulary ---
  GameObject& find(std::string_view name) const;
  // An object reference set by the scene content; an empty one stops the step like a missing
  // object, named by its field.
  GameObject& ref(GameObject* object, std::string_view field) const;

  void moveTo(std::string_view name, const TweenRequest& r);
  void scaleTo(std::string_view name, const TweenRequest& r);
  void rotateTo(std::string_view name, const TweenRequest& r);
  void moveTo(GameObject& o, const TweenRequest& r);
  void scaleTo(GameObject& o, const TweenRequest& r);
  void rotateTo(GameObject& o, const TweenRequest& r);
  void pauseTweens(std::string_view name);
  void resumeTweens(std::string_view name);
  void stopTweens(std::string_view name);

  void after(float seconds, std::string_view step);

  void show(GameObject& o);
  void hide(GameObject& o);
  void destroy(std::string_view name);
  void setText(std::string_view name, std::string_view text);
  void setSprite(std::string_view name, std::string_view spriteName);
  void setColour(std::string_view name, Color c);
  Color colour(std::string_view name) const;
  void setOrder(std::string_view name, int order);
  int order(std::string_view name) const;
  void buttonOn(std::string_view name, bool on);
  void touchOn(std::string_view name, bool on);
  void playSound(std::string_view name);
  void stopSound(std::string_view name);
  bool soundPlaying(std::string_view name) const;
  void playParticles(std::string_view name);
  void stopParticles(std::string_view name);
  bool particlesPlaying(std::string_view name) const;
  void playAnimation(std::string_view name);
  void stopAnimation(std::string_view name);
  void parentUnder(std::string_view name, std::string_view parentName);
  void loadScene(int buildIndex);
  void setOrientation(Orientation o);
  void log(std::string_view text);

  // Runs a step of another behaviour directly (a tool calling its controller's next step);
  // traced like any step, and a missing object inside it stops the caller too.
  void call(Behaviour& target, std::string_view step, int arg = 0);

  // Timed routines: after `wait` seconds of game time (never less than one frame), `Fn` runs on
  // this behaviour with `arg`. `Fn` is a member `void (T::*)(float)`.
  template <auto Fn>
  void startRoutine(float wait, float arg = 0.0f);
  void stopAllRoutines();

private:
  using RoutineThunk = void (*)(Behaviour&, float);
  void startRoutineThunk(RoutineThunk fn, float wait, float arg);

  template <class T>
  struct MemberClass;
  template <class T>
  struct MemberClass<void (T::*)(float)> {
    using type = T;
  };

  World* world_ = nullptr;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool removalPending_ = false;
  std::uint64_t pressTaken_ = 0;
};

template <auto Fn>
void Behaviour::startRoutine(float wait, float arg) {
  using T = typename MemberClass<decltype(Fn)>::type;
  startRoutineThunk([](Behaviour& b, float a) { (static_cast<T&>(b).*Fn)(a); }, wait, arg);
}

// Implements the by-name plumbing for a class from its static tables:
//   static const StepTable<Derived>& stepTable();              (optional)
//   static const FieldTable<Derived>& fieldTable();            (optional)
//   static constexpr std::string_view kClassName = "...";
// Steps unknown to Derived's table are looked up in Base (a shared scene ending, say).
template <class Derived, class Base = Behaviour>
class Script : public Base {
public:
  std::string_view className() const override { return Derived::kClassName; }

  bool hasStep(std::string_view name) const override {
    if constexpr (requires { Derived::stepTable(); }) {
      if (Derived::stepTable().find(name) != nullptr) return true;
    }
    return Base::hasStep(name);
  }

  bool stepTakesInt(std::string_view name) const override {
    if constexpr (requires { Derived::stepTable(); }) {
      if (const auto* e = Derived::stepTable().find(name)) return e->withInt != nullptr;
    }
    return Base::stepTakesInt(name);
  }

  bool runStep(std::string_view name, int arg) override {
    if constexpr (requires { Derived::stepTable(); }) {
      if (Derived::stepTable().run(static_cast<Derived&>(*this), name, arg)) return true;
    }
    return Base::runStep(name, arg);
  }

  std::span<const FieldInfo> fieldInfos() const override {
    if constexpr (requires { Derived::fieldTable(); }) {
      return Derived::fieldTable().infos();
    } else {
      return Base::fieldInfos();
    }
  }

  void setField(std::size_t index, const FieldValue& v) override {
    if constexpr (requires { Derived::fieldTable(); }) {
      Derived::fieldTable().set(static_cast<Derived&>(*this), index, v);
    } else {
      Base::setField(index, v);
    }
  }
};

}  // namespace bw
