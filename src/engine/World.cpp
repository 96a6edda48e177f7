#include "engine/World.h"

#include <algorithm>

#include "engine/MissingObject.h"

namespace bw {

// Hands finished tween cycles to World::dispatch, so an on-complete step is traced, observed and
// guarded like one started by a button or a timer.
class World::TweenBridge : public TweenListener {
public:
  explicit TweenBridge(World& w) : world_(w) {}
  void tweenCycleEnded(Behaviour& owner, std::string_view step) override {
    world_.dispatch(owner, step);
  }

private:
  World& world_;
};

// The trace gets the addresses of the clock's fields, which stay valid because a World can be
// neither copied nor moved. The reserves make room up front so that ordinary frames need not grow
// these lists.
World::World() : tweenBridge_(std::make_unique<TweenBridge>(*this)) {
  trace_.setClock(&clock_.time, &clock_.frame);
  objects_.reserve(512);
  debugAreas_.reserve(32);
  pendingStart_.reserve(256);
  pendingRemoval_.reserve(64);
  pendingDestroy_.reserve(64);
  removalBatch_.reserve(64);
  destroyBatch_.reserve(64);
  tweens_.reserve(1024);
}

// Defined here because the unique_ptr to TweenBridge needs the complete class to delete it, and
// the header merely declares that class.
World::~World() = default;

// ---------------------------------------------------------------- running

bool World::boot(int buildIndex) {
  loadNow(buildIndex);
  return fatal_.empty();
}

// Does nothing once a load has failed or quit() was called. With dt = 0.02 the first three frames
// run at times 0, 0.02 and 0.04.
void World::runFrame(double dt) {
  if (!fatal_.empty() || quit_) return;
  // The first frame runs at time 0 and lasts nothing; each later one advances the clock by
  // dt, and everything that moves with time (tweens, sounds, per-frame code) uses that same
  // delta, so what starts at boot stays in step with the clock.
  const double delta = clock_.frame > 0 ? dt : 0.0;
  clock_.time += delta;
  ++clock_.frame;
  clock_.delta = delta;
  // Set after the clock has moved, so the scene's time counts from the first frame its objects
  // live through and not from the end of the frame that loaded it.
  if (sceneStarting_) {
    clock_.sceneStartTime = clock_.time;
    sceneStarting_ = false;
  }
  // The picture of this frame bounds what a press can reach.
  input_.setBounds(static_cast<float>(screenWidth()), static_cast<float>(screenHeight()));
  input_.beginFrame();
  startPending();
  contacts_.update(*this);
  pointerPhase();
  updatePhase(false);
  timersPhase();
  // Tweens come after timers and Update, so the late pass below sees this frame's tweened values.
  // The frame number lets the service hold back a tween added earlier in this same frame until the
  // next one.
  tweens_.update(delta, clock_.frame, *tweenBridge_);
  updatePhase(true);
  advanceParts(delta);
  endOfFrame();
}

// Behaviours that must wait are moved to the front of the same list, in order; kept never passes
// i, so no unread entry is overwritten. With A waiting, B ready and C attached by B's start, the
// pass ends with A alone if C could start too.
void World::startPending() {
  // Index loop: a start may attach more behaviours, which start in this same pass.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (b->removalPending()) continue;
    if (!b->enabled() || !b->object().activeInHierarchy()) {
      pendingStart_[kept++] = b;  // waits until it is enabled and shown
      continue;
    }
    // Marked before start() runs, so a start cut short by a missing object is not repeated and the
    // behaviour still gets its per-frame calls.
    b->markStarted();
    trace_.event("step", b->className(), ".Start");
    notifyStep(b->className(), "Start");
    guarded(*b, "Start", [b] { b->start(); });
  }
  pendingStart_.resize(kept);
}

// Both loops go by index because an update may create objects or attach behaviours, which can
// reallocate the lists. Such newcomers may be visited in this pass but are skipped until they have
// started. Nothing leaves either list before the end of the frame. Whether the object is active is
// checked once, before its first behaviour.
void World::updatePhase(bool late) {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (o.destroyPending() || !o.activeInHierarchy()) continue;
    auto& list = o.behavioursMutable();
    for (std::size_t k = 0; k < list.size(); ++k) {
      Behaviour& b = *list[k];
      if (!b.started() || !b.enabled() || b.removalPending()) continue;
      if (late) {
        if (b.wantsLateUpdate()) guarded(b, "LateUpdate", [&b] { b.lateUpdate(); });
      } else if (b.wantsUpdate()) {
        guarded(b, "Update", [&b] { b.update(); });
      }
    }
  }
}

// Due entries are taken out one at a time, so a call may schedule or drop others while the loop
// runs. An entry with a routine is called directly under the guard, without a step trace; the
// others go through dispatch() by name.
void World::timersPhase() {
  Timers::Entry e;
  while (timers_.popDue(clock_.time, clock_.frame, e)) {
    Behaviour& owner = *e.owner;
    if (owner.removalPending()) continue;
    if (e.routine != nullptr) {
      guarded(owner, "routine", [&] { e.routine(owner, e.arg); });
    } else {
      dispatch(owner, e.step);
    }
  }
}

void World::advanceParts(double dt) {
  ownSounds_.advance(dt);
  for (const auto& op : objects_) {
    GameObject& o = *op;
    if (o.audio) o.audio->advance(dt);
    if (o.particles && o.particles->playing) particles_.step(*o.particles, o.worldPosition(), dt);
    if (o.animation && o.animation->playing) {
      SpriteAnimation& a = *o.animation;
      a.elapsed += dt;
      const double length = a.fps > 0 ? static_cast<double>(a.frames.size()) / a.fps : 0.0;
      if (!a.loop && a.elapsed >= length) a.playing = false;
    }
  }
}

// ---------------------------------------------------------------- pointer

GameObject* World::hitTest(float sx, float sy) const {
  const Vec3 w = screenToWorld(sx, sy, 0.0f);
  GameObject* best = nullptr;
  int bestOrder = 0;
  float bestZ = 0.0f;
  for (const auto& op : objects_) {
    GameObject& o = *op;
    if (!o.collider || !o.collider->enabled || o.destroyPending() || !o.activeInHierarchy()) {
      continue;
    }
    // Scaled to nothing, it covers no point: worldToLocal could only map every point to its
    // centre, which would make it catch every press.
    if (o.collapsed()) continue;
    const Vec3 local = o.worldToLocal(w);
    const Collider& c = *o.collider;
    if (std::fabs(local.x - c.center.x) >= c.size.x * 0.5f ||
        std::fabs(local.y - c.center.y) >= c.size.y * 0.5f) {
      continue;
    }
    const int order = o.sprite ? o.sprite->order : (o.text ? o.text->order : 0);
    const float z = o.worldPosition().z;
    // Topmost: highest sorting order, then nearest the camera (smaller z), then the later one.
    if (best == nullptr || order > bestOrder || (order == bestOrder && z <= bestZ)) {
      best = &o;
      bestOrder = order;
      bestZ = z;
    }
  }
  return best;
}

// An empty target means the controller object. The first behaviour on the target that has the step
// runs it and the search ends, whether or not that behaviour is enabled or started; if none has
// it, nothing happens.
void World::runBinding(const ButtonBinding& binding) {
  if (binding.step.empty()) return;
  GameObject* target = binding.target.empty() ? controllerObject_ : find(binding.target);
  if (target == nullptr) {
    trace_.event(
        "missing",
        binding.target.empty() ? std::string_view("controller") : std::string_view(binding.target),
        " in button.", binding.step);
    return;
  }
  auto& list = target->behavioursMutable();
  for (std::size_t k = 0; k < list.size(); ++k) {
    Behaviour& b = *list[k];
    if (b.removalPending() || !b.hasStep(binding.step)) continue;
    dispatch(b, binding.step, binding.hasArg ? binding.arg : 0);
    return;
  }
}

// which: 0 down, 1 held, 2 up. Held and up go only to the behaviours the press reached: a tool
// attached while the finger was already down never grabbed, so it must not carry the object
// off without its grab (no offset, no click, its tweens running) nor drop it.
void World::deliverPointer(GameObject& target, int which) {
  static constexpr std::string_view kEntry[] = {"OnPointerDown", "OnPointerHeld", "OnPointerUp"};
  auto& list = target.behavioursMutable();
  for (std::size_t k = 0; k < list.size(); ++k) {
    Behaviour& b = *list[k];
    if (!b.started() || !b.enabled() || b.removalPending()) continue;
    if (which == 0) {
      b.markPressTaken(pressCount_);
    } else if (b.pressTaken() != pressCount_) {
      continue;
    }
    guarded(b, kEntry[which], [&b, which] {
      if (which == 0)
        b.onPointerDown();
      else if (which == 1)
        b.onPointerHeld();
      else
        b.onPointerUp();
    });
  }
}

// A button is down while any pointer holds it: its press step runs when the first one goes
// down on it, its release step (and its tap step, when that pointer comes up over it while it is
// on) when the last one lets go. Two fingers on one pad arrow thus drive it once, and lifting
// one of them does not stop what the other still holds.
int World::holdersOf(const GameObject& button) const {
  // captured_ alone is not enough: the primary pointer may have gone down on a button that was
  // off, and then it does not hold it.
  int n = captured_ == &button && capturedButton_ ? 1 : 0;
  for (const GameObject* held : touchButtons_)
    n += held == &button ? 1 : 0;
  return n;
}

// The button answers the touch in the frame it goes down, before its press step runs (a step
// that switches it off or loads a scene cannot silence it), whichever pointer pressed it.
void World::buttonDown(GameObject& button) {
  if (!button.button->ownSound && !buttonAnswer_.empty()) playOwnSound(buttonAnswer_);
  runBinding(button.button->press);
}

bool World::buttonPressed(const GameObject& o) const {
  return o.button && o.button->on && holdersOf(o) > 0;
}

void World::pointerPhase() {
  const Vec2 p = input_.position();
  if (input_.pressedThisFrame()) {
    captured_ = hitTest(p.x, p.y);
    capturedButton_ = false;
    if (captured_ != nullptr) {
      ++pressCount_;
      GameObject& target = *captured_;
      if (target.button && target.button->on) {
        capturedButton_ = true;
        if (holdersOf(target) == 1) buttonDown(target);
      }
      deliverPointer(target, 0);
    }
  } else if (input_.heldThisFrame() && captured_ != nullptr) {
    if (!captured_->destroyPending() && captured_->activeInHierarchy()) {
      deliverPointer(*captured_, 1);
    }
  }
  if (input_.releasedThisFrame() && captured_ != nullptr) {
    GameObject& target = *captured_;
    captured_ = nullptr;
    if (!target.destroyPending() && target.activeInHierarchy()) {
      deliverPointer(target, 2);
      if (capturedButton_ && target.button && holdersOf(target) == 0) {
        runBinding(target.button->release);
        if (target.button->on && hitTest(p.x, p.y) == &target) runBinding(target.button->tap);
      }
    }
    capturedButton_ = false;
  }
  touchPhase();
}

// Extra fingers only press buttons: whatever else is topmost under one (a drag tool, a card's
// catcher) gets nothing from it, so tools keep following the primary pointer alone.
void World::touchPhase() {
  const TouchPoints& touches = input_.touches();
  for (std::size_t i = 0; i < TouchPoints::kMax; ++i) {
    const TouchPoint& t = touches.slot(i);
    if (t.pressed) {
      GameObject* hit = hitTest(t.position.x, t.position.y);
      touchButtons_[i] = nullptr;
      if (hit == nullptr || !hit->button || !hit->button->on) continue;
      touchButtons_[i] = hit;
      if (holdersOf(*hit) == 1) buttonDown(*hit);
    } else if (t.released && touchButtons_[i] != nullptr) {
      GameObject& target = *touchButtons_[i];
      touchButtons_[i] = nullptr;
      if (target.destroyPending() || !target.activeInHierarchy() || !target.button) continue;
      if (holdersOf(target) > 0) continue;
      runBinding(target.button->release);
      if (target.button->on && hitTest(t.position.x, t.position.y) == &target) {
        runBinding(target.button->tap);
      }
    }
  }
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject& o = *owned;
  // The object lives on the heap, so its address survives growth of objects_; the name index, the
  // parent and the pending lists rely on that.
  objects_.push_back(std::move(owned));
  index_[o.name()].push_back(&o);
  if (parent != nullptr) parent->attachChildRaw(o);
  return o;
}

// Objects sharing a name are indexed in order of creation, so the oldest active one is found. One
// waiting to be destroyed is passed over at once, though it stays indexed until the flush.
GameObject* World::find(std::string_view name) const {
  auto it = index_.find(name);
  if (it == index_.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (!o->destroyPending() && o->activeInHierarchy()) return o;
  }
  return nullptr;
}

GameObject* World::findIncludingInactive(std::string_view name) const {
  auto it = index_.find(name);
  if (it == index_.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (!o->destroyPending()) return o;
  }
  return nullptr;
}

GameObject& World::require(std::string_view name) const {
  GameObject* o = find(name);
  if (o == nullptr) throwMissing(name);
  return *o;
}

// Blames the innermost guarded call. Outside any guarded call the class and step are empty, and
// nothing in guarded() catches the exception.
void World::throwMissing(std::string_view object, std::string_view part) const {
  const Context c = depth_ > 0 ? contexts_[static_cast<std::size_t>(depth_ - 1)] : Context{};
  throw MissingObject(object, c.cls, c.step, part);
}

void World::reportMissing(const MissingObject& m) {
  if (m.part().empty()) {
    trace_.event("missing", m.object(), " in ", m.behaviourClass(), ".", m.step());
  } else {
    trace_.event("missing", m.object(), " in ", m.behaviourClass(), ".", m.step(), " (no ",
                 m.part(), ")");
  }
}

// Takes effect in two stages: the mark hides the object from lookups and hit tests right away, and
// the flush later takes it out of the scene along with its children. Repeated calls queue it once.
void World::destroy(GameObject& object) {
  if (object.destroyPending()) return;
  object.markDestroyPending();
  pendingDestroy_.push_back(&object);
}

// The root is marked because loadNow() chooses what to discard among roots, so keeping a child
// keeps its whole tree.
void World::keepAcrossLoads(GameObject& object) {
  GameObject* root = &object;
  while (root->parent() != nullptr)
    root = root->parent();
  root->setKeptAcrossLoads(true);
}

// Binding comes first so that awake() can already reach its world and object. Awake runs at once,
// Start in the next startPending(). With runAwake false the caller runs the awakes itself, for
// instance through runAwakes() once a whole group is attached.
Behaviour& World::attachBehaviour(GameObject& object, std::unique_ptr<Behaviour> b, bool runAwake) {
  Behaviour& ref = *b;
  ref.bindTo(*this, object);
  object.behavioursMutable().push_back(std::move(b));
  pendingStart_.push_back(&ref);
  if (runAwake) guarded(ref, "Awake", [&ref] { ref.awake(); });
  return ref;
}

void World::runAwakes(const std::vector<Behaviour*>& list) {
  for (Behaviour* b : list)
    guarded(*b, "Awake", [b] { b->awake(); });
}

void World::removeBehaviour(Behaviour& b) {
  if (b.removalPending()) return;
  b.markRemovalPending();
  pendingRemoval_.push_back(&b);
}

// Must run before the behaviour is freed, since tweens, timers and the start list hold plain
// pointers to it.
void World::forgetBehaviour(Behaviour& b) {
  tweens_.forgetOwner(b);
  timers_.forgetOwner(b);
  std::erase(pendingStart_, &b);
}

// Loops until both lists are empty, because OnDisable may ask for further removals or destroys.
// Those land in the pending lists, not in the batch being walked, and are handled in the next
// round.
void World::flushRemovals() {
  // Behaviour removals first, then destroys; either may be requested by the other's callbacks.
  // The pending lists are swapped with reused scratch lists, so flushing allocates nothing.
  while (!pendingRemoval_.empty() || !pendingDestroy_.empty()) {
    removalBatch_.clear();
    removalBatch_.swap(pendingRemoval_);
    for (Behaviour* b : removalBatch_) {
      GameObject& o = b->object();
      if (b->started() && b->enabled()) guarded(*b, "OnDisable", [b] { b->onDisable(); });
      forgetBehaviour(*b);
      auto& list = o.behavioursMutable();
      std::erase_if(list, [b](const std::unique_ptr<Behaviour>& p) { return p.get() == b; });
    }
    destroyBatch_.clear();
    destroyBatch_.swap(pendingDestroy_);
    for (GameObject* o : destroyBatch_)
      destroyNow(*o);
  }
}

void World::destroyNow(GameObject& o) {
  // Children first, so the subtree leaves the scene whole.
  while (!o.children().empty())
    destroyNow(*o.children().back());
  for (auto& b : o.behavioursMutable()) {
    // A behaviour already marked for removal gets no OnDisable here.
    if (b->started() && b->enabled() && !b->removalPending()) {
      Behaviour* raw = b.get();
      guarded(*raw, "OnDisable", [raw] { raw->onDisable(); });
    }
    forgetBehaviour(*b);
  }
  o.behavioursMutable().clear();
  tweens_.forgetObject(o);
  contacts_.forget(o);
  if (captured_ == &o) captured_ = nullptr;
  for (GameObject*& held : touchButtons_) {
    if (held == &o) held = nullptr;
  }
  if (controllerObject_ == &o) controllerObject_ = nullptr;
  if (auto it = index_.find(o.name()); it != index_.end()) {
    std::erase(it->second, &o);
    if (it->second.empty()) index_.erase(it);
  }
  // The loop over a parent's children ends because each destroyed child leaves its parent's list
  // here.
  o.setParent(nullptr);
  // Children reach this point without passing through destroy(), so they are marked here; a later
  // destroy() on one then does nothing.
  o.markDestroyPending();
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&o](const std::unique_ptr<GameObject>& p) { return p.get() == &o; });
  // An object can come here twice, once through its parent and once through its own request. The
  // second time it is no longer in objects_ and is not moved again; the graveyard keeps its memory
  // valid until then.
  if (it != objects_.end()) {
    graveyard_.push_back(std::move(*it));
    objects_.erase(it);
  }
}

void World::endOfFrame() {
  flushRemovals();
  if (pendingLoad_ >= 0 && fatal_.empty()) {
    const int index = pendingLoad_;
    // Reset before loading, so a load requested while the new scene is being built is kept for the
    // end of the next frame.
    pendingLoad_ = -1;
    loadNow(index);
  }
}

// The latest request in a frame wins, and a negative index cancels one.
void World::requestLoad(int buildIndex) {
  pendingLoad_ = buildIndex;
}

void World::loadNow(int buildIndex) {
  // Discard every object that is not kept, with its tweens, delayed calls and routines.
  std::vector<GameObject*> doomed;
  for (const auto& o : objects_) {
    if (o->parent() == nullptr && !o->keptAcrossLoads()) doomed.push_back(o.get());
  }
  for (GameObject* o : doomed)
    destroy(*o);
  flushRemovals();
  tweens_.clearForSceneLoad();
  timers_.retain([](const Behaviour& b) { return b.object().keptAcrossLoads(); });
  contacts_.clear();
  captured_ = nullptr;
  touchButtons_.fill(nullptr);
  input_.claimBack(false);  // whatever claimed it belonged to the old scene
  // Destroyed objects are freed here, after the tweens, timers, contacts and pointer captures
  // above have let go of them.
  graveyard_.clear();
  // Cleared even if that object was kept across the load, so each scene has to set its own
  // controller.
  controllerObject_ = nullptr;
  debugAreas_.clear();

  sceneIndex_ = buildIndex;
  trace_.event("load", buildIndex);
  std::string error;
  if (provider_ == nullptr) {
    fatal_ = "no scene provider";
  } else if (!provider_->build(buildIndex, *this, error)) {
    fatal_ = error.empty() ? "scene " + std::to_string(buildIndex) + " could not be built" : error;
  }
  // Building the scene may itself have asked for removals or destroys; they are settled before the
  // first frame.
  flushRemovals();
  // Room for every effect's particles now, so that playing one later does not allocate.
  for (const auto& o : objects_) {
    if (o->particles) ParticleSystem::reserve(*o->particles);
  }
  sceneStarting_ = true;
  // After a failed build the observers are not told of a load, and runFrame() does nothing from
  // then on.
  if (!fatal_.empty()) return;
  // By index: an observer may add or remove observers while it is told.
  for (std::size_t i = 0; i < observers_.size(); ++i)
    observers_[i]->sceneLoaded(buildIndex);
}

void World::notifyStep(std::string_view cls, std::string_view step) {
  for (std::size_t i = 0; i < observers_.size(); ++i)
    observers_[i]->stepRan(cls, step);
}

// ---------------------------------------------------------------- steps

bool World::dispatch(Behaviour& target, std::string_view step, int arg) {
  // The trace line is written before the step runs, so steps it dispatches appear after it. True
  // means the step was found and handed to guarded(), even if a missing object then cut it short
  // at the outermost level.
  if (step.empty() || target.removalPending() || !target.hasStep(step)) return false;
  trace_.event("step", target.className(), ".", step);
  notifyStep(target.className(), step);
  guarded(target, step, [&] { target.runStep(step, arg); });
  return true;
}

void World::removeObserver(WorldObserver* o) {
  std::erase(observers_, o);
}

void World::setAway(bool away, std::string_view why) {
  if (away == away_) return;
  away_ = away;
  if (away) {
    trace_.event("pause", why);
  } else {
    trace_.event("resume");
  }
  for (std::size_t i = 0; i < observers_.size(); ++i)
    observers_[i]->awayChanged(away);
}

void World::quit() {
  trace_.event("quit");
  quit_ = true;
}

void World::log(std::string_view text) {
  trace_.event("log", text);
}

// A float holds 24-bit integers exactly, so neither conversion rounds. The result can be exactly
// 1.0, so scaling it by 4 to pick one of four items can give 4, which the caller must handle.
float World::random01() {
  // 24 random bits mapped onto [0, 1] inclusive, the same on every platform.
  const auto bits = static_cast<std::uint32_t>(rng_() >> 8);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

void World::playSound(GameObject& o) {
  if (!o.audio) throwMissing(o.name(), "audio source");
  o.audio->play();
  trace_.event("sound", o.name());
}

bool World::playOwnSound(std::string_view name) {
  OwnSounds::Sound* s = ownSounds_.find(name);
  if (s == nullptr) return false;
  s->audio.play();
  trace_.event("sound", s->name);
  return true;
}

void World::stopSound(GameObject& o) {
  if (!o.audio) throwMissing(o.name(), "audio source");
  o.audio->playing = false;
}

void World::playParticles(GameObject& o) {
  if (!o.particles) throwMissing(o.name(), "particle effect");
  // Like most particle systems, play on a playing effect keeps it going; only a real start is
  // traced (the drill asks every frame).
  if (o.particles->playing) return;
  particles_.play(*o.particles);
  trace_.event("particles", o.name());
}

void World::stopParticles(GameObject& o) {
  if (!o.particles) throwMissing(o.name(), "particle effect");
  particles_.stop(*o.particles);
}

// ---------------------------------------------------------------- screen

int World::screenWidth() const {
  // A size set by the back end wins over the default for the orientation; width and height are
  // decided separately.
  if (screenW_ > 0) return screenW_;
  return orientation_ == Orientation::portrait ? 720 : 1280;
}

int World::screenHeight() const {
  if (screenH_ > 0) return screenH_;
  return orientation_ == Orientation::portrait ? 1280 : 720;
}

// The oldest active camera wins, as objects_ keeps the order of creation. It is searched anew on
// each call, so switching cameras takes effect at once.
GameObject* World::camera() const {
  for (const auto& o : objects_) {
    if (o->camera && !o->destroyPending() && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

// Uses the camera's position and half height alone, not its rotation; without a camera it assumes
// half height 5 at (0, 0, -10). Screen y grows downwards, hence the minus. At 1280x720 without a
// camera one pixel is 10 / 720 units, so the top right corner (1280, 0) maps to about (8.89, 5).
Vec3 World::screenToWorld(float sx, float sy, float depth) const {
  const GameObject* cam = camera();
  const float half = cam ? cam->camera->halfHeight : 5.0f;
  const Vec3 c = cam ? cam->worldPosition() : Vec3{0, 0, -10};
  const float h = static_cast<float>(screenHeight());
  const float w = static_cast<float>(screenWidth());
  const float unitsPerPixel = 2.0f * half / h;
  return {c.x + (sx - w * 0.5f) * unitsPerPixel, c.y - (sy - h * 0.5f) * unitsPerPixel,
          c.z + depth};
}

// The inverse of screenToWorld() for x and y; z is ignored. At 1280x720 without a camera a unit is
// 72 pixels, so (5, 5) lands at (1000, 0).
Vec2 World::worldToScreen(Vec3 p) const {
  const GameObject* cam = camera();
  const float half = cam ? cam->camera->halfHeight : 5.0f;
  const Vec3 c = cam ? cam->worldPosition() : Vec3{0, 0, -10};
  const float h = static_cast<float>(screenHeight());
  const float w = static_cast<float>(screenWidth());
  const float pixelsPerUnit = h / (2.0f * half);
  return {w * 0.5f + (p.x - c.x) * pixelsPerUnit, h * 0.5f - (p.y - c.y) * pixelsPerUnit};
}

}  // namespace bw
