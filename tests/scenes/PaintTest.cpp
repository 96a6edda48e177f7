#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "scenes/Paint.h"
#include "support/GameHarness.h"
#include "support/HintGeometry.h"
#include "tools/WorkSpotClass.h"

// The scene's timeline in its times (PaintTimes, the ending's SceneEnding::kNext*), at 60 frames
// a second (frame n runs at (n - 1) / 60 s; a tween made in a frame first moves in the next, so
// it ends its duration after the step that made it; a delayed call fires in the first frame at or
// after its time):
//
//   0 (frame 1)       start: "button" and "rang1".."rang4" off, touch areas too; after kFirstStep
//                     step
//   kFirstStep        step: "button" kButtonIn to (4, -2.65)
//   + kButtonIn       ButtonTrue1: Arrow1 shown, "button" on; waits for the tap at T
//   T                 Button: Arrow1 hidden, "button" off; after kBeforeButtonOut buttonOut
//   + kBeforeButtonOut
//                     buttonOut: "button" kButtonOut to (8, -2.65)
//   + kButtonOut      barIn: "bar" kBoardIn to (4.15, 0)
//   + kBoardIn        barButtonTrue: the four colour buttons on; waits for the tap at C
//   C                 RangBtn(N): busColour := N, all four off; after kBeforeRepaint SpriteChange
//   + kBeforeRepaint  SpriteChange: "bus" := "bus"+N, "shadow" := "shadow"+N; after
//                     kBeforeBoardOut barOut
//   + kBeforeBoardOut barOut: "bar" kBoardOut to (8, 0)
//   + kBoardOut       sprayIn: "spray" kSprayIn to (-0.67, -1.95)
//   + kSprayIn        addDrag: Arrow2, s7_Drag1 on "spray", p1; waits for the paint to be done
//   S                 sprayOut (the tool, after 501 held frames in the area and one more):
//                     "spray" kSprayOut straight down to y -10.2159
//   S + kSprayOut     step20: log; after kNextDelay next1
//   + kNextDelay      next1: "yeee", "Line1", "Line5"; "next" kNextFlyIn to (3.95, -2.44)
//
// With the shipped times the built-in player's trace (tap at 1.717 s, colour at 4.533 s, the gun
// held from 7.333 s) follows this to the frame: buttonOut 2.217, barIn 3.217, barButtonTrue
// 4.217, SpriteChange 4.833, barOut 5.133, sprayIn 6.133, addDrag 7.133 (frame 429), sprayOut
// 15.700 (frame 943: the hold's first frame 441 plus 501 painting frames and the done frame),
// step20 16.700, next1 17.700.

namespace bw {
namespace {

using T = PaintTimes;

constexpr float kEps = 1e-4f;
constexpr std::array<const char*, 5> kButtons{"button", "rang1", "rang2", "rang3", "rang4"};

class PaintTest : public test::GameHarness {
protected:
  float alpha(const char* name) { return object(name).sprite->color.a; }
  std::string spriteName(const char* name) {
    const SpriteFrame* f = object(name).sprite->frame();
    return f ? f->name : std::string("(none)");
  }
  static std::string s7(const std::string& step) { return "scene7." + step; }
  double lastRun(const std::string& step) { return lastStepTime("scene7." + step); }
  // A button and its touch area are switched together.
  void expectButton(const char* name, bool on) {
    EXPECT_EQ(object(name).button->on, on) << name;
    EXPECT_EQ(object(name).collider->enabled, on) << name;
  }
  void toColours() {
    boot(8);
    ASSERT_TRUE(runUntilStep(s7("ButtonTrue1")));
    tap("button");
    ASSERT_TRUE(runUntilStep(s7("barButtonTrue")));
  }
  void toSpraying(int colour) {
    toColours();
    tap("rang" + std::to_string(colour));
    ASSERT_TRUE(runUntilStep(s7("addDrag")));
  }
};

TEST_F(PaintTest, TheWholeScenePlaysToTheTyreSceneOnItsTimeline) {
  boot(8);
  frames(1);
  for (const char* b : kButtons)
    expectButton(b, false);
  EXPECT_EQ(alpha("bus"), 0.0f);
  EXPECT_EQ(alpha("shadow"), 0.0f);
  EXPECT_EQ(alpha("busss"), 1.0f);

  ASSERT_TRUE(runUntilStep(s7("ButtonTrue1")));
  EXPECT_NEAR(lastRun("step"), T::kFirstStep, 1e-3);
  EXPECT_NEAR(lastRun("ButtonTrue1"), T::kFirstStep + T::kButtonIn, 1e-3);
  EXPECT_NEAR(object("button").worldPosition().x, 4.0f, kEps);
  EXPECT_NEAR(object("button").worldPosition().y, -2.65f, kEps);
  EXPECT_EQ(alpha("Arrow1"), 1.0f);
  expectButton("button", true);

  tap("button");
  const double tapped = lastRun("Button");
  EXPECT_EQ(alpha("Arrow1"), 0.0f);
  expectButton("button", false);
  ASSERT_TRUE(runUntilStep(s7("barButtonTrue")));
  EXPECT_NEAR(object("button").worldPosition().x, 8.0f, kEps);
  EXPECT_NEAR(object("bar").worldPosition().x, 4.15f, kEps);
  EXPECT_NEAR(object("bar").worldPosition().y, 0.0f, kEps);
  for (const char* b : kButtons)
    expectButton(b, b != kButtons[0]);

  tap("rang2");
  const double chosen = lastRun("RangBtn");
  EXPECT_EQ(GameManager::Instance().busColour, 2);
  for (const char* b : kButtons)
    expectButton(b, false);
  ASSERT_TRUE(runUntilStep(s7("addDrag")));
  EXPECT_EQ(spriteName("bus"), "bus2");
  EXPECT_EQ(spriteName("shadow"), "shadow2");
  EXPECT_EQ(alpha("bus"), 0.0f);  // chosen, still unpainted
  EXPECT_NEAR(object("bar").worldPosition().x, 8.0f, kEps);
  EXPECT_NEAR(object("spray").worldPosition().x, -0.67f, kEps);
  EXPECT_NEAR(object("spray").worldPosition().y, -1.95f, kEps);
  EXPECT_EQ(alpha("Arrow2"), 1.0f);
  EXPECT_TRUE(GameManager::Instance().p1);
  const struct {
    const char* step;
    double at;
  } timeline[] = {
      {"buttonOut", tapped + T::kBeforeButtonOut},
      {"barIn", tapped + T::kBeforeButtonOut + T::kButtonOut},
      {"barButtonTrue", tapped + T::kBeforeButtonOut + T::kButtonOut + T::kBoardIn},
      {"SpriteChange", chosen + T::kBeforeRepaint},
      {"barOut", chosen + T::kBeforeRepaint + T::kBeforeBoardOut},
      {"sprayIn", chosen + T::kBeforeRepaint + T::kBeforeBoardOut + T::kBoardOut},
      {"addDrag", chosen + T::kBeforeRepaint + T::kBeforeBoardOut + T::kBoardOut + T::kSprayIn},
  };
  for (const auto& t : timeline)
    EXPECT_NEAR(lastRun(t.step), t.at, 0.02) << t.step;

  hold("spray", 0.8f, 0.3f, 10.0);
  ASSERT_EQ(stepCount(s7("sprayOut")), 1);
  EXPECT_GT(alpha("bus"), 1.0f);
  EXPECT_EQ(alpha("busss"), 0.0f);
  EXPECT_FALSE(GameManager::Instance().p1);
  EXPECT_FALSE(object("p2").particles->isPlaying());
  ASSERT_EQ(stepCount(s7("step20")), 1);  // the gun fell within the hold
  EXPECT_NEAR(lastRun("step20") - lastRun("sprayOut"), T::kSprayOut, 0.02);
  ASSERT_TRUE(runUntilStep(s7("next1")));
  advance(SceneEnding::kNextFlyIn + 0.1);  // "next" has landed
  EXPECT_NEAR(object("next").worldPosition().x, 3.95f, kEps);
  EXPECT_NEAR(object("next").worldPosition().y, -2.44f, kEps);
  const std::vector<std::string> logs = traceLines("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find(" log  Next Buttons Comes in the Scene 7 "), std::string::npos);
  tap("next");
  EXPECT_EQ(world.loadedScene(), 9);
  EXPECT_EQ(GameManager::Instance().busColour, 2);  // kept for the tyre scene and the finale
}

// Each colour button passes its own number; the body, the shadow and the mist follow it, and a
// second tap, on any button, changes nothing.
TEST_F(PaintTest, OnlyTheFirstColourTapCountsAndEachColourShowsItsOwnSprites) {
  const struct { int first, second; } cases[] = {{1, 4}, {2, 1}, {3, 3}, {4, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    GameManager::Instance().busColour = 0;
    const int before = stepCount(s7("RangBtn"));  // counts run on across the boots
    toSpraying(c.first);
    tap("rang" + std::to_string(c.second));
    advance(T::kBeforeRepaint + 0.2);
    EXPECT_EQ(stepCount(s7("RangBtn")), before + 1);
    EXPECT_EQ(stepCount(s7("SpriteChange")), before + 1);
    EXPECT_EQ(GameManager::Instance().busColour, c.first);
    const std::string n = std::to_string(c.first);
    EXPECT_EQ(spriteName("bus"), "bus" + n);
    EXPECT_EQ(spriteName("shadow"), "shadow" + n);
    // The mist of the chosen colour, and only it, while the gun is held.
    press("spray");
    for (int k = 1; k <= 4; ++k) {
      const std::string mist = "p" + std::to_string(k);
      EXPECT_EQ(object(mist.c_str()).particles->isPlaying(), k == c.first) << mist;
    }
    release("spray");
  }
}

TEST_F(PaintTest, TheButtonsIgnoreTapsUntilTheirSlideInsEnd) {
  boot(8);
  advance(T::kFirstStep + T::kButtonIn / 2);  // the paint button is half-way in
  tap("button");
  EXPECT_EQ(stepCount(s7("Button")), 0);
  ASSERT_TRUE(runUntilStep(s7("ButtonTrue1")));
  tap("button");
  EXPECT_EQ(stepCount(s7("Button")), 1);
  ASSERT_TRUE(runUntilStep(s7("barIn")));
  advance(T::kBoardIn / 2);  // the board is half-way in, its buttons with it
  for (const char* b : {"rang1", "rang2", "rang3", "rang4"})
    tap(b);
  tap("button");  // gone by now, and off
  EXPECT_EQ(stepCount(s7("RangBtn")), 0);
  EXPECT_EQ(stepCount(s7("Button")), 1);
  ASSERT_TRUE(runUntilStep(s7("barButtonTrue")));
  tap("rang3");
  EXPECT_EQ(stepCount(s7("RangBtn")), 1);
  EXPECT_EQ(GameManager::Instance().busColour, 3);
}

// What a child follows: the paint button's arrow over the button, the gun's arrow over the gun
// where it waits, the spray arrow drawn over the held gun with its tip in the spray area, the
// mist coming from the point the tool tests (the nozzle), and "next" clear of the painted bus.
TEST_F(PaintTest, EveryHintIsOnItsTargetAndTheMistStartsWhereTheGunWorks) {
  boot(8);
  ASSERT_TRUE(runUntilStep(s7("ButtonTrue1")));
  EXPECT_LE(test::distance(test::arrowTip(object("Arrow1")), test::colliderRect(object("button"))),
            0.5f);
  tap("button");
  ASSERT_TRUE(runUntilStep(s7("barButtonTrue")));
  tap("rang2");
  ASSERT_TRUE(runUntilStep(s7("addDrag")));
  EXPECT_LE(test::distance(test::arrowTip(object("Arrow2")), test::colliderRect(object("spray"))),
            0.5f);
  press("spray");
  EXPECT_EQ(alpha("Arrow"), 1.0f);
  EXPECT_GT(object("Arrow").sprite->order, object("spray").sprite->order);
  const WorkArea& area = workSpotClass("s7_Drag1").fading->area;
  const Vec2 tip = test::arrowTip(object("Arrow"));
  EXPECT_TRUE(area.contains({tip.x, tip.y, 0.0f}));
  const Vec3 mist = object("p2").worldPosition();
  EXPECT_NEAR(mist.x, object("spray").worldPosition().x, kEps);
  EXPECT_NEAR(mist.y, object("spray").worldPosition().y, kEps);
  release("spray");
  hold("spray", 1.2f, 0.3f, 10.0);
  ASSERT_TRUE(runUntilStep(s7("next1")));
  advance(SceneEnding::kNextFlyIn + 0.1);  // "next" has bounced in
  EXPECT_FALSE(
      test::overlap(test::drawnRectAt(object("next"), 1.1f, 1.1f), test::drawnRect(object("bus"))));
}

// The gun drops straight down from wherever the child had it when the paint was done.
TEST_F(PaintTest, TheGunLeavesStraightDownKeepingItsX) {
  for (const float x : {2.5f, -3.1f}) {
    SCOPED_TRACE(x);
    const int sprayedBefore = stepCount(s7("sprayOut"));
    toSpraying(1);
    hold("spray", x, 0.4f, 10.0);
    ASSERT_EQ(stepCount(s7("sprayOut")), sprayedBefore + 1);
    ASSERT_EQ(stepCount(s7("step20")), sprayedBefore + 1);  // it has fallen within the hold
    EXPECT_NEAR(object("spray").worldPosition().x, x, kEps);
    EXPECT_NEAR(object("spray").worldPosition().y, -10.2159f, kEps);
  }
}

}  // namespace
}  // namespace bw
