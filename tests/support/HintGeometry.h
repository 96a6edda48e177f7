#pragma once

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Vec.h"

namespace bw::test {

// An upright rectangle in world units.
struct Rect {
  float x0, y0, x1, y1;
};

// The shipped hint arrow's tip lies 71/150 of its drawn height below its centre.
inline Vec2 arrowTip(const GameObject& arrow) {
  const Vec3 at = arrow.worldPosition();
  return {at.x, at.y - arrow.sprite->size.y * std::fabs(arrow.worldScale().y) * 71.0f / 150.0f};
}

// Where the object can be pressed, in world units (turns ignored: the objects tested stand
// upright).
inline Rect colliderRect(const GameObject& o) {
  const Vec3 s = o.worldScale();
  const Vec3 c = o.localToWorld(o.collider->center);
  const float hw = o.collider->size.x * std::fabs(s.x) / 2;
  const float hh = o.collider->size.y * std::fabs(s.y) / 2;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

// The sprite's drawn rectangle at world scale (sx, sy).
inline Rect drawnRectAt(const GameObject& o, float sx, float sy) {
  const Vec3 c = o.worldPosition();
  const float hw = o.sprite->size.x * std::fabs(sx) / 2;
  const float hh = o.sprite->size.y * std::fabs(sy) / 2;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

// The sprite's drawn rectangle as it stands.
inline Rect drawnRect(const GameObject& o) {
  const Vec3 s = o.worldScale();
  return drawnRectAt(o, s.x, s.y);
}

// From the point to the nearest point of the rectangle; 0 inside it.
inline float distance(Vec2 p, const Rect& r) {
  const float dx = std::max({r.x0 - p.x, 0.0f, p.x - r.x1});
  const float dy = std::max({r.y0 - p.y, 0.0f, p.y - r.y1});
  return std::hypot(dx, dy);
}

inline bool overlap(const Rect& a, const Rect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace bw::test
