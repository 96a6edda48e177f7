/*
 * Turns scene files into live objects. A file is read through the asset source, parsed and
 * checked, its sound lengths are filled in, and the description is kept under its build index;
 * building then creates objects from it, attaches behaviours with their fields, wakes them and
 * starts what plays from the beginning. Descriptions and clip lengths sit in mutable maps, so that
 * const look-ups can fill them too. Errors travel as optional strings, where no value means
 * success; the parser's SceneFileError is turned into such a string in parse().
 */
#include "app/scenefile/SceneLibrary.h"

#include <cstdio>
#include <span>

#include "app/scenefile/SceneParser.h"
#include "core/SceneTable.h"
#include "core/TouchAnswers.h"
#include "engine/ClipLength.h"
#include "engine/QuotedText.h"

namespace bw {
namespace {

// Reads each clip once a run, so "is playing" lasts as long as the clip also without a sound
// device; a clip that cannot be read is named once, at its first use (`user` names the file or
// program that uses it), however many scene files use it.
float clipLength(const std::string& clip, std::string_view user, std::string_view source,
                 AssetSource& assets, std::map<std::string, std::optional<float>>& known) {
  const std::string path = "sounds/" + clip;
  // The entry starts empty and `first` is true just for the call that inserts it. A clip that
  // failed stays empty in the map, so it is neither read nor reported again.
  auto [it, first] = known.try_emplace(path);
  if (first) {
    std::string refusal;
    const std::optional<std::string> bytes = assets.read(path, refusal);
    if (bytes) {
      it->second = clipLengthSeconds(std::as_bytes(std::span(bytes->data(), bytes->size())));
    }
    if (!it->second) {
      std::fprintf(stderr, "%s: sound %s %s; \"%s\" stays silent\n", std::string(user).c_str(),
                   escaped(assets.describe(path)).c_str(),
                   refusal.empty() ? "cannot be read" : refusal.c_str(), escaped(source).c_str());
    }
  }
  // An unreadable clip counts as 0 seconds long.
  return it->second.value_or(0.0f);
}

// The parser leaves clipLength alone; it is set here, in place, before the description is stored.
void fillClipLengths(std::vector<ObjectDescription>& list, AssetSource& assets,
                     const std::string& file, std::map<std::string, std::optional<float>>& known) {
  for (ObjectDescription& o : list) {
    if (o.audio) o.audio->clipLength = clipLength(o.audio->clip, file, o.name, assets, known);
    fillClipLengths(o.children, assets, file, known);
  }
}

void collectNames(const std::vector<ObjectDescription>& list, std::vector<std::string>& names) {
  for (const ObjectDescription& o : list) {
    names.push_back(o.name);
    collectNames(o.children, names);
  }
}

// Ties a created object to the description it came from. The description lies inside scenes_, so
// that entry must stay while a build uses these pairs.
struct Built {
  GameObject* object;
  const ObjectDescription* description;
};

// Creates a parent before its children, since each child is given its parent on creation. `out`
// ends up in the same order, which later decides the order of awakes and which of two equal names
// is found first.
void createObjects(World& world, const std::vector<ObjectDescription>& list, GameObject* parent,
                   std::vector<Built>& out) {
  for (const ObjectDescription& d : list) {
    GameObject& o = world.createObject(d.name, parent);
    o.setTag(d.tag);
    o.setActive(d.active);
    o.setLocalPosition(d.position);
    o.setLocalEuler(d.rotation);
    o.setLocalScale(d.scale);
    o.sprite = d.sprite;
    o.animation = d.animation;
    o.text = d.text;
    o.collider = d.collider;
    o.button = d.button;
    o.audio = d.audio;
    o.particles = d.particles;
    o.camera = d.camera;
    o.mesh = d.mesh;
    // The parser sets meshCollider while reading a mesh, so the flag being on means `d.mesh` holds
    // a value.
    if (d.meshCollider) o.meshCollider = MeshCollider{.mesh = *d.mesh};
    out.push_back({&o, &d});
    createObjects(world, d.children, &o, out);
  }
}

// Turns a parsed setting into the value a behaviour takes. An object name becomes a pointer to the
// first created object of that name, so all objects must exist before the first call; other values
// are passed on as they are.
FieldValue resolve(const FieldSetting& f, const std::vector<Built>& built) {
  if (f.isObject) {
    const std::string& name = std::get<std::string>(f.value);
    for (const Built& b : built) {
      if (b.object->name() == name) return b.object;
    }
    // The cast makes the result an empty object reference rather than some other kind of
    // FieldValue.
    return static_cast<GameObject*>(nullptr);
  }
  return std::visit([](const auto& v) -> FieldValue { return v; }, f.value);
}

}  // namespace

std::optional<std::string> SceneLibrary::loadAll() {
  for (const SceneEntry& e : sceneTable()) {
    if (auto error = prepare(e.buildIndex)) return error;
  }
  return std::nullopt;
}

std::vector<std::string> SceneLibrary::checkAll() {
  std::vector<std::string> bad;
  for (const SceneEntry& e : sceneTable()) {
    if (auto error = prepare(e.buildIndex)) bad.push_back(std::move(*error));
  }
  return bad;
}

std::optional<std::string> SceneLibrary::prepare(int buildIndex) const {
  // Looking here first means a text given through loadText() stands in for the file of the same
  // index, even for an index the scene table does not hold.
  if (scenes_.count(buildIndex) != 0) return std::nullopt;
  for (const SceneEntry& e : sceneTable()) {
    if (e.buildIndex != buildIndex) continue;
    const std::string path = "scenes/" + std::string(e.file);
    std::string refusal;
    const std::optional<std::string> text = assets_.read(path, refusal);
    if (!text)
      return assets_.describe(path) + ":1: " + (refusal.empty() ? "cannot be read" : refusal);
    return parse(e.buildIndex, assets_.describe(path), *text);
  }
  return "scene " + std::to_string(buildIndex) + " does not exist";
}

std::optional<std::string> SceneLibrary::loadText(int buildIndex, std::string_view file,
                                                  std::string_view text) {
  return parse(buildIndex, file, text);
}

// Stores the description last, so a text that fails leaves an earlier description of the same
// index untouched.
std::optional<std::string> SceneLibrary::parse(int buildIndex, std::string_view file,
                                               std::string_view text) const {
  try {
    SceneDescription scene = parseSceneText(registry_, buildIndex, file, text);
    fillClipLengths(scene.objects, assets_, scene.file, clipLengths_);
    scenes_[buildIndex] = std::move(scene);
  } catch (const SceneFileError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

// The pointer leads into scenes_. It ends when build() drops that scene under keepOnlyBuilt_, and
// a new loadText() of the same index changes what it shows.
const SceneDescription* SceneLibrary::description(int buildIndex) const {
  if (prepare(buildIndex)) return nullptr;
  auto it = scenes_.find(buildIndex);
  return it == scenes_.end() ? nullptr : &it->second;
}

// The game's own answers to a touch come with the first scene a world is given and stay for
// the whole run (a scene load keeps the world's own sounds).
void SceneLibrary::giveTouchAnswers(World& world) const {
  for (const TouchAnswer& t : kTouchAnswers) {
    // A sound the world already holds is kept, so later scene loads add nothing here.
    if (world.ownSounds().find(t.sound) != nullptr) continue;
    AudioSource a;
    a.clip = t.clip;
    a.volume = t.volume;
    a.clipLength = clipLength(a.clip, "busworkshop", t.sound, assets_, clipLengths_);
    world.ownSounds().add(t.sound, std::move(a));
  }
  world.setButtonAnswer(kPressSound);
}

bool SceneLibrary::build(int buildIndex, World& world, std::string& error) {
  // A bad scene is refused before the world is touched.
  if (auto bad = prepare(buildIndex)) {
    error = std::move(*bad);
    return false;
  }
  giveTouchAnswers(world);
  if (keepOnlyBuilt_)
    std::erase_if(scenes_, [buildIndex](const auto& s) { return s.first != buildIndex; });
  const SceneDescription* scene = description(buildIndex);
  std::vector<Built> built;
  built.reserve(256);
  createObjects(world, scene->objects, nullptr, built);

  std::vector<Behaviour*> created;
  for (const Built& b : built) {
    for (const BehaviourDescription& bd : b.description->behaviours) {
      // All objects exist by now, so a field may refer to one that stands later in the file.
      Behaviour& behaviour =
          world.attachBehaviour(*b.object, registry_.find(bd.cls)->make(), false);
      for (const FieldSetting& f : bd.fields)
        behaviour.setField(f.index, resolve(f, built));
      created.push_back(&behaviour);
    }
    // With several objects of the controller's name the first one created wins, and a controller
    // the world already has is not replaced.
    if (b.object->name() == scene->controller && world.controllerObject() == nullptr) {
      world.setControllerObject(b.object);
    }
  }
  // Every object exists with its fields before any behaviour wakes up.
  world.runAwakes(created);
  for (const Built& b : built) {
    GameObject& o = *b.object;
    // An awake may have marked the object for destruction; it then gets no tweens and starts
    // nothing.
    if (o.destroyPending()) continue;
    for (const TweenDescription& t : b.description->tweens) {
      world.tweens().add(o, t.kind, t.request, nullptr, world.clock().frame);
    }
    if (o.audio && o.audio->playOnStart) world.playSound(o);
    if (o.particles && o.particles->playOnStart) world.playParticles(o);
    if (o.animation && o.animation->playOnStart) o.animation->playing = true;
  }
  return true;
}

// Walks the object tree with its own stack and gathers the classes, then asks the registry which
// names they use. Each missing name is listed once. A scene that cannot be read gives an empty
// list, the same as a scene with nothing missing.
std::vector<std::string> SceneLibrary::missingNames(int buildIndex) const {
  const SceneDescription* scene = description(buildIndex);
  if (scene == nullptr) return {};
  std::vector<std::string> present;
  collectNames(scene->objects, present);
  std::vector<std::string> missing;
  std::vector<const ObjectDescription*> stack;
  for (const ObjectDescription& o : scene->objects)
    stack.push_back(&o);
  std::vector<std::string_view> classes;
  while (!stack.empty()) {
    const ObjectDescription* o = stack.back();
    stack.pop_back();
    for (const BehaviourDescription& b : o->behaviours)
      classes.push_back(b.cls);
    for (const ObjectDescription& c : o->children)
      stack.push_back(&c);
  }
  for (std::string_view cls : classes) {
    for (std::string_view name : registry_.namesUsedFrom(cls)) {
      const bool has = std::find(present.begin(), present.end(), name) != present.end();
      const bool listed = std::find(missing.begin(), missing.end(), name) != missing.end();
      if (!has && !listed) missing.emplace_back(name);
    }
  }
  return missing;
}

}  // namespace bw
