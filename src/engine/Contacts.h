#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/CandidatePairs.h"
#include "engine/Vec.h"

namespace bw {

class GameObject;
class World;

// Trigger contacts: an enter event when two enabled colliders of the same kind (2D or 3D) on
// active objects start to overlap and at least one is a trigger. Each frame the boxes are
// placed once per collider; their bounds pick the pairs worth the exact test
// (engine/CandidatePairs.h), and the pairs are taken in scene order (first object, then
// second), as a test of every pair would find them.
class Contacts {
public:
  Contacts();
  void update(World& world);
  void forget(const GameObject& o);
  void clear() {
    touching_.clear();
    keysValid_ = false;
  }

  static bool overlap(const GameObject& a, const GameObject& b);

private:
  using Pair = std::pair<GameObject*, GameObject*>;
  // One usable collider this frame: its corners in the world, its depth range.
  struct Box {
    GameObject* object = nullptr;
    std::array<Vec3, 4> corners;
    float z0 = 0, z1 = 0;  // 3D colliders only
  };
  void placeBoxes(World& world);
  bool boxesOverlap(const Box& a, const Box& b) const;
  bool wasTouching(const Pair& p) const;
  bool sameBoxesAsBefore() const;
  void sendEnter(World& world, const Pair& p);

  std::vector<Pair> touching_;
  std::vector<Pair> now_;
  // The pairs' keys (first box << 32 | second box), valid while the boxes are last frame's.
  std::vector<std::uint64_t> touchingKeys_;
  std::vector<std::uint64_t> nowKeys_;
  std::vector<GameObject*> lastObjects_;  // last frame's boxes' objects
  bool keysValid_ = false;
  std::vector<Pair> before_;                    // last frame's pairs, sorted for lookup
  std::vector<Box> boxes_;                      // in scene order
  std::vector<CandidatePairs::Bounds> bounds_;  // the boxes' bounds, widened a little
  CandidatePairs candidates_;
};

}  // namespace bw
