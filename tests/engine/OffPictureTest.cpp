// Presses outside the picture (the letterbox bars of a window of another shape) reach nothing;
// a drag that leaves the picture is kept at its edge.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/PointerInput.h"
#include "support/CodeScene.h"
#include "support/GameHarness.h"

namespace bw {
namespace {

constexpr float kW = 1280.0f, kH = 720.0f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(OffPictureTest, APressOutsideThePictureIsDroppedWithItsRelease) {
  struct Case {
    const char* name;
    Vec2 at;
    bool reaches;
  } cases[] = {
      {.name = "the top-left pixel", .at = {0, 0}, .reaches = true},
      {.name = "the last pixel", .at = {1279.5f, 719.5f}, .reaches = true},
      {.name = "the bar on the left", .at = {-0.5f, 300}, .reaches = false},
      {.name = "the bar on the right", .at = {1280, 300}, .reaches = false},
      {.name = "the bar above", .at = {640, -40}, .reaches = false},
      {.name = "the bar below", .at = {640, 720}, .reaches = false},
      {.name = "not a number", .at = {kNaN, 300}, .reaches = false},
      {.name = "infinitely far",
       .at = {std::numeric_limits<float>::infinity(), 3},
       .reaches = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerInput in;
    in.setBounds(kW, kH);
    in.press(c.at.x, c.at.y);
    in.touchDown(5, c.at.x, c.at.y);
    in.beginFrame();
    EXPECT_EQ(in.pressedThisFrame(), c.reaches);
    EXPECT_EQ(in.touches().slot(0).pressed, c.reaches);
    in.release(c.at.x, c.at.y);
    in.touchUp(5, c.at.x, c.at.y);
    in.beginFrame();
    EXPECT_EQ(in.releasedThisFrame(), c.reaches);
    EXPECT_EQ(in.touches().slot(0).released, c.reaches);
    // A press in the picture after a dropped one works as ever.
    in.press(10, 10);
    in.beginFrame();
    EXPECT_TRUE(in.pressedThisFrame());
  }
}

TEST(OffPictureTest, ADragThatLeavesThePictureIsKeptAtItsEdgeAndLetsGoThere) {
  PointerInput in;
  in.setBounds(kW, kH);
  in.press(600, 300);
  in.touchDown(2, 600, 300);
  in.beginFrame();
  ASSERT_TRUE(in.pressedThisFrame());
  in.moveTo(-200, 900);
  in.touchMove(2, 1500, -30);
  in.beginFrame();
  EXPECT_TRUE(in.heldThisFrame());
  EXPECT_EQ(in.position().x, 0.0f);
  EXPECT_LT(in.position().y, kH);
  EXPECT_GT(in.position().y, kH - 0.01f);
  EXPECT_GT(in.touches().slot(0).position.x, kW - 0.01f);
  EXPECT_LT(in.touches().slot(0).position.x, kW);
  EXPECT_EQ(in.touches().slot(0).position.y, 0.0f);
  // A move that is not a number leaves the pointer where it was.
  in.moveTo(kNaN, 100);
  in.beginFrame();
  EXPECT_EQ(in.position().x, 0.0f);
  in.release(2000, 360);
  in.touchUp(2, 2000, 360);
  in.beginFrame();
  EXPECT_TRUE(in.releasedThisFrame());
  EXPECT_TRUE(in.touches().slot(0).released);
  EXPECT_LT(in.position().x, kW);
  EXPECT_EQ(in.position().y, 360.0f);
}

// The real scenes: what waits just off screen for its moment is out of reach of a press in the
// bars beside the picture, by the primary pointer and by another finger alike.
class OffPictureSceneTest : public test::GameHarness {
protected:
  // The screen point of an object's touch area, checked to lie off the picture.
  Vec2 offPicturePoint(std::string_view name) {
    GameObject* o = world.find(name);
    EXPECT_NE(o, nullptr) << name;
    if (o == nullptr) return {};
    const Vec2 s = world.worldToScreen(o->localToWorld(o->collider->center));
    EXPECT_FALSE(s.x >= 0 && s.x < kW && s.y >= 0 && s.y < kH) << s.x << "," << s.y;
    return s;
  }
  void tapAt(Vec2 s, bool finger) {
    if (finger) {
      world.input().touchDown(3, s.x, s.y);
    } else {
      world.input().press(s.x, s.y);
    }
    frames(1);
    if (finger) {
      world.input().touchUp(3, s.x, s.y);
    } else {
      world.input().release(s.x, s.y);
    }
    advance(0.5);
  }
};

TEST_F(OffPictureSceneTest, TheMenusHiddenExitYesIsNotReachedFromTheBars) {
  for (const bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "another finger" : "the primary pointer");
    boot(0);
    ASSERT_TRUE(runUntilStep("mainmenu.exit1"));  // leaving the game is allowed from now
    tapAt(offPicturePoint("popYes"), finger);
    EXPECT_FALSE(world.quitRequested());
    EXPECT_EQ(stepCount("mainmenu.yes"), 0);
  }
}

TEST_F(OffPictureSceneTest, TheScrapyardsWaitingNextIsNotReachedFromTheBars) {
  for (const bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "another finger" : "the primary pointer");
    boot(1);
    advance(1.0);
    tapAt(offPicturePoint("next"), finger);
    EXPECT_EQ(stepCount("scene1.play"), 0);
    EXPECT_EQ(world.loadedScene(), 1);
  }
}

}  // namespace
}  // namespace bw
