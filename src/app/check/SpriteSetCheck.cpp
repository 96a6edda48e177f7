/*
 * Checks that a scene description holds every sprite or particle object whose name is put together
 * from a prefix and a number. For each rule of the checked scene, the numbers are gathered from
 * the button bindings of the scene the rule names, often a different one, and each resulting name
 * is looked up in the checked scene. It reads only the descriptions in the SceneLibrary and keeps
 * nothing between calls.
 */
#include "app/check/SpriteSetCheck.h"

#include <algorithm>
#include <array>

namespace bw {
namespace {

// The rules hold spans, which own nothing, so these lists need static storage; a temporary list
// written inside kRules would leave its span dangling.
constexpr std::array<std::string_view, 1> kBus{"bus"};
constexpr std::array<std::string_view, 1> kShadow{"shadow"};
constexpr std::array<std::string_view, 4> kTyres{"tyre1", "tyre2", "tyre1a", "tyre2a"};
constexpr std::array<std::string_view, 2> kWheels{"tyre1a", "tyre2a"};
constexpr std::array<std::string_view, 1> kTopWheels{"wheels"};

constexpr int kPaint = 8;
constexpr int kTyreScene = 9;
constexpr int kRoadRunner = 10;
constexpr int kFinale = 11;

// A scene can take numbers from several others: kRoadRunner gets its "bus" numbers from the
// buttons of kPaint and its "t" numbers from those of kTyreScene. The array size is written out
// and must grow with a new rule.
constexpr std::array<NumberedNamesRule, 9> kRules{{
    {.buildIndex = kPaint,
     .numbersFrom = kPaint,
     .step = "RangBtn",
     .prefix = "bus",
     .objects = kBus},
    {.buildIndex = kPaint,
     .numbersFrom = kPaint,
     .step = "RangBtn",
     .prefix = "shadow",
     .objects = kShadow},
    {.buildIndex = kPaint,
     .numbersFrom = kPaint,
     .step = "RangBtn",
     .prefix = "p",
     .objects = {},
     .particles = true},
    {.buildIndex = kTyreScene,
     .numbersFrom = kPaint,
     .step = "RangBtn",
     .prefix = "bus",
     .objects = kBus},
    {.buildIndex = kTyreScene,
     .numbersFrom = kTyreScene,
     .step = "TyreBtn",
     .prefix = "t",
     .objects = kTyres},
    {.buildIndex = kRoadRunner,
     .numbersFrom = kPaint,
     .step = "RangBtn",
     .prefix = "bus",
     .objects = kBus},
    {.buildIndex = kRoadRunner,
     .numbersFrom = kTyreScene,
     .step = "TyreBtn",
     .prefix = "t",
     .objects = kTopWheels},
    {.buildIndex = kFinale,
     .numbersFrom = kPaint,
     .step = "RangBtn",
     .prefix = "bus",
     .objects = kBus},
    {.buildIndex = kFinale,
     .numbersFrom = kTyreScene,
     .step = "TyreBtn",
     .prefix = "t",
     .objects = kWheels},
}};

// Depth first, a parent before its children, so of several objects with one name the first in file
// order is found. The pointer leads into the description and is valid only as long as that is.
const ObjectDescription* findObject(const std::vector<ObjectDescription>& objects,
                                    std::string_view name) {
  for (const ObjectDescription& o : objects) {
    if (o.name == name) return &o;
    if (const ObjectDescription* c = findObject(o.children, name)) return c;
  }
  return nullptr;
}

void collectNumbers(const std::vector<ObjectDescription>& objects, std::string_view step,
                    std::vector<int>& out) {
  for (const ObjectDescription& o : objects) {
    if (o.button) {
      for (const ButtonBinding* b : {&o.button->tap, &o.button->press, &o.button->release}) {
        // A binding without an argument passes no number, so its arg must not count as one.
        if (b->hasArg && b->step == step) out.push_back(b->arg);
      }
    }
    collectNumbers(o.children, step, out);
  }
}

bool setHolds(const Sprite& sprite, std::string_view name) {
  return std::any_of(sprite.set.begin(), sprite.set.end(),
                     [name](const SpriteFrame& f) { return f.name == name; });
}

}  // namespace

std::span<const NumberedNamesRule> numberedNamesRules() {
  return kRules;
}

std::vector<int> buttonNumbers(const SceneLibrary& library, int buildIndex, std::string_view step) {
  std::vector<int> numbers;
  if (const SceneDescription* scene = library.description(buildIndex)) {
    collectNumbers(scene->objects, step, numbers);
  }
  // std::unique drops only neighbouring duplicates, so the sort must come first: 3, 1, 3 becomes
  // 1, 3, 3 and then 1, 3.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

std::vector<std::string> numberedNamesFindings(const SceneLibrary& library, int buildIndex,
                                               std::span<const NumberedNamesRule> rules) {
  std::vector<std::string> lines;
  const SceneDescription* scene = library.description(buildIndex);
  if (scene == nullptr) return lines;
  for (const NumberedNamesRule& rule : rules) {
    if (rule.buildIndex != buildIndex) continue;
    // If a button of scene 8 passes 3 to "RangBtn", the "bus" rule for scene 9 looks for "bus3". A
    // source scene without a description or matching buttons gives no numbers, and so no findings.
    for (int n : buttonNumbers(library, rule.numbersFrom, rule.step)) {
      const std::string name = std::string(rule.prefix) + std::to_string(n);
      if (rule.particles) {
        const ObjectDescription* o = findObject(scene->objects, name);
        // Here a missing object is itself a finding, unlike in the sprite rules below.
        if (o == nullptr || !o->particles) lines.push_back("lacks particles \"" + name + "\"");
        continue;
      }
      for (std::string_view objectName : rule.objects) {
        const ObjectDescription* o = findObject(scene->objects, objectName);
        if (o == nullptr) continue;
        // An object without a sprite lacks every name; testing that first also guards the
        // dereference.
        if (!o->sprite || !setHolds(*o->sprite, name)) {
          lines.push_back("sprite set of \"" + std::string(objectName) + "\" lacks \"" + name +
                          "\"");
        }
      }
    }
  }
  return lines;
}

}  // namespace bw
