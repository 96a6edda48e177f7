/*
 * Finds a scene's controller by one name used twice, for the object and for the behaviour class on
 * it.
 */
#include "tools/SceneController.h"

#include "engine/World.h"

namespace bw {

Behaviour& sceneController(const World& world, std::string_view name) {
  GameObject& holder = world.require(name);
  for (const auto& b : holder.behaviours()) {
    if (!b->removalPending() && b->className() == name) return *b;
  }
  world.throwMissing(name, name);
}

}  // namespace bw
