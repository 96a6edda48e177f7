#pragma once

#include <array>
#include <string_view>

#include "core/SceneEnding.h"

namespace bw {

// The repair scenes' controllers, in the order of the rows below.
inline constexpr std::array<std::string_view, 8> kRepairControllers{
    "scene1", "scene2", "scene3", "scene4", "scene5", "scene6", "scene7", "scene8"};

// The shared ending's values for scene1 ... scene8 (index 0 is scene1).
inline constexpr std::array<EndingRow, 8> kEndingRows{{
    {" Next Button Comes in the Scene 21 ", 3.85f, 0.55f, "clapsound", {"Line1", "", ""}, 2},
    {" Next Button Comes in Scene 2 ", 8.77f, -2.3f, "nicesound", {"spiral21", "", ""}, 3},
    {" Next Buttons Comes in the Scene 3", 8.77f, 0.55f, "nicesound", {"Line2", "", ""}, 4},
    {" Next Button Comes in the Scene 4 ", 3.03f, -2.43f, "nicesound", {"Line1", "Line5", ""}, 5},
    {" Next Button Comes In Scene 5 ", 8.88f, -2.5f, "goodsound", {"Line3", "fire1", "fire2"}, 6},
    {" Next Button Comes in scene 6 ", 3.97f, -2.48f, "wellsound", {"Line2", "", ""}, 7, true},
    {" Next Buttons Comes in the Scene 7 ", 3.95f, -2.44f, "yeee", {"Line1", "Line5", ""}, 9},
    {" Next Button Comes in the Scene 8 ", 8.92f, -2.52f, "nicesound", {"spiral21", "", ""}, 10},
}};

}  // namespace bw
