#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Vec.h"

namespace bw {

class GameObject;
class World;

// Trigger contacts: an enter event when two enabled colliders of the same kind (2D or 3D) on
// active objects start to overlap and at least one is a trigger. Each frame the boxes are
// placed once per collider; a sweep along x over their bounds picks the pairs worth the exact
// test, and the pairs are taken in scene order (first object, then second), as a test of every
// pair would find them.
class Contacts {
public:
  Contacts();
  void update(World& world);
  void forget(const GameObject& o);
  void clear() { touching_.clear(); }

  static bool overlap(const GameObject& a, const GameObject& b);

private:
  using Pair = std::pair<GameObject*, GameObject*>;
  // One usable collider this frame: its corners in the world, their bounds, its depth range.
  struct Box {
    GameObject* object = nullptr;
    std::array<Vec3, 4> corners;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    float z0 = 0, z1 = 0;  // 3D colliders only
  };
  void placeBoxes(World& world);
  void findPairs();
  bool boxesOverlap(const Box& a, const Box& b) const;
  bool wasTouching(const Pair& p) const;
  void sendEnter(World& world, const Pair& p);

  std::vector<Pair> touching_;
  std::vector<Pair> now_;
  std::vector<Pair> before_;  // last frame's pairs, sorted for lookup
  std::vector<Box> boxes_;    // in scene order
  std::vector<std::uint32_t> byX_;
  std::vector<std::uint64_t> pairs_;  // candidate pairs: first box << 32 | second box
};

}  // namespace bw
