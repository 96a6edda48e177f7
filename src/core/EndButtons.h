#pragma once

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace bw {

// How the end buttons move, in seconds; the tests read them too.
struct EndButtonTimes {
  static constexpr float kFlyIn = 1.0f;
  static constexpr float kPulse = 0.5f;      // each half of the pulse
  static constexpr float kSpin = 4.0f;       // each spin,
  static constexpr float kSpinDelay = 0.1f;  // after this wait
};

// The end screens' buttons (replay, home, rate us): one flies in to `to` with a bounce over
// EndButtonTimes::kFlyIn, running `then` on the owner when it lands, and from then on keeps
// pulsing and spinning to `turn` degrees. Shared by the road runner's end screen and the finale.
void flyInEndButton(Behaviour& owner, GameObject& button, Vec2 to, float turn,
                    std::string_view then);

}  // namespace bw
