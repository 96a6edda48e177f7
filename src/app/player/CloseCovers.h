#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/script/InputDriver.h"

namespace bw {

// The start of a plan taken up in a scene someone else has played: whatever they left open
// over the screen (a panel, a dialog) is closed with its own close button before the plan goes
// on. A close button counts as open while it is active and on screen; one still moving is
// waited for (it may be on its way out); it is over once no close button is open.
class CloseCovers : public LivePlan {
public:
  explicit CloseCovers(std::vector<std::string> closeButtons)
      : closeButtons_(std::move(closeButtons)) {}
  bool next(World& world, const StepCounts& steps, std::optional<InputAction>& next) override;

private:
  std::vector<std::string> closeButtons_;
  bool pressed_ = false;      // the pointer is down on a close button
  Vec2 at_{};                 // where, in screen pixels
  std::uint64_t settle_ = 0;  // the first frame at which the last release has surely run
};

}  // namespace bw
