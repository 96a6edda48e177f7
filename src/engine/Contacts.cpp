#include "engine/Contacts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {
namespace {

using Corners = std::array<Vec3, 4>;

Corners corners(const GameObject& o) {
  const Collider& c = *o.collider;
  const float hx = c.size.x * 0.5f;
  const float hy = c.size.y * 0.5f;
  return {o.localToWorld({c.center.x - hx, c.center.y - hy, 0}),
          o.localToWorld({c.center.x + hx, c.center.y - hy, 0}),
          o.localToWorld({c.center.x + hx, c.center.y + hy, 0}),
          o.localToWorld({c.center.x - hx, c.center.y + hy, 0})};
}

// Separating-axis test on the edge normals of both boxes. Touching edges do not overlap.
bool separatedOnAxesOf(const Corners& a, const Corners& b) {
  for (int i = 0; i < 2; ++i) {
    const float ax = a[static_cast<std::size_t>(i + 1)].x - a[static_cast<std::size_t>(i)].x;
    const float ay = a[static_cast<std::size_t>(i + 1)].y - a[static_cast<std::size_t>(i)].y;
    const float nx = -ay;
    const float ny = ax;
    float minA = INFINITY, maxA = -INFINITY, minB = INFINITY, maxB = -INFINITY;
    for (const Vec3& p : a) {
      const float d = p.x * nx + p.y * ny;
      minA = std::min(minA, d);
      maxA = std::max(maxA, d);
    }
    for (const Vec3& p : b) {
      const float d = p.x * nx + p.y * ny;
      minB = std::min(minB, d);
      maxB = std::max(maxB, d);
    }
    if (maxA <= minB || maxB <= minA) return true;
  }
  return false;
}

bool zOverlap(const GameObject& a, const GameObject& b) {
  auto range = [](const GameObject& o) {
    const float z = o.worldPosition().z + o.collider->center.z;
    const float h = std::fabs(o.collider->size.z * o.worldScale().z) * 0.5f;
    return std::pair{z - h, z + h};
  };
  const auto [a0, a1] = range(a);
  const auto [b0, b1] = range(b);
  return a0 < b1 && b0 < a1;
}

bool usable(const GameObject& o) {
  return o.collider && o.collider->enabled && !o.destroyPending() && o.activeInHierarchy();
}

}  // namespace

bool Contacts::overlap(const GameObject& a, const GameObject& b) {
  if (a.collider->dim != b.collider->dim) return false;
  if (a.collider->dim == ColliderDim::D3 && !zOverlap(a, b)) return false;
  const Corners ca = corners(a);
  const Corners cb = corners(b);
  return !separatedOnAxesOf(ca, cb) && !separatedOnAxesOf(cb, ca);
}

void Contacts::update(World& world) {
  candidates_.clear();
  for (const auto& o : world.objects()) {
    if (usable(*o)) candidates_.push_back(o.get());
  }
  now_.clear();
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    for (std::size_t j = i + 1; j < candidates_.size(); ++j) {
      GameObject* a = candidates_[i];
      GameObject* b = candidates_[j];
      if (!a->collider->trigger && !b->collider->trigger) continue;
      if (overlap(*a, *b)) now_.emplace_back(a, b);
    }
  }
  for (const Pair& p : now_) {
    if (std::find(touching_.begin(), touching_.end(), p) != touching_.end()) continue;
    // The enter event goes to both sides, each told the other object.
    for (auto [self, other] : {std::pair{p.first, p.second}, std::pair{p.second, p.first}}) {
      auto& list = self->behavioursMutable();
      for (std::size_t k = 0; k < list.size(); ++k) {
        Behaviour& b = *list[k];
        if (!b.started() || !b.enabled() || b.removalPending()) continue;
        GameObject* otherObj = other;
        world.guarded(b, "OnTriggerEnter", [&] { b.onTriggerEnter(*otherObj); });
      }
    }
  }
  touching_.swap(now_);
}

void Contacts::forget(const GameObject& o) {
  std::erase_if(touching_, [&](const Pair& p) { return p.first == &o || p.second == &o; });
}

}  // namespace bw
