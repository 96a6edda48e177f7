// The road runner on its real scene file.
//
// Its timeline when OK is tapped as soon as it works, in its times (RaceTimes, RoadRunTimes): pop
// after kBeforePopup, okTrue kPopupGrows later; the tap runs ok, which shrinks the popup over
// kPopupShrinks (LeftRightTrue a frame later) and schedules starttTrue kBeforeStart on; the road
// controller sees startt in that frame and schedules its startt step kBeforeRun later, which
// schedules call kBeforeCall on. The first point comes kFirstPoint after call, each further one
// kPointEvery later (each wait rounded up to a frame), and the hundredth wins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Services.h"
#include "core/TsAdsManager.h"
#include "minigames/Race.h"
#include "minigames/RoadRunner.h"
#include "support/AllocationCounter.h"
#include "support/GameHarness.h"
#include "support/RecordingAds.h"

namespace bw {
namespace {

using R = RoadRunTimes;
// From call to the winning point: the first point, then the other 99.
constexpr double kToWinningPoint =
    R::kFirstPoint + (bgScroll::kWinningScore - 1) * static_cast<double>(R::kPointEvery);
// A few frames more than the popup's shrink, after which the lane buttons work.
constexpr double kPastTheShrink = RaceTimes::kPopupShrinks + 0.04;

class RoadRunnerTest : public test::GameHarness {
protected:
  void TearDown() override {
    Services::reset();
    TsAdsManager::resetForTests();
    GameHarness::TearDown();
  }
  // Game time of the first trace line ending in `tail`; -1 when there is none.
  double timeOf(const std::string& event, const std::string& tail) {
    for (const std::string& line : traceLines(event)) {
      if (line.size() >= tail.size() &&
          line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        return std::stod(line.substr(0, line.find(' ')));
    }
    return -1.0;
  }
  int countOf(const std::string& event, const std::string& tail) {
    int n = 0;
    for (const std::string& line : traceLines(event)) {
      if (line.size() >= tail.size() &&
          line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
        ++n;
    }
    return n;
  }
  // Boots the scene and taps OK once it works; the bus is then steered right (out of the stones'
  // lane) when `steer`.
  void started(bool steer) {
    boot(10);
    ASSERT_TRUE(runUntilStep("race.okTrue", 2.0));
    tap("ok");
    advance(kPastTheShrink);
    ASSERT_EQ(stepCount("race.LeftRightTrue"), 1);
    if (steer) tap("right");
    ASSERT_TRUE(runUntilStep("bgScroll.call", 3.0));
  }
  // A stone that can still hit is coming down the bus's lane.
  bool stoneAhead() {
    const Vec3 bus = object("bus").worldPosition();
    for (const char* name : {"stone1", "stone2", "stone3", "stone4"}) {
      const GameObject& stone = object(name);
      const Vec3 at = stone.worldPosition();
      if (stone.collider->enabled && std::abs(at.x - bus.x) < 1.0f && at.y - bus.y > -2.0f &&
          at.y - bus.y < 8.0f)
        return true;
    }
    return false;
  }
  // Steers as a child watching the road would, frame by frame until `done` or the time is up:
  // a stone coming down the bus's lane makes it tap the other lane's button.
  bool steer(double timeout, const std::function<bool()>& done) {
    const double end = world.clock().time + timeout;
    double movingUntil = 0.0;  // a lane move takes RaceTimes::kLaneMove
    while (!done() && world.clock().time < end) {
      if (world.clock().time >= movingUntil && stoneAhead()) {
        tap(object("bus").worldPosition().x < 0.0f ? "right" : "left");
        movingUntil = world.clock().time + RaceTimes::kLaneMove + 0.05;
      } else {
        frames(1);
      }
    }
    return done();
  }
  bool steerUntil(const std::string& clsDotStep, double timeout) {
    return steer(timeout, [&] { return stepCount(clsDotStep) > 0; });
  }
  bgScroll& road() { return *object("road").get<bgScroll>(); }
  std::string score() { return object("score").text->text; }
  float roadY() { return object("road").localPosition().y; }
  bool endButtonOn() {
    return object("replay1").button->on || object("home").button->on || object("rateUs").button->on;
  }
};

TEST_F(RoadRunnerTest, AWonRunScoresAHundredThenShowsTheInterstitialAndTheEndButtons) {
  test::RecordingAds ads;
  Services::setAds(&ads);
  boot(0);  // the menu sets the ads up once for the process
  frames(2);
  const std::size_t setUp = ads.actions().size();
  world.requestLoad(10);
  ASSERT_TRUE(runUntilStep("race.okTrue", 2.0));
  tap("ok");
  advance(kPastTheShrink);
  ASSERT_EQ(stepCount("race.LeftRightTrue"), 1);
  ASSERT_TRUE(steerUntil("bgScroll.succeed", 40.0));
  EXPECT_EQ(countOf("log", "  Bus Collision With Stone  "), 0);
  EXPECT_GE(stepCount("race.right") + stepCount("race.left"), 4) << "the lanes take turns";
  const double call = timeOf("step", " bgScroll.call");
  const double hundredth = timeOf("log", "Score = 100");
  ASSERT_GT(call, 0.0);
  EXPECT_GE(hundredth - call, kToWinningPoint - 1e-3);
  EXPECT_LE(hundredth - call, kToWinningPoint + 100 * kStep);  // each wait ends on a frame
  EXPECT_NEAR(timeOf("step", " bgScroll.succeed") - hundredth, R::kBeforeSucceed + kStep,
              kStep + 1e-6)
      << "the win is checked in the frame after the point";
  EXPECT_EQ(score(), "100");
  EXPECT_EQ(GameManager::Instance().ss, 100);
  EXPECT_FALSE(GameManager::Instance().BusStone);
  EXPECT_EQ(road().scrollSpeed, 0.0f);
  EXPECT_NEAR(roadY(), 0.0f, 1e-5f) << "with no speed the road stands at its start";
  EXPECT_FALSE(object("left").button->on);
  EXPECT_EQ(countOf("log", " Succeed "), 1);

  ASSERT_TRUE(runUntilStep("bgScroll.move3", 3.0));
  EXPECT_FALSE(endButtonOn());
  for (const char* b : {"replay1", "home", "rateUs"})
    tap(b);
  EXPECT_EQ(stepCount("bgScroll.home") + stepCount("bgScroll.replay"), 0) << "taps before ssf";
  const std::vector<std::string> all = ads.actions();
  const std::vector<std::string> later(all.begin() + static_cast<long>(setUp), all.end());
  EXPECT_EQ(later, (std::vector<std::string>{"showInterstitial", "createInterstitial ",
                                             "loadInterstitial child=1"}));
  ASSERT_TRUE(runUntilStep("bgScroll.ssf", 2.0));
  EXPECT_TRUE(object("home").button->on);
  tap("home");
  frames(1);
  EXPECT_EQ(world.loadedScene(), 0);
}

TEST_F(RoadRunnerTest, AStoneHitLosesTheRunAndReplayReloadsTheScene) {
  started(false);  // the bus stays in the stones' lane
  ASSERT_TRUE(runUntilStep("bgScroll.replayTrue", 20.0));
  EXPECT_EQ(countOf("log", "  Bus Collision With Stone  "), 1);
  EXPECT_EQ(GameManager::Instance().ss, 0);
  const std::string shown = score();
  const float y = roadY();
  EXPECT_FALSE(object("left").button->on);
  EXPECT_NE(traceText().find("tryagainsound"), std::string::npos);
  advance(1.0);
  EXPECT_EQ(roadY(), y) << "the road stops where it was";
  EXPECT_EQ(score(), shown) << "the display keeps the last score";
  tap("right");
  EXPECT_EQ(object("bus").worldPosition().x, -1.0f) << "lane buttons are off after a loss";
  tap("replay");
  EXPECT_FALSE(GameManager::Instance().startt);
  EXPECT_FALSE(GameManager::Instance().BusStone);
  frames(1);
  EXPECT_EQ(countOf("load", "load 10"), 2);
  EXPECT_EQ(score(), "0");
  EXPECT_EQ(object("bus").worldPosition().x, -1.0f);
}

TEST_F(RoadRunnerTest, LaneTapsWorkOnlyAfterOkAndMoveTheBusBeforeTheRoad) {
  boot(10);
  ASSERT_TRUE(runUntilStep("race.okTrue", 2.0));
  tap("right");
  tap("left");
  EXPECT_EQ(object("bus").worldPosition().x, -1.0f);
  EXPECT_EQ(stepCount("race.right"), 0);
  tap("ok");
  tap("ok");
  EXPECT_EQ(stepCount("race.ok"), 1) << "OK once per visit";
  advance(kPastTheShrink);
  ASSERT_EQ(stepCount("race.LeftRightTrue"), 1);
  tap("right");
  advance(2 * RaceTimes::kLaneMove);
  EXPECT_NEAR(object("bus").worldPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(object("bus").worldPosition().y, race::kLaneY, 1e-4f);
  EXPECT_EQ(roadY(), 0.0f) << "the road has not moved yet";
  // A tap during a lane move replaces it; a tap on the lane it is in leaves it there.
  tap("left");
  tap("right");
  advance(2 * RaceTimes::kLaneMove);
  EXPECT_NEAR(object("bus").worldPosition().x, 1.0f, 1e-4f);
  tap("right");
  advance(2 * RaceTimes::kLaneMove);
  EXPECT_NEAR(object("bus").worldPosition().x, 1.0f, 1e-4f);
  EXPECT_EQ(stepCount("bgScroll.startt"), 0);
}

TEST_F(RoadRunnerTest, AHitInTheFrameOfTheHundredthPointIsALoss) {
  started(false);
  GameManager& gm = GameManager::Instance();
  ASSERT_TRUE(steer(40.0, [&] { return gm.ss >= 100; }));
  ASSERT_FALSE(gm.BusStone) << "steered clear of every stone";
  // The hundredth point came in this frame's score step, after the frame's checks; a stone
  // touches the bus in it too, so the next frame's checks see both.
  gm.BusStone = true;
  frames(2);
  EXPECT_EQ(countOf("log", " Failed "), 1);
  advance(1.0);
  EXPECT_EQ(stepCount("bgScroll.succeed"), 0);
}

TEST_F(RoadRunnerTest, EachStoneHitsOnceAndAHitBeforeTheStartLosesAtTheStart) {
  boot(10);
  frames(2);
  GameObject& stone = object("stone1");
  GameObject& bus = object("bus");
  stone.setWorldPosition(bus.worldPosition());  // a stone under the bus before the run
  frames(1);
  EXPECT_TRUE(GameManager::Instance().BusStone);
  EXPECT_FALSE(stone.collider->enabled);
  stone.setWorldPosition({5.0f, 5.0f, 0.0f});
  frames(1);
  stone.setWorldPosition(bus.worldPosition());
  frames(1);
  EXPECT_EQ(countOf("log", "  Bus Collision With Stone  "), 1);
  EXPECT_EQ(countOf("log", " Failed "), 0) << "nothing until the run starts";
  ASSERT_TRUE(runUntilStep("race.okTrue", 2.0));
  tap("ok");
  ASSERT_TRUE(runUntilStep("bgScroll.startt", 3.0));
  frames(1);
  EXPECT_EQ(countOf("log", " Failed "), 1);
}

// The speed steps add frame duration x kSpeedStepGain x step number each: faster at a low frame
// rate.
TEST_F(RoadRunnerTest, TheSpeedStepsSumFollowsTheFrameDurations) {
  for (const double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    SCOPED_TRACE(dt);
    boot(10);
    ASSERT_TRUE(runUntilStep("race.okTrue", 2.0));
    tap("ok");
    ASSERT_TRUE(runUntilStep("bgScroll.startt", 3.0));
    for (int i = 0; i < static_cast<int>(std::lround(3.0 / dt)); ++i)
      world.runFrame(dt);
    const int steps = static_cast<int>(std::lround(road().sum / R::kSpeedStepGain));
    ASSERT_GT(steps, 10);
    double expected = 0.0;
    for (int i = 1; i <= steps; ++i)
      expected += dt * R::kSpeedStepGain * i;
    EXPECT_NEAR(road().scrollSpeed, expected, 1e-4);
  }
}

TEST_F(RoadRunnerTest, EveryVisitWaitsForOkEvenWithTheStartFlagLeftSet) {
  GameManager::Instance().startt = true;  // as a won run leaves it
  boot(10);
  advance(3.0);
  EXPECT_EQ(stepCount("bgScroll.startt"), 0);
  EXPECT_EQ(roadY(), 0.0f);
  ASSERT_EQ(stepCount("race.okTrue"), 1);
  tap("ok");
  EXPECT_TRUE(runUntilStep("bgScroll.startt", 2.0));
  EXPECT_NEAR(timeOf("step", " bgScroll.startt") - timeOf("step", " race.ok"),
              RaceTimes::kBeforeStart + R::kBeforeRun, 2 * kStep);
}

// However long the child waits at the start popup, the road starts from where it stands: the
// scroll counts its time from the run's first scrolling frame, not from the load.
TEST_F(RoadRunnerTest, TimeSpentAtThePopupDoesNotThrowTheRoadForward) {
  boot(10);
  ASSERT_TRUE(runUntilStep("race.okTrue", 2.0));
  advance(10.0);
  tap("ok");
  while (!GameManager::Instance().startt)
    frames(1);
  float lowest = 0.0f;
  while (stepCount("bgScroll.startt") == 0) {
    frames(1);
    lowest = std::min(lowest, roadY());
  }
  EXPECT_GT(lowest, -2.0f * R::kBeforeRun - 0.05f) << "at speed 2 for the wait before the run";
  advance(3.0);
  EXPECT_GT(roadY(), -0.5f) << "the run starts slowly";
  EXPECT_FALSE(GameManager::Instance().BusStone);
}

// Mid-run frames (scrolling, the score counting, the sliding picture, the road dust) allocate
// nothing, whether the trace is on or off.
TEST_F(RoadRunnerTest, RunningFramesAllocateNothing) {
  started(true);
  advance(8.0);
  std::FILE* sink = std::fopen("/dev/null", "w");
  ASSERT_NE(sink, nullptr);
  for (const bool traced : {false, true}) {
    SCOPED_TRACE(traced ? "tracing on" : "tracing off");
    world.trace().setOutput(sink);
    world.trace().setEnabled(traced);
    const int scoreBefore = GameManager::Instance().ss;
    const std::size_t before = test::allocationCount();
    for (int f = 0; f < 120; ++f)
      world.runFrame(kStep);
    EXPECT_EQ(test::allocationCount() - before, 0u);
    EXPECT_GT(GameManager::Instance().ss, scoreBefore) << "the run went on";
  }
  world.trace().setOutput(nullptr);
  std::fclose(sink);
}

}  // namespace
}  // namespace bw
