#pragma once

#include <string_view>

#include "engine/Behaviour.h"

namespace bw {

// The runner's bus: a stone entering its trigger volume is a hit, reported through the game
// state; the stone's collider goes off so it cannot hit again.
class bus : public Script<bus> {
public:
  static constexpr std::string_view kClassName = "bus";
  // Shows the bus in the colour the child painted it: the sprite "bus" + the colour number.
  void start() override;
  void onTriggerEnter(GameObject& other) override;
  bool wantsUpdate() const override { return false; }
};

// Slides its object's picture sideways, repeating it, and starts the scene's road dust
// ("collision", "partical1") drawn over the road.
class bgScrollling : public Script<bgScrollling> {
public:
  static constexpr std::string_view kClassName = "bgScrollling";
  static const FieldTable<bgScrollling>& fieldTable();

  void start() override;
  void update() override;
  void onDisable() override;

  float speed = 0.1f;  // texture cycles per second
  Vec2 savedOffset;
};

}  // namespace bw
