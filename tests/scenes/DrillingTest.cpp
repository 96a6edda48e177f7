#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "scenes/Drilling.h"
#include "support/GameHarness.h"

namespace bw {
namespace {

constexpr float kEps = 1e-4f;

class DrillingTest : public test::GameHarness {
protected:
  float alpha(const char* name) { return object(name).sprite->color.a; }
  float worldZ(const char* name) { return object(name).worldEuler().z; }

  void toLever() {
    boot(3);
    ASSERT_TRUE(runUntilStep("scene3.step"));
    tap("gol");
    ASSERT_TRUE(runUntilStep("scene3.LiverBtnTrue"));
  }
  void toFade() {
    toLever();
    tap("liver1");
    ASSERT_TRUE(runUntilStep("scene3.redBusFade"));
  }
  void toDrill() {
    toFade();
    ASSERT_TRUE(runUntilStep("scene3.addDrag"));
  }
};

TEST_F(DrillingTest, TheWholeScenePlaysToTheWeldingScene) {
  boot(3);
  EXPECT_EQ(alpha("Arrow1"), 0.0f);
  ASSERT_TRUE(runUntilStep("scene3.step"));
  EXPECT_EQ(alpha("Arrow1"), 1.0f);
  tap("gol");
  EXPECT_EQ(alpha("Arrow1"), 0.0f);
  ASSERT_TRUE(runUntilStep("scene3.ScaleLayer"));
  // Turned to -680 degrees, which is -320 seen as an angle.
  EXPECT_NEAR(std::remainder(worldZ("gol") + 680.0f, 360.0f), 0.0f, 1e-3f);
  ASSERT_TRUE(runUntilStep("scene3.LiverIn"));
  EXPECT_NEAR(object("moldLayer").localScale().x, 1.0f, kEps);
  EXPECT_NEAR(object("moldLayer").localScale().y, 1.0f, kEps);
  ASSERT_TRUE(runUntilStep("scene3.LiverBtnTrue"));
  EXPECT_NEAR(object("liver1").worldPosition().x, -4.67f, kEps);
  EXPECT_NEAR(object("liver1").worldPosition().y, 1.0976f, kEps);
  EXPECT_EQ(alpha("Arrow3"), 1.0f);
  tap("liver1");
  EXPECT_EQ(alpha("Arrow3"), 0.0f);
  ASSERT_TRUE(runUntilStep("scene3.Rotate2"));
  EXPECT_EQ(object("redBus").parent()->name(), "liver2");
  ASSERT_TRUE(runUntilStep("scene3.BusMove1"));
  EXPECT_EQ(object("redBus").parent()->name(), "scene3");
  const Vec3 cam = object("Main Camera").worldPosition();
  EXPECT_NEAR(cam.x, 4.8f, kEps);
  EXPECT_NEAR(cam.y, 0.0f, kEps);
  EXPECT_EQ(cam.z, -10.0f);  // a move leaves z alone
  ASSERT_TRUE(runUntilStep("scene3.LiverOut"));
  const Vec3 bus = object("redBus").worldPosition();
  EXPECT_NEAR(bus.x, 5.1035f, kEps);
  EXPECT_NEAR(bus.y, -0.8499f, kEps);
  EXPECT_NEAR(object("redBus").localScale().x, 1.0f, kEps);
  for (const char* body : {"roughBus", "smoothBus"}) {
    SCOPED_TRACE(body);
    EXPECT_EQ(object(body).parent()->name(), "scene3");
    EXPECT_NEAR(object(body).worldPosition().x, bus.x, kEps);
    EXPECT_NEAR(object(body).worldPosition().y, bus.y, kEps);
  }
  ASSERT_TRUE(runUntilStep("scene3.addDrag"));
  EXPECT_NEAR(object("drill").worldPosition().x, 7.9373f, kEps);
  EXPECT_EQ(alpha("Arrow2"), 1.0f);
  hold("drill", 5.5f, -0.5f, 10.0);
  EXPECT_EQ(stepCount("scene3.drillOut"), 1);
  EXPECT_GT(alpha("smoothBus"), 1.0f);
  ASSERT_TRUE(runUntilStep("scene3.next1"));
  EXPECT_NEAR(object("drill").worldPosition().x, 17.9373f, kEps);
  advance(SceneEnding::kNextFlyIn + 0.1);  // "next" has landed
  tap("next");
  EXPECT_EQ(world.loadedScene(), 4);
}

TEST_F(DrillingTest, TheFadeEndsAtTheFirstTickBelowZeroAndBringsTheDrillOnce) {
  toFade();
  // Each tick waits kFadeTick, less than a frame: one tick a frame.
  static_assert(DrillingTimes::kFadeTick < 1.0 / 60.0);
  int ticks = 0;
  float before = alpha("redBus");
  float last = before;
  while (stepCount("scene3.drillIn") == 0 && ticks < 2000) {
    frames(1);
    if (alpha("redBus") != last) {
      before = last;
      last = alpha("redBus");
      ++ticks;
      EXPECT_NEAR(alpha("roughBus"), 1.0f - alpha("redBus"), 1e-3f);
      EXPECT_EQ(object("redBus").sprite->color.r, 1.0f);
    }
    if (alpha("redBus") < 0.0f) break;
  }
  EXPECT_EQ(ticks, 501);
  EXPECT_GE(before, 0.0f);
  EXPECT_LT(last, 0.0f);
  EXPECT_EQ(stepCount("scene3.drillIn"), 0);  // kBeforeDrill later, not at once
  advance(DrillingTimes::kBeforeDrill - 0.05);
  EXPECT_EQ(stepCount("scene3.drillIn"), 0);
  EXPECT_EQ(alpha("redBus"), last);  // no tick after the last one
  advance(0.1);
  EXPECT_EQ(stepCount("scene3.drillIn"), 1);
  ASSERT_TRUE(runUntilStep("scene3.addDrag"));
  advance(2.0);
  EXPECT_EQ(stepCount("scene3.drillIn"), 1);
}

TEST_F(DrillingTest, AFadeTickCarriesOnFromTheAlphaItFinds) {
  toFade();
  frames(10);
  object("redBus").sprite->color.a = 0.05f;  // a change from elsewhere
  const float rough = alpha("roughBus");
  frames(1);
  EXPECT_NEAR(alpha("redBus"), 0.048f, 1e-5f);
  EXPECT_NEAR(alpha("roughBus"), rough + 0.002f, 1e-5f);
  // From 0.048 the fade needs 25 more ticks, then kBeforeDrill.
  advance(25.0 / 60.0 + DrillingTimes::kBeforeDrill + 0.1);
  EXPECT_EQ(stepCount("scene3.drillIn"), 1);
  EXPECT_LT(alpha("redBus"), 0.0f);
}

struct OffButtonCase {
  const char* button;
  const char* step;
  bool beforeItsHint;  // tapped before its hint shows, or again after its first tap
};
void PrintTo(const OffButtonCase& c, std::ostream* os) {
  *os << c.button << (c.beforeItsHint ? " before its hint" : " after its tap");
}

class DrillingOffButtonTest : public DrillingTest,
                              public ::testing::WithParamInterface<OffButtonCase> {};

TEST_P(DrillingOffButtonTest, ATapOnASwitchedOffButtonDoesNothing) {
  const OffButtonCase& c = GetParam();
  const std::string button = c.button;
  boot(3);
  if (button == "liver1") {
    ASSERT_TRUE(runUntilStep("scene3.step"));
    tap("gol");
    ASSERT_TRUE(runUntilStep("scene3.LiverIn"));
    advance(DrillingTimes::kLeverIn - 0.2);  // still sliding in
  } else {
    advance(DrillingTimes::kFirstStep - 0.3);  // before step switches it on
  }
  if (!c.beforeItsHint) {
    ASSERT_TRUE(runUntilStep(button == "liver1" ? "scene3.LiverBtnTrue" : "scene3.step"));
    tap(button);
    ASSERT_EQ(stepCount(c.step), 1);
  }
  EXPECT_FALSE(object(c.button).collider->enabled);
  tap(button);
  advance(0.5);
  EXPECT_EQ(stepCount(c.step), c.beforeItsHint ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Drilling, DrillingOffButtonTest,
                         ::testing::Values(OffButtonCase{"gol", "scene3.gol", true},
                                           OffButtonCase{"gol", "scene3.gol", false},
                                           OffButtonCase{"liver1", "scene3.LiverBtn", true},
                                           OffButtonCase{"liver1", "scene3.LiverBtn", false}),
                         [](const ::testing::TestParamInfo<OffButtonCase>& p) {
                           return std::string(p.param.button) +
                                  (p.param.beforeItsHint ? "BeforeItsHint" : "AfterItsTap");
                         });

TEST_F(DrillingTest, TheDrillWorksOnlyFromAddDragUntilTheBodyIsSmooth) {
  toFade();
  EXPECT_FALSE(GameManager::Instance().p1);
  ASSERT_TRUE(runUntilStep("scene3.drillIn"));
  EXPECT_FALSE(GameManager::Instance().p1);
  ASSERT_TRUE(runUntilStep("scene3.addDrag"));
  EXPECT_TRUE(GameManager::Instance().p1);
  // Outside the work area the body stays as it is.
  hold("drill", 10.0f, -0.5f, 1.0);
  EXPECT_EQ(alpha("smoothBus"), 0.0f);
  // Progress is kept across holds.
  hold("drill", 5.5f, -0.5f, 2.0);
  const float part = alpha("smoothBus");
  EXPECT_GT(part, 0.1f);
  EXPECT_LT(part, 1.0f);
  EXPECT_TRUE(GameManager::Instance().p1);
  EXPECT_EQ(stepCount("scene3.drillOut"), 0);
  hold("drill", 4.0f, 0.0f, 8.0);
  EXPECT_EQ(stepCount("scene3.drillOut"), 1);
  EXPECT_FALSE(GameManager::Instance().p1);
  advance(2.0);
  EXPECT_FALSE(GameManager::Instance().p1);
}

// The drill works where its bit is: the nut (drawn at the bit) and the sparks sit on the point
// the work area is tested on, the drill's body alone over the body does nothing, and the target
// arrow's tip, drawn over the held drill, shows a place where the bit works.
TEST_F(DrillingTest, TheDrillWorksAtItsBitWhereTheTargetArrowPoints) {
  toDrill();
  frames(1);  // the tool starts and publishes its area
  GameObject& drill = object("drill");
  for (const char* atBit : {"nut", "Flare"}) {
    const Vec3 d = object(atBit).worldPosition() - drill.worldPosition();
    EXPECT_NEAR(std::hypot(d.x, d.y), 0.0f, kEps) << atBit;
  }
  ASSERT_TRUE(drill.collider);
  const Vec3 bodyOffset = drill.localToWorld(drill.collider->center) - drill.worldPosition();
  ASSERT_GT(bodyOffset.y, 0.5f) << "the drill's body stands above its bit";

  const std::vector<DebugArea>& areas = world.debugAreas();
  ASSERT_EQ(areas.size(), 1u);
  const DebugArea area = areas.front();
  const auto inside = [&area](float x, float y) {
    return x > area.x0 && x < area.x1 && y > area.y0 && y < area.y1;
  };

  // The bit just below the area, the drill's body over the middle of it: nothing happens.
  const float x = 0.5f * (area.x0 + area.x1);
  const float below = area.y0 - 0.1f;
  ASSERT_TRUE(inside(x + bodyOffset.x, below + bodyOffset.y));
  hold("drill", x, below, 1.0);
  EXPECT_EQ(alpha("smoothBus"), 0.0f);
  EXPECT_FALSE(object("Flare").particles->isPlaying());

  // The bit at the target arrow's tip: the body gets smoother, with sparks at the bit. The
  // arrow is placed when the drill is grabbed; its tip is 0.71 of the drawing's 1.5 below it.
  press("drill");
  const GameObject& arrow = object("Arrow");
  ASSERT_EQ(arrow.sprite->color.a, 1.0f);
  EXPECT_GT(arrow.sprite->order, drill.sprite->order);  // not hidden under the held drill
  const Vec3 at = arrow.worldPosition();
  const float tipY = at.y - 0.71f * arrow.sprite->size.y / 1.5f;
  release("drill");
  EXPECT_TRUE(inside(at.x, tipY));
  hold("drill", at.x, tipY, 1.0);
  EXPECT_GT(alpha("smoothBus"), 0.05f);
}

TEST_F(DrillingTest, TheRedBodyNeverTiltsWhileTheArmSwings) {
  toLever();
  tap("liver1");
  float widest = 0.0f;
  int carried = 0;
  const Vec3 start = object("redBus").worldPosition();
  while (stepCount("scene3.LiverMove1") == 0 && carried < 600) {
    frames(1);
    const float arm = worldZ("liver2");
    widest = std::max(widest, std::abs(std::remainder(arm, 360.0f)));
    const GameObject* parent = object("redBus").parent();
    if (parent != nullptr && parent->name() == "liver2") ++carried;
    // Level in every frame as drawn, although its parent turns.
    const float tilt = std::abs(std::remainder(worldZ("redBus"), 360.0f));
    EXPECT_LT(tilt, 1e-3f) << "with the arm at " << arm;
  }
  EXPECT_NEAR(widest, 40.0f, 1e-2f);
  EXPECT_GT(carried, 60);  // the arm really carried it for a while
  // Carried along the arm's arc: lifted and moved on.
  EXPECT_GT(object("redBus").worldPosition().y, start.y + 1.0f);
  // Once the arm stands still the body is level again.
  frames(1);
  EXPECT_NEAR(std::remainder(worldZ("redBus"), 360.0f), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace bw
