// The parts puzzle on its real scene file.
//
// Its timeline, in its times (PartsPuzzleTimes): frame 1 (t 0) scene start, After kBeforeArming:
// step, which arms the twenty pieces in frame 1 + 60 kBeforeArming (their rocking and tools start
// in the frame after); the ninth set piece calls complete in the frame it snaps, which schedules
// nextScene kBeforePaint (60 kBeforePaint frames) later, and that loads scene 8.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "effects/PulseEffects.h"
#include "minigames/PartsPuzzle.h"
#include "support/FramesFor.h"
#include "support/GameHarness.h"
#include "support/HintGeometry.h"
#include "tools/PartPlacingTools.h"

namespace bw {
namespace {

constexpr int kFirstExtra = 10;
constexpr int kLastExtra = 20;

std::string piece(int i) {
  return "w" + std::to_string(i);
}

class PartsPuzzleTest : public test::GameHarness {
protected:
  bool carries(const std::string& name, std::string_view cls) {
    GameObject* o = world.find(name);
    if (o == nullptr) return false;
    for (const auto& b : o->behaviours()) {
      if (b->className() == cls && !b->removalPending()) return true;
    }
    return false;
  }
  float alpha(const std::string& name) { return object(name).sprite->color.a; }
  // The frame of the first trace line ending in `tail`; 0 when there is none.
  std::uint64_t frameOf(const std::string& event, const std::string& tail) {
    for (const std::string& line : traceLines(event)) {
      if (line.size() < tail.size() || line.compare(line.size() - tail.size(), tail.size(), tail))
        continue;
      const std::size_t a = line.find(' ');
      return std::stoull(line.substr(a + 1, line.find(' ', a + 1) - a - 1));
    }
    return 0;
  }
  // Where bus part n is set: its outline "wNa" on the bus.
  Vec3 placeOf(int n) { return object(piece(n) + "a").worldPosition(); }
  void place(int n) {
    const Vec3 p = placeOf(n);
    drag(piece(n), p.x, p.y);
  }
  void armed() {
    boot(7);
    ASSERT_TRUE(runUntilStep("mini2.step", 2.0));
    frames(1);  // the tools start in the frame after the step
  }
};

TEST_F(PartsPuzzleTest, ArmsTwentyPiecesAfterOneSecondAndLoadsPaintTwoSecondsAfterTheNinth) {
  boot(7);
  frames(10);
  for (int i = 1; i <= kLastExtra; ++i) {
    EXPECT_FALSE(carries(piece(i), "mini2_Drag")) << i;
  }
  const Vec3 before = object("w1").worldPosition();
  drag("w1", placeOf(1).x, placeOf(1).y, 0.3);  // before the arming: nothing to drag
  EXPECT_NEAR(object("w1").worldPosition().x, before.x, 1e-4f);
  EXPECT_NE(alpha("w1a"), 1.0f);

  ASSERT_TRUE(runUntilStep("mini2.step", 1.0));
  EXPECT_EQ(frameOf("step", " step mini2.step"),
            1 + test::framesFor(PartsPuzzleTimes::kBeforeArming));
  frames(1);
  for (int i = 1; i <= kLastExtra; ++i) {
    EXPECT_TRUE(carries(piece(i), "ButtonEffect")) << i;
    EXPECT_TRUE(carries(piece(i), "mini2_Drag")) << i;
  }
  EXPECT_NEAR(object("w15").worldEuler().z, 5.0f, 0.8f);  // tipped, then rocking
  frames(12);
  EXPECT_NEAR(object("w15").worldEuler().z, -4.0f, 0.8f);

  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    place(n);
    EXPECT_EQ(world.find(piece(n)), nullptr);  // the outline stands in its place
    EXPECT_EQ(alpha(piece(n) + "a"), 1.0f);
    EXPECT_EQ(stepCount("mini2.complete"), n == 9 ? 1 : 0);
  }
  EXPECT_EQ(traceLines("log").size(), 1u);
  EXPECT_NE(traceText().find(" log  Mini Game 2 Completed \n"), std::string::npos);
  ASSERT_TRUE(runUntilLoad(8, 3.0));
  EXPECT_EQ(frameOf("load", " load 8"), frameOf("step", " step mini2.complete") +
                                            test::framesFor(PartsPuzzleTimes::kBeforePaint));
}

// Whichever part the child picks up, the arrow shows over the held part (not under it), its tip
// in that part's place, and the place stands wholly on the bus.
TEST_F(PartsPuzzleTest, TheArrowOfAHeldPartShowsOverItInItsPlace) {
  armed();
  const test::Rect bus = test::drawnRect(object("busBoard"));
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    press(piece(n));
    EXPECT_EQ(alpha("Arrow"), 1.0f);
    EXPECT_GT(object("Arrow").sprite->order, object(piece(n)).sprite->order);
    const test::Rect place = test::drawnRect(object(piece(n) + "a"));
    EXPECT_EQ(test::distance(test::arrowTip(object("Arrow")), place), 0.0f);
    EXPECT_TRUE(place.x0 >= bus.x0 && place.x1 <= bus.x1 && place.y0 >= bus.y0 &&
                place.y1 <= bus.y1);
    release(piece(n));
    EXPECT_EQ(alpha("Arrow"), 0.0f);
  }
}

TEST_F(PartsPuzzleTest, CompletesOnTheNinthSetPieceWhicheverItIs) {
  const std::vector<std::array<int, 9>> orders{
      {1, 2, 3, 4, 5, 6, 7, 8, 9},
      {9, 8, 7, 6, 5, 4, 3, 2, 1},
      {5, 1, 9, 3, 7, 2, 8, 4, 6},
  };
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0]);
    armed();
    const int before = stepCount("mini2.complete");
    for (std::size_t k = 0; k < order.size(); ++k) {
      place(order[k]);
      EXPECT_EQ(mini2_Drag::count, k + 1 < order.size() ? static_cast<int>(k) + 1 : 0);
      EXPECT_EQ(stepCount("mini2.complete") - before, k + 1 == order.size() ? 1 : 0)
          << "after piece " << order[k];
    }
  }
}

TEST_F(PartsPuzzleTest, AnExtraPieceNeverSetsNorCountsAndGoesHome) {
  armed();
  place(1);
  const std::string sounds = traceText();
  for (int i = kFirstExtra; i <= kLastExtra; ++i) {
    SCOPED_TRACE(i);
    const Vec3 home = object(piece(i)).worldPosition();
    drag(piece(i), placeOf(2).x, placeOf(2).y);  // right onto a window's place
    EXPECT_NE(world.find(piece(i)), nullptr);
    EXPECT_NEAR(object(piece(i)).worldPosition().x, home.x, 1e-4f);
    EXPECT_NEAR(object(piece(i)).worldPosition().y, home.y, 1e-4f);
    EXPECT_TRUE(carries(piece(i), "mini2_Drag"));  // and it can be taken again
    EXPECT_EQ(mini2_Drag::count, 1);
    EXPECT_EQ(alpha("w2a"), 0.3f);
  }
  EXPECT_EQ(traceText().substr(sounds.size()).find(" particles "), std::string::npos);
  EXPECT_EQ(stepCount("mini2.complete"), 0);
}

TEST_F(PartsPuzzleTest, NothingCanBeDraggedBetweenCompleteAndTheLoad) {
  armed();
  for (int n = 1; n <= 9; ++n)
    place(n);
  ASSERT_EQ(stepCount("mini2.complete"), 1);
  frames(1);  // the removals take effect at the end of complete's frame
  std::vector<Vec3> at;
  std::vector<float> angle;
  for (int i = kFirstExtra; i <= kLastExtra; ++i) {
    EXPECT_FALSE(carries(piece(i), "mini2_Drag")) << i;
    EXPECT_FALSE(carries(piece(i), "ButtonEffect")) << i;
    at.push_back(object(piece(i)).worldPosition());
    angle.push_back(object(piece(i)).worldEuler().z);
  }
  drag("w12", 0.0f, 0.0f, 0.5);
  frames(10);
  EXPECT_TRUE(stepCount("mini2.nextScene") == 0);
  for (int i = kFirstExtra; i <= kLastExtra; ++i) {
    SCOPED_TRACE(i);
    const Vec3 p = object(piece(i)).worldPosition();
    EXPECT_EQ(p.x, at[static_cast<std::size_t>(i - kFirstExtra)].x);
    EXPECT_EQ(p.y, at[static_cast<std::size_t>(i - kFirstExtra)].y);
    EXPECT_EQ(object(piece(i)).worldEuler().z, angle[static_cast<std::size_t>(i - kFirstExtra)]);
  }
  for (int n = 1; n <= 9; ++n)
    EXPECT_EQ(world.find(piece(n)), nullptr);
}

// A visit left half done (or a count left over from anywhere) must not shorten the next one.
TEST_F(PartsPuzzleTest, ARevisitStartsTheCountAfresh) {
  armed();
  for (int n = 1; n <= 4; ++n)
    place(n);
  ASSERT_EQ(mini2_Drag::count, 4);
  world.requestLoad(7);
  ASSERT_TRUE(runUntilLoad(7, 1.0));
  ASSERT_TRUE(runUntilStep("mini2.step", 2.0));
  frames(1);
  EXPECT_EQ(mini2_Drag::count, 0);
  for (int n = 1; n <= 8; ++n)
    place(n);
  EXPECT_EQ(stepCount("mini2.complete"), 0);
  place(9);
  EXPECT_EQ(stepCount("mini2.complete"), 1);
}

}  // namespace
}  // namespace bw
