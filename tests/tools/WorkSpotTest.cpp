/*
 * Drives the tools that work at a spot: scrap and lighter, welders, drill and spray. Some land as
 * soon as they enter their area, run one controller step and are removed from their object; the
 * drill and the spray instead fade a gauge over many held frames and finish once it has passed 1.
 * Numbered flags in GameManager decide which spots are active. ToolWorld resets that shared state
 * when it is built, so a test has to create its scene first and set flags or the bus colour
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "tools/ToolWorld.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

using test::ToolWorld;

using AttachFn = std::function<DragCore&(World&, GameObject&)>;
// Returns the tool as its DragCore base, so a test can subscribe to its events without knowing the
// concrete class.
template <class T>
AttachFn attachOf() {
  return [](World& w, GameObject& o) -> DragCore& { return w.attach<T>(o); };
}

// Gives a reference, so the same call both sets a flag and reads what the tool left in it. The
// pointer from spot() is dereferenced unchecked, so n has to be a spot number that exists; the
// tests use 1 to 8.
bool& flag(int n) {
  return *GameManager::Instance().spot(n);
}

// Everything the six classes name besides their own object.
struct WorkScene {
  WorkScene() {
    for (const char* c : {"scene2", "scene3", "scene4", "scene5", "scene6", "scene7"})
      t.controller(c);
    t.sound("drillsound");
    t.sound("spraysound");
    t.particles("Flare");
    for (const char* p : {"p1", "p2", "p3", "p4"})
      t.particles(p);
    t.sprite("nut", {5, 0, 0});
    t.sprite("smoothBus", {0, 0, 0}, 0.0f);
    t.sprite("bus", {0, 0, 0}, 0.0f);
    t.sprite("shadow", {0, 0, 0}, 0.0f);
    t.sprite("busss", {0, 0, 0}, 1.0f);
  }
  // The tool object, with a collider wide enough to take a press at the screen centre.
  GameObject& tool(const char* name, Vec3 p, GameObject* parent = nullptr) {
    // A side of 20 reaches 10 units either way, so even a tool standing at x = 8.72 is hit by a
    // press at (0, 0).
    return t.grabbable(name, p, 10, 20.0f, parent);
  }
  ToolWorld t;
};

TEST(WorkSpot, AWelderInItsAreaWithItsFlagFalseOnlyFollowsAndGoesHome) {
  struct Case {
    const char* cls;
    AttachFn attach;
    Vec3 inArea;
  } cases[] = {
      {"s4_Drag3", attachOf<s4_Drag3>(), {3, -1, 0}},
      {"s5_Drag2", attachOf<s5_Drag2>(), {6, -1, 0}},
      {"s6_Drag3", attachOf<s6_Drag3>(), {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // The new scene has reset the flags and none is set here, so being inside the area is not
    // enough to land.
    WorkScene s;
    GameObject& welder = s.t.grabbable("welder", {-6, 3, 0});
    c.attach(s.t.world, welder);
    s.t.frame();
    s.t.press({-6, 3, 0});
    s.t.frame();
    EXPECT_EQ(welder.sprite->order, 300);
    s.t.move(c.inArea);
    s.t.frame(3);
    EXPECT_NEAR(welder.worldPosition().x, c.inArea.x, 1e-4);
    EXPECT_NEAR(welder.worldPosition().y, c.inArea.y, 1e-4);
    s.t.release(c.inArea);
    s.t.frame();
    EXPECT_EQ(welder.worldPosition(), (Vec3{-6, 3, 0}));
    EXPECT_EQ(welder.sprite->order, 10);
    EXPECT_EQ(s.t.alpha("Arrow5"), 1.0f);
    EXPECT_EQ(s.t.alpha("Arrow"), 0.0f);
    for (const char* ctl : {"scene4", "scene5", "scene6"})
      EXPECT_TRUE(s.t.calls(ctl).empty());
  }
}

TEST(WorkSpot, AnObjectLandsTheFrameItCrossesIntoItsAreaButNotWhileOnTheBound) {
  struct Case {
    const char* what;
    AttachFn attach;
    const char* object;
    int flagNo;    // 0: none
    // The press at (0, 0) keeps the tool's whole position as its offset. While the pointer rests
    // there the tool stays exactly on the bound, and the strict comparison is tested without
    // rounding.
    Vec3 onBound;  // its world position while held at the screen centre
    // Added to the bound, this takes the tool just inside: the scrap goes from -1.8 to -1.85.
    Vec3 step;     // the pointer's move across the bound
    const char* call;
    Vec3 landing;
    const char* toolArrow;
  } cases[] = {
      {"scrap at x = -1.8",
       attachOf<s2_Drag1>(),
       "scrap3",
       0,
       {-1.8f, 0, 0},
       {-0.05f, 0, 0},
       "scene2.MoveDown",
       {-3.31f, 0.32f, 0},
       "Arrow1"},
      {"lighter at y = -0.66",
       attachOf<s2_Drag1>(),
       "lighter",
       0,
       {-2, -0.66f, 0},
       {0, -0.05f, 0},
       "scene2.firePlay",
       {-4.72f, -2.5f, 0},
       "Arrow2"},
      {"welding spot 1 at x = 1.8",
       attachOf<s4_Drag3>(),
       "welder",
       1,
       {1.8f, -1, 0},
       {0.05f, 0, 0},
       "scene4.spark1",
       {2.3812f, -0.798f, 0},
       "Arrow5"},
      {"panel spot 8 at x = 8.72",
       attachOf<s5_Drag2>(),
       "welder",
       8,
       {8.72f, -1, 0},
       {-0.05f, 0, 0},
       "scene5.spark8",
       {4.33f, -2.43f, 0},
       "Arrow5"},
      {"engine spot 3 at y = 1.45",
       attachOf<s6_Drag3>(),
       "welder",
       3,
       {0, 1.45f, 0},
       {0, -0.05f, 0},
       "scene6.spark3",
       {2.47f, -0.49f, 0},
       "Arrow5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkScene s;
    GameObject& o = s.tool(c.object, c.onBound);
    // Takes "scene2" out of "scene2.MoveDown"; the fixed length of six works because the scene
    // numbers have one digit.
    const std::string controller = std::string(c.call).substr(0, 6);
    c.attach(s.t.world, o);
    if (c.flagNo != 0) flag(c.flagNo) = true;
    s.t.frame();
    s.t.at(c.toolArrow).sprite->color.a = 1.0f;
    s.t.press({0, 0, 0});
    s.t.frame(4);  // the grab and three follow steps on the bound
    EXPECT_TRUE(s.t.calls(controller).empty());
    EXPECT_EQ(o.worldPosition(), c.onBound);
    EXPECT_EQ(o.sprite->order, 300);

    s.t.move(c.step);
    s.t.frame();
    EXPECT_EQ(s.t.calls(controller), std::vector<std::string>{c.call});
    EXPECT_EQ(o.localPosition(), c.landing);
    EXPECT_EQ(o.sprite->order, 10);
    // Number 0 means the row has no flag, so it is tested first to keep flag(0) from being called.
    EXPECT_FALSE(c.flagNo != 0 && flag(c.flagNo));
    EXPECT_EQ(s.t.alpha("Arrow"), 0.0f);
    EXPECT_EQ(s.t.alpha(c.toolArrow), 0.0f);
    EXPECT_EQ(o.behaviours().size(), 0u);

    // The tool is gone: neither more held frames nor the release move it.
    s.t.move(c.step + Vec3{1, 1, 0});
    s.t.frame(2);
    s.t.release(c.step + Vec3{1, 1, 0});
    s.t.frame();
    EXPECT_EQ(o.localPosition(), c.landing);
    EXPECT_EQ(s.t.calls(controller).size(), 1u);
  }
}

TEST(WorkSpot, WithP2SetThePanelWelderLandsOnSpot2WhereverItEnters) {
  // The first three points lie close to the edges of the area, x 3.85 to 8.72 and y -3.02 to 1.16,
  // and the last is near its middle. The active flag alone selects the landing spot.
  const Vec3 entries[] = {{3.9f, 0, 0}, {6, 1.1f, 0}, {8.6f, -2.9f, 0}, {6, -1, 0}};
  for (const Vec3 entry : entries) {
    SCOPED_TRACE(testing::Message() << "entering at (" << entry.x << ", " << entry.y << ")");
    WorkScene s;
    // The landing spot is relative to the welder's parent.
    GameObject& panel = s.t.world.createObject("panel");
    // Moving the parent off the origin separates local from world positions: landing at local
    // (4.5094, 0.307) is world (5.5094, -0.193), so a landing set in world space would fail the
    // check.
    panel.setLocalPosition({1, -0.5f, 0});
    GameObject& welder = s.t.grabbable("welder", {-4, 3, 0}, 10, 1.0f, &panel);
    s.t.world.attach<s5_Drag2>(welder);
    flag(2) = true;
    s.t.frame();
    s.t.press({-4, 3, 0});
    s.t.frame();
    s.t.move({0, 3, 0});  // still outside
    s.t.frame();
    EXPECT_TRUE(s.t.calls("scene5").empty());
    s.t.move(entry);
    s.t.frame();
    EXPECT_EQ(welder.localPosition(), (Vec3{4.5094f, 0.307f, 0}));
    EXPECT_EQ(s.t.calls("scene5"), std::vector<std::string>{"scene5.spark2"});
    EXPECT_FALSE(flag(2));
  }
}

TEST(WorkSpot, TheGrabPutsTheTargetArrowAtEachTrueFlagsPointInTurnSoTheLastWins) {
  struct Case {
    const char* what;
    AttachFn attach;
    const char* object;
    std::vector<int> flags;
    int placements;  // downArrow calls seen during the grab
    Vec3 arrowAt;
  } cases[] = {
      {"scrap piece", attachOf<s2_Drag1>(), "scrap1", {}, 1, {-3.37f, 0, 0}},
      {"lighter", attachOf<s2_Drag1>(), "lighter", {}, 1, {-3.37f, -1.95f, 0}},
      {"drill", attachOf<s3_Drag1>(), "drill", {1}, 1, {5.52f, 0.5f, 0}},
      {"drill, flag off", attachOf<s3_Drag1>(), "drill", {}, 0, {0, 4, 0}},
      {"welding spot 2", attachOf<s4_Drag3>(), "welder", {2}, 1, {3.15f, -0.047f, 0}},
      {"panel spots 3 and 6", attachOf<s5_Drag2>(), "welder", {3, 6}, 2, {5.55f, -1.5f, 0}},
      {"panel spot 7", attachOf<s5_Drag2>(), "welder", {7}, 1, {8.38f, -1.8f, 0}},
      {"engine spots 2 and 5", attachOf<s6_Drag3>(), "welder", {5, 2}, 2, {3.52f, -1.5f, 0}},
      {"engine, no flag", attachOf<s6_Drag3>(), "welder", {}, 0, {0, 4, 0}},
      {"spray", attachOf<s7_Drag1>(), "spray", {1}, 1, {0, 1.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkScene s;
    GameManager::Instance().busColour = 1;
    GameObject& o = s.t.grabbable(c.object, {-7, -4, 0});
    DragCore& tool = c.attach(s.t.world, o);
    // Flags are plain bools, so the order of setting them leaves no trace. {5, 2} is the same as
    // {2, 5}, and the tool's own order decides which point the arrow ends at.
    for (int f : c.flags)
      flag(f) = true;
    s.t.frame();
    int placements = 0;
    // Counted inside the down event because carried() still includes effects waiting for removal.
    // With flags 3 and 6 it sees both placements, although the second has replaced the first.
    tool.ActionDownEvent.add([&] { placements = s.t.carried(s.t.at("Arrow"), "DownArrowEffect"); });
    s.t.press({-7, -4, 0});
    s.t.frame();
    EXPECT_EQ(placements, c.placements);
    // Rows without a placement expect (0, 4), where ToolWorld created the arrow, so they show that
    // it was not touched.
    EXPECT_EQ(s.t.at("Arrow").worldPosition(), c.arrowAt);
    EXPECT_EQ(s.t.alpha("Arrow"), c.placements > 0 ? 1.0f : 0.0f);
  }
}

// The drill, held at the screen centre inside its area.
struct DrillScene : WorkScene {
  // Members are initialised in the order they are declared, so drill has to stay above tool_; the
  // attach call uses it.
  DrillScene() : drill(tool("drill", {3, 0, 0})), tool_(t.world.attach<s3_Drag1>(drill)) {
    flag(1) = true;
    t.frame();
  }
  // The extra frame is the grab, so the tool gets exactly the given number of follow steps.
  void hold(int frames) {
    t.press({0, 0, 0});
    t.frame(1 + frames);
  }
  void letGo() {
    t.release({0, 0, 0});
    t.frame();
  }
  GameObject& drill;
  s3_Drag1& tool_;
};

TEST(WorkSpot, TheDrillFadesPerFrameOfHoldingAcrossHoldsAndFinishesTheFrameAfterPassingOne) {
  DrillScene s;
  s.hold(300);
  const float afterFirst = s.t.alpha("smoothBus");
  // 300 steps of 0.002 each make 0.6.
  EXPECT_NEAR(afterFirst, 0.6f, 1e-4);
  EXPECT_TRUE(s.t.playing("drillsound"));
  EXPECT_TRUE(s.t.playing("Flare"));
  const float nutTurn = s.t.at("nut").worldEuler().z;
  EXPECT_NE(nutTurn, 0.0f);
  s.letGo();
  EXPECT_EQ(s.t.alpha("smoothBus"), afterFirst);  // progress stays in the gauge
  EXPECT_FALSE(s.t.playing("drillsound"));
  EXPECT_FALSE(s.t.playing("Flare"));
  EXPECT_EQ(s.drill.worldPosition(), (Vec3{3, 0, 0}));
  s.t.frame(10);
  EXPECT_EQ(s.t.at("nut").worldEuler().z, nutTurn);  // the nut waits with the drill

  s.t.press({0, 0, 0});
  // 200 more steps bring the total to a nominal 1.0, which is not yet more than 1. Step 501 passes
  // it and the frame after that finishes the work.
  s.t.frame(1 + 200);
  EXPECT_LE(s.t.alpha("smoothBus"), 1.0f);  // 500 frames in: not past 1 yet
  s.t.frame();
  EXPECT_GT(s.t.alpha("smoothBus"), 1.0f);  // the 501st passes it
  EXPECT_TRUE(s.t.calls("scene3").empty());
  const float passed = s.t.alpha("smoothBus");
  s.t.frame();
  EXPECT_EQ(s.t.calls("scene3"), std::vector<std::string>{"scene3.drillOut"});
  // The finishing frame adds nothing to the gauge, so the test for having passed 1 comes before
  // the fade and ends that step.
  EXPECT_EQ(s.t.alpha("smoothBus"), passed);
  EXPECT_FALSE(flag(1));
  EXPECT_FALSE(s.t.playing("Flare"));
  EXPECT_FALSE(s.t.playing("drillsound"));
  EXPECT_EQ(s.drill.sprite->order, 10);
  EXPECT_EQ(s.t.alpha("Arrow"), 0.0f);
  EXPECT_EQ(s.t.alpha("Arrow2"), 0.0f);
  EXPECT_EQ(s.t.world.find("drill")->behaviours().size(), 0u);
}

TEST(WorkSpot, TheDrillOutOfItsAreaOrWithItsFlagOffStopsItsSparksButNotItsSound) {
  struct Case {
    const char* what;
    Vec3 pointer;
    bool flagOn;
  } cases[] = {
      {"past the right edge", {5, 0, 0}, true},  // drill at x = 8
      {"on the top edge", {0, 1, 0}, true},      // drill at y = 1
      {"inside, flag off", {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrillScene s;
    s.hold(5);
    // The sparks must be running first, or finding them stopped later would say nothing about the
    // change.
    ASSERT_TRUE(s.t.playing("Flare"));
    const float gauge = s.t.alpha("smoothBus");
    // The flag changes in the middle of a hold, so the tool has to read it while it follows and
    // not only at the grab.
    flag(1) = c.flagOn;
    s.t.move(c.pointer);
    s.t.frame(3);
    EXPECT_FALSE(s.t.playing("Flare"));
    EXPECT_TRUE(s.t.playing("drillsound"));
    EXPECT_EQ(s.t.alpha("smoothBus"), gauge);
    EXPECT_TRUE(s.t.calls("scene3").empty());
  }
}

TEST(WorkSpot, TheSprayUsesTheMistOfTheBusColourAndLeavesTheOldBodyFullyTransparent) {
  WorkScene s;
  GameManager::Instance().busColour = 3;
  GameObject& spray = s.tool("spray", {1, 0.5f, 0});
  s.t.world.attach<s7_Drag1>(spray);
  flag(1) = true;
  // Both sprites start near the end of their fades to keep the test short. "bus" gains 0.002 a
  // step, so it is at about 0.996 after three steps and passes 1 a few steps later.
  s.t.at("bus").sprite->color.a = 0.99f;
  s.t.at("busss").sprite->color.a = 0.002f;
  s.t.frame();
  s.t.press({0, 0, 0});
  s.t.frame();
  for (const char* p : {"p1", "p2", "p3", "p4"})
    EXPECT_EQ(s.t.plays(p), std::string_view(p) == "p3" ? 1u : 0u) << p;
  EXPECT_TRUE(s.t.playing("spraysound"));

  s.t.frame(3);
  EXPECT_LT(s.t.alpha("busss"), 0.0f);  // not clamped
  EXPECT_NEAR(s.t.alpha("shadow"), 3 * 0.0021f, 1e-6);
  EXPECT_TRUE(s.t.calls("scene7").empty());
  s.t.frame(10);  // "bus" has passed 1
  EXPECT_EQ(s.t.calls("scene7"), std::vector<std::string>{"scene7.sprayOut"});
  // Finishing sets the old body to exactly 0, which removes the negative alpha left by the
  // unclamped fade.
  EXPECT_EQ(s.t.alpha("busss"), 0.0f);
  EXPECT_FALSE(s.t.playing("p3"));
  EXPECT_FALSE(s.t.playing("spraysound"));
  EXPECT_FALSE(flag(1));
}

TEST(WorkSpot, ReleasingTheSprayStopsItsMistAndSoundAndKeepsThePaint) {
  WorkScene s;
  GameManager::Instance().busColour = 2;
  GameObject& spray = s.tool("spray", {1, 0.5f, 0});
  s.t.world.attach<s7_Drag1>(spray);
  flag(1) = true;
  s.t.frame();
  s.t.press({0, 0, 0});
  // One grab frame and ten follow steps of 0.002 give the 0.02 expected below.
  s.t.frame(11);
  const float bus = s.t.alpha("bus");
  EXPECT_NEAR(bus, 0.02f, 1e-5);
  s.t.release({0, 0, 0});
  s.t.frame();
  EXPECT_FALSE(s.t.playing("p2"));
  EXPECT_FALSE(s.t.playing("spraysound"));
  EXPECT_EQ(s.t.alpha("bus"), bus);
  EXPECT_EQ(spray.worldPosition(), (Vec3{1, 0.5f, 0}));
  EXPECT_EQ(s.t.alpha("Arrow2"), 1.0f);
}

TEST(WorkSpot, AToolPublishesItsWorkAreaForTheDebugViewWhileItIsOnItsObject) {
  WorkScene s;
  GameObject& welder = s.tool("welder", {1.8f, -1, 0});
  s.t.world.attach<s5_Drag2>(welder);
  // The same class on another object: it publishes no area, so the list must still hold a single
  // entry.
  s.t.world.attach<s5_Drag2>(s.t.grabbable("hammer", {-6, 3, 0}));
  flag(4) = true;
  s.t.frame();
  // Kept as a reference, so the last check sees the list as it is after the landing; a copy would
  // still hold the old area.
  const auto& areas = s.t.world.debugAreas();
  ASSERT_EQ(areas.size(), 1u);  // one area for the eight spots; none for the hammer
  EXPECT_EQ(areas[0].x0, 3.85f);
  EXPECT_EQ(areas[0].x1, 8.72f);
  EXPECT_EQ(areas[0].y0, -3.02f);
  EXPECT_EQ(areas[0].y1, 1.16f);
  s.t.press({0, 0, 0});
  s.t.frame();
  // The welder keeps its offset of (1.8, -1) from the pointer, so it arrives at (4.8, -1), inside
  // the area, and lands on spot 4.
  s.t.move({3, 0, 0});
  s.t.frame();
  ASSERT_EQ(s.t.calls("scene5"), std::vector<std::string>{"scene5.spark4"});
  EXPECT_TRUE(areas.empty());
}

}  // namespace
}  // namespace bw
