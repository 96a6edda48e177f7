#pragma once

#include <string>

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {

// The end-of-run state dump that outside tools compare. Floats are written with %.9g, so a
// float reads back exactly; negative zero is written as 0.

// "object <name> parent=<name or -> pos=x,y,z local=x,y,z rot=z scale=x,y rgba=r,g,b,a order=n"
std::string dumpObjectLine(const GameObject& o);
// "game <field>=<value> ..." in GameManager::fields() order.
std::string dumpGameLine(const GameManager& game);
// One object line per active object in World::objects() order, then the game line; each line
// ends in a newline.
std::string dumpWorld(const World& world, const GameManager& game);

}  // namespace bw
