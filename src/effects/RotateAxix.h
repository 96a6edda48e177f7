#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace bw {

// Turns its object by dragging around it (the object needs a collider to be grabbed): the
// object turns about the view axis with the pointer and keeps the angle between pointer and
// object that it had at the grab, so it never jumps when the drag begins.
class RotateAxix : public Script<RotateAxix> {
public:
  static constexpr std::string_view kClassName = "RotateAxix";
  static const FieldTable<RotateAxix>& fieldTable();
  void onPointerDown() override;
  void onPointerHeld() override;
  bool wantsUpdate() const override { return false; }

  float baseAngle = 0.0f;  // degrees: pointer's angle minus the object's, taken at the grab

private:
  // Angle in degrees of the pointer seen from the object's centre on the screen, counted
  // anticlockwise from the screen's right as world angles are.
  float pointerAngle() const;
};

}  // namespace bw
