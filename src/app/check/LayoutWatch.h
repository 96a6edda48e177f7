#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/check/WatchMeasures.h"
#include "engine/World.h"

namespace bw {

// Watches a scene while it is played, after every frame, for what a child could not touch or
// could not see:
//   - touch targets below 1 x 1 world unit: the collider, at its world scale, of every object
//     a child may touch at that moment (a button that is on, an object carrying a drag tool).
//     Each is measured at its largest while touchable, so a button growing in or pulsing is
//     judged at its full size;
//   - work areas (published by work-spot tools), drop areas (of DragMixIngredients) and target
//     outlines (of the parts that part-placing tools carry) outside the camera's view, for
//     every window shape the game runs in, at the frames where they are in use. A view or an
//     outline counts once it has stood still for kSettleSeconds, so a pan or a slide is judged
//     where it ends, not on its way.
// Only the content check makes one; the game never pays for it.
class LayoutWatch {
public:
  static constexpr float kMinTarget = 1.0f;
  static constexpr double kSettleSeconds = 0.25;

  void afterFrame(const World& world);

  // One line per finding, without the file name, targets first, each kind in the order found
  // (the exact lines are in docs/interfaces.md): `small target "<name>" <w> x <h>` and
  // `out of view "<what>" <kind> <item corners> outside the <shape> view <view corners>`.
  std::vector<std::string> findings() const;

private:
  struct Target {
    std::string name;
    float w = 0.0f, h = 0.0f;  // largest seen while touchable
  };
  struct Miss {
    std::string what;
    std::string_view kind;
    Box item;
    Box view;
    std::string_view shape;
  };
  struct Still {
    Box last;
    double since = 0.0;
  };

  void measureTargets(const World& world);
  void lookAtAreas(const World& world);
  // Checks `item` against the views of every window shape; notes the first it leaves.
  void judge(std::string what, std::string_view kind, const Box& item, const World& world);
  // True once `box` (keyed by `key`) has not changed for kSettleSeconds.
  bool settled(const void* key, const Box& box, double time);

  std::vector<Target> targets_;
  std::unordered_map<const GameObject*, std::size_t> targetIndex_;
  std::vector<Miss> misses_;
  std::unordered_map<const void*, Still> still_;
};

}  // namespace bw
