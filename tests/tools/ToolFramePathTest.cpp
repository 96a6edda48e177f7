/*
 * Counts heap allocations while a tool is held and moved, and expects none. Each case gets a new
 * world containing the objects that the different tools use, grabs its tool, lets the first steps
 * settle and then measures sixty frames. The pointer moves are inside the measured stretch, so
 * input handling is covered along with the tool's own step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/GameManager.h"
#include "support/AllocationCounter.h"
#include "tools/Drag.h"
#include "tools/PartPlacingTools.h"
#include "tools/ToolWorld.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

using test::ToolWorld;

// Holding a tool, still or moving, runs its follow step and its per-frame rules without
// touching the heap.
TEST(ToolFramePath, FollowStepsAllocateNothing) {
  struct Case {
    const char* what;
    const char* object;
    std::function<void(World&, GameObject&)> attach;
    const char* gauge = "";  // fades while held
  } cases[] = {
      {"plain drag", "box", [](World& w, GameObject& o) { w.attach<Drag>(o); }},
      {"part held away from its outline", "w4",
       [](World& w, GameObject& o) { w.attach<s4_Drag1>(o); }},
      {"puzzle piece without an outline", "w17",
       [](World& w, GameObject& o) { w.attach<mini2_Drag>(o); }},
      {"welder with its flag off", "welder",
       [](World& w, GameObject& o) { w.attach<s5_Drag2>(o); }},
      {"drill fading", "drill", [](World& w, GameObject& o) { w.attach<s3_Drag1>(o); },
       "smoothBus"},
      {"spray fading", "spray", [](World& w, GameObject& o) { w.attach<s7_Drag1>(o); }, "bus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolWorld t;
    t.sprite("w4a", {-7, -4, 0}, 0.0f);
    t.sprite("nut", {3, 0, 0});
    t.sprite("smoothBus", {0, 0, 0}, 0.0f);
    t.sprite("bus", {0, 0, 0}, 0.0f);
    t.sprite("shadow", {0, 0, 0}, 0.0f);
    t.sprite("busss", {0, 0, 0});
    t.sound("drillsound");
    t.sound("spraysound");
    t.particles("Flare");
    t.particles("p5");
    // The spray picks the mist numbered like the bus colour, so colour 5 goes with the "p5" effect
    // made above.
    GameManager::Instance().busColour = 5;
    GameObject& o = t.grabbable(c.object, {2, 0, 0});
    c.attach(t.world, o);
    t.frame();
    GameManager::Instance().p1 = true;
    t.press({2, 0, 0});
    t.frame(10);  // warm up: the grab and the first follow steps
    const std::size_t before = test::allocationCount();
    for (int i = 0; i < 60; ++i) {
      // x runs from 2.00 to 2.19 in steps of 0.01 and then jumps back, so the tool has a new
      // position to follow in each frame.
      t.move({2.0f + 0.01f * static_cast<float>(i % 20), 0.2f, 0});
      t.frame();
    }
    EXPECT_EQ(test::allocationCount() - before, 0u);
    // At 0.002 a frame, the 9 warm-up steps after the grab and the 60 measured ones bring the
    // gauge to about 0.14, which proves that the fading really ran during the measurement.
    if (*c.gauge) {
      EXPECT_GT(t.alpha(c.gauge), 0.0f);  // it did fade ...
      EXPECT_LT(t.alpha(c.gauge), 1.0f);  // ... and is not done
    }
  }
}

}  // namespace
}  // namespace bw
