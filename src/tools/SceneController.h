#pragma once

#include <string_view>

namespace bw {

class Behaviour;
class World;

// The scene controller a tool reports to: the behaviour of class `name` on the active object
// named `name` (the scenes name both alike). A missing object or controller stops the caller's
// handler like any missing object.
Behaviour& sceneController(const World& world, std::string_view name);

}  // namespace bw
