#pragma once

#include "engine/Vec.h"

namespace bw {

class GameObject;
class World;

// Where a touch aimed at the object lands: the centre of its collider, else its position.
Vec2 touchPointOf(const World& world, const GameObject& object);

// The object can be touched now and the touch will do what a child expects: it is active, its
// button is on or a drag tool on it is enabled, its touch point lies inside the picture, nothing
// covers it there (an ad card, the parents' gate, another object on top), and no tween that ends
// by itself is moving or scaling it or anything it hangs from (a pulse that loops does not count).
bool readyToTouch(World& world, const GameObject& object);

// A drag tool on the object is enabled.
bool draggable(const GameObject& object);

}  // namespace bw
