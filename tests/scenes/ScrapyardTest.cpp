#include <gtest/gtest.h>

#include "scenes/Scrapyard.h"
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
  advance(SceneEnding::kNextFlyIn + 0.1);         // "next" has landed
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

// Two hands on the pad: one drives the crane, the other works the hook. However the presses
// overlap the drive, the hook stays at the arm's end every frame, so it can still reach the
// pieces; the built-in player finishing after such a script is BinaryTest's.
struct TwoHands {
  const char* name;
  const char* drive;    // the arrow held all along
  bool driveByFinger;   // the drive is the extra finger's, the hook the primary pointer's
  double toEnd;         // seconds the drive runs alone first (long enough: to the track's end)
  int presses;          // hook presses while the drive is held, down and up in turn
  double pressSeconds;  // each held this long
  double gapSeconds;    // and this long between them
};

class ScrapyardTwoHandsTest : public ScrapyardTest {
protected:
  static constexpr float kArmEnd = 2.128f;  // the hook's place on the crane (scene content)

  void expectUnderTheArm(const std::string& when) {
    const GameObject& hook = object("hook");
    ASSERT_NEAR(hook.localPosition().x, kArmEnd, 1e-4f) << when;
    ASSERT_GE(hook.worldPosition().y, -1.1f - 1e-4f) << when;
    ASSERT_LE(hook.worldPosition().y, -0.85f + 1e-4f) << when;
  }
  void framesUnderTheArm(double seconds, const std::string& when) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      frames(1);
      expectUnderTheArm(when);
    }
  }
  void down(const std::string& arrow, bool byFinger) {
    if (byFinger)
      fingerPress(1, arrow);
    else
      press(arrow);
  }
  void up(const std::string& arrow, bool byFinger) {
    if (byFinger)
      fingerRelease(1);
    else
      release(arrow);
  }
};

TEST_F(ScrapyardTwoHandsTest, TheHookStaysAtTheArmsEndWhateverTheCraneDoes) {
  const TwoHands cases[] = {
      {.name = "right, short presses from the start",
       .drive = "right",
       .driveByFinger = false,
       .toEnd = 0.0,
       .presses = 22,
       .pressSeconds = 0.15,
       .gapSeconds = 0.1},
      {.name = "right, whole moves, on to the right end",
       .drive = "right",
       .driveByFinger = false,
       .toEnd = 0.0,
       .presses = 30,
       .pressSeconds = 0.3,
       .gapSeconds = 0.0},
      {.name = "left by a finger, the hook by the pointer, to the left end",
       .drive = "left",
       .driveByFinger = true,
       .toEnd = 0.0,
       .presses = 20,
       .pressSeconds = 0.2,
       .gapSeconds = 0.05},
      // From x -5 the crane reaches its ends (-7.5 and 2) during the presses, and stops there.
      {.name = "on to the left end",
       .drive = "left",
       .driveByFinger = false,
       .toEnd = 1.5,
       .presses = 10,
       .pressSeconds = 0.3,
       .gapSeconds = 0.1},
      {.name = "on to the right end, driven by a finger",
       .drive = "right",
       .driveByFinger = true,
       .toEnd = 5.5,
       .presses = 12,
       .pressSeconds = 0.1,
       .gapSeconds = 0.1},
  };
  for (const TwoHands& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::resetForTests();
    toCranePhase();
    expectUnderTheArm("before");
    down(c.drive, c.driveByFinger);
    framesUnderTheArm(c.toEnd, "driving alone");
    for (int i = 0; i < c.presses; ++i) {
      const std::string arrow = i % 2 == 0 ? "down" : "up";
      const std::string when = "press " + std::to_string(i + 1) + " of " + arrow;
      down(arrow, !c.driveByFinger);
      framesUnderTheArm(c.pressSeconds, when);
      up(arrow, !c.driveByFinger);
      framesUnderTheArm(c.gapSeconds, when + ", after");
    }
    up(c.drive, c.driveByFinger);
    framesUnderTheArm(0.5, "all lifted");
    EXPECT_GE(stepCount("scene1." + std::string(c.drive)), 1);
    EXPECT_GE(stepCount("scene1.down"), 1);
  }
}

TEST_F(ScrapyardTest, HoldingLeftStopsTheCraneAtItsEndWhileWheelsAndSoundGoOn) {
  toCranePhase();
  press("left");
  advance((-5.0 - -7.5) / ScrapyardTimes::kCraneSpeed + 0.5);  // from -5, past -7.5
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
  advance(ScrapyardTimes::kLoaderBtnIn / 2);  // sliding in
  tap("loaderBtn");
  EXPECT_EQ(stepCount("scene1.LoaderBtn"), 0);
  ASSERT_TRUE(runUntilStep("scene1.LoaderBtnTrue"));
  tap("loaderBtn");
  EXPECT_EQ(stepCount("scene1.LoaderBtn"), 1);
}

}  // namespace
}  // namespace bw
