/*
 * Finds which colliders began to overlap since the last update and tells both objects. One update
 * places a box per usable collider, lets the bounds search narrow the pairs, runs the exact test
 * on those, and sends an enter event for each pair not in the previous list. The new list then
 * replaces the old one. Pairs are matched by box number while the boxes belong to the same objects
 * as before, and by object address otherwise.
 */
#include "engine/Contacts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace bw {
namespace {

using Corners = std::array<Vec3, 4>;

Corners corners(const GameObject& o) {
  const Collider& c = *o.collider;
  const float hx = c.size.x * 0.5f;
  const float hy = c.size.y * 0.5f;
  return o.rectToWorld(c.center.x - hx, c.center.y - hy, c.center.x + hx, c.center.y + hy);
}

// Separating-axis test on the edge normals of both boxes. Touching edges do not overlap.
bool separatedOnAxesOf(const Corners& a, const Corners& b) {
  // A rectangle's opposite edges are parallel, so its first two edges give both axes. The normals
  // keep the edge's length, since only the order of the projections matters.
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
    // With <=, spans 0 to 4 and 4 to 8 count as separated.
    if (maxA <= minB || maxB <= minA) return true;
  }
  return false;
}

std::pair<float, float> zRange(const GameObject& o) {
  const float z = o.worldPosition().z + o.collider->center.z;
  // A negative scale would otherwise swap the two ends: size 2 at scale -3 gives a half depth of
  // 3.
  const float h = std::fabs(o.collider->size.z * o.worldScale().z) * 0.5f;
  return {z - h, z + h};
}

// Pairs ordered by address, for lookup (std::less gives pointers a total order).
bool byAddress(const std::pair<GameObject*, GameObject*>& a,
               const std::pair<GameObject*, GameObject*>& b) {
  const std::less<const GameObject*> less;
  return less(a.first, b.first) || (a.first == b.first && less(a.second, b.second));
}

// A collider that fails this gets no box, so its pairs leave the touching list; if it is usable
// again while still overlapping, enter is sent again.
bool usable(const GameObject& o) {
  return o.collider && o.collider->enabled && !o.destroyPending() && o.activeInHierarchy();
}

}  // namespace

Contacts::Contacts() {
  touching_.reserve(64);
  now_.reserve(64);
  before_.reserve(64);
  touchingKeys_.reserve(64);
  nowKeys_.reserve(64);
  boxes_.reserve(128);
  bounds_.reserve(128);
  lastObjects_.reserve(128);
}

// Both objects must have a collider. Whether it is enabled or a trigger is not looked at here.
bool Contacts::overlap(const GameObject& a, const GameObject& b) {
  if (a.collider->dim != b.collider->dim) return false;
  if (a.collider->dim == ColliderDim::D3) {
    const auto [a0, a1] = zRange(a);
    const auto [b0, b1] = zRange(b);
    if (!(a0 < b1 && b0 < a1)) return false;
  }
  const Corners ca = corners(a);
  const Corners cb = corners(b);
  return !separatedOnAxesOf(ca, cb) && !separatedOnAxesOf(cb, ca);
}

// The same tests as overlap(), on corners and depths placed once this frame.
bool Contacts::boxesOverlap(const Box& a, const Box& b) const {
  const Collider& ca = *a.object->collider;
  const Collider& cb = *b.object->collider;
  if (ca.dim != cb.dim) return false;
  if (ca.dim == ColliderDim::D3 && !(a.z0 < b.z1 && b.z0 < a.z1)) return false;
  return !separatedOnAxesOf(a.corners, b.corners) && !separatedOnAxesOf(b.corners, a.corners);
}

void Contacts::placeBoxes(World& world) {
  boxes_.clear();
  bounds_.clear();
  // Without a trigger no pair can count: nothing needs placing.
  const auto& objects = world.objects();
  if (std::none_of(objects.begin(), objects.end(),
                   [](const auto& o) { return usable(*o) && o->collider->trigger; })) {
    // Both lists stay empty, so update() ends with no touching pairs, and a pair still overlapping
    // when a trigger returns counts as new.
    return;
  }
  for (const auto& o : objects) {
    if (!usable(*o)) continue;
    // Boxes and bounds are appended together, so a number from the pair search indexes both lists.
    Box& box = boxes_.emplace_back();
    box.object = o.get();
    box.corners = corners(*o);
    CandidatePairs::Bounds& b = bounds_.emplace_back();
    b.trigger = o->collider->trigger;
    b.x0 = b.y0 = INFINITY;
    b.x1 = b.y1 = -INFINITY;
    for (const Vec3& p : box.corners) {
      b.x0 = std::min(b.x0, p.x);
      b.x1 = std::max(b.x1, p.x);
      b.y0 = std::min(b.y0, p.y);
      b.y1 = std::max(b.y1, p.y);
    }
    // Widened by far more than the exact test's rounding, so the search never drops a pair that
    // test would accept; a box with a non-finite corner is tested against every other.
    const float reach = std::max({std::fabs(b.x0), std::fabs(b.x1), std::fabs(b.y0),
                                  std::fabs(b.y1), b.x1 - b.x0, b.y1 - b.y0});
    if (!std::isfinite(reach)) {
      b.x0 = b.y0 = -INFINITY;
      b.x1 = b.y1 = INFINITY;
    } else {
      // The margin grows with the coordinates as float rounding does: a reach of 99 gives 0.01.
      const float margin = 1e-4f * (1.0f + reach);
      b.x0 -= margin;
      b.x1 += margin;
      b.y0 -= margin;
      b.y1 += margin;
    }
    if (o->collider->dim == ColliderDim::D3) std::tie(box.z0, box.z1) = zRange(*o);
  }
}

// Needs before_ sorted by the same comparison. Order within the pair counts: (a, b) does not match
// (b, a).
bool Contacts::wasTouching(const Pair& p) const {
  return std::binary_search(before_.begin(), before_.end(), p, byAddress);
}

void Contacts::sendEnter(World& world, const Pair& p) {
  // The enter event goes to both sides, each told the other object.
  for (auto [self, other] : {std::pair{p.first, p.second}, std::pair{p.second, p.first}}) {
    auto& list = self->behavioursMutable();
    // Indexing and rereading the size keep the loop valid if a handler appends a behaviour to this
    // list.
    for (std::size_t k = 0; k < list.size(); ++k) {
      Behaviour& b = *list[k];
      if (!b.started() || !b.enabled() || b.removalPending()) continue;
      GameObject* otherObj = other;
      world.guarded(b, "OnTriggerEnter", [&] { b.onTriggerEnter(*otherObj); });
    }
  }
}

bool Contacts::sameBoxesAsBefore() const {
  if (!keysValid_ || lastObjects_.size() != boxes_.size()) return false;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (lastObjects_[i] != boxes_[i].object) return false;
  }
  return true;
}

void Contacts::update(World& world) {
  placeBoxes(world);
  now_.clear();
  nowKeys_.clear();
  for (const std::uint64_t key : candidates_.find(bounds_)) {
    const Box& a = boxes_[key >> 32];
    const Box& b = boxes_[key & 0xFFFFFFFFu];
    if (!boxesOverlap(a, b)) continue;
    now_.emplace_back(a.object, b.object);
    nowKeys_.push_back(key);
  }
  if (sameBoxesAsBefore()) {
    // The same objects under the same numbers as last frame: both lists of keys are sorted, so
    // one walk along both tells which pairs are new.
    std::size_t j = 0;
    for (std::size_t i = 0; i < now_.size(); ++i) {
      // With old keys 5, 9 and new keys 5, 7, 9, the walk stops at 9 when looking for 7, so only 7
      // is sent.
      while (j < touchingKeys_.size() && touchingKeys_[j] < nowKeys_[i])
        ++j;
      if (j == touchingKeys_.size() || touchingKeys_[j] != nowKeys_[i]) sendEnter(world, now_[i]);
    }
  } else {
    // Box numbers may now mean other objects, so the old keys cannot be compared.
    before_.assign(touching_.begin(), touching_.end());
    std::sort(before_.begin(), before_.end(), byAddress);
    for (const Pair& p : now_) {
      if (!wasTouching(p)) sendEnter(world, p);
    }
  }
  // Pairs and keys must swap together, as they match index by index.
  touching_.swap(now_);
  touchingKeys_.swap(nowKeys_);
  lastObjects_.clear();
  for (const Box& b : boxes_)
    lastObjects_.push_back(b.object);
  keysValid_ = true;
}

void Contacts::forget(const GameObject& o) {
  std::erase_if(touching_, [&](const Pair& p) { return p.first == &o || p.second == &o; });
  // The stored keys still include the erased pairs, so the next update has to compare by object.
  keysValid_ = false;
}

}  // namespace bw
