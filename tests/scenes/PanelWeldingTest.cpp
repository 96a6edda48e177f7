#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "scenes/PanelWelding.h"
#include "support/GameHarness.h"
#include "support/HintGeometry.h"

// The scene's timeline in its times (PanelWeldingTimes, WeldRoundTimes for the welds, the
// ending's SceneEnding::kNext*), at 60 frames a second (frame n runs at (n - 1) / 60 s; a tween
// made in a frame first moves in the next, so it ends duration (+ delay) after the step that made
// it; a delayed call fires in the first frame at or after its time):
//
//   0 (frame 1)       start: button1 off; after kFirstStep step
//   kFirstStep        step: belt animates; "back" rides kBeltRide to (-5.6, -0.6)
//   + kBeltRide       ButtonTrue: belt stops; Arrow1 and button1 on; waits for the tap at T
//   T                 Button: button1 off and faded, button2 shown, back onto the carrier,
//                     camera pan queued (waits kPanDelay, then runs kPan)
//   T + kToCarrier    BetweenMove: carrier kCarrierOver to x 6.47
//   B = that + kCarrierOver
//                     BetweenBack: back under scene5; carrier waits kCarrierBackWait, then
//                     kCarrierBack back to -5.514
//   T + kButtonLook   button2Off: the normal look again (still off)
//   B + kCarrierBackWait + kCarrierBack
//                     PartsMove (1): panel onto the arm; the arm waits kArmWait, kArmRide to
//                     y 1.3336; then addDrag1: panel under scene5, Arrow2, s5_Drag1; waits for
//                     placement at P
//   P                 LiverBack: arm kArmBack back to (-13.09, 1.1336)
//   P + kArmBack      PartsMove (next); addDrag1 kArmWait + kArmRide later ... after the
//                     seventh panel at P7:
//   P7 + kArmBack     PartsMove (8): only after kBeforeWelds WeldingKaam
//   then              WeldingKaam: counter 0, log; after kWelderCall welderIn
//   then              welderIn: welder kWelderMove to its stand; then welderDrag1: Arrow5,
//                     s5_Drag2, p1; waits for the weld at S1
//   SN                sparkN: sparks and noise; after kSparks welderBackN (welderOut for N = 8)
//   SN + kSparks      welderBackN: praise, stop sparks, welder kWelderMove home, then
//                     welderDrag(N+1)
//   S8 + kSparks      welderOut: praise, welder kWelderMove down, then step20; kNextDelay later
//                     next1
//
// With the shipped times the built-in player's trace (tap at 3.717 s, first panel after a short
// drag at 11.767 s, spark8 at 56.5 s) follows this to the frame: BetweenMove 4.217, BetweenBack
// 7.617, button2Off 7.717, PartsMove 9.117, addDrag1 9.817, WeldingKaam 23.400, welderIn 23.900,
// welderDrag1 24.900, welderOut 59.500, step20 60.500, next1 61.500.

namespace bw {
namespace {

constexpr float kEps = 1e-4f;
using T = PanelWeldingTimes;
constexpr std::array<const char*, 7> kPanels{"w1", "w2", "w3", "w4", "w5", "w6", "w7"};

struct WeldCase {
  float x, y;          // where the welder lands (its parent lays the spots on the bus's joints)
  const char* praise;  // played when the spark's sparks are over
};
constexpr std::array<WeldCase, 8> kWelds{{
    {7.69073f, 0.29992f, "coolsound"},
    {4.12833f, 0.29992f, "awesomesound"},
    {6.70022f, 0.13644f, "bestsound"},
    {5.10532f, 0.13644f, "supersound"},
    {6.71162f, -2.16308f, "didsound"},
    {5.10483f, -2.16308f, "coolsound"},
    {7.89378f, -2.40697f, "awesomesound"},
    {3.95512f, -2.40697f, "didsound"},
}};

class PanelWeldingTest : public test::GameHarness {
protected:
  float alpha(const char* name) { return object(name).sprite->color.a; }
  scene5& controller() { return dynamic_cast<scene5&>(*object("scene5").behaviours().front()); }
  bool flag(int n) { return *GameManager::Instance().spot(n); }
  int flagsSet() {
    int set = 0;
    for (int n = 1; n <= 8; ++n)
      set += flag(n) ? 1 : 0;
    return set;
  }
  static std::string s5(const std::string& step) { return "scene5." + step; }
  double lastRun(const std::string& step) { return lastStepTime("scene5." + step); }

  void toButton() {
    boot(5);
    ASSERT_TRUE(runUntilStep(s5("ButtonTrue")));
  }
  void toPanels() {
    toButton();
    tap("button1");
    ASSERT_TRUE(runUntilStep(s5("addDrag1")));
  }
  // Drags the panel in play onto its outline (which rides on the frame).
  void place(const char* panel) {
    const std::string outline = std::string(panel) + "a";
    const Vec3 at = object(outline).worldPosition();
    drag(panel, at.x, at.y);
  }
  void toWelds() {
    toPanels();
    for (const char* p : kPanels) {
      if (p != kPanels[0]) {
        ASSERT_TRUE(runUntilStep(s5("addDrag1")));
      }
      place(p);
    }
    ASSERT_TRUE(runUntilStep(s5("welderDrag1"), 10.0));
  }
  // Into the weld area from the stand; the welder lands on the way.
  void bringWelder() { drag("welder", 5.5f, -1.0f, 0.3); }
};

TEST_F(PanelWeldingTest, TheWholeScenePlaysToTheEngineScene) {
  boot(5);
  frames(1);  // the scene's start
  EXPECT_EQ(controller().counter, 0);
  EXPECT_FALSE(object("button1").button->on);
  EXPECT_FALSE(object("button1").collider->enabled);
  ASSERT_TRUE(runUntilStep(s5("ButtonTrue")));
  EXPECT_FALSE(object("belt").animation->playing);
  EXPECT_NEAR(object("back").worldPosition().x, -5.6f, kEps);
  EXPECT_NEAR(object("back").worldPosition().y, -0.6f, kEps);
  EXPECT_EQ(alpha("Arrow1"), 1.0f);
  EXPECT_TRUE(object("button1").button->on);
  EXPECT_TRUE(object("button1").collider->enabled);
  tap("button1");
  EXPECT_EQ(alpha("Arrow1"), 0.0f);
  EXPECT_EQ(object("back").parent()->name(), "between");
  ASSERT_TRUE(runUntilStep(s5("BetweenBack")));
  EXPECT_EQ(object("back").parent()->name(), "scene5");
  ASSERT_TRUE(runUntilStep(s5("PartsMove")));

  for (std::size_t i = 0; i < kPanels.size(); ++i) {
    SCOPED_TRACE(kPanels[i]);
    EXPECT_EQ(object(kPanels[i]).parent()->name(), "liver1");
    ASSERT_TRUE(runUntilStep(s5("addDrag1")));
    EXPECT_EQ(controller().counter, static_cast<int>(i) + 1);
    EXPECT_EQ(object(kPanels[i]).parent()->name(), "scene5");
    // Carried at y 1.3336, ...
    EXPECT_NEAR(object("liver1").worldPosition().x, 0.67f, kEps);
    EXPECT_NEAR(object("liver1").worldPosition().y, 1.3336f, kEps);
    EXPECT_EQ(alpha("Arrow2"), 1.0f);
    const int moves = stepCount(s5("PartsMove"));
    place(kPanels[i]);
    EXPECT_EQ(stepCount(s5("LiverBack")), static_cast<int>(i) + 1);
    EXPECT_EQ(alpha((std::string(kPanels[i]) + "a").c_str()), 1.0f);
    // The panel snaps as it nears its outline, so the arm may be home before the finger lifts.
    if (stepCount(s5("PartsMove")) == moves) {
      ASSERT_TRUE(runUntilStep(s5("PartsMove")));
    }
    // ... and back at y 1.1336.
    EXPECT_NEAR(object("liver1").worldPosition().x, -13.09f, kEps);
    EXPECT_NEAR(object("liver1").worldPosition().y, 1.1336f, kEps);
  }
  EXPECT_EQ(stepCount(s5("PartsMove")), 8);
  EXPECT_EQ(controller().counter, 8);
  EXPECT_EQ(stepCount(s5("addDrag1")), 7);
  ASSERT_TRUE(runUntilStep(s5("WeldingKaam")));
  EXPECT_EQ(controller().counter, 0);

  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(runUntilStep(s5("welderDrag" + std::to_string(n)), 10.0));
    EXPECT_NEAR(object("welder").worldPosition().x, 2.7321f, kEps);
    EXPECT_NEAR(object("welder").worldPosition().y, -1.1346f, kEps);
    bringWelder();
    EXPECT_EQ(stepCount(s5("spark" + std::to_string(n))), 1);
  }
  ASSERT_TRUE(runUntilStep(s5("step20")));
  EXPECT_NEAR(object("welder").worldPosition().y, -8.1346f, kEps);
  // Whatever its rig does to the landing spots, the welder shows at its drawn size.
  EXPECT_NEAR(object("welder").worldScale().x, 1.0f, kEps);
  EXPECT_NEAR(object("welder").worldScale().y, 1.0f, kEps);
  EXPECT_EQ(stepCount(s5("PartsMove")), 8);
  EXPECT_EQ(stepCount(s5("WeldingKaam")), 1);
  const std::vector<std::string> logs = traceLines("log");
  ASSERT_EQ(logs.size(), 3u);
  EXPECT_NE(logs[0].find(" log  Welding Process"), std::string::npos);
  EXPECT_NE(logs[1].find(" log  Welding End  "), std::string::npos);
  EXPECT_NE(logs[2].find(" log  Next Button Comes In Scene 5 "), std::string::npos);
  ASSERT_TRUE(runUntilStep(s5("next1")));
  advance(SceneEnding::kNextFlyIn + 0.1);  // "next" has landed
  EXPECT_NEAR(object("next").worldPosition().x, 8.88f, kEps);
  EXPECT_NEAR(object("next").worldPosition().y, -2.5f, kEps);
  tap("next");
  EXPECT_EQ(world.loadedScene(), 6);
}

// From the tap on: each unattended step's time, the belt only while the frame rides in, and the
// camera pan that waits kPanDelay and then moves.
TEST_F(PanelWeldingTest, TheCarryOverFollowsItsTimeline) {
  boot(5);
  ASSERT_TRUE(runUntilStep(s5("step")));
  EXPECT_TRUE(object("belt").animation->playing);
  EXPECT_NEAR(lastRun("step"), T::kFirstStep, 1e-3);
  ASSERT_TRUE(runUntilStep(s5("ButtonTrue")));
  EXPECT_NEAR(lastRun("ButtonTrue"), T::kFirstStep + T::kBeltRide, 1e-3);
  EXPECT_FALSE(object("belt").animation->playing);
  const float camStart = object("Main Camera").worldPosition().x;
  tap("button1");
  const double tapped = lastRun("Button");
  advance(T::kPanDelay - 0.05);
  EXPECT_EQ(object("Main Camera").worldPosition().x, camStart);  // still waiting
  advance(0.15);
  EXPECT_GT(object("Main Camera").worldPosition().x, camStart);
  ASSERT_TRUE(runUntilStep(s5("addDrag1")));
  EXPECT_NEAR(object("Main Camera").worldPosition().x, 4.8f, kEps);
  EXPECT_EQ(object("Main Camera").worldPosition().z, -10.0f);
  EXPECT_FALSE(object("belt").animation->playing);
  const struct {
    const char* step;
    double after;
  } timeline[] = {
      {"BetweenMove", T::kToCarrier},
      {"BetweenBack", T::kToCarrier + T::kCarrierOver},
      {"button2Off", T::kButtonLook},
      {"PartsMove", T::kToCarrier + T::kCarrierOver + T::kCarrierBackWait + T::kCarrierBack},
      {"addDrag1", T::kToCarrier + T::kCarrierOver + T::kCarrierBackWait + T::kCarrierBack +
                       T::kArmWait + T::kArmRide},
  };
  for (const auto& t : timeline) {
    EXPECT_NEAR(lastRun(t.step) - tapped, t.after, 0.02) << t.step;
  }
  EXPECT_NEAR(object("between").worldPosition().x, -5.514f, kEps);
}

TEST_F(PanelWeldingTest, Button1StaysOffAfterItsLookComesBack) {
  toButton();
  tap("button1");
  EXPECT_EQ(alpha("button1"), 0.0f);
  EXPECT_EQ(alpha("button2"), 1.0f);
  EXPECT_FALSE(object("button1").button->on);
  EXPECT_FALSE(object("button1").collider->enabled);
  ASSERT_TRUE(runUntilStep(s5("button2Off")));
  EXPECT_EQ(alpha("button1"), 1.0f);
  EXPECT_EQ(alpha("button2"), 0.0f);
  EXPECT_FALSE(object("button1").button->on);
  EXPECT_FALSE(object("button1").collider->enabled);
  tap("button1");
  advance(1.0);
  EXPECT_EQ(stepCount(s5("Button")), 1);
  EXPECT_EQ(stepCount(s5("BetweenMove")), 1);
}

TEST_F(PanelWeldingTest, APanelLetGoAwayFromItsOutlineGoesBackAndTheSceneWaits) {
  toPanels();
  const Vec3 waiting = object("w1").worldPosition();
  const Vec3 outline = object("w1a").worldPosition();
  drag("w1", outline.x - 0.5f, outline.y);  // 0.5 short: no snap
  EXPECT_NEAR(object("w1").worldPosition().x, waiting.x, kEps);
  EXPECT_NEAR(object("w1").worldPosition().y, waiting.y, kEps);
  EXPECT_EQ(alpha("w1a"), 0.0f);
  EXPECT_EQ(alpha("Arrow2"), 1.0f);
  advance(5.0);
  EXPECT_EQ(stepCount(s5("LiverBack")), 0);
  EXPECT_EQ(stepCount(s5("PartsMove")), 1);
  EXPECT_EQ(controller().counter, 1);
  place("w1");
  EXPECT_EQ(stepCount(s5("LiverBack")), 1);
  ASSERT_TRUE(runUntilStep(s5("addDrag1")));
  EXPECT_EQ(controller().counter, 2);
}

// Each weld pass opens only its own flag; the welder lands on that pass's spot wherever it
// enters the area, its sparks and noise run exactly WeldRoundTimes::kSparks, and its praise is
// that weld's.
TEST_F(PanelWeldingTest, EachWeldOpensOnlyItsFlagLandsOnItsSpotAndIsPraisedAfterItsSparks) {
  toWelds();
  std::vector<std::string> praised;
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    const WeldCase& w = kWelds[static_cast<std::size_t>(n - 1)];
    const std::string num = std::to_string(n);
    if (n > 1) {
      ASSERT_TRUE(runUntilStep(s5("welderDrag" + num), 10.0));
    }
    EXPECT_TRUE(flag(n));
    EXPECT_EQ(flagsSet(), 1);
    EXPECT_EQ(alpha("Arrow5"), 1.0f);
    bringWelder();
    ASSERT_EQ(stepCount(s5("spark" + num)), 1);
    EXPECT_EQ(flagsSet(), 0);
    EXPECT_NEAR(object("welder").worldPosition().x, w.x, kEps);
    EXPECT_NEAR(object("welder").worldPosition().y, w.y, kEps);
    const std::size_t soundsBefore = traceLines("sound").size();
    const double sparked = lastRun("spark" + num);
    advance(WeldRoundTimes::kSparks - 0.05 - (world.clock().time - sparked));
    EXPECT_TRUE(object("Flare").particles->isPlaying());
    EXPECT_TRUE(object("sparksound").audio->isPlaying());
    const std::string done = n < 8 ? "welderBack" + num : std::string("welderOut");
    ASSERT_TRUE(runUntilStep(s5(done), 1.0));
    EXPECT_NEAR(lastRun(done) - sparked, WeldRoundTimes::kSparks, 1e-3);
    EXPECT_FALSE(object("Flare").particles->isPlaying());
    EXPECT_FALSE(object("sparksound").audio->isPlaying());
    const std::vector<std::string> sounds = soundsSince(soundsBefore);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], w.praise);
    praised.push_back(sounds[0]);
  }
  EXPECT_EQ(praised,
            (std::vector<std::string>{"coolsound", "awesomesound", "bestsound", "supersound",
                                      "didsound", "coolsound", "awesomesound", "didsound"}));
}

TEST_F(PanelWeldingTest, TheWelderInTheAreaWhileNoFlagIsTrueDoesNothing) {
  toWelds();
  const Vec3 stand = object("welder").worldPosition();
  // No flag open: the tool only follows and goes home on release.
  GameManager::Instance().p1 = false;
  hold("welder", 6.0f, -1.0f, 0.5);
  EXPECT_EQ(stepCount(s5("spark1")), 0);
  EXPECT_NEAR(object("welder").worldPosition().x, stand.x, kEps);
  EXPECT_NEAR(object("welder").worldPosition().y, stand.y, kEps);
  GameManager::Instance().p1 = true;
  bringWelder();
  ASSERT_EQ(stepCount(s5("spark1")), 1);
  // During the sparks no flag is true and the welder has no tool: dragging it changes nothing
  // and the next weld cannot be done early.
  const Vec3 spot = object("welder").worldPosition();
  drag("welder", 4.5f, 0.3f, 0.3);
  EXPECT_EQ(flagsSet(), 0);
  EXPECT_EQ(stepCount(s5("spark2")), 0);
  EXPECT_NEAR(object("welder").worldPosition().x, spot.x, kEps);
  EXPECT_NEAR(object("welder").worldPosition().y, spot.y, kEps);
  ASSERT_TRUE(runUntilStep(s5("welderDrag2")));
  EXPECT_EQ(stepCount(s5("spark2")), 0);
}

// The hints as a child meets them: each tool arrow's tip stays within 0.5 of what it points at
// through a whole bounce; the target arrow stands over the held panel's place and draws above
// it; and each weld arrow points where the welder's flame then lands, with its sparks there.
class PanelWeldingHintTest : public PanelWeldingTest {
protected:
  // The farthest the arrow's tip gets from the rectangle over one bounce (1 s).
  float farthestOverABounce(const char* arrow, const test::Rect& r) {
    float worst = 0.0f;
    for (int i = 0; i < 60; ++i) {
      worst = std::max(worst, test::distance(test::arrowTip(object(arrow)), r));
      frames(1);
    }
    return worst;
  }
};

TEST_F(PanelWeldingHintTest, EveryArrowPointsAtWhatItAsksFor) {
  toButton();
  frames(1);
  EXPECT_LE(farthestOverABounce("Arrow1", test::colliderRect(object("button1"))), 0.5f);
  tap("button1");
  for (const char* panel : kPanels) {
    SCOPED_TRACE(panel);
    ASSERT_TRUE(runUntilStep(s5("addDrag1")));
    frames(1);
    EXPECT_LE(farthestOverABounce("Arrow2", test::colliderRect(object(panel))), 0.5f);
    press(panel);
    frames(1);
    EXPECT_GT(object("Arrow").sprite->order, object(panel).sprite->order);
    const std::string outline = std::string(panel) + "a";
    EXPECT_LE(farthestOverABounce("Arrow", test::drawnRect(object(outline))), 0.5f);
    release(panel);
    place(panel);
  }
  for (std::size_t n = 0; n < kWelds.size(); ++n) {
    SCOPED_TRACE(n + 1);
    ASSERT_TRUE(runUntilStep(s5("welderDrag" + std::to_string(n + 1)), 10.0));
    frames(1);
    EXPECT_LE(farthestOverABounce("Arrow5", test::colliderRect(object("welder"))), 0.5f);
    press("welder");
    frames(1);
    EXPECT_GT(object("Arrow").sprite->order, object("welder").sprite->order);
    const WeldCase& w = kWelds[n];
    EXPECT_LE(farthestOverABounce("Arrow", test::Rect{w.x, w.y, w.x, w.y}), 0.5f);
    release("welder");
    bringWelder();
    const Vec3 flame = object("welder").worldPosition();
    EXPECT_NEAR(flame.x, w.x, kEps);
    EXPECT_NEAR(flame.y, w.y, kEps);
    const Vec3 sparks = object("Flare").worldPosition();
    EXPECT_NEAR(sparks.x, flame.x, kEps);
    EXPECT_NEAR(sparks.y, flame.y, kEps);
  }
}

// Where "next" comes to rest, the round button at the top of its pulse (its 1.8 box at 1.1
// times) touches no placed panel and no point the welder landed on.
TEST_F(PanelWeldingHintTest, NextRestsClearOfThePanelsAndTheWelds) {
  toWelds();
  std::vector<Vec3> landed;
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    if (n > 1) {
      ASSERT_TRUE(runUntilStep(s5("welderDrag" + std::to_string(n)), 10.0));
    }
    bringWelder();
    ASSERT_EQ(stepCount(s5("spark" + std::to_string(n))), 1);
    landed.push_back(object("welder").worldPosition());
  }
  ASSERT_TRUE(runUntilStep(s5("next1"), 10.0));
  advance(SceneEnding::kNextFlyIn + 0.1);  // "next" has landed
  const Vec3 c = object("next").worldPosition();
  const float reach = 0.5f * object("next").sprite->size.x * 1.1f;
  for (const char* panel : kPanels) {
    const std::string outline = std::string(panel) + "a";
    EXPECT_EQ(alpha(outline.c_str()), 1.0f) << outline;
    EXPECT_GE(test::distance({c.x, c.y}, test::drawnRect(object(outline))), reach) << outline;
  }
  for (std::size_t n = 0; n < landed.size(); ++n)
    EXPECT_GE(length(landed[n] - c), reach) << "weld " << n + 1;
}

}  // namespace
}  // namespace bw
