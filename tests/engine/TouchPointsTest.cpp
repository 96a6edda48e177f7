#include "engine/TouchPoints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

// What one slot shows over the frames: 'P' pressed, 'R' released, 'd' down, '.' up.
std::string frames(TouchPoints& t, std::size_t slot, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    t.beginFrame();
    const TouchPoint& p = t.slot(slot);
    out += p.pressed ? 'P' : p.released ? 'R' : p.down ? 'd' : '.';
  }
  return out;
}

TEST(TouchPointsTest, EachFingerTakesOneTransitionAFrameWithoutHoldingBackTheOthers) {
  TouchPoints t;
  // Two quick taps of finger 7 and one of finger 9, all before a frame runs.
  t.down(7, 1, 1);
  t.move(7, 2, 2);
  t.up(7, 3, 3);
  t.down(7, 4, 4);
  t.up(7, 5, 5);
  t.down(9, 6, 6);
  t.up(9, 7, 7);
  t.beginFrame();
  EXPECT_TRUE(t.slot(0).pressed);
  EXPECT_EQ(t.slot(0).position, (Vec2{2, 2}));  // the move before the lift is taken with it
  EXPECT_TRUE(t.slot(1).pressed);               // finger 9 is not kept waiting by finger 7
  EXPECT_EQ(t.slot(1).position, (Vec2{6, 6}));
  t.beginFrame();
  EXPECT_TRUE(t.slot(0).released);
  EXPECT_EQ(t.slot(0).position, (Vec2{3, 3}));
  EXPECT_TRUE(t.slot(1).released);
  EXPECT_EQ(frames(t, 0, 3), "PR.");  // the second tap keeps finger 7's slot
  EXPECT_EQ(t.slot(0).position, (Vec2{5, 5}));
  EXPECT_EQ(frames(t, 1, 1), ".");
}

TEST(TouchPointsTest, ElevenFingersLeaveTheLastOutAndStrayEventsMeanNothing) {
  TouchPoints t;
  for (int f = 0; f < static_cast<int>(TouchPoints::kMax) + 1; ++f)
    t.down(100 + f, static_cast<float>(f), 0);
  t.down(100, 50, 50);  // already down
  t.up(999, 0, 0);      // never went down
  t.move(998, 0, 0);
  t.beginFrame();
  for (std::size_t i = 0; i < TouchPoints::kMax; ++i) {
    EXPECT_TRUE(t.slot(i).pressed) << i;
    EXPECT_EQ(t.slot(i).position.x, static_cast<float>(i)) << i;
  }
  t.up(100 + static_cast<int>(TouchPoints::kMax), 0, 0);  // the one left out: nothing to lift
  t.up(103, 9, 9);
  EXPECT_EQ(frames(t, 3, 2), "R.");
  t.down(200, 8, 8);  // the freed slot takes a new finger
  EXPECT_EQ(frames(t, 3, 2), "Pd");
  t.reset();
  EXPECT_EQ(frames(t, 3, 1), ".");
}

TEST(TouchPointsTest, AFloodOfTapsBeforeAFrameNeverLeavesAFingerDown) {
  TouchPoints t;
  for (int round = 0; round < 20; ++round) {
    for (int f = 0; f < static_cast<int>(TouchPoints::kMax); ++f) {
      t.down(f, 1, 1);
      t.move(f, 2, 2);
      t.up(f, 3, 3);
    }
  }
  int presses = 0;
  for (int frame = 0; frame < 100; ++frame) {
    t.beginFrame();
    for (std::size_t i = 0; i < TouchPoints::kMax; ++i)
      presses += t.slot(i).pressed ? 1 : 0;
  }
  EXPECT_GT(presses, 0);
  for (std::size_t i = 0; i < TouchPoints::kMax; ++i)
    EXPECT_FALSE(t.slot(i).down) << i;  // every press that was taken had its lift taken too
  t.down(42, 5, 5);                     // and a new finger finds a slot
  t.beginFrame();
  EXPECT_TRUE(t.slot(0).pressed);
}

}  // namespace
}  // namespace bw
