/*
 * Measures scene objects and the camera's view as upright boxes in world units, compares such
 * boxes, and writes numbers as text for the findings. The functions only read the world and keep
 * no state, so each result holds for the moment of the call.
 */
#include "app/check/WatchMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/DragCore.h"

namespace bw {
namespace {

constexpr Shape kLandscape[] = {{"4:3", 4.0f / 3.0f}, {"20:9", 20.0f / 9.0f}};
constexpr Shape kPortrait[] = {{"9:20", 9.0f / 20.0f}, {"3:4", 3.0f / 4.0f}};

// The upright box round a local rectangle of the object, through its world transform.
Box worldBox(const GameObject& o, Vec3 centre, Vec2 half) {
  // Starts inside out, so the first corner sets all four sides. All four corners are needed
  // because a turned object may have its extremes at any of them.
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const Vec3 corner : {Vec3{-half.x, -half.y, 0}, Vec3{half.x, -half.y, 0},
                            Vec3{-half.x, half.y, 0}, Vec3{half.x, half.y, 0}}) {
    const Vec3 w = o.localToWorld(centre + corner);
    b = {std::min(b.x0, w.x), std::min(b.y0, w.y), std::max(b.x1, w.x), std::max(b.y1, w.y)};
  }
  return b;
}

}  // namespace

// Callers rely on the order of the lists: NextWatch takes the last entry as the widest view.
std::span<const Shape> shapesOf(const World& world) {
  if (world.orientation() == Orientation::portrait) return kPortrait;
  return kLandscape;
}

Box viewOf(const World& world, float aspect) {
  const GameObject* cam = world.camera();
  // With a half-height of 5 and an aspect of 4:3, the view is 10 high and about 13.33 wide.
  const float half = cam != nullptr ? cam->camera->halfHeight : 5.0f;
  const Vec3 c = cam != nullptr ? cam->worldPosition() : Vec3{};
  const float halfW = half * aspect;
  return {c.x - halfW, c.y - half, c.x + halfW, c.y + half};
}

bool inside(const Box& item, const Box& view) {
  return item.x0 >= view.x0 - kSlack && item.y0 >= view.y0 - kSlack &&
         item.x1 <= view.x1 + kSlack && item.y1 <= view.y1 + kSlack;
}

bool overlaps(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

float distanceTo(const Box& box, Vec3 point) {
  // At most one of the two differences is positive; between the sides, 0 wins. For a box from 0 to
  // 2 and a point at 5, this gives 3.
  const float dx = std::max({box.x0 - point.x, 0.0f, point.x - box.x1});
  const float dy = std::max({box.y0 - point.y, 0.0f, point.y - box.y1});
  return std::sqrt(dx * dx + dy * dy);
}

bool touchable(const GameObject& o) {
  if (o.destroyPending() || !o.activeInHierarchy()) return false;
  if (o.collider && !o.collider->enabled) return false;
  if (o.button && o.button->on) return true;
  return std::any_of(o.behaviours().begin(), o.behaviours().end(), [](const auto& b) {
    // A drag tool that is switched off or about to be removed does not make its object touchable.
    return !b->removalPending() && b->enabled() && dynamic_cast<const DragCore*>(b.get());
  });
}

Box drawnBox(const GameObject& o, float grow) {
  const Vec2 size = o.sprite ? o.sprite->size : Vec2{};
  return worldBox(o, {}, {size.x * 0.5f * grow, size.y * 0.5f * grow});
}

Box colliderBox(const GameObject& o) {
  const Collider& c = *o.collider;
  return worldBox(o, c.center, {c.size.x * 0.5f, c.size.y * 0.5f});
}

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  std::string s(text);
  // The decimal point stops the loop, so 10.00 becomes "10." and then "10", keeping its own zero.
  while (s.back() == '0')
    s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A tiny negative value such as -0.001 prints as "-0.00" and is trimmed to "-0".
  if (s == "-0") s = "0";
  return s;
}

std::string gameTime(const World& world) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", world.clock().time);
  return text;
}

}  // namespace bw
