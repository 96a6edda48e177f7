#pragma once

#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Vec.h"

namespace bw {

// The end screens' buttons (replay, home, rate us): one flies in to `to` with a bounce in 1 s,
// running `then` on the owner when it lands, and from then on keeps pulsing and spinning to
// `turn` degrees. Shared by the road runner's end screen and the finale.
void flyInEndButton(Behaviour& owner, GameObject& button, Vec2 to, float turn,
                    std::string_view then);

}  // namespace bw
