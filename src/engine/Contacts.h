#pragma once

#include <utility>
#include <vector>

namespace bw {

class GameObject;
class World;

// Trigger contacts: an enter event when two enabled colliders of the same kind (2D or 3D) on
// active objects start to overlap and at least one is a trigger.
class Contacts {
public:
  Contacts() {
    touching_.reserve(64);
    now_.reserve(64);
    candidates_.reserve(128);
  }
  void update(World& world);
  void forget(const GameObject& o);
  void clear() { touching_.clear(); }

  static bool overlap(const GameObject& a, const GameObject& b);

private:
  using Pair = std::pair<GameObject*, GameObject*>;
  std::vector<Pair> touching_;
  std::vector<Pair> now_;
  std::vector<GameObject*> candidates_;
};

}  // namespace bw
