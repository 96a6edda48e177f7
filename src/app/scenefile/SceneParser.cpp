/*
 * Turns the text of one scene file into a SceneDescription. The raw text is first tested for NUL
 * bytes and deep nesting, then yaml-cpp builds a node tree, and a recursive walk reads it object
 * by object, each part of an object through its own method. All of these methods share one value
 * reader for types and ranges, and the path of open objects that guards against alias loops.
 * Failures end as a SceneFileError with file and line, and the finished description goes through
 * checkScene() before it is returned.
 */
#include "app/scenefile/SceneParser.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <optional>

#include "app/scenefile/SceneLimits.h"
#include "app/scenefile/SceneTextCheck.h"
#include "app/scenefile/SceneValues.h"
#include "engine/QuotedText.h"

namespace bw {
namespace {

// Reads one scene file. Every failure goes through fail(), which names the file and line.
class Parser {
public:
  // The file name goes to the value reader as well, so messages raised on either side name the
  // same file. A parser serves one file, as its object count is not reset.
  Parser(const BehaviourRegistry& registry, std::string_view file)
      : registry_(registry), file_(file), in_(file) {}

  SceneDescription parse(int buildIndex, std::string_view text);

private:
  [[noreturn]] void fail(const YAML::Node& at, const std::string& what) const {
    in_.fail(at, what);
  }
  static int lineOf(const YAML::Node& n) { return SceneValueReader::lineOf(n); }

  SceneDescription walk(int buildIndex, const YAML::Node& root);
  // Opens an object on path_; object() closes it again once the children are read.
  void enter(const YAML::Node& n);
  ObjectDescription object(const YAML::Node& n);
  // Reads the optional parts. A part whose key is absent stays unset in `o`.
  void parts(const YAML::Node& n, const std::string& where, ObjectDescription& o);
  Sprite sprite(const YAML::Node& n, const std::string& where);
  SpriteAnimation animation(const YAML::Node& n, const std::string& where);
  Text text(const YAML::Node& n, const std::string& where);
  Collider collider(const YAML::Node& n, const std::string& where);
  Button button(const YAML::Node& n, const std::string& where);
  ButtonBinding binding(const YAML::Node& n, const std::string& what);
  AudioSource audio(const YAML::Node& n, const std::string& where);
  ParticleEffect particles(const YAML::Node& n, const std::string& where);
  Camera camera(const YAML::Node& n, const std::string& where);
  // `collider` is an extra result, written when the mesh has that key and otherwise left as the
  // caller had it.
  Mesh mesh(const YAML::Node& n, const std::string& where, bool& collider);
  BehaviourDescription behaviour(const YAML::Node& n, const std::string& where);
  FieldSetting field(const FieldInfo& info, std::size_t index, const YAML::Node& v,
                     const std::string& what);
  TweenDescription tween(const YAML::Node& n, const std::string& where);

  const BehaviourRegistry& registry_;
  std::string file_;
  SceneValueReader in_;
  std::vector<YAML::Node> path_;  // the objects being read, outermost first
  // Counts objects over the whole file. Unlike path_ it does not shrink when an object is
  // finished.
  std::size_t objects_ = 0;
};

SceneDescription Parser::parse(int buildIndex, std::string_view text) {
  // YAML allows no NUL anywhere, and the YAML library would name the byte after it instead.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const auto line =
        1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
    throw SceneFileError(file_, static_cast<int>(line), "the file holds a NUL byte (\\x00)");
  }
  // Has to come before YAML::Load, which recurses into nested collections and would use up stack
  // on them.
  if (const std::optional<int> line = lineNestedDeeperThan(text, scene_limits::kMaxTextNesting)) {
    throw SceneFileError(file_, *line,
                         "lists and maps nest deeper than " +
                             std::to_string(scene_limits::kMaxTextNesting) + " levels");
  }
  YAML::Node root;
  // DeepRecursion is itself a YAML::Exception, so its handler must stand before the general one or
  // it would not be reached.
  try {
    root = YAML::Load(std::string(text));
  } catch (const YAML::DeepRecursion& e) {
    // Nesting by indentation alone, which the scan above does not count, reaches the YAML
    // library's own recursion limit (several hundred levels) and would be named a "bad file".
    throw SceneFileError(file_, e.mark.line < 0 ? 1 : e.mark.line + 1,
                         "lists and maps nest deeper than " +
                             std::to_string(scene_limits::kMaxTextNesting) + " levels");
  } catch (const YAML::Exception& e) {
    throw SceneFileError(file_, e.mark.line < 0 ? 1 : e.mark.line + 1, oneLine(e.msg));
  }
  // Nodes are read after loading has succeeded, and yaml-cpp can still throw then. This second
  // handler gives those errors the same form as the parse errors above.
  try {
    return walk(buildIndex, root);
  } catch (const YAML::Exception& e) {
    // The YAML library's own complaints about a node (a bad subscript, say).
    throw SceneFileError(file_, e.mark.line < 0 ? 1 : e.mark.line + 1, oneLine(e.msg));
  }
}

// Reads the top level of the file. `controller` and `objects` are required; `scene` may be left
// out. An empty file gives a null node, which is no map and fails on the first line.
SceneDescription Parser::walk(int buildIndex, const YAML::Node& root) {
  if (!root.IsMap()) throw SceneFileError(file_, 1, "a scene file must be a map of keys");
  in_.keys(root, {"scene", "controller", "objects"}, "the scene");
  SceneDescription scene;
  scene.buildIndex = buildIndex;
  scene.file = file_;
  // When the file states its number it has to match the index it was loaded for, which catches a
  // file stored under the wrong entry.
  if (root["scene"] && in_.integer(root["scene"], "'scene'") != buildIndex) {
    fail(root["scene"], "'scene' says " + root["scene"].Scalar() + " but this file is scene " +
                            std::to_string(buildIndex));
  }
  if (!root["controller"]) throw SceneFileError(file_, 1, "missing key 'controller'");
  scene.controller = in_.name(root["controller"], "'controller'");
  const YAML::Node objects = root["objects"];
  if (!objects) throw SceneFileError(file_, 1, "missing key 'objects'");
  // An empty list passes here, but checkScene() then refuses the scene, because the controller has
  // to be one of its objects.
  if (!objects.IsSequence()) fail(objects, "'objects' must be a list of objects");
  for (const auto& o : objects)
    scene.objects.push_back(object(o));
  return scene;
}

// Aliases can make a list of children hold its own ancestor, or one object stand in many
// places; the walk refuses the first and counts every place of the second.
void Parser::enter(const YAML::Node& n) {
  for (const YAML::Node& up : path_) {
    // is() compares node identity, not content. An alias shares the node of its anchor, so a loop
    // shows up as an ancestor met again, while two objects with equal text pass.
    if (up.is(n)) fail(n, "an object holds itself through its children (an alias loop)");
  }
  // path_ holds the ancestors but not yet this object. With a limit of 16, an object with 15
  // ancestors is accepted and one with 16 is refused.
  if (path_.size() >= static_cast<std::size_t>(scene_limits::kMaxObjectDepth)) {
    fail(n,
         "children nest deeper than " + std::to_string(scene_limits::kMaxObjectDepth) + " levels");
  }
  // The count goes up before the test: object 4096 passes and object 4097 fails.
  if (++objects_ > scene_limits::kMaxObjects) {
    fail(n, "the file makes more than " + std::to_string(scene_limits::kMaxObjects) +
                " objects (an alias counts each time it is used)");
  }
  // Pushed after the tests, so that an object is not compared with itself.
  path_.push_back(n);
}

// Reads an object and, by calling itself, its children. enter() comes before anything else is read
// from the node, so a loop or too deep a nesting stops the recursion. An exception needs no
// clean-up of path_, because it ends the whole parse.
ObjectDescription Parser::object(const YAML::Node& n) {
  in_.requireMap(n, "an object");
  enter(n);
  // The name is read ahead of the other keys because the messages about them quote it.
  if (!n["name"]) fail(n, "an object needs a 'name'");
  ObjectDescription o;
  o.line = lineOf(n);
  o.name = in_.name(n["name"], "'name'");
  if (o.name.empty()) fail(n["name"], "an object name may not be empty");
  const std::string where = "object " + quote(o.name);
  in_.keys(n,
           {"name", "tag", "active", "position", "rotation", "scale", "sprite", "animation", "text",
            "collider", "button", "audio", "particles", "camera", "mesh", "behaviours", "tweens",
            "children"},
           where);
  if (n["tag"]) o.tag = in_.name(n["tag"], "'tag'");
  if (n["active"]) o.active = in_.boolean(n["active"], "'active'");
  if (n["position"]) o.position = in_.vec3(n["position"], {}, "'position'", ranges::kCoordinate);
  if (const YAML::Node r = n["rotation"]) {
    // A single number turns the object about z, the axis of a flat scene: `rotation: 90` gives {0,
    // 0, 90}.
    o.rotation = r.IsScalar() ? Vec3{0, 0, in_.number(r, "'rotation'", ranges::kAngle)}
                              : in_.vec3(r, {}, "'rotation'", ranges::kAngle);
  }
  if (const YAML::Node s = n["scale"]) {
    if (s.IsScalar()) {
      const float k = in_.number(s, "'scale'", ranges::kScale);
      // A single number scales x and y alone: `scale: 2` gives {2, 2, 1}.
      o.scale = {k, k, 1.0f};
    } else {
      o.scale = in_.vec3(s, {1, 1, 1}, "'scale'", ranges::kScale);
    }
  }
  parts(n, where, o);
  // A key written without a value still counts as present in yaml-cpp. `behaviours:` with nothing
  // after it is therefore refused as not being a list, and the same goes for tweens and children.
  if (const YAML::Node list = n["behaviours"]) {
    if (!list.IsSequence()) fail(list, "'behaviours' must be a list");
    for (const auto& b : list)
      o.behaviours.push_back(behaviour(b, where));
  }
  if (const YAML::Node list = n["tweens"]) {
    if (!list.IsSequence()) fail(list, "'tweens' must be a list");
    for (const auto& t : list)
      o.tweens.push_back(tween(t, where));
  }
  if (const YAML::Node list = n["children"]) {
    if (!list.IsSequence()) fail(list, "'children' must be a list of objects");
    // This object is still on path_ here, which is how enter() sees it as an ancestor of its
    // children.
    for (const auto& c : list)
      o.children.push_back(object(c));
  }
  path_.pop_back();
  return o;
}

// Hands each part's node to its reader, with a label that names the object and the part for
// messages. The readers assign just the keys they find, so an absent key keeps the default of the
// part's struct.
void Parser::parts(const YAML::Node& n, const std::string& where, ObjectDescription& o) {
  if (n["sprite"]) o.sprite = sprite(n["sprite"], where + " sprite");
  if (n["animation"]) o.animation = animation(n["animation"], where + " animation");
  if (n["text"]) o.text = text(n["text"], where + " text");
  if (n["collider"]) o.collider = collider(n["collider"], where + " collider");
  if (n["button"]) {
    o.button = button(n["button"], where + " button");
    // Kept because checkScene() tests the button's steps and targets after the walk, when there
    // are no nodes left to ask for a line.
    o.buttonLine = lineOf(n["button"]);
  }
  if (n["audio"]) o.audio = audio(n["audio"], where + " audio");
  if (n["particles"]) o.particles = particles(n["particles"], where + " particles");
  if (n["camera"]) o.camera = camera(n["camera"], where + " camera");
  if (n["mesh"]) o.mesh = mesh(n["mesh"], where + " mesh", o.meshCollider);
}

// Builds the sprite's set of named images from `image`, `set` or both. The set has to be complete
// before `show` is read, since that picks from it by name.
Sprite Parser::sprite(const YAML::Node& n, const std::string& where) {
  in_.keys(n, {"image", "set", "show", "colour", "order", "size", "sliced"}, where);
  Sprite s;
  if (n["image"]) {
    const std::string file = in_.string(n["image"], "'image'");
    // A lone image is named after its file without folder and extension: `bus/wheel.png` can be
    // shown as `wheel`. It stands ahead of the entries of `set`.
    s.set.push_back({std::filesystem::path(file).stem().string(), file});
  }
  if (const YAML::Node set = n["set"]) {
    in_.requireMap(set, "'set'");
    in_.uniqueKeys(set);
    for (const auto& kv : set)
      s.set.push_back(
          {in_.name(kv.first, "a sprite name"), in_.string(kv.second, "a sprite file")});
  }
  // Also reached by a `set` with no entries when there is no `image`.
  if (s.set.empty()) fail(n, where + " needs an 'image' or a 'set'");
  if (n["show"] && !s.choose(in_.name(n["show"], "'show'"))) {
    fail(n["show"], "'show' names a sprite that the set does not hold");
  }
  if (n["colour"]) s.color = in_.colour(n["colour"], "'colour'");
  if (n["order"]) s.order = in_.integer(n["order"], "'order'");
  if (n["size"]) {
    // Exactly two numbers are asked for, so v[0] and v[1] exist.
    const std::vector<float> v = in_.numbers(n["size"], 2, 2, "'size'", ranges::kSize);
    s.size = {v[0], v[1]};
  }
  if (n["sliced"]) s.sliced = in_.boolean(n["sliced"], "'sliced'");
  return s;
}

SpriteAnimation Parser::animation(const YAML::Node& n, const std::string& where) {
  in_.keys(n, {"frames", "fps", "loop", "play"}, where);
  SpriteAnimation a;
  const YAML::Node frames = n["frames"];
  // The missing key is tested first, because yaml-cpp throws when an undefined node is asked for
  // its type, and the message would then not name the object.
  if (!frames || !frames.IsSequence() || frames.size() == 0) {
    fail(n, where + " needs a list of 'frames'");
  }
  for (const auto& f : frames)
    a.frames.push_back(in_.name(f, "a frame"));
  if (n["fps"]) a.fps = in_.number(n["fps"], "'fps'", {0.0f, scene_limits::kMaxFps});
  if (n["loop"]) a.loop = in_.boolean(n["loop"], "'loop'");
  if (n["play"]) a.playOnStart = in_.boolean(n["play"], "'play'");
  return a;
}

Text Parser::text(const YAML::Node& n, const std::string& where) {
  in_.keys(n, {"text", "size", "colour", "order"}, where);
  Text t;
  if (n["text"]) t.text = in_.string(n["text"], "'text'");
  if (n["size"]) t.size = in_.number(n["size"], "'size'", ranges::kSize);
  if (n["colour"]) t.color = in_.colour(n["colour"], "'colour'");
  if (n["order"]) t.order = in_.integer(n["order"], "'order'");
  return t;
}

Collider Parser::collider(const YAML::Node& n, const std::string& where) {
  in_.keys(n, {"center", "size", "enabled", "trigger", "dim"}, where);
  Collider c;
  if (n["center"]) c.center = in_.vec3(n["center"], {}, "'center'", ranges::kCoordinate);
  if (n["size"]) c.size = in_.vec3(n["size"], {0, 0, 1}, "'size'", ranges::kSize);
  if (n["enabled"]) c.enabled = in_.boolean(n["enabled"], "'enabled'");
  if (n["trigger"]) c.trigger = in_.boolean(n["trigger"], "'trigger'");
  // Without `dim` the collider keeps the dimension its struct starts with. The spelling must match
  // exactly, so `2D` is refused.
  if (const YAML::Node d = n["dim"]) {
    const std::string v = in_.string(d, "'dim'");
    if (v == "2d") {
      c.dim = ColliderDim::D2;
    } else if (v == "3d") {
      c.dim = ColliderDim::D3;
    } else {
      fail(d, "'dim' must be 2d or 3d");
    }
  }
  return c;
}

// Reads what a button runs. The short form, a plain step name, leaves the argument and the target
// unset; checkScene() takes an empty target to mean the scene's controller.
ButtonBinding Parser::binding(const YAML::Node& n, const std::string& what) {
  ButtonBinding b;
  if (n.IsScalar()) {
    b.step = in_.name(n, "a step");
    return b;
  }
  in_.keys(n, {"step", "arg", "target"}, what);
  if (!n["step"]) fail(n, what + " needs a 'step'");
  b.step = in_.name(n["step"], "'step'");
  if (n["arg"]) {
    // Recorded apart from the value, so that `arg: 0` is still different from no argument when
    // checkScene() compares the binding with the step.
    b.hasArg = true;
    b.arg = in_.integer(n["arg"], "'arg'");
  }
  if (n["target"]) b.target = in_.name(n["target"], "'target'");
  return b;
}

// Reads up to three bindings. One that is left out has an empty step and is passed over by
// checkScene(). Whether the steps exist cannot be told here, as the target may be an object
// further down the file.
Button Parser::button(const YAML::Node& n, const std::string& where) {
  in_.keys(n, {"on", "ownSound", "tap", "press", "release"}, where);
  Button b;
  if (n["on"]) b.on = in_.boolean(n["on"], "'on'");
  if (n["ownSound"]) b.ownSound = in_.boolean(n["ownSound"], "'ownSound'");
  if (n["tap"]) b.tap = binding(n["tap"], "'tap'");
  if (n["press"]) b.press = binding(n["press"], "'press'");
  if (n["release"]) b.release = binding(n["release"], "'release'");
  return b;
}

// The clip is a path below the sounds folder. Its length is not known here; SceneLibrary fills it
// in after parsing.
AudioSource Parser::audio(const YAML::Node& n, const std::string& where) {
  in_.keys(n, {"clip", "volume", "loop", "play"}, where);
  AudioSource a;
  if (!n["clip"]) fail(n, where + " needs a 'clip'");
  a.clip = in_.string(n["clip"], "'clip'");
  if (n["volume"]) a.volume = in_.number(n["volume"], "'volume'");
  if (n["loop"]) a.loop = in_.boolean(n["loop"], "'loop'");
  if (n["play"]) a.playOnStart = in_.boolean(n["play"], "'play'");
  return a;
}

// Copies the keys into the effect and its settings, each number within the limits of
// SceneLimits.h, which bound how much one effect may ask for.
ParticleEffect Parser::particles(const YAML::Node& n, const std::string& where) {
  in_.keys(n,
           {"order", "burst", "count", "rate", "duration", "loop", "lifetime", "speed", "spread",
            "direction", "gravity", "startColour", "endColour", "startSize", "endSize", "play"},
           where);
  ParticleEffect p;
  ParticleSettings& s = p.settings;
  if (n["order"]) p.order = in_.integer(n["order"], "'order'");
  if (n["play"]) p.playOnStart = in_.boolean(n["play"], "'play'");
  if (n["burst"]) s.burst = in_.boolean(n["burst"], "'burst'");
  namespace lim = scene_limits;
  if (n["count"]) s.count = in_.integer(n["count"], "'count'", 0, lim::kMaxParticleCount);
  if (n["rate"]) s.rate = in_.number(n["rate"], "'rate'", {0.0f, lim::kMaxParticleRate});
  if (n["duration"]) {
    // The lower bound is above zero, so a run of no length, which a looping effect would restart
    // without end, is not accepted.
    s.duration =
        in_.number(n["duration"], "'duration'", {lim::kMinParticleDuration, lim::kMaxSeconds});
  }
  if (n["loop"]) s.loop = in_.boolean(n["loop"], "'loop'");
  if (n["lifetime"]) {
    s.lifetime = in_.number(n["lifetime"], "'lifetime'", {0.0f, lim::kMaxParticleLifetime});
  }
  if (n["speed"]) s.speed = in_.number(n["speed"], "'speed'", ranges::kSpeed);
  if (n["spread"]) s.spread = in_.number(n["spread"], "'spread'", ranges::kAngle);
  if (n["direction"]) s.direction = in_.number(n["direction"], "'direction'", ranges::kAngle);
  if (n["gravity"]) {
    s.gravity = in_.number(n["gravity"], "'gravity'", {-lim::kMaxGravity, lim::kMaxGravity});
  }
  if (n["startColour"]) s.startColor = in_.colour(n["startColour"], "'startColour'");
  if (n["endColour"]) s.endColor = in_.colour(n["endColour"], "'endColour'");
  const NumberRange size{0.0f, lim::kMaxParticleSize};
  if (n["startSize"]) s.startSize = in_.number(n["startSize"], "'startSize'", size);
  if (n["endSize"]) s.endSize = in_.number(n["endSize"], "'endSize'", size);
  return p;
}

Camera Parser::camera(const YAML::Node& n, const std::string& where) {
  in_.keys(n, {"halfHeight", "background"}, where);
  Camera c;
  if (n["halfHeight"]) {
    c.halfHeight =
        in_.number(n["halfHeight"], "'halfHeight'", {0.0f, scene_limits::kMaxHalfHeight});
  }
  // The range above begins at 0, and this test refuses 0 itself: a view with no height cannot be
  // scaled to a window.
  if (c.halfHeight <= 0.0f) fail(n["halfHeight"], "'halfHeight' must be above 0");
  if (n["background"]) c.background = in_.colour(n["background"], "'background'");
  return c;
}

// Reads vertices first, because the normals are counted against them and the triangle indices are
// tested against their number.
Mesh Parser::mesh(const YAML::Node& n, const std::string& where, bool& collider) {
  in_.keys(n, {"vertices", "normals", "subMeshes", "collider"}, where);
  Mesh m;
  // Shared by vertices and normals. Each entry must hold exactly three numbers, which is why v[0]
  // to v[2] can be read without a further test.
  const auto points = [&](const YAML::Node& list, const char* what) {
    std::vector<Vec3> out;
    if (!list.IsSequence()) fail(list, std::string(what) + " must be a list of [x, y, z]");
    for (const auto& p : list) {
      const std::vector<float> v = in_.numbers(p, 3, 3, std::string("a point of ") + what);
      out.push_back({v[0], v[1], v[2]});
    }
    return out;
  };
  if (!n["vertices"] || n["vertices"].size() == 0) fail(n, where + " needs 'vertices'");
  m.vertices = points(n["vertices"], "'vertices'");
  if (const YAML::Node normals = n["normals"]) {
    m.normals = points(normals, "'normals'");
    // Normals may be left out altogether, but when given they pair with the vertices by position,
    // so the two lists must be equally long.
    if (m.normals.size() != m.vertices.size()) {
      fail(normals, "'normals' must hold one normal per vertex (" +
                        std::to_string(m.vertices.size()) + "), not " +
                        std::to_string(m.normals.size()));
    }
  }
  if (!n["subMeshes"] || !n["subMeshes"].IsSequence() || n["subMeshes"].size() == 0) {
    fail(n, where + " needs 'subMeshes', a list of triangle index lists");
  }
  for (const auto& sub : n["subMeshes"]) {
    // Three indices make a triangle: a list of 6 gives two, a list of 7 is refused. An empty list
    // passes and gives a sub-mesh without triangles.
    if (!sub.IsSequence() || sub.size() % 3 != 0) {
      fail(sub, "a sub-mesh must be a list of whole triangles (three indices each)");
    }
    // The reference stays good while this list is filled, since the next emplace_back comes after
    // the inner loop has ended.
    std::vector<std::uint32_t>& indices = m.subMeshes.emplace_back();
    for (const auto& i : sub) {
      const int v = in_.integer(i, "a triangle index");
      // Keeps each stored index inside m.vertices: with 4 vertices, 3 is accepted, while 4 and -1
      // are refused.
      if (v < 0 || static_cast<std::size_t>(v) >= m.vertices.size()) {
        fail(i, "triangle index " + std::to_string(v) + " is not a vertex (there are " +
                    std::to_string(m.vertices.size()) + ")");
      }
      indices.push_back(static_cast<std::uint32_t>(v));
    }
  }
  if (n["collider"]) collider = in_.boolean(n["collider"], "'collider'");
  return m;
}

// Reads a behaviour's field by the type its class declares, not by how the value looks in the
// file. `index` is the field's place in fieldInfos(), which SceneLibrary later passes to
// setField().
FieldSetting Parser::field(const FieldInfo& info, std::size_t index, const YAML::Node& v,
                           const std::string& what) {
  FieldSetting f;
  f.index = index;
  f.line = lineOf(v);
  switch (info.type) {
    case FieldType::Float:
      f.value = in_.number(v, what);
      break;
    case FieldType::Int:
      f.value = in_.integer(v, what);
      break;
    case FieldType::Bool:
      f.value = in_.boolean(v, what);
      break;
    case FieldType::String:
      f.value = in_.string(v, what);
      break;
    case FieldType::Object:
      // Kept as a name, since the object may stand later in the file. checkScene() makes sure it
      // exists, and SceneLibrary swaps it for a pointer when the scene is built.
      f.value = in_.name(v, what);
      f.isObject = true;
      break;
    case FieldType::Vec2: {
      const std::vector<float> n = in_.numbers(v, 2, 2, what);
      f.value = Vec2{n[0], n[1]};
      break;
    }
    case FieldType::Vec3:
      f.value = in_.vec3(v, {}, what);
      break;
    case FieldType::Enum: {
      const std::string name = in_.string(v, what);
      // An enum is stored as the position of its name in enumNames: with the names a, b, c the
      // text `b` becomes 1. Reordering the names in a class changes the numbers but not the scene
      // files.
      const auto it = std::find(info.enumNames.begin(), info.enumNames.end(), name);
      if (it == info.enumNames.end()) {
        std::string options;
        for (std::string_view e : info.enumNames)
          options += (options.empty() ? "" : ", ") + std::string(e);
        fail(v, what + " must be one of " + options);
      }
      f.value = static_cast<int>(it - info.enumNames.begin());
      break;
    }
  }
  return f;
}

// Reads a behaviour's class and its fields, which stand side by side in the same map. Each key
// other than `class` must be a field of that class.
BehaviourDescription Parser::behaviour(const YAML::Node& n, const std::string& where) {
  in_.requireMap(n, "a behaviour");
  if (!n["class"]) fail(n, "a behaviour of " + where + " needs a 'class'");
  BehaviourDescription b;
  b.line = lineOf(n);
  b.cls = in_.string(n["class"], "'class'");
  const BehaviourRegistry::Entry* entry = registry_.find(b.cls);
  // Refusing unknown classes here is what lets checkScene() and SceneLibrary::build() use the
  // result of find() without testing it.
  if (entry == nullptr) fail(n["class"], "unknown behaviour class " + quote(b.cls));
  in_.uniqueKeys(n);
  // A throwaway instance, made to ask for its list of fields. It is kept until the end because
  // `infos` is a view that it handed out.
  const std::unique_ptr<Behaviour> probe = entry->make();
  const std::span<const FieldInfo> infos = probe->fieldInfos();
  for (const auto& kv : n) {
    const std::string key = kv.first.Scalar();
    if (key == "class") continue;
    const auto it =
        std::find_if(infos.begin(), infos.end(), [&](const FieldInfo& i) { return i.name == key; });
    if (it == infos.end()) fail(kv.first, quote(b.cls) + " has no field " + quote(key));
    const std::string what = "field " + quote(key) + " of " + quote(b.cls);
    // The distance from the start of the list is the field's index: the third field gets 2.
    b.fields.push_back(field(*it, static_cast<std::size_t>(it - infos.begin()), kv.second, what));
  }
  return b;
}

// Reads one tween that starts with the scene. `kind` is needed before the targets, because it
// decides which range they must fall in; the order of the keys in the file does not matter.
TweenDescription Parser::tween(const YAML::Node& n, const std::string& where) {
  // Tween keys match without regard to case ("easeType", "easetype", "loopType").
  in_.keys(n, {"kind", "x", "y", "z", "time", "speed", "delay", "easetype", "looptype"},
           "a tween of " + where, true);
  TweenDescription t;
  t.line = lineOf(n);
  // Finds a key by comparing its lower-case form, so `key` must be given in lower case: `easeType`
  // in the file is found as `easetype`. A plain n[key] would miss it.
  const auto get = [&](std::string_view key) -> std::optional<YAML::Node> {
    for (const auto& kv : n) {
      if (lowerAscii(kv.first.Scalar()) == key) return kv.second;
    }
    return std::nullopt;
  };
  const std::optional<YAML::Node> kind = get("kind");
  if (!kind) fail(n, "a tween needs a 'kind' (move, scale or rotate)");
  const std::string k = lowerAscii(in_.string(*kind, "'kind'"));
  if (k == "move") {
    t.kind = TweenKind::Move;
  } else if (k == "scale") {
    t.kind = TweenKind::Scale;
  } else if (k == "rotate") {
    t.kind = TweenKind::Rotate;
  } else {
    fail(*kind, "'kind' must be move, scale or rotate");
  }
  TweenRequest& r = t.request;
  // Targets within what an object itself may be given, so chains of tweened children stay
  // finite.
  const NumberRange target = t.kind == TweenKind::Move    ? ranges::kCoordinate
                             : t.kind == TweenKind::Scale ? ranges::kScale
                                                          : ranges::kAngle;
  // An axis the file does not name keeps the request's default.
  if (const auto v = get("x")) r.x = in_.number(*v, "'x'", target);
  if (const auto v = get("y")) r.y = in_.number(*v, "'y'", target);
  if (const auto v = get("z")) r.z = in_.number(*v, "'z'", target);
  if (const auto v = get("time")) r.time = in_.number(*v, "'time'", ranges::kSeconds);
  if (const auto v = get("speed")) r.speed = in_.number(*v, "'speed'", ranges::kSpeed);
  if (const auto v = get("delay")) r.delay = in_.number(*v, "'delay'", ranges::kSeconds);
  if (const auto v = get("easetype")) {
    const auto e = easeFromName(in_.string(*v, "'easetype'"));
    if (!e) fail(*v, "unknown ease " + quote(v->Scalar()));
    r.ease = *e;
  }
  if (const auto v = get("looptype")) {
    // Lowered before the comparison, so `pingPong` and `pingpong` mean the same.
    const std::string l = lowerAscii(in_.string(*v, "'looptype'"));
    if (l == "none") {
      r.loop = LoopType::none;
    } else if (l == "loop") {
      r.loop = LoopType::loop;
    } else if (l == "pingpong") {
      r.loop = LoopType::pingPong;
    } else {
      fail(*v, "'looptype' must be none, loop or pingPong");
    }
  }
  return t;
}

}  // namespace

// Parses, then checks the scene as a whole, which has to wait until the last object is read
// because names may refer forward. Both steps report by throwing SceneFileError. The result holds
// no YAML nodes, so the text need not be kept.
SceneDescription parseSceneText(const BehaviourRegistry& registry, int buildIndex,
                                std::string_view file, std::string_view text) {
  Parser parser(registry, file);
  SceneDescription scene = parser.parse(buildIndex, text);
  checkScene(registry, scene);
  return scene;
}

}  // namespace bw
