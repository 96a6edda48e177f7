#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/World.h"

namespace bw {

// Watches the hint arrows ("Arrow", "Arrow" + digits, "Arrowleft", "Arrowright") of a scene
// while it is played, after every frame, for a hint the child cannot follow. At the frame an
// arrow shows (it turns visible, or a tool puts it at a fresh place while it stays visible):
//   - its tip must lie within kReach of the nearest thing the child can act on then: an
//     object a child can press (its collider box; not the object the pointer holds), the
//     outline of the part being held, a published work area, a drop zone;
//   - while the child holds a part or a tool, the arrow must draw above it, or the held
//     object covers it on its way to the target.
// Only the content check makes one; the game never pays for it.
class ArrowWatch {
public:
  // The hint-arrow picture's tip lies this share of its sprite's height below its pivot.
  static constexpr float kTipBelow = 71.0f / 150.0f;
  static constexpr float kReach = 0.5f;
  // An arrow shown again this near where it was judged is the same hint: the bounce (0.2)
  // may have carried it a little way while it was hidden.
  static constexpr float kSamePlace = 0.25f;

  void afterFrame(const World& world);

  // One line per finding, without the file name, in the order found (the exact lines are in
  // docs/interfaces.md): `arrow off target "<arrow>" in scene <n> at <t> s: <distance>` (or
  // `: nothing to act on`) and `... : covered by "<held object>"`.
  std::vector<std::string> findings() const;

private:
  struct Seen {
    bool visible = false;
    const Behaviour* bounce = nullptr;  // the bounce effect on it; a new one is a new place
  };
  struct Finding {
    std::string arrow;
    bool covered = false;
    Vec3 tip;
    std::string line;
  };

  void judge(const World& world, const GameObject& arrow);
  void note(const GameObject& arrow, bool covered, Vec3 tip, std::string line);

  std::unordered_map<const GameObject*, Seen> seen_;
  std::vector<Finding> findings_;
};

}  // namespace bw
