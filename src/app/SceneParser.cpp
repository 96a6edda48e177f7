/*
 * Turns the YAML text of one scene file into a SceneDescription, ending at the first problem the
 * parser meets with a SceneFileError that holds file, line and reason. parseSceneText makes a
 * Parser for one call; parse reads the top level and passes each entry to object, which calls
 * itself for children and hands every component's node to a method for that component. Those
 * methods read values through small typed readers, so an optional key that is absent leaves the
 * default of the struct being filled. The behaviour registry decides which classes exist and which
 * fields each takes. checkScene gets the scene only after the whole tree has been read.
 */
#include "app/SceneParser.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <initializer_list>
#include <optional>

namespace bw {
namespace {

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values other than EOF, and a plain char can be negative for a non-ASCII byte.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads one scene file. Every failure goes through fail(), which names the file and line.
class Parser {
public:
  // Keeps a reference to the registry, which must outlive the parser, but copies the file name.
  Parser(const BehaviourRegistry& registry, std::string_view file)
      : registry_(registry), file_(file) {}

  SceneDescription parse(int buildIndex, std::string_view text);

private:
  // Being noreturn, it lets callers go on after a check as if it held, with no else branch:
  // number() returns v and field() uses its iterator straight after the test. The node must exist,
  // since yaml-cpp throws its own exception when asked for the mark of an invalid node.
  [[noreturn]] void fail(const YAML::Node& at, const std::string& what) const {
    throw SceneFileError(file_, lineOf(at), what);
  }
  static int lineOf(const YAML::Node& n) { return n.Mark().line < 0 ? 1 : n.Mark().line + 1; }

  void keys(const YAML::Node& map, std::initializer_list<std::string_view> allowed,
            const std::string& where, bool caseless = false) const;
  void requireMap(const YAML::Node& n, const std::string& what) const;
  float number(const YAML::Node& n, const std::string& what) const;
  int integer(const YAML::Node& n, const std::string& what) const;
  bool boolean(const YAML::Node& n, const std::string& what) const;
  std::string string(const YAML::Node& n, const std::string& what) const;
  std::vector<float> numbers(const YAML::Node& n, std::size_t minCount, std::size_t maxCount,
                             const std::string& what) const;
  Vec3 vec3(const YAML::Node& n, Vec3 fallback, const std::string& what) const;
  Color colour(const YAML::Node& n, const std::string& what) const;

  ObjectDescription object(const YAML::Node& n);
  Sprite sprite(const YAML::Node& n, const std::string& where) const;
  SpriteAnimation animation(const YAML::Node& n, const std::string& where) const;
  Text text(const YAML::Node& n, const std::string& where) const;
  Collider collider(const YAML::Node& n, const std::string& where) const;
  Button button(const YAML::Node& n, const std::string& where) const;
  ButtonBinding binding(const YAML::Node& n, const std::string& what) const;
  AudioSource audio(const YAML::Node& n, const std::string& where) const;
  ParticleEffect particles(const YAML::Node& n, const std::string& where) const;
  Camera camera(const YAML::Node& n, const std::string& where) const;
  Mesh mesh(const YAML::Node& n, const std::string& where, bool& collider) const;
  BehaviourDescription behaviour(const YAML::Node& n, const std::string& where) const;
  FieldSetting field(const FieldInfo& info, std::size_t index, const YAML::Node& v,
                     const std::string& what) const;
  TweenDescription tween(const YAML::Node& n, const std::string& where) const;

  const BehaviourRegistry& registry_;
  std::string file_;
};

// `what` starts the message, so callers pass it as the subject of a sentence.
void Parser::requireMap(const YAML::Node& n, const std::string& what) const {
  if (!n.IsMap()) fail(n, what + " must be a map of keys");
}

// Refuses misspelt keys, which would otherwise look like absent optional keys and quietly leave a
// default in place. It checks names only; callers test for the keys they require.
void Parser::keys(const YAML::Node& map, std::initializer_list<std::string_view> allowed,
                  const std::string& where, bool caseless) const {
  requireMap(map, where);
  for (const auto& kv : map) {
    // A key that is itself a list or a map has empty scalar text, so it is refused as unknown too.
    const std::string key = kv.first.Scalar();
    const std::string probe = caseless ? lower(key) : key;
    const bool known = std::any_of(allowed.begin(), allowed.end(), [&](std::string_view a) {
      // The caseless form lowers both sides, so the allowed list may be written in either case.
      return caseless ? lower(a) == probe : a == probe;
    });
    // Points at the key rather than the map, so the message gives the line of the misspelling.
    if (!known) fail(kv.first, "unknown key '" + key + "' in " + where);
  }
}

float Parser::number(const YAML::Node& n, const std::string& what) const {
  float v = 0.0f;
  // decode() reports a bad value by returning false, where as<float>() would throw yaml-cpp's own
  // exception; this way the message can name the key and the line in this file.
  if (!n.IsScalar() || !YAML::convert<float>::decode(n, v)) fail(n, what + " must be a number");
  return v;
}

int Parser::integer(const YAML::Node& n, const std::string& what) const {
  int v = 0;
  // The whole text has to be used up by the conversion, so 1.5 is refused rather than cut to 1.
  if (!n.IsScalar() || !YAML::convert<int>::decode(n, v)) {
    fail(n, what + " must be a whole number");
  }
  return v;
}

bool Parser::boolean(const YAML::Node& n, const std::string& what) const {
  bool v = false;
  // yaml-cpp's decoder also takes yes/no and on/off, so those spellings work as well.
  if (!n.IsScalar() || !YAML::convert<bool>::decode(n, v)) fail(n, what + " must be true or false");
  return v;
}

std::string Parser::string(const YAML::Node& n, const std::string& what) const {
  // Any scalar counts as a string, so an unquoted 12 gives "12". A key with nothing after it is a
  // null node, not a scalar, and fails here.
  if (!n.IsScalar()) fail(n, what + " must be a string");
  return n.Scalar();
}

// Both bounds are inclusive. Callers index the result up to minCount without a check of their own,
// so lowering a caller's minimum means revisiting the indices it uses. Bounds 3, 3 read "3" in the
// message, and 2, 3 read "2 to 3".
std::vector<float> Parser::numbers(const YAML::Node& n, std::size_t minCount, std::size_t maxCount,
                                   const std::string& what) const {
  const std::string shape = minCount == maxCount
                                ? std::to_string(minCount)
                                : std::to_string(minCount) + " to " + std::to_string(maxCount);
  // The sequence test matters because a map has a size as well: {x: 1, y: 2} has size 2 and would
  // pass the count alone.
  if (!n.IsSequence() || n.size() < minCount || n.size() > maxCount) {
    fail(n, what + " must be a list of " + shape + " numbers");
  }
  std::vector<float> out;
  for (const auto& item : n)
    out.push_back(number(item, what));
  return out;
}

// x and y are required; only z can come from `fallback`. With a fallback of {1, 1, 1}, [4, 5]
// gives {4, 5, 1}.
Vec3 Parser::vec3(const YAML::Node& n, Vec3 fallback, const std::string& what) const {
  const std::vector<float> v = numbers(n, 2, 3, what);
  return {v[0], v[1], v.size() > 2 ? v[2] : fallback.z};
}

// The fourth number is alpha; a list of three gives an opaque colour.
Color Parser::colour(const YAML::Node& n, const std::string& what) const {
  const std::vector<float> v = numbers(n, 3, 4, what);
  return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}

SceneDescription Parser::parse(int buildIndex, std::string_view text) {
  YAML::Node root;
  try {
    root = YAML::Load(std::string(text));
  } catch (const YAML::Exception& e) {
    // Turns yaml-cpp's syntax errors into the same exception type as the parser's own, so a caller
    // has one kind to catch. This mark also counts from 0.
    throw SceneFileError(file_, e.mark.line + 1, e.msg);
  }
  // An empty file loads as a null node and ends here, before any key is looked up.
  if (!root.IsMap()) throw SceneFileError(file_, 1, "a scene file must be a map of keys");
  keys(root, {"scene", "controller", "objects"}, "the scene");
  SceneDescription scene;
  scene.buildIndex = buildIndex;
  scene.file = file_;
  // The key is optional. The index passed in decides, and the key only guards against a file being
  // loaded under the wrong number.
  if (root["scene"] && integer(root["scene"], "'scene'") != buildIndex) {
    fail(root["scene"], "'scene' says " + root["scene"].Scalar() + " but this file is scene " +
                            std::to_string(buildIndex));
  }
  if (!root["controller"]) throw SceneFileError(file_, 1, "missing key 'controller'");
  scene.controller = string(root["controller"], "'controller'");
  const YAML::Node objects = root["objects"];
  if (!objects) throw SceneFileError(file_, 1, "missing key 'objects'");
  if (!objects.IsSequence()) fail(objects, "'objects' must be a list of objects");
  for (const auto& o : objects)
    scene.objects.push_back(object(o));
  return scene;
}

// Reads the name before checking the other keys, because `where` puts it into the messages that
// follow. An object with neither a name nor valid keys is therefore reported for its name.
ObjectDescription Parser::object(const YAML::Node& n) {
  requireMap(n, "an object");
  if (!n["name"]) fail(n, "an object needs a 'name'");
  ObjectDescription o;
  // The YAML tree is gone once parse() returns, so later messages can only use line numbers copied
  // into the description.
  o.line = lineOf(n);
  o.name = string(n["name"], "'name'");
  // A quoted empty string is a valid scalar and gets through string(), hence the separate test.
  if (o.name.empty()) fail(n["name"], "an object name may not be empty");
  const std::string where = "object '" + o.name + "'";
  keys(n,
       {"name", "tag", "active", "position", "rotation", "scale", "sprite", "animation", "text",
        "collider", "button", "audio", "particles", "camera", "mesh", "behaviours", "tweens",
        "children"},
       where);
  // These tests ask whether the key is present, not whether it has a value: `tag:` with nothing
  // after it is present as null, and string() then refuses it.
  if (n["tag"]) o.tag = string(n["tag"], "'tag'");
  if (n["active"]) o.active = boolean(n["active"], "'active'");
  if (n["position"]) o.position = vec3(n["position"], {}, "'position'");
  if (const YAML::Node r = n["rotation"]) {
    // A single number turns about z: `rotation: 90` gives {0, 0, 90}. A list starts with x and y
    // instead, so [0, 90] sets y.
    o.rotation = r.IsScalar() ? Vec3{0, 0, number(r, "'rotation'")} : vec3(r, {}, "'rotation'");
  }
  if (const YAML::Node s = n["scale"]) {
    if (s.IsScalar()) {
      const float k = number(s, "'scale'");
      // A single number scales x and y and leaves z at 1: `scale: 2` gives {2, 2, 1}. A list of
      // two also gets z = 1, through the fallback below.
      o.scale = {k, k, 1.0f};
    } else {
      o.scale = vec3(s, {1, 1, 1}, "'scale'");
    }
  }
  if (n["sprite"]) o.sprite = sprite(n["sprite"], where + " sprite");
  if (n["animation"]) o.animation = animation(n["animation"], where + " animation");
  if (n["text"]) o.text = text(n["text"], where + " text");
  if (n["collider"]) o.collider = collider(n["collider"], where + " collider");
  if (n["button"]) {
    o.button = button(n["button"], where + " button");
    // The button's block can start several lines below the object, so its line is kept apart from
    // o.line.
    o.buttonLine = lineOf(n["button"]);
  }
  if (n["audio"]) o.audio = audio(n["audio"], where + " audio");
  if (n["particles"]) o.particles = particles(n["particles"], where + " particles");
  if (n["camera"]) o.camera = camera(n["camera"], where + " camera");
  // The return value is the geometry alone; the mesh's `collider` flag comes back through the last
  // argument, which stays untouched when the key is absent.
  if (n["mesh"]) o.mesh = mesh(n["mesh"], where + " mesh", o.meshCollider);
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
    // Each child is a full object with the same keys, including its own children, so the recursion
    // goes as deep as the file nests.
    for (const auto& c : list)
      o.children.push_back(object(c));
  }
  return o;
}

Sprite Parser::sprite(const YAML::Node& n, const std::string& where) const {
  keys(n, {"image", "set", "show", "colour", "order", "size", "sliced"}, where);
  Sprite s;
  if (n["image"]) {
    const std::string file = string(n["image"], "'image'");
    // A single image becomes a set of one, named by its file name without folder or extension:
    // "art/bus.png" is stored as "bus", and that is the name `show` has to use.
    s.set.push_back({std::filesystem::path(file).stem().string(), file});
  }
  // Adds to the image's entry rather than replacing it, so both keys may be given. Each key is a
  // sprite's name and each value its file.
  if (const YAML::Node set = n["set"]) {
    requireMap(set, "'set'");
    for (const auto& kv : set)
      s.set.push_back({kv.first.Scalar(), string(kv.second, "a sprite file")});
  }
  // Tests the filled set rather than the keys, so `set: {}` without an image is refused as well.
  if (s.set.empty()) fail(n, where + " needs an 'image' or a 'set'");
  // Must come after both blocks above, since choose() can only find a name that is already in the
  // set.
  if (n["show"] && !s.choose(string(n["show"], "'show'"))) {
    fail(n["show"], "'show' names a sprite that the set does not hold");
  }
  if (n["colour"]) s.color = colour(n["colour"], "'colour'");
  if (n["order"]) s.order = integer(n["order"], "'order'");
  if (n["size"]) {
    const std::vector<float> v = numbers(n["size"], 2, 2, "'size'");
    s.size = {v[0], v[1]};
  }
  if (n["sliced"]) s.sliced = boolean(n["sliced"], "'sliced'");
  return s;
}

SpriteAnimation Parser::animation(const YAML::Node& n, const std::string& where) const {
  keys(n, {"frames", "fps", "loop", "play"}, where);
  SpriteAnimation a;
  const YAML::Node frames = n["frames"];
  // The order of the tests matters: yaml-cpp throws when the type of an absent key's node is asked
  // for, so presence comes first. The message points at the whole animation because `frames` may
  // not exist.
  if (!frames || !frames.IsSequence() || frames.size() == 0) {
    fail(n, where + " needs a list of 'frames'");
  }
  for (const auto& f : frames)
    a.frames.push_back(string(f, "a frame"));
  if (n["fps"]) a.fps = number(n["fps"], "'fps'");
  if (n["loop"]) a.loop = boolean(n["loop"], "'loop'");
  if (n["play"]) a.playOnStart = boolean(n["play"], "'play'");
  return a;
}

Text Parser::text(const YAML::Node& n, const std::string& where) const {
  keys(n, {"text", "size", "colour", "order"}, where);
  Text t;
  if (n["text"]) t.text = string(n["text"], "'text'");
  if (n["size"]) t.size = number(n["size"], "'size'");
  if (n["colour"]) t.color = colour(n["colour"], "'colour'");
  if (n["order"]) t.order = integer(n["order"], "'order'");
  return t;
}

Collider Parser::collider(const YAML::Node& n, const std::string& where) const {
  keys(n, {"center", "size", "enabled", "trigger", "dim"}, where);
  Collider c;
  if (n["center"]) c.center = vec3(n["center"], {}, "'center'");
  // A flat size gets a depth of 1: [2, 3] becomes {2, 3, 1}.
  if (n["size"]) c.size = vec3(n["size"], {0, 0, 1}, "'size'");
  if (n["enabled"]) c.enabled = boolean(n["enabled"], "'enabled'");
  if (n["trigger"]) c.trigger = boolean(n["trigger"], "'trigger'");
  if (const YAML::Node d = n["dim"]) {
    const std::string v = string(d, "'dim'");
    // The match is exact, so "2D" is refused. Without the key the collider keeps its default
    // dimension.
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

ButtonBinding Parser::binding(const YAML::Node& n, const std::string& what) const {
  ButtonBinding b;
  // The short form: `tap: Go` means the same as `tap: {step: Go}`. An argument or a target needs
  // the map form.
  if (n.IsScalar()) {
    b.step = n.Scalar();
    return b;
  }
  keys(n, {"step", "arg", "target"}, what);
  if (!n["step"]) fail(n, what + " needs a 'step'");
  b.step = string(n["step"], "'step'");
  if (n["arg"]) {
    // Recorded separately because 0 is a valid argument: `arg: 0` must stay distinct from no
    // argument at all.
    b.hasArg = true;
    b.arg = integer(n["arg"], "'arg'");
  }
  if (n["target"]) b.target = string(n["target"], "'target'");
  return b;
}

Button Parser::button(const YAML::Node& n, const std::string& where) const {
  // A bare `on` can be read as a boolean under YAML 1.1, but yaml-cpp keeps a key's text, so it
  // matches here as written.
  keys(n, {"on", "tap", "press", "release"}, where);
  Button b;
  if (n["on"]) b.on = boolean(n["on"], "'on'");
  if (n["tap"]) b.tap = binding(n["tap"], "'tap'");
  if (n["press"]) b.press = binding(n["press"], "'press'");
  if (n["release"]) b.release = binding(n["release"], "'release'");
  return b;
}

AudioSource Parser::audio(const YAML::Node& n, const std::string& where) const {
  keys(n, {"clip", "volume", "loop", "play"}, where);
  AudioSource a;
  // Points at the whole audio block, since the absent clip has no line.
  if (!n["clip"]) fail(n, where + " needs a 'clip'");
  a.clip = string(n["clip"], "'clip'");
  if (n["volume"]) a.volume = number(n["volume"], "'volume'");
  if (n["loop"]) a.loop = boolean(n["loop"], "'loop'");
  if (n["play"]) a.playOnStart = boolean(n["play"], "'play'");
  return a;
}

ParticleEffect Parser::particles(const YAML::Node& n, const std::string& where) const {
  keys(n,
       {"order", "burst", "count", "rate", "duration", "loop", "lifetime", "speed", "spread",
        "direction", "gravity", "startColour", "endColour", "startSize", "endSize", "play"},
       where);
  ParticleEffect p;
  // A reference into p, so values written through s are part of the returned effect. Order and
  // play belong to the effect itself, not to its settings.
  ParticleSettings& s = p.settings;
  if (n["order"]) p.order = integer(n["order"], "'order'");
  if (n["play"]) p.playOnStart = boolean(n["play"], "'play'");
  if (n["burst"]) s.burst = boolean(n["burst"], "'burst'");
  if (n["count"]) s.count = integer(n["count"], "'count'");
  if (n["rate"]) s.rate = number(n["rate"], "'rate'");
  if (n["duration"]) s.duration = number(n["duration"], "'duration'");
  if (n["loop"]) s.loop = boolean(n["loop"], "'loop'");
  if (n["lifetime"]) s.lifetime = number(n["lifetime"], "'lifetime'");
  if (n["speed"]) s.speed = number(n["speed"], "'speed'");
  if (n["spread"]) s.spread = number(n["spread"], "'spread'");
  if (n["direction"]) s.direction = number(n["direction"], "'direction'");
  if (n["gravity"]) s.gravity = number(n["gravity"], "'gravity'");
  if (n["startColour"]) s.startColor = colour(n["startColour"], "'startColour'");
  if (n["endColour"]) s.endColor = colour(n["endColour"], "'endColour'");
  if (n["startSize"]) s.startSize = number(n["startSize"], "'startSize'");
  if (n["endSize"]) s.endSize = number(n["endSize"], "'endSize'");
  return p;
}

Camera Parser::camera(const YAML::Node& n, const std::string& where) const {
  keys(n, {"halfHeight", "background"}, where);
  Camera c;
  if (n["halfHeight"]) c.halfHeight = number(n["halfHeight"], "'halfHeight'");
  // number() also lets zero and negative values through, and a half-height of 0 would leave a view
  // with no height.
  if (c.halfHeight <= 0.0f) fail(n["halfHeight"], "'halfHeight' must be above 0");
  if (n["background"]) c.background = colour(n["background"], "'background'");
  return c;
}

Mesh Parser::mesh(const YAML::Node& n, const std::string& where, bool& collider) const {
  keys(n, {"vertices", "normals", "subMeshes", "collider"}, where);
  Mesh m;
  // Shared by vertices and normals. Unlike vec3(), it demands all three numbers of every point,
  // with no fallback for z.
  const auto points = [&](const YAML::Node& list, const char* what) {
    std::vector<Vec3> out;
    if (!list.IsSequence()) fail(list, std::string(what) + " must be a list of [x, y, z]");
    for (const auto& p : list) {
      const std::vector<float> v = numbers(p, 3, 3, std::string("a point of ") + what);
      out.push_back({v[0], v[1], v[2]});
    }
    return out;
  };
  if (!n["vertices"] || n["vertices"].size() == 0) fail(n, where + " needs 'vertices'");
  // Vertices are read first because the number of normals and the range of the triangle indices
  // are both checked against them.
  m.vertices = points(n["vertices"], "'vertices'");
  if (const YAML::Node normals = n["normals"]) {
    m.normals = points(normals, "'normals'");
    // Normals may be left out, but when given they pair with the vertices by position, so a
    // shorter or longer list has no meaning.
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
    // Seven indices leave a remainder of 1 and are refused. An empty list passes, as 0 % 3 is 0,
    // and gives a sub-mesh without triangles.
    if (!sub.IsSequence() || sub.size() % 3 != 0) {
      fail(sub, "a sub-mesh must be a list of whole triangles (three indices each)");
    }
    // The reference stays valid while this sub-mesh is filled, because nothing is added to
    // m.subMeshes until the next round of the loop.
    std::vector<std::uint32_t>& indices = m.subMeshes.emplace_back();
    for (const auto& i : sub) {
      const int v = integer(i, "a triangle index");
      // Indices count from 0: with 4 vertices, 3 is the last one allowed and 4 is refused. Testing
      // the sign first means the cast sees only non-negative values.
      if (v < 0 || static_cast<std::size_t>(v) >= m.vertices.size()) {
        fail(i, "triangle index " + std::to_string(v) + " is not a vertex (there are " +
                    std::to_string(m.vertices.size()) + ")");
      }
      indices.push_back(static_cast<std::uint32_t>(v));
    }
  }
  if (n["collider"]) collider = boolean(n["collider"], "'collider'");
  return m;
}

// `index` is the field's position in the class's field list, and the setting carries that instead
// of the name. The field's declared type picks the reader, so the same YAML value, say 1, is
// stored as a float, an int or a string depending on the field.
FieldSetting Parser::field(const FieldInfo& info, std::size_t index, const YAML::Node& v,
                           const std::string& what) const {
  FieldSetting f;
  f.index = index;
  f.line = lineOf(v);
  switch (info.type) {
    case FieldType::Float:
      f.value = number(v, what);
      break;
    case FieldType::Int:
      f.value = integer(v, what);
      break;
    case FieldType::Bool:
      f.value = boolean(v, what);
      break;
    case FieldType::String:
      f.value = string(v, what);
      break;
    case FieldType::Object:
      f.value = string(v, what);
      // An object reference is stored as the object's name, the same kind of value as a plain
      // string, so this flag is what tells the two apart.
      f.isObject = true;
      break;
    case FieldType::Vec2: {
      const std::vector<float> n = numbers(v, 2, 2, what);
      f.value = Vec2{n[0], n[1]};
      break;
    }
    case FieldType::Vec3:
      f.value = vec3(v, {}, what);
      break;
    case FieldType::Enum: {
      const std::string name = string(v, what);
      // The name must match exactly, including case.
      const auto it = std::find(info.enumNames.begin(), info.enumNames.end(), name);
      if (it == info.enumNames.end()) {
        std::string options;
        for (std::string_view e : info.enumNames)
          options += (options.empty() ? "" : ", ") + std::string(e);
        fail(v, what + " must be one of " + options);
      }
      // Stored as the position in enumNames, so the third name gives 2. Reordering a class's names
      // changes the number that a scene file's name turns into.
      f.value = static_cast<int>(it - info.enumNames.begin());
      break;
    }
  }
  return f;
}

BehaviourDescription Parser::behaviour(const YAML::Node& n, const std::string& where) const {
  requireMap(n, "a behaviour");
  if (!n["class"]) fail(n, "a behaviour of " + where + " needs a 'class'");
  BehaviourDescription b;
  b.line = lineOf(n);
  b.cls = string(n["class"], "'class'");
  const BehaviourRegistry::Entry* entry = registry_.find(b.cls);
  if (entry == nullptr) fail(n["class"], "unknown behaviour class '" + b.cls + "'");
  // The field list is asked of an instance, so one is made just for that. The span below owns
  // nothing, which is why the probe is held until the loop has finished with it.
  const std::unique_ptr<Behaviour> probe = entry->make();
  const std::span<const FieldInfo> infos = probe->fieldInfos();
  for (const auto& kv : n) {
    const std::string key = kv.first.Scalar();
    // `class` shares the map with the fields, so it is skipped here. keys() is not used because
    // the allowed names depend on the class.
    if (key == "class") continue;
    const auto it =
        std::find_if(infos.begin(), infos.end(), [&](const FieldInfo& i) { return i.name == key; });
    if (it == infos.end()) fail(kv.first, "'" + b.cls + "' has no field '" + key + "'");
    const std::string what = "field '" + key + "' of '" + b.cls + "'";
    // The distance from the start of the list is the field's index: a match on the third entry
    // passes 2.
    b.fields.push_back(field(*it, static_cast<std::size_t>(it - infos.begin()), kv.second, what));
  }
  return b;
}

TweenDescription Parser::tween(const YAML::Node& n, const std::string& where) const {
  // Tween keys match without regard to case ("easeType", "easetype", "loopType").
  keys(n, {"kind", "x", "y", "z", "time", "speed", "delay", "easetype", "looptype"},
       "a tween of " + where, true);
  TweenDescription t;
  t.line = lineOf(n);
  // Indexing the node directly would match case exactly, so this walks the pairs and compares
  // lowered keys. `key` must be passed in lower case, or nothing matches. If a file spells one key
  // in two ways, the first in the file wins.
  const auto get = [&](std::string_view key) -> std::optional<YAML::Node> {
    for (const auto& kv : n) {
      if (lower(kv.first.Scalar()) == key) return kv.second;
    }
    return std::nullopt;
  };
  const std::optional<YAML::Node> kind = get("kind");
  if (!kind) fail(n, "a tween needs a 'kind' (move, scale or rotate)");
  const std::string k = lower(string(*kind, "'kind'"));
  if (k == "move") {
    t.kind = TweenKind::Move;
  } else if (k == "scale") {
    t.kind = TweenKind::Scale;
  } else if (k == "rotate") {
    t.kind = TweenKind::Rotate;
  } else {
    fail(*kind, "'kind' must be move, scale or rotate");
  }
  // Only keys that are present are written, so an axis or time left out keeps the request's
  // default.
  TweenRequest& r = t.request;
  if (const auto v = get("x")) r.x = number(*v, "'x'");
  if (const auto v = get("y")) r.y = number(*v, "'y'");
  if (const auto v = get("z")) r.z = number(*v, "'z'");
  if (const auto v = get("time")) r.time = number(*v, "'time'");
  if (const auto v = get("speed")) r.speed = number(*v, "'speed'");
  if (const auto v = get("delay")) r.delay = number(*v, "'delay'");
  if (const auto v = get("easetype")) {
    // The name is passed on as the file spells it, not lowered as `kind` and `looptype` are.
    const auto e = easeFromName(string(*v, "'easetype'"));
    if (!e) fail(*v, "unknown ease '" + v->Scalar() + "'");
    r.ease = *e;
  }
  if (const auto v = get("looptype")) {
    // Lowered before comparing, so "pingPong" and "pingpong" both match.
    const std::string l = lower(string(*v, "'looptype'"));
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

// A failure leaves as an exception, so a caller never receives a half-filled scene.
SceneDescription parseSceneText(const BehaviourRegistry& registry, int buildIndex,
                                std::string_view file, std::string_view text) {
  Parser parser(registry, file);
  SceneDescription scene = parser.parse(buildIndex, text);
  checkScene(registry, scene);
  return scene;
}

}  // namespace bw
