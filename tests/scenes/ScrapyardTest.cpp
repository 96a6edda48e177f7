#include <gtest/gtest.h>

#include "support/GameHarness.h"

namespace bw {
namespace {

class ScrapyardTest : public test::GameHarness {
protected:
  void toCranePhase() {
    boot(1);
    ASSERT_TRUE(runUntilStep("scene1.buttonsNormal"));
  }
  float craneX() { return object("crane").worldPosition().x; }
  bool spinning(const char* wheel) {
    const float a = object(wheel).worldEuler().z;
    frames(2);
    return object(wheel).worldEuler().z != a;
  }
  // Lowers the hook onto the piece under it, drives right over three pieces and left to the
  // last one; left is still held when the fifth sticks.
  void driveOverEverything() {
    press("down");
    advance(0.4);
    release("down");
    press("right");
    advance(6.4);
    release("right");
    press("left");
    for (int i = 0; i < 60 * 12 && GameManager::Instance().collide < 5; ++i)
      frames(1);
  }
  void pickUpEverything() {
    driveOverEverything();
    release("left");
  }
};

TEST_F(ScrapyardTest, TheWholeScenePlaysToTheCuttingScene) {
  toCranePhase();
  pickUpEverything();
  EXPECT_EQ(GameManager::Instance().collide, 5);
  ASSERT_TRUE(runUntilStep("scene1.LoaderBtnTrue"));
  EXPECT_EQ(object("Arrow2").sprite->color.a, 1.0f);
  tap("loaderBtn");
  EXPECT_EQ(object("Arrow2").sprite->color.a, 0.0f);
  ASSERT_TRUE(runUntilStep("scene1.scrapChild"));
  for (const char* s : {"scrap1", "scrap2", "scrap3", "scrap4", "scrap5"}) {
    EXPECT_EQ(object(s).parent()->name(), "loader") << s;
  }
  ASSERT_TRUE(runUntilStep("scene1.next1"));
  EXPECT_EQ(GameManager::Instance().collide, 0);  // a second visit starts afresh
  advance(1.1);
  tap("next");
  EXPECT_EQ(world.loadedScene(), 2);
}

TEST_F(ScrapyardTest, PressingRightWhileDrivingLeftReplacesTheDrive) {
  toCranePhase();
  press("left");
  advance(1.0);
  const float x = craneX();
  EXPECT_LT(x, -1.9f);
  release("left");
  press("right");
  advance(0.5);
  EXPECT_GT(craneX(), x);
  release("right");
  const float stopped = craneX();
  advance(0.5);
  EXPECT_EQ(craneX(), stopped);  // the release stops it where it is
}

TEST_F(ScrapyardTest, TwoFingersDriveTheCraneAndTheHookAtOnceAndEachReleaseStopsItsOwn) {
  toCranePhase();
  const float hookY = object("hook").worldPosition().y;
  press("right");          // the first finger drives the crane
  fingerPress(1, "down");  // a second one lowers the hook meanwhile
  const float x = craneX();
  advance(0.2);
  EXPECT_GT(craneX(), x);
  EXPECT_LT(object("hook").worldPosition().y, hookY);
  fingerRelease(1);
  EXPECT_EQ(stepCount("scene1.stopdown"), 1);
  EXPECT_EQ(stepCount("scene1.stopright"), 0);
  const float hookStopped = object("hook").worldPosition().y;
  const float driving = craneX();
  advance(0.2);
  EXPECT_EQ(object("hook").worldPosition().y, hookStopped);
  EXPECT_GT(craneX(), driving);  // the crane drives on while "right" is held
  release("right");
  EXPECT_EQ(stepCount("scene1.stopright"), 1);
  const float stopped = craneX();
  advance(0.2);
  EXPECT_EQ(craneX(), stopped);
  EXPECT_EQ(stepCount("scene1.right"), 1);
  EXPECT_EQ(stepCount("scene1.down"), 1);
}

TEST_F(ScrapyardTest, ASecondFingerOnAHeldArrowNeitherRestartsNorStopsTheDrive) {
  toCranePhase();
  press("left");
  fingerPress(1, "left");
  fingerRelease(1);
  EXPECT_EQ(stepCount("scene1.left"), 1);
  EXPECT_EQ(stepCount("scene1.stopleft"), 0);
  EXPECT_TRUE(object("trucksound").audio->isPlaying());
  const float x = craneX();
  advance(0.2);
  EXPECT_LT(craneX(), x);
  release("left");
  EXPECT_EQ(stepCount("scene1.stopleft"), 1);
}

TEST_F(ScrapyardTest, HoldingLeftStopsTheCraneAtItsEndWhileWheelsAndSoundGoOn) {
  toCranePhase();
  press("left");
  advance(3.0);  // from -5 at 1 unit a second: at -7.5 after 2.5 s
  EXPECT_FLOAT_EQ(craneX(), -7.5f);
  EXPECT_TRUE(spinning("t1"));
  EXPECT_TRUE(object("trucksound").audio->isPlaying());
  release("left");
  EXPECT_FALSE(object("trucksound").audio->isPlaying());
  EXPECT_FALSE(spinning("t1"));
}

TEST_F(ScrapyardTest, TheHookMovesOnlyBetweenItsTwoHeights) {
  toCranePhase();
  press("up");
  advance(0.5);
  release("up");
  EXPECT_FLOAT_EQ(object("hook").worldPosition().y, -0.85f);
  press("down");
  advance(0.5);
  release("down");
  EXPECT_FLOAT_EQ(object("hook").worldPosition().y, -1.1f);
}

TEST_F(ScrapyardTest, APieceTouchingTheHookTwiceCountsOnce) {
  toCranePhase();
  // Put the catch right on scrap3 twice: the second touch finds it untagged.
  GameObject& scrap = object("scrap3");
  GameObject& hh = object("hh");
  scrap.setWorldPosition(hh.worldPosition());
  frames(2);
  EXPECT_EQ(GameManager::Instance().collide, 1);
  EXPECT_EQ(scrap.parent(), &hh);
  EXPECT_EQ(scrap.tag(), "Untagged");
  EXPECT_FALSE(scrap.collider->enabled);
  scrap.collider->enabled = true;  // even with its collider back, it no longer counts
  frames(3);
  EXPECT_EQ(GameManager::Instance().collide, 1);
  EXPECT_EQ(traceLines("log").back().substr(traceLines("log").back().find("log ")),
            "log Collision Occures are = 1");
}

TEST_F(ScrapyardTest, ReleasingAfterTheFifthPieceLeavesTheDriveBackAlone) {
  toCranePhase();
  driveOverEverything();
  ASSERT_EQ(GameManager::Instance().collide, 5);
  ASSERT_TRUE(runUntilStep("scene1.craneBack", 2.0));
  frames(5);
  release("left");  // still held from before: its release runs, but the crane keeps going
  const float x = craneX();
  frames(10);
  EXPECT_NE(craneX(), x);
  ASSERT_TRUE(runUntilStep("scene1.LoaderIn", 5.0));
  EXPECT_NEAR(craneX(), -2.8f, 1e-4);
}

TEST_F(ScrapyardTest, TheLoaderButtonIgnoresTapsUntilItsArrowShows) {
  toCranePhase();
  pickUpEverything();
  ASSERT_TRUE(runUntilStep("scene1.LoaderBtnIn"));
  advance(0.5);  // sliding in
  tap("loaderBtn");
  EXPECT_EQ(stepCount("scene1.LoaderBtn"), 0);
  ASSERT_TRUE(runUntilStep("scene1.LoaderBtnTrue"));
  tap("loaderBtn");
  EXPECT_EQ(stepCount("scene1.LoaderBtn"), 1);
}

}  // namespace
}  // namespace bw
