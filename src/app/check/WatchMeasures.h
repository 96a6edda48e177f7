#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/World.h"

namespace bw {

// A rectangle in world units, from its lower left to its upper right corner.
struct Box {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  friend bool operator==(const Box&, const Box&) = default;
};

// Room for float rounding: an area drawn exactly to the edge of the view is inside it, and a
// collider of 1.5 at scale 2/3 is 1 across.
inline constexpr float kSlack = 1e-4f;

// A window shape the game runs in (width / height).
struct Shape {
  std::string_view name;
  float aspect;
};

// The shapes of the world's orientation, narrowest first. With the camera's half-height fixed,
// the narrowest shows the least across and all show the same height.
std::span<const Shape> shapesOf(const World& world);

// The camera's view through a window of the given shape (the engine's default view without a
// camera, as its pointer conversion uses).
Box viewOf(const World& world, float aspect);

// `item` lies wholly inside `view`, up to float rounding.
bool inside(const Box& item, const Box& view);
// The two share some area (touching edges do not count).
bool overlaps(const Box& a, const Box& b);
// From the point to the nearest point of the box; 0 inside it.
float distanceTo(const Box& box, Vec3 point);

// What a child can press this frame: an active object with a button that is on, or with a drag
// tool, and no switched-off collider (which nothing can press).
bool touchable(const GameObject& o);

// An active object, not on its way out, with a behaviour of type T that stays.
template <class T>
bool carries(const GameObject& o) {
  if (o.destroyPending() || !o.activeInHierarchy()) return false;
  return o.get<T>() != nullptr;
}

// The sprite's drawn rectangle, turned and scaled with the object (and grown `grow` times about
// the object's pivot), as an upright box.
Box drawnBox(const GameObject& o, float grow = 1.0f);
// The collider's rectangle in the same way; the object must have a collider.
Box colliderBox(const GameObject& o);

// Two decimals at most, trailing zeros dropped: 0.8, 1.25, -6.67, 5.
std::string number(float v);
// Game time with three decimals: 12.017.
std::string gameTime(const World& world);

}  // namespace bw
