#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/DragCore.h"
#include "tools/PartPlacingClass.h"

namespace bw {

// Carries a part onto its target outline, the object named like the part with "a" appended.
// The outline shows faintly while the part is held; the moment the part is strictly within
// 0.4 of it in x and in y the held copy goes, the outline becomes the placed part, praise
// plays and the scene's next step runs. Let go before that, the part jumps home.
// One algorithm for the seven classes; each class's values are a PartPlacingClass row.
class PartPlacingTool : public ToolDrag {
public:
  void start() override;
  void onPointerDown() override;
  void onPointerHeld() override;
  void onPointerUp() override;

  // The snap test on the objects of those names and, when it holds, the placement. The follow
  // step calls it with the part's name and its outline's.
  void place_sprites(std::string_view first, std::string_view second);

  // Nothing in the game calls these two; both use the same sideways bounce.
  void leftArrow(float pX, float pY) { placeHintArrow("Arrowleft", HintBounce::sideways, pX, pY); }
  void rightArrow(float pX, float pY) {
    placeHintArrow("Arrowright", HintBounce::sideways, pX, pY);
  }

protected:
  virtual const PartPlacingClass& row() const = 0;
  virtual std::int32_t& counter() const = 0;  // the class-wide placement counter

private:
  // False only for a puzzle piece that has no place on the bus.
  bool hasOutline() const;
  void place();

  std::string outline_;  // name(P) + "a", built once at start so frames do not allocate
};

// One part-placing class: its own class-wide counter, its row, its registry lists.
template <class Derived>
class PartPlacing : public Script<Derived, PartPlacingTool> {
public:
  // Placements of this class; set to 0 whenever a tool of the class starts.
  static inline std::int32_t count = 0;

  static const std::vector<std::string_view>& namesUsed() {
    static const std::vector<std::string_view> names = partPlacingNames(table());
    return names;
  }
  static const std::vector<std::string_view>& attaches() {
    static const std::vector<std::string_view> classes{"DownArrowEffect", "LeftArrowEffect"};
    return classes;
  }
  static const PartPlacingClass& table() {
    static const PartPlacingClass& r = partPlacingClass(Derived::kClassName);
    return r;
  }

protected:
  const PartPlacingClass& row() const override { return table(); }
  std::int32_t& counter() const override { return count; }
};

}  // namespace bw
