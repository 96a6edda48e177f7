#pragma once

#include <string_view>

#include "engine/Behaviour.h"

namespace bw {

// Contact handler for crack objects: whatever 2D touch area enters its own is destroyed, and a
// crack that does so sets off its crack particles (those not already playing).
class CollisionScript : public Script<CollisionScript> {
public:
  static constexpr std::string_view kClassName = "CollisionScript";
  void onTriggerEnter(GameObject& other) override;
  bool wantsUpdate() const override { return false; }

private:
  void logTrigger(std::string_view name);
};

}  // namespace bw
