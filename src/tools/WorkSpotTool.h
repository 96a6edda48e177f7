#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/DragCore.h"
#include "tools/WorkSpotClass.h"

namespace bw {

// Does a job inside a work area of the scene. Landing: the moment the object is inside the
// area it lands on a fixed spot and the scene's next step runs (scrap, lighter, welders).
// Fading: held inside the area, a sprite fades in a little every frame of holding until its
// alpha has passed 1 (drill, spray gun). Progress lives in the scene (work-spot flags, sprite
// alphas), so a fading job may span several holds. Only objects of the class's groups get
// the job; on any other object the tool just follows the pointer.
// One algorithm for the six classes; each class's values are a WorkSpotClass row.
class WorkSpotTool : public ToolDrag {
public:
  void start() override;
  void onPointerDown() override;
  void onPointerHeld() override;
  void onPointerUp() override;
  void onDisable() override;

protected:
  virtual const WorkSpotClass& row() const = 0;

private:
  int group() const;  // the object's group, -1 when it has none
  bool carriedToOpenSpot(int group) const;
  void land(const LandingRule& rule, const ObjectGroup& g);
  void fade(const FadingRule& rule, const ObjectGroup& g);
  // The fading rule's particles: fixed, or "p" + busColour built in a buffer.
  std::string_view effectParticles();
  void stopEffects(const FadingRule& rule);

  std::array<char, 16> particleName_{};
  std::string debugLabel_;  // the work areas it publishes for the debug view
};

// One work-spot class: its row and its registry lists.
template <class Derived>
class WorkSpot : public Script<Derived, WorkSpotTool> {
public:
  static const std::vector<std::string_view>& namesUsed() {
    static const std::vector<std::string_view> names = workSpotNames(table());
    return names;
  }
  static const std::vector<std::string_view>& attaches() {
    static const std::vector<std::string_view> classes{"DownArrowEffect"};
    return classes;
  }
  static const WorkSpotClass& table() {
    static const WorkSpotClass& r = workSpotClass(Derived::kClassName);
    return r;
  }

protected:
  const WorkSpotClass& row() const override { return table(); }
};

}  // namespace bw
