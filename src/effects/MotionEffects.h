#pragma once

#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace bw {

// Spins its object clockwise without end: two turns every 16 s from upright. Every cycle runs
// from the angle it had when it started, so an object that did not start upright jumps back to
// that angle when a cycle ends.
class LoopRotate : public Script<LoopRotate> {
public:
  static constexpr std::string_view kClassName = "LoopRotate";
  void start() override;
  bool wantsUpdate() const override { return false; }
};

// A very slow turn: a 5 degree nudge at once, then clockwise at 20 degrees a second to the end
// angle that -15000 names (one turn closer, -14640), after which the object stays put.
class Rotation : public Script<Rotation> {
public:
  static constexpr std::string_view kClassName = "Rotation";
  void start() override;
  bool wantsUpdate() const override { return false; }
};

// Drifts its object by speed x direction (component by component) units a second, along the
// object's own x and y axes. The defaults drift it 3 units a second to the left.
class ScrollScript : public Script<ScrollScript> {
public:
  static constexpr std::string_view kClassName = "ScrollScript";
  static const FieldTable<ScrollScript>& fieldTable();
  void update() override;

  Vec2 speed{3.0f, 0.0f};
  Vec2 direction{-1.0f, 0.0f};
};

}  // namespace bw
