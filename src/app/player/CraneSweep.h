#pragma once

#include <optional>
#include <string>

#include "app/script/InputDriver.h"

namespace bw {

// The built-in player's crane work in the scrapyard, decided from what the scene shows, so that
// it picks up every piece wherever the crane, the hook and the pieces stand when it takes over:
// once the pad works it holds the down arrow until the hook is down, then holds the arrow
// towards the nearest piece still on its heap until the hook has caught it, and so on. It is
// over once no piece is left (the crane then drives back on its own) or the pad is put away.
class CraneSweep : public LivePlan {
public:
  bool next(World& world, const StepCounts& steps, std::optional<InputAction>& next) override;

private:
  // The arrow to hold now, or nothing when there is nothing to do.
  static const char* wanted(const World& world, const GameObject*& target);
  bool holdOver(const World& world) const;

  std::string held_;                    // the arrow held down, empty when none
  const GameObject* target_ = nullptr;  // the piece the crane drives to
  double heldSince_ = 0.0;              // game time the arrow went down
};

}  // namespace bw
