// The welding scene on its real scene file.
//
// Its timeline, worked out from the step table before the scene was built, in the scene's times
// (WeldingTimes, the ending's SceneEnding::kNext*). At 60 frames a second frame f runs at time
// (f - 1) / 60; a tween of T s (after a delay D) started in frame f ends in frame f + 60 (D + T),
// and a delayed call of D s made in frame f runs in frame f + 60 D. P_i is the frame in which the
// child places piece i, Q the front end, W_n weld n; Ride is kRigRide, Welder kWelderMove.
//
//   frame 1 (t 0)       scene start: counter 0; After kFirstStep: step
//   S_1 = 1 + 60 kFirstStep
//                       step 1: w1 under liver1; liver1 waits kFetchWait, then Ride to
//                       (-7.7631, 1.1351)
//   S_1 + 60 (kFetchWait + Ride)
//                       addDrag1: w1 under scene4, Arrow1 shown, s4_Drag1 on w1
//   P_i                 LiverBack (the tool calls it): liver1 Ride to (-12.13, 1.1351)
//   P_i + 60 Ride       step i + 1 (its kFetchWait, then Ride on the way)
//   P_i + 60 (2 Ride + kFetchWait)
//                       addDrag1 for piece i + 1, i = 1 .. 11
//   P_12 + 60 Ride      step 13: counter 13; only After kBeforePan: RightSide
//   R = P_12 + 60 (Ride + kBeforePan)
//                       RightSide: the camera kPan to (-0.56, 0)
//   R + 60 kPan         ResetPosition: liver2 at local -155 degrees, liver1 at local
//                       (10.98, 1.1351, 0), both at once; After kAfterTurn: LiverMove
//   R + 60 (kPan + kAfterTurn)
//                       LiverMove: w13 under liver1; liver1 Ride to (5.39, 1.1351)
//   that + 60 Ride      addDrag2: w13 under scene4, Arrow2 shown, s4_Drag2 on w13
//   Q                   LiverBack2: liver1 Ride to (13, 1.1351)
//   Q + 60 Ride         welderIn: the welder Welder to (-0.559, -1.3072)
//   Q + 60 (Ride + Welder)
//                       welderDrag1: Arrow5 shown, s4_Drag3 on the welder, p1 true
//   W_1                 spark1 (the tool lands the welder and calls it, then clears p1):
//                       sparks and noise; After kSparks: welderBack
//   W_1 + 60 kSparks    welderBack: sparks and noise stop; the welder Welder back
//   W_1 + 60 (kSparks + Welder)
//                       welderDrag2: Arrow5 shown, s4_Drag3 again, p2 true
//   W_2                 spark2; After kSparks: welderOut
//   W_2 + 60 kSparks    welderOut: sparks and noise stop; the welder Welder down to y -8.3072
//   that + 60 Welder    step20: counter 0; After kNextDelay: next1
//   that + 60 kNextDelay
//                       next1: "next" kNextFlyIn to (3.03, -2.43), pulsing; its tap loads scene 5
//
// The built-in player's run (`--headless --scene 4 --autoplay --trace`) places piece 1 in frame
// 220 and piece 12 in frame 2363, the front end in 2669 and welds in 2837 and 3125; with the
// shipped times its trace has step 280, addDrag1 358, step 13 2423, RightSide 2483,
// ResetPosition 2528, LiverMove 2558, addDrag2 2618, welderIn 2729, welderDrag1 2789, welderBack
// 3017, welderDrag2 3077, welderOut 3305, step20 3365, next1 3425, as above. The timeline test
// checks the same offsets, computed from the times.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "scenes/Welding.h"
#include "support/FramesFor.h"
#include "support/GameHarness.h"
#include "support/HintGeometry.h"

namespace bw {
namespace {

constexpr float kEps = 1e-4f;

using T = WeldingTimes;
using test::framesFor;
// Frames from LiverBack to the next step, and to the next piece's addDrag1.
constexpr std::uint64_t kBackToStep = framesFor(T::kRigRide);
constexpr std::uint64_t kBackToNextDrag =
    kBackToStep + framesFor(T::kFetchWait) + framesFor(T::kRigRide);
// From the last LiverBack on: the pan, the turn, the last ride.
constexpr std::uint64_t kToPan = kBackToStep + framesFor(T::kBeforePan);
constexpr std::uint64_t kToTurn = kToPan + framesFor(T::kPan);
constexpr std::uint64_t kToLastRide = kToTurn + framesFor(T::kAfterTurn);
constexpr std::uint64_t kToFrontEnd = kToLastRide + framesFor(T::kRigRide);
// From a spark step on: the welder goes, and comes for the next weld (or the ending).
constexpr std::uint64_t kSparkFrames = framesFor(T::kSparks);
constexpr std::uint64_t kSparkToNext = kSparkFrames + framesFor(T::kWelderMove);

struct Place {
  const char* piece;
  float x;
  float y;
};
// Where each piece belongs in the frame (its outline "wNa").
constexpr std::array<Place, 12> kPlaces{{
    {.piece = "w1", .x = 1.3614f, .y = -1.1182f},
    {.piece = "w2", .x = -1.9836f, .y = -0.6982f},
    {.piece = "w3", .x = -3.2986f, .y = 0.3668f},
    {.piece = "w4", .x = -0.7186f, .y = 0.6018f},
    {.piece = "w5", .x = 1.9054f, .y = 0.6018f},
    {.piece = "w6", .x = 3.1518f, .y = 0.6018f},
    {.piece = "w7", .x = -2.0086f, .y = 2.0868f},
    {.piece = "w8", .x = 1.2164f, .y = 2.3218f},
    {.piece = "w9", .x = -2.0084f, .y = 0.6818f},
    {.piece = "w10", .x = 0.5664f, .y = 0.6818f},
    {.piece = "w11", .x = -1.9986f, .y = 1.5018f},
    {.piece = "w12", .x = 0.5598f, .y = 1.5018f},
}};
constexpr Place kFrontEnd{.piece = "w13", .x = 4.3414f, .y = 0.6018f};
// The rig's rides: a piece rides on it from where it waits, so it moves by exactly as much.
constexpr float kLeftRide = -7.7631f - -12.13f;
constexpr float kRightRide = 5.39f - 10.98f;
// Where the first piece and the front end wait for the child once the rig has brought them.
constexpr float kFirstHeldX = -6.7636f;
constexpr float kFirstHeldY = 0.5012f;
constexpr float kFrontHeldX = 4.3414f;
constexpr float kFrontHeldY = 1.6018f;
constexpr float kWelderX = -0.559f;
constexpr float kWelderY = -1.3072f;
// Inside the welding area (x 1.8 .. 4.25, y -2 .. -0.16).
constexpr float kInAreaX = 2.6f;
constexpr float kInAreaY = -1.0f;

class WeldingTest : public test::GameHarness {
protected:
  float alpha(const char* name) { return object(name).sprite->color.a; }
  bool p1() { return GameManager::Instance().p1; }
  bool p2() { return GameManager::Instance().p2; }
  scene4& controller() { return dynamic_cast<scene4&>(*object("scene4").behaviours().front()); }
  bool carries(const char* name, std::string_view tool) {
    GameObject* o = world.find(name);
    if (o == nullptr) return false;
    for (const auto& b : o->behaviours()) {
      if (b->className() == tool && !b->removalPending()) return true;
    }
    return false;
  }
  std::uint64_t now() const { return world.clock().frame; }
  // Frames in which `scene4.<step>` ran, in order, from the trace.
  std::vector<std::uint64_t> framesOf(const std::string& step) {
    const std::string key = " step scene4." + step;
    std::vector<std::uint64_t> out;
    for (const std::string& line : traceLines("step")) {
      if (line.size() < key.size() || line.compare(line.size() - key.size(), key.size(), key) != 0)
        continue;
      const std::size_t a = line.find(' ');
      out.push_back(std::stoull(line.substr(a + 1, line.find(' ', a + 1) - a - 1)));
    }
    return out;
  }

  void placePiece(const Place& p, const char* waitFor = "scene4.addDrag1") {
    ASSERT_TRUE(runUntilStep(waitFor));
    drag(p.piece, p.x, p.y);
  }
  void allTwelvePlaced() {
    boot(4);
    for (const Place& p : kPlaces)
      placePiece(p);
  }
  void toWelder() {
    allTwelvePlaced();
    placePiece(kFrontEnd, "scene4.addDrag2");
    ASSERT_TRUE(runUntilStep("scene4.welderDrag1", 10.0));
  }
  // A quick drag into the welding area: the welder lands in its last frames.
  void weld() { drag("welder", kInAreaX, kInAreaY, 0.1); }
};

TEST_F(WeldingTest, TheWholeScenePlaysToThePanelWeldingScene) {
  boot(4);
  EXPECT_EQ(controller().counter, 0);
  EXPECT_NEAR(object("Main Camera").worldPosition().x, -2.4f, kEps);
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    const Place& p = kPlaces[i];
    SCOPED_TRACE(p.piece);
    ASSERT_TRUE(runUntilStep("scene4.step"));
    EXPECT_EQ(object(p.piece).parent()->name(), "liver1");
    const Vec3 waited = object(p.piece).worldPosition();
    ASSERT_TRUE(runUntilStep("scene4.addDrag1"));
    EXPECT_EQ(controller().counter, static_cast<int>(i) + 1);
    EXPECT_EQ(object(p.piece).parent()->name(), "scene4");
    EXPECT_NEAR(object(p.piece).worldPosition().x, waited.x + kLeftRide, kEps);
    EXPECT_NEAR(object(p.piece).worldPosition().y, waited.y, kEps);
    EXPECT_EQ(alpha("Arrow1"), 1.0f);
    for (const Place& other : kPlaces) {
      EXPECT_EQ(carries(other.piece, "s4_Drag1"), other.piece == p.piece) << other.piece;
    }
    const std::string outline = std::string(p.piece) + "a";
    EXPECT_EQ(alpha(outline.c_str()), 0.0f);
    drag(p.piece, p.x, p.y);
    EXPECT_EQ(stepCount("scene4.LiverBack"), static_cast<int>(i) + 1);
    EXPECT_EQ(world.find(p.piece), nullptr);  // the outline stands in its place
    EXPECT_EQ(alpha(outline.c_str()), 1.0f);
    EXPECT_EQ(alpha("Arrow1"), 0.0f);
  }
  ASSERT_TRUE(runUntilStep("scene4.addDrag2", 10.0));
  EXPECT_NEAR(object("Main Camera").worldPosition().x, -0.56f, kEps);
  EXPECT_NEAR(object("w13").worldPosition().x, kFrontHeldX, kEps);
  EXPECT_NEAR(object("w13").worldPosition().y, kFrontHeldY, kEps);
  EXPECT_EQ(object("w13").parent()->name(), "scene4");
  EXPECT_EQ(alpha("Arrow2"), 1.0f);
  EXPECT_TRUE(carries("w13", "s4_Drag2"));
  drag("w13", kFrontEnd.x, kFrontEnd.y);
  EXPECT_EQ(stepCount("scene4.LiverBack2"), 1);
  EXPECT_EQ(alpha("w13a"), 1.0f);

  for (const auto& [pass, spark, landX, landY] :
       {std::tuple{"scene4.welderDrag1", "scene4.spark1", 2.3812f, -0.798f},
        std::tuple{"scene4.welderDrag2", "scene4.spark2", 2.6484f, -1.4965f}}) {
    SCOPED_TRACE(spark);
    ASSERT_TRUE(runUntilStep(pass, 10.0));
    EXPECT_NEAR(object("welder").worldPosition().x, kWelderX, kEps);
    EXPECT_NEAR(object("welder").worldPosition().y, kWelderY, kEps);
    EXPECT_EQ(alpha("Arrow5"), 1.0f);
    EXPECT_TRUE(carries("welder", "s4_Drag3"));
    weld();
    EXPECT_EQ(stepCount(spark), 1);
    EXPECT_FALSE(carries("welder", "s4_Drag3"));
    EXPECT_NEAR(object("welder").localPosition().x, landX, kEps);
    EXPECT_NEAR(object("welder").localPosition().y, landY, kEps);
    EXPECT_EQ(alpha("Arrow5"), 0.0f);
  }
  EXPECT_EQ(stepCount("s4_Drag3.Start"), 2);
  ASSERT_TRUE(runUntilStep("scene4.next1", 10.0));
  EXPECT_NEAR(object("welder").worldPosition().y, -8.3072f, kEps);
  EXPECT_EQ(controller().counter, 0);      // a second visit starts afresh
  advance(SceneEnding::kNextFlyIn + 0.1);  // "next" has landed
  EXPECT_NEAR(object("next").worldPosition().x, 3.03f, kEps);
  EXPECT_NEAR(object("next").worldPosition().y, -2.43f, kEps);
  tap("next");
  EXPECT_EQ(world.loadedScene(), 5);
}

TEST_F(WeldingTest, StepRunsThirteenTimesAndRightSideOnce) {
  allTwelvePlaced();
  ASSERT_TRUE(runUntilStep("scene4.RightSide", 10.0));
  EXPECT_EQ(stepCount("scene4.step"), 13);
  EXPECT_EQ(controller().counter, 13);
  ASSERT_TRUE(runUntilStep("scene4.addDrag2", 10.0));
  advance(20.0);  // the child waits
  EXPECT_EQ(stepCount("scene4.step"), 13);
  EXPECT_EQ(stepCount("scene4.addDrag1"), 12);
  EXPECT_EQ(stepCount("scene4.LiverBack"), 12);
  EXPECT_EQ(stepCount("scene4.RightSide"), 1);
  EXPECT_EQ(stepCount("scene4.LiverMove"), 1);
  EXPECT_EQ(stepCount("scene4.addDrag2"), 1);
}

// The rig turns round in one frame, with no tween: the frame before it stands at its left rest.
TEST_F(WeldingTest, TheRigIsResetAtOnceAfterThePan) {
  allTwelvePlaced();
  ASSERT_TRUE(runUntilStep("scene4.RightSide", 10.0));
  while (stepCount("scene4.ResetPosition") == 0) {
    EXPECT_NEAR(object("liver1").worldPosition().x, -12.13f, kEps);
    EXPECT_NEAR(object("liver2").localEuler().z, -25.0f, kEps);
    frames(1);
  }
  const Vec3 lever = object("liver1").localPosition();
  EXPECT_EQ(lever.x, 10.98f);
  EXPECT_EQ(lever.y, 1.1351f);
  EXPECT_EQ(lever.z, 0.0f);
  EXPECT_EQ(object("liver2").localEuler().z, -155.0f);
  EXPECT_NEAR(object("Main Camera").worldPosition().x, -0.56f, kEps);
  // The turned rig's magnet is on the front end where it waits, so it is carried from there.
  const Vec3 magnet = object("liver2").localToWorld({1.5f, 0.0f, 0.0f});
  EXPECT_EQ(test::distance({magnet.x, magnet.y}, test::colliderRect(object("w13"))), 0.0f);
  const Vec3 waiting = object("w13").worldPosition();
  frames(test::frameCount(T::kAfterTurn) - 1);
  EXPECT_EQ(stepCount("scene4.LiverMove"), 0);
  EXPECT_EQ(object("liver1").localPosition().x, 10.98f);
  frames(1);
  EXPECT_EQ(stepCount("scene4.LiverMove"), 1);
  EXPECT_EQ(object("w13").parent()->name(), "liver1");
  ASSERT_TRUE(runUntilStep("scene4.addDrag2", 10.0));
  EXPECT_NEAR(object("w13").worldPosition().x, waiting.x + kRightRide, kEps);
  EXPECT_NEAR(object("w13").worldPosition().y, waiting.y, kEps);
}

TEST_F(WeldingTest, TheStepsFollowTheTimeline) {
  toWelder();
  weld();
  ASSERT_TRUE(runUntilStep("scene4.welderDrag2", 10.0));
  weld();
  ASSERT_TRUE(runUntilStep("scene4.next1", 10.0));
  const auto back = framesOf("LiverBack");
  const auto step = framesOf("step");
  const auto addDrag1 = framesOf("addDrag1");
  ASSERT_EQ(back.size(), 12u);
  ASSERT_EQ(step.size(), 13u);
  ASSERT_EQ(addDrag1.size(), 12u);
  EXPECT_EQ(step[0], 1 + framesFor(T::kFirstStep));
  EXPECT_EQ(addDrag1[0], step[0] + framesFor(T::kFetchWait) + framesFor(T::kRigRide));
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(step[i + 1] - back[i], kBackToStep) << "after piece " << i + 1;
    if (i < 11) {
      EXPECT_EQ(addDrag1[i + 1] - back[i], kBackToNextDrag) << "after piece " << i + 1;
    }
  }
  const struct {
    const char* anchor;
    const char* step;
    std::uint64_t frames;
  } timeline[] = {
      {"LiverBack", "RightSide", kToPan},
      {"LiverBack", "ResetPosition", kToTurn},
      {"LiverBack", "LiverMove", kToLastRide},
      {"LiverBack", "addDrag2", kToFrontEnd},
      {"LiverBack2", "welderIn", framesFor(T::kRigRide)},
      {"LiverBack2", "welderDrag1", framesFor(T::kRigRide) + framesFor(T::kWelderMove)},
      {"spark1", "welderBack", kSparkFrames},
      {"spark1", "welderDrag2", kSparkToNext},
      {"spark2", "welderOut", kSparkFrames},
      {"spark2", "step20", kSparkToNext},
      {"spark2", "next1", kSparkToNext + framesFor(SceneEnding::kNextDelay)},
  };
  for (const auto& t : timeline) {
    const auto anchor = framesOf(t.anchor);
    const auto at = framesOf(t.step);
    ASSERT_FALSE(anchor.empty()) << t.anchor;
    ASSERT_EQ(at.size(), 1u) << t.step;
    EXPECT_EQ(at[0] - anchor.back(), t.frames) << t.step << " after " << t.anchor;
  }
}

// Let go short of its place, whatever is held goes straight back, and nothing moves on however
// long the child waits; then placed properly, the chain goes on.
enum class Held { firstPiece, frontEnd, welder };
struct ShortCase {
  const char* name;
  Held held;
  const char* object;
  float waitX, waitY;    // where it waits for the child
  float shortX, shortY;  // let go here: just off its place, or just outside the welding area
  float goodX, goodY;
  const char* waiting;  // the step that must not run meanwhile
  const char* arrow;    // its tool arrow, shown again
};
void PrintTo(const ShortCase& c, std::ostream* os) {
  *os << c.name;
}

class WeldingShortTest : public WeldingTest, public ::testing::WithParamInterface<ShortCase> {
protected:
  void reach(Held held) {
    switch (held) {
      case Held::firstPiece:
        boot(4);
        ASSERT_TRUE(runUntilStep("scene4.addDrag1"));
        return;
      case Held::frontEnd:
        allTwelvePlaced();
        ASSERT_TRUE(runUntilStep("scene4.addDrag2", 10.0));
        return;
      case Held::welder:
        toWelder();
        return;
    }
  }
};

TEST_P(WeldingShortTest, LetGoShortItGoesBackAndTheChainWaits) {
  const ShortCase& c = GetParam();
  reach(c.held);
  if (HasFatalFailure()) return;
  drag(c.object, c.shortX, c.shortY);
  EXPECT_NEAR(object(c.object).worldPosition().x, c.waitX, kEps);
  EXPECT_NEAR(object(c.object).worldPosition().y, c.waitY, kEps);
  EXPECT_EQ(alpha(c.arrow), 1.0f);
  EXPECT_EQ(alpha("Arrow"), 0.0f);
  advance(60.0);
  EXPECT_EQ(stepCount(c.waiting), 0);
  EXPECT_NEAR(object(c.object).worldPosition().x, c.waitX, kEps);
  drag(c.object, c.goodX, c.goodY);
  EXPECT_EQ(stepCount(c.waiting), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Welding, WeldingShortTest,
    ::testing::Values(ShortCase{"firstPiece", Held::firstPiece, "w1", kFirstHeldX, kFirstHeldY,
                                kPlaces[0].x, kPlaces[0].y - 0.7f, kPlaces[0].x, kPlaces[0].y,
                                "scene4.LiverBack", "Arrow1"},
                      ShortCase{"frontEnd", Held::frontEnd, "w13", kFrontHeldX, kFrontHeldY,
                                kFrontEnd.x, kFrontEnd.y + 0.45f, kFrontEnd.x, kFrontEnd.y,
                                "scene4.LiverBack2", "Arrow2"},
                      ShortCase{"welder", Held::welder, "welder", kWelderX, kWelderY, 1.7f, -1.0f,
                                kInAreaX, kInAreaY, "scene4.spark1", "Arrow5"}),
    [](const ::testing::TestParamInfo<ShortCase>& p) { return std::string(p.param.name); });

TEST_F(WeldingTest, OnlyTheCurrentPassFlagIsTrue) {
  allTwelvePlaced();
  EXPECT_FALSE(p1());
  EXPECT_FALSE(p2());
  placePiece(kFrontEnd, "scene4.addDrag2");
  const struct {
    const char* step;
    bool p1, p2;
    bool weldAfter;
  } checks[] = {
      {"scene4.welderIn", false, false, false},   {"scene4.welderDrag1", true, false, true},
      {"scene4.welderBack", false, false, false}, {"scene4.welderDrag2", false, true, true},
      {"scene4.welderOut", false, false, false},  {"scene4.next1", false, false, false},
  };
  for (const auto& c : checks) {
    SCOPED_TRACE(c.step);
    if (stepCount(c.step) == 0) {
      ASSERT_TRUE(runUntilStep(c.step, 10.0));
    }
    EXPECT_EQ(p1(), c.p1);
    EXPECT_EQ(p2(), c.p2);
    if (c.weldAfter) {
      weld();
      EXPECT_FALSE(p1());  // cleared by the landing, the other one not yet set
      EXPECT_FALSE(p2());
    }
  }
}

// Between the welds no flag is true: the welder cannot be taken while the sparks fly (it has no
// tool), and a welder tool whose flag is not true never lands, wherever it is held.
TEST_F(WeldingTest, TheWelderInTheWeldAreaWhileNoFlagIsTrueDoesNothing) {
  toWelder();
  weld();
  ASSERT_EQ(stepCount("scene4.spark1"), 1);
  const Vec3 landed = object("welder").worldPosition();
  drag("welder", 3.5f, -0.5f);
  EXPECT_EQ(object("welder").worldPosition().x, landed.x);
  EXPECT_EQ(object("welder").worldPosition().y, landed.y);
  ASSERT_TRUE(runUntilStep("scene4.welderDrag2", 10.0));
  GameManager::Instance().p2 = false;  // as if no pass were open
  hold("welder", kInAreaX, kInAreaY, 1.0);
  EXPECT_EQ(stepCount("scene4.spark1"), 1);
  EXPECT_EQ(stepCount("scene4.spark2"), 0);
  EXPECT_NEAR(object("welder").worldPosition().x, kWelderX, kEps);
  EXPECT_NEAR(object("welder").worldPosition().y, kWelderY, kEps);
  advance(10.0);
  EXPECT_EQ(stepCount("scene4.welderOut"), 0);
}

TEST_F(WeldingTest, SparksAndNoiseLastTheirWholeTimeAfterEachSparkStep) {
  toWelder();
  for (const auto& [spark, stop, nextPass] :
       {std::tuple{"spark1", "welderBack", "scene4.welderDrag2"},
        std::tuple{"spark2", "welderOut", "scene4.next1"}}) {
    SCOPED_TRACE(spark);
    weld();
    const auto sparked = framesOf(spark);
    ASSERT_EQ(sparked.size(), 1u);
    ASSERT_LT(now() - sparked[0], kSparkFrames - 1);
    while (now() < sparked[0] + kSparkFrames - 1) {
      ASSERT_TRUE(object("Flare").particles->playing) << "frame " << now() - sparked[0];
      ASSERT_TRUE(object("sparksound").audio->playing) << "frame " << now() - sparked[0];
      frames(1);
    }
    EXPECT_TRUE(object("Flare").particles->playing);
    EXPECT_TRUE(object("sparksound").audio->playing);
    EXPECT_EQ(framesOf(stop).size(), 0u);
    frames(1);
    EXPECT_EQ(framesOf(stop).size(), 1u);
    EXPECT_FALSE(object("Flare").particles->playing);
    EXPECT_FALSE(object("sparksound").audio->playing);
    ASSERT_TRUE(runUntilStep(nextPass, 10.0));
    EXPECT_FALSE(object("Flare").particles->playing);
    EXPECT_FALSE(object("sparksound").audio->playing);
  }
}

// The hints as a child meets them: each tool arrow's tip stays within 0.5 of what it points at
// through a whole bounce; the target arrow stands over the held piece's place and draws above
// it; the welder's flame lands on the two joints it welds, its sparks there; and the pulsing
// "next" button leaves the finished frame and both welds whole.
class WeldingHintTest : public WeldingTest {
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
  // Holds the piece still where it waits: the target arrow must point at its place.
  void expectTargetArrowOverThePlace(const char* piece) {
    press(piece);
    frames(1);
    const std::string outline = std::string(piece) + "a";
    EXPECT_GT(object("Arrow").sprite->order, object(piece).sprite->order);
    EXPECT_LE(farthestOverABounce("Arrow", test::drawnRect(object(outline))), 0.5f);
    release(piece);
  }
};

TEST_F(WeldingHintTest, EveryArrowPointsAtWhatItAsksFor) {
  boot(4);
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.piece);
    ASSERT_TRUE(runUntilStep("scene4.addDrag1"));
    frames(1);
    EXPECT_LE(farthestOverABounce("Arrow1", test::colliderRect(object(p.piece))), 0.5f);
    expectTargetArrowOverThePlace(p.piece);
    drag(p.piece, p.x, p.y);
  }
  ASSERT_TRUE(runUntilStep("scene4.addDrag2", 10.0));
  frames(1);
  EXPECT_LE(farthestOverABounce("Arrow2", test::colliderRect(object("w13"))), 0.5f);
  expectTargetArrowOverThePlace("w13");
  drag("w13", kFrontEnd.x, kFrontEnd.y);

  // Each weld joins the front end to the frame: the door's front post, then the floor rail.
  for (const auto& [pass, post] :
       {std::pair{"scene4.welderDrag1", "w6a"}, std::pair{"scene4.welderDrag2", "w1a"}}) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(runUntilStep(pass, 10.0));
    frames(1);
    EXPECT_LE(farthestOverABounce("Arrow5", test::colliderRect(object("welder"))), 0.5f);
    press("welder");
    frames(1);
    EXPECT_GT(object("Arrow").sprite->order, object("welder").sprite->order);
    release("welder");
    weld();
    const Vec3 flame = object("welder").worldPosition();
    EXPECT_EQ(test::distance({flame.x, flame.y}, test::drawnRect(object(post))), 0.0f);
    EXPECT_EQ(test::distance({flame.x, flame.y}, test::drawnRect(object("w13a"))), 0.0f);
    const Vec3 sparks = object("Flare").worldPosition();
    EXPECT_NEAR(sparks.x, flame.x, kEps);
    EXPECT_NEAR(sparks.y, flame.y, kEps);
  }
}

TEST_F(WeldingHintTest, NextLeavesTheFinishedFrameAndTheWeldsWhole) {
  toWelder();
  std::vector<Vec3> welds;
  weld();
  welds.push_back(object("welder").worldPosition());
  ASSERT_TRUE(runUntilStep("scene4.welderDrag2", 10.0));
  weld();
  welds.push_back(object("welder").worldPosition());
  ASSERT_TRUE(runUntilStep("scene4.next1", 10.0));
  advance(SceneEnding::kNextFlyIn + 0.1);                                 // "next" has landed
  const test::Rect next = test::drawnRectAt(object("next"), 1.1f, 1.1f);  // at its pulse's largest
  for (int i = 1; i <= 13; ++i) {
    const std::string outline = "w" + std::to_string(i) + "a";
    EXPECT_FALSE(test::overlap(next, test::drawnRect(object(outline)))) << outline;
  }
  for (const Vec3& w : welds)
    EXPECT_GT(test::distance({w.x, w.y}, next), 0.0f);
}

}  // namespace
}  // namespace bw
