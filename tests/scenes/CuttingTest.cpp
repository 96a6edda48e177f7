/*
 * Plays the cutting scene from its boot with simulated fingers and game time, and judges it by the
 * trace of steps and by the positions, parents and alpha of its objects. Tests wait for a step
 * before acting on what it sets up, because a piece or the lighter can be dragged only once its
 * step has given it the tool. Each such wait is for the next run of the step, so the same wait in
 * a loop moves on from piece to piece. The fixture's helpers build on one another: the later
 * stages boot the scene themselves and play up to their starting point, so a test that uses one
 * must not boot first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "scenes/Cutting.h"
#include "support/GameHarness.h"

namespace bw {
namespace {

constexpr float kEps = 1e-4f;
using T = CuttingTimes;
// In order of play: when the piece at index i is handed out, the controller's counter is i + 1.
// The loops below depend on this order.
constexpr std::array<const char*, 5> kScrap{"scrap1", "scrap2", "scrap3", "scrap4", "scrap5"};

class CuttingTest : public test::GameHarness {
protected:
  float alpha(const char* name) { return object(name).sprite->color.a; }
  // Degrees a wheel turns over a few frames, whichever way its angle is wrapped.
  float turn(const char* wheel) {
    // The remainder lies within -180..180, so its sign is the direction: from 350 to 10 degrees
    // the difference is -340, which becomes 20. This holds only while a wheel makes less than half
    // a turn in the six frames. Those frames really pass in the scene.
    const float a = object(wheel).worldEuler().z;
    frames(6);
    return std::remainder(object(wheel).worldEuler().z - a, 360.0f);
  }
  // Needs the controller to be the first behaviour on the object; the cast to a reference throws
  // if another type stands there.
  scene2& controller() { return dynamic_cast<scene2&>(*object("scene2").behaviours().front()); }
  bool carriesTool(const char* name) {
    for (const auto& b : object(name).behaviours()) {
      if (b->className() == "s2_Drag1") return true;
    }
    return false;
  }
  // Game time of the last run of `scene2.<step>`, from its trace line "<time> <frame> step ...".
  double lastRun(const std::string& step) { return lastStepTime("scene2." + step); }
  // Drags the piece now in play onto the bowl's opening.
  void dropInBowl(const char* piece) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(runUntilStep("scene2.addDrag1"));
    drag(piece, -3.3f, 0.3f);
  }
  void allPiecesIn() {
    boot(2);
    for (const char* s : kScrap)
      dropInBowl(s);
    // A drop returns before its piece has settled. For the first four, the next drop's wait for
    // addDrag1 covers that; the fifth has no next drop and needs its own wait.
    ASSERT_TRUE(runUntilStep("scene2.MakeChild"));
  }
  void lighterOnItsSpot() {
    allPiecesIn();
    ASSERT_TRUE(runUntilStep("scene2.addDrag2", 10.0));
    // A quick drag: it lands within its last few frames, so the times below count from there.
    drag("lighter", -4.0f, -2.0f, 0.1);
    // The landing must have happened by now, since the timeline is measured from the trace of this
    // step.
    ASSERT_EQ(stepCount("scene2.firePlay"), 1);
  }
};

TEST_F(CuttingTest, AScrapPieceFollowsTheFirstFingerOnlyAndASecondOneDoesNothingToIt) {
  boot(2);
  ASSERT_TRUE(runUntilStep("scene2.addDrag1"));
  GameObject& piece = object("scrap1");
  const Vec3 home = piece.worldPosition();
  const int order = piece.sprite->order;
  // The space before "sound" and the one before "click" are part of the match, so a sound whose
  // name merely ends in "click" is not counted.
  const auto clicks = [this] {
    int n = 0;
    for (const std::string& line : traceLines("sound"))
      n += line.ends_with(" sound click") ? 1 : 0;
    return n;
  };
  fingerPress(1, "scrap1");  // a second finger alone: no grab
  frames(3);
  EXPECT_EQ(piece.sprite->order, order);
  EXPECT_EQ(alpha("Arrow1"), 1.0f);
  EXPECT_EQ(clicks(), 0);
  fingerRelease(1);

  press("scrap1");
  ASSERT_EQ(piece.sprite->order, 300);  // grabbed by the first finger
  ASSERT_EQ(clicks(), 1);
  // Taken after the grab, so the comparison below shows whether the second finger moved the piece.
  const Vec3 held = piece.worldPosition();
  fingerPress(1, "scrap1");  // a second finger on the held piece
  frames(3);
  fingerRelease(1);
  EXPECT_EQ(piece.worldPosition(), held);
  EXPECT_EQ(piece.sprite->order, 300);  // still held: its release did not let it go
  EXPECT_EQ(clicks(), 1);
  release("scrap1");
  EXPECT_EQ(piece.sprite->order, order);
  EXPECT_EQ(piece.worldPosition(), home);
  // The piece can still be dragged and dropped normally after the second finger's touches.
  drag("scrap1", -3.3f, 0.3f);
  EXPECT_EQ(stepCount("scene2.MoveDown"), 1);
}

TEST_F(CuttingTest, TheWholeScenePlaysToTheDrillingScene) {
  boot(2);
  EXPECT_EQ(controller().counter, 0);
  ASSERT_TRUE(runUntilStep("scene2.stop"));
  for (const char* s : kScrap) {
    EXPECT_EQ(object(s).parent()->name(), "scene2") << s;
  }
  for (std::size_t i = 0; i < kScrap.size(); ++i) {
    SCOPED_TRACE(kScrap[i]);
    ASSERT_TRUE(runUntilStep("scene2.addDrag1"));
    EXPECT_EQ(controller().counter, static_cast<int>(i) + 1);
    // Every piece is offered at this same point, and below every piece comes to rest at one point
    // in the bowl, a little off where it was let go.
    EXPECT_NEAR(object(kScrap[i]).worldPosition().x, -6.616f, kEps);
    EXPECT_NEAR(object(kScrap[i]).worldPosition().y, 0.191f, kEps);
    EXPECT_EQ(alpha("Arrow1"), 1.0f);
    drag(kScrap[i], -3.3f, 0.3f);
    EXPECT_EQ(stepCount("scene2.MoveDown"), static_cast<int>(i) + 1);
    ASSERT_TRUE(runUntilStep("scene2.MakeChild"));
    EXPECT_NEAR(object(kScrap[i]).worldPosition().x, -3.29f, kEps);
    EXPECT_NEAR(object(kScrap[i]).worldPosition().y, -1.6f, kEps);
    EXPECT_EQ(object(kScrap[i]).parent()->name(), "bf");
  }
  ASSERT_TRUE(runUntilStep("scene2.addDrag2", 10.0));
  EXPECT_NEAR(object("lighter").worldPosition().x, -8.1f, kEps);
  EXPECT_NEAR(object("lighter").worldPosition().y, -1.98f, kEps);
  EXPECT_EQ(alpha("Arrow2"), 1.0f);
  drag("lighter", -4.0f, -2.0f);
  EXPECT_EQ(stepCount("scene2.firePlay"), 1);
  ASSERT_TRUE(runUntilStep("scene2.next1"));
  EXPECT_EQ(controller().counter, 0);      // a second visit starts afresh
  advance(SceneEnding::kNextFlyIn + 0.1);  // "next" has landed
  EXPECT_NEAR(object("next").worldPosition().x, 8.77f, kEps);
  EXPECT_NEAR(object("next").worldPosition().y, -2.3f, kEps);
  tap("next");
  EXPECT_EQ(world.loadedScene(), 3);
}

TEST_F(CuttingTest, StepRunsSixTimesAndTheLoaderLeavesOnce) {
  allPiecesIn();
  ASSERT_TRUE(runUntilStep("scene2.stop2", 10.0));
  // Five runs hand out the five pieces; the sixth finds none left and the loader leaves instead.
  // That is why the counter ends at 6 while addDrag1 has run 5 times.
  EXPECT_EQ(stepCount("scene2.step"), 6);
  EXPECT_EQ(controller().counter, 6);
  EXPECT_EQ(stepCount("scene2.loaderOut"), 1);
  EXPECT_NEAR(object("loader").worldPosition().x, -15.0f, kEps);
  // Idle time, to show that the chain has ended and does not start another round.
  advance(5.0);
  EXPECT_EQ(stepCount("scene2.step"), 6);
  EXPECT_EQ(stepCount("scene2.loaderOut"), 1);
  EXPECT_EQ(stepCount("scene2.addDrag1"), 5);
}

TEST_F(CuttingTest, OnlyThePieceInPlayCarriesTheTool) {
  boot(2);
  for (std::size_t i = 0; i < kScrap.size(); ++i) {
    ASSERT_TRUE(runUntilStep("scene2.addDrag1"));
    for (std::size_t j = 0; j < kScrap.size(); ++j) {
      EXPECT_EQ(carriesTool(kScrap[j]), i == j) << "piece " << i + 1 << ", " << kScrap[j];
    }
    EXPECT_FALSE(carriesTool("lighter"));
    drag(kScrap[i], -3.3f, 0.3f);
    // The tool goes with the drop itself, before the piece has settled, so a dropped piece cannot
    // be picked up again.
    EXPECT_FALSE(carriesTool(kScrap[i]));
  }
  ASSERT_TRUE(runUntilStep("scene2.addDrag2", 10.0));
  EXPECT_TRUE(carriesTool("lighter"));
}

// Where the child is sent is where the work happens: while a piece or the torch is held, the
// target arrow draws over it; the torch lands within reach of the arrow's tip, and the cut opens
// from nothing right where the torch landed.
TEST_F(CuttingTest, TheTorchCutsWhereItsArrowPointsAndTheArrowDrawsOverWhatIsHeld) {
  const auto tipOfArrow = [this] {
    const GameObject& arrow = object("Arrow");
    const Vec3 at = arrow.worldPosition();
    // The tip is 0.71 below the centre in a drawing 1.5 high, scaled to the sprite's height: a
    // sprite 3 high has its tip 1.42 below.
    return Vec3{at.x, at.y - 0.71f * arrow.sprite->size.y / 1.5f, 0.0f};
  };
  boot(2);
  ASSERT_TRUE(runUntilStep("scene2.addDrag1"));
  press("scrap1");
  EXPECT_EQ(alpha("Arrow"), 1.0f);
  EXPECT_GT(object("Arrow").sprite->order, object("scrap1").sprite->order);
  release("scrap1");
  drag("scrap1", -3.3f, 0.3f);
  // The first piece was dropped by hand above to look at the arrow, so the loop starts at the
  // second.
  for (std::size_t i = 1; i < kScrap.size(); ++i)
    dropInBowl(kScrap[i]);
  ASSERT_TRUE(runUntilStep("scene2.addDrag2", 10.0));

  press("lighter");
  EXPECT_EQ(alpha("Arrow"), 1.0f);
  EXPECT_GT(object("Arrow").sprite->order, object("lighter").sprite->order);
  // The same arrow serves the pieces and the lighter, so its tip is read while the lighter is
  // held.
  const Vec3 tip = tipOfArrow();
  release("lighter");
  EXPECT_EQ(object("dlayer").localScale().x, 0.0f);  // nothing is cut yet
  drag("lighter", tip.x, tip.y);
  ASSERT_EQ(stepCount("scene2.firePlay"), 1);
  const Vec3 landed = object("lighter").worldPosition();
  EXPECT_LT(std::hypot(landed.x - tip.x, landed.y - tip.y), 0.5f);
  const Vec3 cut = object("dlayer").worldPosition();
  EXPECT_LT(std::hypot(cut.x - landed.x, cut.y - landed.y), 0.1f);
  advance(T::kCutWait + T::kCutGrows + 0.1);
  EXPECT_NEAR(object("dlayer").localScale().x, 1.0f, kEps);
}

TEST_F(CuttingTest, APieceLetGoShortOfTheBowlGoesBackAndTheChainWaits) {
  boot(2);
  ASSERT_TRUE(runUntilStep("scene2.addDrag1"));
  drag("scrap1", -5.2f, 0.2f);  // left of the bowl area (x from -4.8)
  advance(60.0);
  EXPECT_NEAR(object("scrap1").worldPosition().x, -6.616f, kEps);
  EXPECT_NEAR(object("scrap1").worldPosition().y, 0.191f, kEps);
  EXPECT_EQ(stepCount("scene2.MoveDown"), 0);
  // A failed drop does not use up the piece's turn: the counter stays, the tool stays on, and the
  // second try needs no new addDrag1.
  EXPECT_EQ(controller().counter, 1);
  EXPECT_EQ(alpha("Arrow1"), 1.0f);  // the hint shows again
  EXPECT_TRUE(carriesTool("scrap1"));
  drag("scrap1", -3.3f, 0.3f);
  EXPECT_EQ(stepCount("scene2.MoveDown"), 1);
  ASSERT_TRUE(runUntilStep("scene2.addDrag1"));
  EXPECT_EQ(controller().counter, 2);
}

TEST_F(CuttingTest, TheLoaderTravelsAtItsSpeedsWithTheTyresTurningOppositeWays) {
  boot(2);
  // Read before the loader moves, as the expected travel time is the distance from here divided by
  // the speed.
  const float startX = object("loader").worldPosition().x;
  ASSERT_TRUE(runUntilStep("scene2.loaderIn"));
  // Negative while the loader drives right, positive on its way out to the left. The frames spent
  // measuring do no harm to the timing below, which comes from the trace.
  EXPECT_LT(turn("tyre1"), 0.0f);
  EXPECT_LT(turn("tyre2"), 0.0f);
  ASSERT_TRUE(runUntilStep("scene2.stop"));
  // The slack is a little over one frame at 60 frames a second, since a step can only run on a
  // frame.
  EXPECT_NEAR(lastRun("stop") - lastRun("loaderIn"), (-7.24f - startX) / T::kLoaderInSpeed, 0.02);
  EXPECT_NEAR(object("loader").worldPosition().y, -0.857f, kEps);
  EXPECT_EQ(turn("tyre1"), 0.0f);  // the wheels stop with the loader
  EXPECT_EQ(turn("tyre2"), 0.0f);
  for (const char* s : kScrap)
    dropInBowl(s);
  ASSERT_TRUE(runUntilStep("scene2.loaderOut", 10.0));
  EXPECT_GT(turn("tyre1"), 0.0f);
  EXPECT_GT(turn("tyre2"), 0.0f);
  ASSERT_TRUE(runUntilStep("scene2.stop2"));
  EXPECT_NEAR(lastRun("stop2") - lastRun("loaderOut"), (-7.24f - -15.0f) / T::kLoaderOutSpeed,
              0.02);
}

TEST_F(CuttingTest, TheFlameStartsAtOnceAndTheCutLayerGrows) {
  lighterOnItsSpot();
  EXPECT_EQ(alpha("fire"), 1.0f);
  EXPECT_TRUE(object("fire").animation->playing);
  EXPECT_NEAR(object("lighter").localPosition().x, -4.72f, kEps);
  EXPECT_NEAR(object("lighter").localPosition().y, -2.5f, kEps);
  const float before = object("dlayer").localScale().x;
  // Stops 0.2 s before the wait is over. The next advance adds the growing time and 0.3 s, which
  // ends 0.1 s after the layer is full size.
  advance(T::kCutWait - 0.2);
  EXPECT_EQ(object("dlayer").localScale().x, before);  // still waiting
  advance(T::kCutGrows + 0.3);
  EXPECT_NEAR(object("dlayer").localScale().x, 1.0f, kEps);
  EXPECT_NEAR(object("dlayer").localScale().y, 1.0f, kEps);
}

// The unattended part after the lighter lands: each step's time from that moment.
TEST_F(CuttingTest, TheCarryOffFollowsItsTimeline) {
  lighterOnItsSpot();
  // Runs to the end first; the times are then read back from the trace, so no step in between
  // needs a wait of its own.
  ASSERT_TRUE(runUntilStep("scene2.next1"));
  const double landed = lastRun("firePlay");
  constexpr double kToCarrier = T::kLighterOutWait + T::kLighterOut;
  // The moment the carrying starts, which is also when betweenNext is due; the later entries add
  // to it.
  constexpr double kToCarry = kToCarrier + T::kCarrierWait + T::kCarrierIn + T::kBeforeCarry;
  const struct {
    const char* step;
    double after;
  } timeline[] = {
      {"betweenIn", kToCarrier},
      {"PickBowl", kToCarrier + T::kCarrierWait + T::kCarrierIn},
      {"betweenNext", kToCarrier + T::kCarrierWait + T::kCarrierIn + T::kBeforeCarry},
      {"betweenBack", kToCarry + T::kCarry},
      {"step20", kToCarry + T::kCarry + T::kCarrierOutWait + T::kCarrierOut},
      {"next1",
       kToCarry + T::kCarry + T::kCarrierOutWait + T::kCarrierOut + SceneEnding::kNextDelay},
  };
  for (const auto& t : timeline) {
    // Wider than for a single move, because each wait in the chain ends on a frame and the
    // roundings can add up.
    EXPECT_NEAR(lastRun(t.step) - landed, t.after, 0.04) << t.step;
  }
}

TEST_F(CuttingTest, TheBowlEndsUnderTheSceneWithTheFivePiecesAndTheCameraStaysPanned) {
  lighterOnItsSpot();
  ASSERT_TRUE(runUntilStep("scene2.PickBowl"));
  EXPECT_EQ(object("bf").parent()->name(), "between");
  // Read at pick-up, when the bowl already hangs under the carrier but has not yet been carried,
  // so the shift at the end is the carry alone.
  const Vec3 bowlAtPickUp = object("bf").worldPosition();
  ASSERT_TRUE(runUntilStep("scene2.betweenBack"));
  // Back under the scene before the carrier drives off; otherwise the bowl would go with it to x =
  // -18.
  EXPECT_EQ(object("bf").parent()->name(), "scene2");
  const Vec3 cam = object("Main Camera").worldPosition();
  EXPECT_NEAR(cam.x, 4.8f, kEps);
  EXPECT_NEAR(cam.y, 0.0f, kEps);
  ASSERT_TRUE(runUntilStep("scene2.next1"));
  // Set down where the carrier left it: carried 8 units to the right.
  EXPECT_NEAR(object("bf").worldPosition().x, bowlAtPickUp.x + 8.0f, kEps);
  EXPECT_NEAR(object("bf").worldPosition().y, bowlAtPickUp.y, kEps);
  EXPECT_EQ(object("bf").parent()->name(), "scene2");
  // The pieces remain children of the bowl, which is how they travel with it.
  for (const char* s : kScrap) {
    EXPECT_EQ(object(s).parent()->name(), "bf") << s;
  }
  EXPECT_NEAR(object("between").worldPosition().x, -18.0f, kEps);
  // Compared exactly with the value from betweenBack: nothing may move the camera back while the
  // carrier leaves.
  EXPECT_EQ(object("Main Camera").worldPosition().x, cam.x);
}

}  // namespace
}  // namespace bw
