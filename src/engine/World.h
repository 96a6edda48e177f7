#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/BannerStrip.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Contacts.h"
#include "engine/GameObject.h"
#include "engine/MissingObject.h"
#include "engine/OwnSounds.h"
#include "engine/ParticleSystem.h"
#include "engine/PointerInput.h"
#include "engine/Timers.h"
#include "engine/Trace.h"
#include "engine/TweenService.h"

namespace bw {

enum class Orientation : unsigned char { landscapeLeft, portrait };

// A rectangle in world units that game code publishes for the debug view (an open work area,
// say); drawn translucent with its label.
struct DebugArea {
  std::string label;
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
};

// Builds the scene of a build index into the world (scene files, in the game).
class SceneProvider {
public:
  virtual ~SceneProvider() = default;
  // Creates the scene's objects; returns false with `error` set when it cannot.
  virtual bool build(int buildIndex, World& world, std::string& error) = 0;
};

// Called for every step dispatched by name and every scene load, traced or not (input scripts
// wait on them).
class WorldObserver {
public:
  virtual ~WorldObserver() = default;
  virtual void stepRan(std::string_view /*cls*/, std::string_view /*step*/) {}
  virtual void sceneLoaded(int /*buildIndex*/) {}
  // The game left the screen (true) or came back (false); see World::setAway.
  virtual void awayChanged(bool /*away*/) {}
};

// The running game: objects of the loaded scene (and those kept across loads), the frame loop
// and the services steps use. One thread; one frame order, documented in docs/architecture.md:
//   1 start newly attached behaviours   2 trigger contacts   3 pointer events and buttons
//   4 per-frame code                    5 delayed calls and timed routines   6 tweens
//   6b late per-frame code (after tweens) 7 sounds, particles and animations advance
//   8 end of frame: behaviour removals, destroys, then a requested scene load
// Drawing happens after the frame, in the back end.
class World {
public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- running ---
  void setSceneProvider(SceneProvider* provider) { provider_ = provider; }
  // Loads the first scene before the first frame (frame 0).
  bool boot(int buildIndex);
  void runFrame(double dt);
  bool quitRequested() const { return quit_; }
  // The game left the screen (minimised, hidden, in the background): until it comes back the
  // loops run no frame and draw nothing, so game time, and with it every tween, timer, routine,
  // per-frame call and sound, stands still; the back end pauses the audio it plays. `why` is
  // traced with the pause ("pause <why>", then "resume"). Setting what already holds does
  // nothing.
  void setAway(bool away, std::string_view why);
  bool away() const { return away_; }
  const std::string& fatalError() const { return fatal_; }
  int loadedScene() const { return sceneIndex_; }

  // --- objects ---
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Active object of that exact name, or null. Allocation-free.
  GameObject* find(std::string_view name) const;
  // Like find, but an absent object throws MissingObject for the running step.
  GameObject& require(std::string_view name) const;
  // Any object of that name, active or not (scene building resolves references with it).
  GameObject* findIncludingInactive(std::string_view name) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  void destroy(GameObject& object);  // at the end of the frame
  void keepAcrossLoads(GameObject& object);

  template <class T>
  T& attach(GameObject& object) {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    attachBehaviour(object, std::move(owned), true);
    return ref;
  }
  Behaviour& attachBehaviour(GameObject& object, std::unique_ptr<Behaviour> b, bool runAwake);
  template <class T>
  void remove(GameObject& object) {
    if (T* b = object.get<T>()) removeBehaviour(*b);
  }
  void removeBehaviour(Behaviour& b);  // at the end of the frame
  void runAwakes(const std::vector<Behaviour*>& list);

  void setControllerObject(GameObject* o) { controllerObject_ = o; }
  GameObject* controllerObject() const { return controllerObject_; }

  // --- steps ---
  // Runs `step` on `target` by name: traced, observed, guarded against missing objects.
  // An unknown name runs nothing and returns false.
  bool dispatch(Behaviour& target, std::string_view step, int arg = 0);
  // Runs an engine entry point (Start, Update, pointer...) under the missing-object guard.
  template <class Fn>
  void guarded(Behaviour& b, std::string_view entry, Fn&& fn);
  [[noreturn]] void throwMissing(std::string_view object, std::string_view part = {}) const;

  // --- services used by steps ---
  TweenService& tweens() { return tweens_; }
  Timers& timers() { return timers_; }
  const Clock& clock() const { return clock_; }
  Trace& trace() { return trace_; }
  PointerInput& input() { return input_; }
  const PointerInput& input() const { return input_; }
  void requestLoad(int buildIndex);
  int pendingLoad() const { return pendingLoad_; }
  void setOrientation(Orientation o) { orientation_ = o; }
  Orientation orientation() const { return orientation_; }
  void setFullScreen(bool on) { fullScreen_ = on; }
  bool fullScreen() const { return fullScreen_; }
  void setCursorVisible(bool on) { cursorVisible_ = on; }
  bool cursorVisible() const { return cursorVisible_; }
  // The window's banner strip (off until an ads service shows one).
  void setBannerStrip(const BannerStrip& strip) { bannerStrip_ = strip; }
  const BannerStrip& bannerStrip() const { return bannerStrip_; }
  void quit();
  void log(std::string_view text);
  // Where the game's random source starts unless a run seeds it (headless runs keep it, so
  // their traces never change; app/run/RunSeed.h says who seeds what).
  static constexpr std::uint32_t kDefaultSeed = 20261222u;
  float random01();  // uniform in [0, 1], from the seeded source
  void seedRandom(std::uint32_t seed) { rng_.seed(seed); }
  // The particle effects' own source (looks only: it never shifts the game's sequence).
  void seedParticles(std::uint32_t seed) { particles_.seed(seed); }
  void addObserver(WorldObserver* o) { observers_.push_back(o); }
  void removeObserver(WorldObserver* o);

  void playSound(GameObject& o);
  void stopSound(GameObject& o);
  // The engine's own sounds, kept across every load (engine/OwnSounds.h).
  OwnSounds& ownSounds() { return ownSounds_; }
  const OwnSounds& ownSounds() const { return ownSounds_; }
  // Plays that own sound from its start, traced "sound <name>" like any other; false (and
  // nothing traced) when the world has none of that name.
  bool playOwnSound(std::string_view name);
  // The own sound every button plays as a pointer presses it while it is on, unless the button
  // has a sound of its own (Button::ownSound). Empty (the default): buttons are silent.
  void setButtonAnswer(std::string_view name) { buttonAnswer_ = name; }
  // Held down by a pointer that pressed it while it was on, and on still: drawn pressed.
  bool buttonPressed(const GameObject& o) const;
  void playParticles(GameObject& o);
  void stopParticles(GameObject& o);

  // --- screen and camera ---
  // Screen size in pixels for the current orientation (the back end may set its own).
  void setScreenSize(int w, int h) { screenW_ = w, screenH_ = h; }
  int screenWidth() const;
  int screenHeight() const;
  GameObject* camera() const;  // first active object with a camera part
  Vec3 screenToWorld(float sx, float sy, float depth) const;
  Vec2 worldToScreen(Vec3 p) const;
  // The object a press at that screen point would reach (topmost collider), or null.
  GameObject* topObjectAt(float sx, float sy) const { return hitTest(sx, sy); }
  // The object the primary pointer went down on, while it stays down and the object lives;
  // null otherwise.
  GameObject* heldObject() const { return captured_; }
  // Whether `b` got the press that is down now, and so follows it (a tool carrying its object).
  bool tookPress(const Behaviour& b) const {
    return captured_ != nullptr && &b.object() == captured_ && b.pressTaken() == pressCount_;
  }

  // --- debug view ---
  // Areas game code publishes for the debug view; cleared on every scene load.
  std::vector<DebugArea>& debugAreas() { return debugAreas_; }
  const std::vector<DebugArea>& debugAreas() const { return debugAreas_; }

private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Context {
    std::string_view cls;
    std::string_view step;
  };
  class TweenBridge;

  void startPending();
  void pointerPhase();
  void updatePhase(bool late);
  void timersPhase();
  void advanceParts(double dt);
  void endOfFrame();
  void flushRemovals();
  void loadNow(int buildIndex);
  void forgetBehaviour(Behaviour& b);
  void destroyNow(GameObject& o);
  void deliverPointer(GameObject& target, int which);
  void touchPhase();
  int holdersOf(const GameObject& button) const;
  void buttonDown(GameObject& button);
  void runBinding(const ButtonBinding& binding);
  GameObject* hitTest(float sx, float sy) const;
  void reportMissing(const MissingObject& m);
  void notifyStep(std::string_view cls, std::string_view step);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed, freed at the next load
  std::unordered_map<std::string, std::vector<GameObject*>, StringHash, std::equal_to<>> index_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> pendingRemoval_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Behaviour*> removalBatch_;  // scratch for flushRemovals
  std::vector<GameObject*> destroyBatch_;
  std::vector<WorldObserver*> observers_;
  std::vector<DebugArea> debugAreas_;
  GameObject* controllerObject_ = nullptr;

  TweenService tweens_;
  Timers timers_;
  Clock clock_;
  Trace trace_;
  PointerInput input_;
  Contacts contacts_;
  ParticleSystem particles_;  // its own random source: effects never shift the game's
  OwnSounds ownSounds_;
  std::string buttonAnswer_;
  std::unique_ptr<TweenBridge> tweenBridge_;
  SceneProvider* provider_ = nullptr;

  std::array<Context, 32> contexts_{};
  int depth_ = 0;

  GameObject* captured_ = nullptr;  // object the primary pointer went down on
  bool capturedButton_ = false;     // its button took the press
  std::uint64_t pressCount_ = 0;    // primary presses that reached an object: each one's number
  // The button each extra finger holds (it went down on it while it was on), or null.
  std::array<GameObject*, TouchPoints::kMax> touchButtons_{};
  int pendingLoad_ = -1;
  int sceneIndex_ = -1;
  bool sceneStarting_ = false;
  bool quit_ = false;
  bool away_ = false;
  bool fullScreen_ = true;
  bool cursorVisible_ = true;
  BannerStrip bannerStrip_;
  Orientation orientation_ = Orientation::landscapeLeft;
  int screenW_ = 0;
  int screenH_ = 0;
  std::string fatal_;
  std::mt19937 rng_{kDefaultSeed};
};

template <class Fn>
void World::guarded(Behaviour& b, std::string_view entry, Fn&& fn) {
  if (depth_ >= static_cast<int>(contexts_.size())) return;  // runaway recursion: drop
  contexts_[static_cast<std::size_t>(depth_++)] = Context{b.className(), entry};
  if (depth_ > 1) {
    // Nested (a step calling another directly): let a missing object stop the caller too.
    struct Pop {
      int& d;
      ~Pop() { --d; }
    } pop{depth_};
    fn();
    return;
  }
  try {
    fn();
  } catch (const MissingObject& m) {
    reportMissing(m);
  }
  --depth_;
}

}  // namespace bw
