#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Fields.h"
#include "tools/DragCore.h"
#include "tools/WorkSpotClass.h"

namespace bw {

class GameObject;

// A free drag with a drop-zone test: the object stays where it is dropped, and once it lies in
// the zone `doBasicCollison` retires the drag and sends the object and everything under it 50
// places back in the drawing order. Scene content may attach it; nothing in the game calls the
// test.
class DragMixIngredients : public Script<DragMixIngredients, DragCore> {
public:
  static constexpr std::string_view kClassName = "DragMixIngredients";
  static const FieldTable<DragMixIngredients>& fieldTable();
  static const std::vector<std::string_view>& namesUsed();

  // The drop zone `doBasicCollison` tests, in world units (open: a bound is outside).
  static constexpr WorkArea kDropZone{.x0 = 1.16f, .x1 = 2.31f, .y0 = 0.67f, .y1 = 2.55f};

  Vec3 pos;                     // local position when the component started; nothing reads it
  GameObject* myobj = nullptr;  // set by scene content, if at all; nothing reads it

  void start() override;
  void onPointerDown() override;
  void onPointerHeld() override;
  void onPointerUp() override;

  // True, after retiring the drag, when the object's world position lies strictly inside the
  // zone; otherwise changes nothing.
  bool doBasicCollison();
  // Adds `i` to the sorting order of the sprite of the object and of every descendant.
  void changeOrder(std::int32_t i);
};

}  // namespace bw
