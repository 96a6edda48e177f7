#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "scenes/Tyres.h"
#include "support/GameHarness.h"
#include "support/HintGeometry.h"

// The scene's timeline in its times (TyresTimes, the ending's SceneEnding::kNext*), at 60 frames
// a second (frame n runs at (n - 1) / 60 s; a tween made in a frame first moves in the next, so
// it ends its duration after the step that made it; a delayed call fires in the first frame at or
// after its time):
//
//   0 (frame 1)       start: counter 0, "bus" shows "bus" + busColour, t1 .. t3 off
//   kFirstStep        step: Arrow1 .. Arrow3 shown, t1 .. t3 on; waits for the tap at T
//   T                 TyreBtn(N): tyreColour N, arrows hidden, buttons off, the four tyres "t" + N
//   T + kBeforePan    CameraMove: the camera kPan to (4.8, 0)
//   + kPan            tyreIn (1): tyre1 kTyreIn to (5.32, -2.4)
//   + kTyreIn         addDrag1: Arrow4, s8_Drag1 on tyre1; waits for the placement at P1
//   P1                tyreIn (2): tyre2 kTyreIn to (5.32, -2.4), then addDrag1 ... placed at P2
//   P2                tyreIn (3): only after kBeforeWorker ManMove1
//   + kBeforeWorker   ManMove1: "man" walks kWalk1 to x 1.18
//   + kWalk1          stop1: "man1" shown instead of "man", the hiss; after kStand ManMove2
//   + kStand          ManMove2: the hiss stops, "man" walks kWalk2 to x 7.22
//   + kWalk2          stop2: stands again; after kStand ManMove3
//   + kStand          ManMove3: walks kWalk3 to x 10.5
//   + kWalk3          stop3: "man1" shown; after kBeforeEnding step20
//   + kBeforeEnding   step20: counter 0, log; after kNextDelay next1
//   + kNextDelay      next1: "nicesound", "spiral21", "next" kNextFlyIn to (8.92, -2.52), pulsing
//
// With the shipped times the built-in player's trace (tap at 0.717 s, the second tyre placed at
// 7.183 s) follows this to the frame: CameraMove 1.717, tyreIn 2.467, addDrag1 3.467, ManMove1
// 8.183, stop1 11.183, ManMove2 14.683, stop2 18.183, ManMove3 21.683, stop3 23.683, step20
// 24.183, next1 25.183.

namespace bw {
namespace {

constexpr float kEps = 1e-4f;
constexpr double kFrame = 1.0 / 60.0;

constexpr std::array<const char*, 2> kTyres{"tyre1", "tyre2"};
constexpr std::array<const char*, 4> kTyreObjects{"tyre1", "tyre2", "tyre1a", "tyre2a"};
constexpr std::array<const char*, 3> kButtons{"t1", "t2", "t3"};
constexpr std::array<const char*, 3> kArrows{"Arrow1", "Arrow2", "Arrow3"};

class TyresTest : public test::GameHarness {
protected:
  float alpha(const char* name) { return object(name).sprite->color.a; }
  std::string file(const char* name) { return object(name).sprite->frame()->file; }
  scene8& controller() { return dynamic_cast<scene8&>(*object("scene8").behaviours().front()); }
  static std::string s8(const std::string& step) { return "scene8." + step; }
  double lastRun(const std::string& step) { return lastStepTime("scene8." + step); }
  bool buttonsOn() {
    bool on = false;
    for (const char* b : kButtons)
      on = on || object(b).button->on || object(b).collider->enabled;
    return on;
  }
  // The wheel place of a loose tyre: its outline on the bus.
  Vec3 placeOf(const char* tyre) { return object(std::string(tyre) + "a").worldPosition(); }
  void bootWithBus(int colour) {
    std::string error;
    ASSERT_TRUE(GameManager::Instance().setFromText("busColour", std::to_string(colour), error));
    boot(9);
  }
  // The colour tap and both tyres on their wheels; returns when the second one is placed.
  void placeBothTyres(const char* colourButton) {
    ASSERT_TRUE(runUntilStep(s8("step")));
    tap(colourButton);
    for (const char* tyre : kTyres) {
      ASSERT_TRUE(runUntilStep(s8("addDrag1")));
      drag(tyre, placeOf(tyre).x, placeOf(tyre).y);
    }
  }
};

TEST_F(TyresTest, TheWholeScenePlaysToTheRoadRunner) {
  bootWithBus(3);
  frames(1);                                // the scene's start
  EXPECT_EQ(file("bus"), "bus/bus-2.svg");  // bus colour 3, red
  EXPECT_EQ(controller().counter, 0);
  EXPECT_FALSE(buttonsOn());
  ASSERT_TRUE(runUntilStep(s8("step")));
  for (const char* a : kArrows)
    EXPECT_EQ(alpha(a), 1.0f) << a;
  tap("t3");
  EXPECT_EQ(GameManager::Instance().tyreColour, 3);
  EXPECT_FALSE(buttonsOn());
  for (const char* a : kArrows)
    EXPECT_EQ(alpha(a), 0.0f) << a;
  // Before anything is placed all four show the yellow tyre; the wheels on the bus stay hidden.
  for (const char* t : kTyreObjects)
    EXPECT_EQ(file(t), "bus/tyre-5.svg") << t;
  EXPECT_EQ(alpha("tyre1a"), 0.0f);

  for (std::size_t i = 0; i < kTyres.size(); ++i) {
    const char* tyre = kTyres[i];
    SCOPED_TRACE(tyre);
    ASSERT_TRUE(runUntilStep(s8("addDrag1")));
    EXPECT_EQ(controller().counter, static_cast<int>(i) + 1);
    EXPECT_NEAR(object("Main Camera").worldPosition().x, 4.8f, kEps);
    EXPECT_NEAR(object(tyre).worldPosition().x, 5.32f, kEps);
    EXPECT_NEAR(object(tyre).worldPosition().y, -2.4f, kEps);
    EXPECT_EQ(alpha("Arrow4"), 1.0f);
    // Let go short: back to where it waits, and the scene waits on.
    drag(tyre, 4.0f, -1.0f);
    EXPECT_NEAR(object(tyre).worldPosition().x, 5.32f, kEps);
    EXPECT_EQ(stepCount(s8("tyreIn")), static_cast<int>(i) + 1);
    drag(tyre, placeOf(tyre).x, placeOf(tyre).y);
    EXPECT_EQ(stepCount(s8("tyreIn")), static_cast<int>(i) + 2);
    EXPECT_EQ(alpha((std::string(tyre) + "a").c_str()), 1.0f);
  }
  // The third tyreIn only schedules the worker.
  EXPECT_EQ(controller().counter, 3);
  ASSERT_TRUE(runUntilStep(s8("next1")));
  EXPECT_EQ(stepCount(s8("tyreIn")), 3);
  EXPECT_EQ(stepCount(s8("addDrag1")), 2);
  EXPECT_EQ(controller().counter, 0);
  const std::vector<std::string> logs = traceLines("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find(" log  Next Button Comes in the Scene 8 "), std::string::npos);
  advance(SceneEnding::kNextFlyIn + 0.1);
  EXPECT_NEAR(object("next").worldPosition().x, 8.92f, kEps);
  EXPECT_NEAR(object("next").worldPosition().y, -2.52f, kEps);
  tap("next");
  EXPECT_EQ(world.loadedScene(), 10);
  EXPECT_EQ(GameManager::Instance().tyreColour, 3);
  EXPECT_EQ(GameManager::Instance().busColour, 3);
}

// For each colour pair: the bus in its paint colour, the colour buttons dead until their arrows
// show, and only the first tap choosing the tyres.
TEST_F(TyresTest, OnlyTheFirstColourTapCountsOnceTheArrowsShow) {
  struct Case {
    int bus;
    const char* busFile;
    const char* first;  // the button tapped first, then each of the others
    int tyre;
    const char* tyreFile;
  };
  constexpr std::array<Case, 4> kCases{{
      {1, "bus/bus-1.svg", "t1", 1, "bus/tyre-1.svg"},
      {2, "bus/bus-3.svg", "t2", 2, "bus/tyre-2.svg"},
      {3, "bus/bus-2.svg", "t3", 3, "bus/tyre-5.svg"},
      {4, "bus/bus-5.svg", "t2", 2, "bus/tyre-2.svg"},
  }};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bus);
    GameManager::resetForTests();
    const int taps = stepCount(s8("TyreBtn"));  // the step log runs on across the boots
    bootWithBus(c.bus);
    frames(2);
    EXPECT_EQ(file("bus"), c.busFile);
    tap(c.first);  // before the arrows: nothing
    EXPECT_EQ(stepCount(s8("TyreBtn")), taps);
    EXPECT_EQ(GameManager::Instance().tyreColour, 0);
    ASSERT_TRUE(runUntilStep(s8("step")));
    tap(c.first);
    for (const char* other : kButtons)
      tap(other);
    EXPECT_EQ(stepCount(s8("TyreBtn")), taps + 1);
    EXPECT_EQ(GameManager::Instance().tyreColour, c.tyre);
    for (const char* t : kTyreObjects)
      EXPECT_EQ(file(t), c.tyreFile) << t;
  }
}

// What a child follows: each colour arrow over its own tyre on the rack, "Arrow4" over the tyre
// in play, the place arrow drawn over the held tyre with its tip in the wheel place, and the
// pulsing "next" clear of both fitted wheels.
TEST_F(TyresTest, EveryHintIsOnItsTargetAndNextStaysOffTheWheels) {
  boot(9);
  ASSERT_TRUE(runUntilStep(s8("step")));
  for (std::size_t i = 0; i < kArrows.size(); ++i) {
    SCOPED_TRACE(kArrows[i]);
    const Vec2 tip = test::arrowTip(object(kArrows[i]));
    const float own = test::distance(tip, test::colliderRect(object(kButtons[i])));
    EXPECT_LE(own, 0.5f);
    for (std::size_t j = 0; j < kButtons.size(); ++j) {
      if (j == i) continue;
      EXPECT_LT(own, test::distance(tip, test::colliderRect(object(kButtons[j])))) << kButtons[j];
    }
  }
  tap("t2");
  for (const char* tyre : kTyres) {
    SCOPED_TRACE(tyre);
    ASSERT_TRUE(runUntilStep(s8("addDrag1")));
    EXPECT_LE(test::distance(test::arrowTip(object("Arrow4")), test::colliderRect(object(tyre))),
              0.5f);
    press(tyre);
    const std::string place = std::string(tyre) + "a";
    EXPECT_EQ(alpha("Arrow"), 1.0f);
    EXPECT_GT(object("Arrow").sprite->order, object(tyre).sprite->order);
    EXPECT_EQ(test::distance(test::arrowTip(object("Arrow")), test::drawnRect(object(place))),
              0.0f);
    release(tyre);
    drag(tyre, placeOf(tyre).x, placeOf(tyre).y);
  }
  ASSERT_TRUE(runUntilStep(s8("next1")));
  advance(SceneEnding::kNextFlyIn + 0.1);                                 // "next" has bounced in
  const test::Rect next = test::drawnRectAt(object("next"), 1.1f, 1.1f);  // its largest pulse
  for (const char* wheel : {"tyre1a", "tyre2a"})
    EXPECT_FALSE(test::overlap(next, test::drawnRect(object(wheel)))) << wheel;
  EXPECT_FALSE(test::overlap(next, test::drawnRect(object("bus"))));
}

// After the second tyre: the worker's walks and stands to the frame, "man1" riding with "man"
// and shown only while he stands with the hiss, and next1 once his round and the ending's delay
// are over.
TEST_F(TyresTest, TheWorkerGoesRoundAndThenTheNextButtonComes) {
  boot(9);
  placeBothTyres("t1");
  const double placed = lastRun("tyreIn");
  ASSERT_EQ(stepCount(s8("tyreIn")), 3);
  struct Row {
    const char* step;
    double after;  // seconds after the second tyre went on
    bool standing;
    bool hiss;
    float manX;  // where the worker is when the step has run
  };
  using T = TyresTimes;
  constexpr double kMove1 = T::kBeforeWorker;
  constexpr double kStop1 = kMove1 + T::kWalk1;
  constexpr double kMove2 = kStop1 + T::kStand;
  constexpr double kStop2 = kMove2 + T::kWalk2;
  constexpr double kMove3 = kStop2 + T::kStand;
  constexpr double kStop3 = kMove3 + T::kWalk3;
  constexpr double kEnding = kStop3 + T::kBeforeEnding;
  constexpr std::array<Row, 8> kRows{{
      {"ManMove1", kMove1, false, false, -12.5f},
      {"stop1", kStop1, true, true, 1.18f},
      {"ManMove2", kMove2, false, false, 1.18f},
      {"stop2", kStop2, true, true, 7.22f},
      {"ManMove3", kMove3, false, false, 7.22f},
      {"stop3", kStop3, true, false, 10.5f},
      {"step20", kEnding, true, false, 10.5f},
      {"next1", kEnding + SceneEnding::kNextDelay, true, false, 10.5f},
  }};
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.step);
    ASSERT_TRUE(runUntilStep(s8(r.step)));
    EXPECT_NEAR(lastRun(r.step) - placed, r.after, kFrame / 2);
    EXPECT_NEAR(object("man").worldPosition().x, r.manX, kEps);
    EXPECT_NEAR(object("man").worldPosition().y, -1.94f, kEps);
    EXPECT_NEAR(object("man1").worldPosition().x, object("man").worldPosition().x, kEps);
    EXPECT_NEAR(object("man1").worldPosition().y, object("man").worldPosition().y, kEps);
    EXPECT_EQ(alpha("man"), r.standing ? 0.0f : 1.0f);
    EXPECT_EQ(alpha("man1"), r.standing ? 1.0f : 0.0f);
    EXPECT_EQ(object("man").animation->playing, !r.standing);
    EXPECT_EQ(object("spraysound").audio->playing, r.hiss);
  }
  EXPECT_EQ(stepCount(s8("ManMove1")), 1);
  EXPECT_EQ(stepCount(s8("stop2")), 1);
}

}  // namespace
}  // namespace bw
