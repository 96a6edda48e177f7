/*
 * Checks a parsed scene as a whole, for the rules that need all its objects at once: the
 * controller exists, names the code looks up are not shared, object fields point at objects of the
 * scene, and button bindings name a step that can run. The tree is first flattened into a list of
 * pointers, which the checks then search by name. The first broken rule is thrown as a
 * SceneFileError with the line it concerns, so a normal return means the scene has passed them
 * all.
 */
#include "app/scenefile/SceneParser.h"

#include "engine/QuotedText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace bw {
namespace {

// Lists each object before its children, in the order they are written. The pointers lead into
// `list` and hold while the scene is left unchanged.
void collect(const std::vector<ObjectDescription>& list,
             std::vector<const ObjectDescription*>& out) {
  for (const ObjectDescription& o : list) {
    out.push_back(&o);
    collect(o.children, out);
  }
}

}  // namespace

void checkScene(const BehaviourRegistry& registry, const SceneDescription& scene) {
  std::vector<const ObjectDescription*> all;
  collect(scene.objects, all);
  const auto byName = [&](std::string_view name) -> const ObjectDescription* {
    for (const ObjectDescription* o : all) {
      if (o->name == name) return o;
    }
    return nullptr;
  };
  const ObjectDescription* controller = byName(scene.controller);
  if (controller == nullptr) {
    throw SceneFileError(
        scene.file, 1,
        "'controller' names " + quote(scene.controller) + ", which is not an object");
  }

  // Names the scene's code looks up must each belong to one object.
  std::vector<std::string_view> used;
  for (const ObjectDescription* o : all) {
    for (const BehaviourDescription& b : o->behaviours) {
      for (std::string_view n : registry.namesUsedFrom(b.cls))
        used.push_back(n);
    }
  }
  // Many objects may carry the same classes: each name once, so the look-ups stay quick.
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  for (std::size_t i = 0; i < all.size(); ++i) {
    const ObjectDescription* o = all[i];
    // Names that no code asks for may repeat. For the others the earlier objects are searched, so
    // the line reported is that of the second holder of the name.
    if (!std::binary_search(used.begin(), used.end(), std::string_view(o->name))) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (all[j]->name == o->name) {
        throw SceneFileError(scene.file, o->line,
                             "duplicate object name " + quote(o->name) +
                                 ", which the scene's steps look up by name");
      }
    }
  }

  // Button bindings and object references.
  for (const ObjectDescription* o : all) {
    for (const BehaviourDescription& b : o->behaviours) {
      for (const FieldSetting& f : b.fields) {
        if (f.isObject && byName(std::get<std::string>(f.value)) == nullptr) {
          throw SceneFileError(scene.file, f.line,
                               "field of " + quote(b.cls) + " names object " +
                                   quote(std::get<std::string>(f.value)) +
                                   ", which is not in the scene");
        }
      }
    }
    if (!o->button) continue;
    for (const ButtonBinding* bind : {&o->button->tap, &o->button->press, &o->button->release}) {
      if (bind->step.empty()) continue;
      // An empty target stands for the controller object, which is known to exist by now.
      const ObjectDescription* target = bind->target.empty() ? controller : byName(bind->target);
      if (target == nullptr) {
        throw SceneFileError(scene.file, o->buttonLine,
                             "button of " + quote(o->name) + " targets " + quote(bind->target) +
                                 ", which is not in the scene");
      }
      bool found = false;
      for (const BehaviourDescription& b : target->behaviours) {
        // The parser has refused unknown classes, so find() gives an entry here.
        const std::unique_ptr<Behaviour> probe = registry.find(b.cls)->make();
        if (!probe->hasStep(bind->step)) continue;
        found = true;
        // Step and binding must agree on the argument: `arg: 2` on a step without one fails, and
        // so does a missing `arg` on a step that takes an int.
        if (probe->stepTakesInt(bind->step) != bind->hasArg) {
          throw SceneFileError(scene.file, o->buttonLine,
                               "step " + quote(bind->step) + " of " + quote(b.cls) + " " +
                                   (bind->hasArg ? "takes no argument" : "needs an 'arg'"));
        }
        // The first behaviour with the step decides, in the order of the object's list.
        break;
      }
      if (!found) {
        throw SceneFileError(scene.file, o->buttonLine,
                             "button of " + quote(o->name) + " runs step " + quote(bind->step) +
                                 ", which no behaviour of " + quote(target->name) + " has");
      }
    }
  }
}

}  // namespace bw
