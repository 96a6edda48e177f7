/*
 * Drives pointer and finger input through a booted World and checks which objects and buttons hear
 * it, and in which frame. Tests give places in world coordinates, project them to the screen,
 * queue presses, moves and lifts on world.input(), then run frames to have them handled. Results
 * show in two ways: the counters of the Touchy behaviours on two overlapping boxes, and the log of
 * steps that buttons run on the controller's Panel. The scene is built afresh for each test, but
 * the rows of a case table share it, so a row has to lift what it pressed before the next one
 * starts.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>

#include "engine/World.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

using test::addCamera;
using test::CodeScenes;
using test::runFrames;
using test::StepLog;

// The controller that buttons send their steps to. Its handlers are empty because the tests read
// the step names from the log, not any effect.
class Panel : public Script<Panel> {
public:
  static constexpr std::string_view kClassName = "Panel";
  // The names ending in 2 lead to the same handlers, so that two buttons can be bound at once and
  // still be told apart in the log.
  static const StepTable<Panel>& stepTable() {
    static const StepTable<Panel> t{
        {"tapped", &Panel::tapped},     {"pressed", &Panel::pressed},
        {"released", &Panel::released}, {"tapped2", &Panel::tapped},
        {"pressed2", &Panel::pressed},  {"released2", &Panel::released}};
    return t;
  }
  void tapped() {}
  void pressed() {}
  void released() {}
};

// Counts the pointer entry points it receives.
class Touchy : public Script<Touchy> {
public:
  static constexpr std::string_view kClassName = "Touchy";
  void onPointerDown() override { ++downs; }
  void onPointerHeld() override { ++helds; }
  void onPointerUp() override { ++ups; }
  int downs = 0, helds = 0, ups = 0;
};

// The sprite supplies the sorting order and the collider the area that can be hit. The size is the
// full extent: by default a box reaches 1 unit to each side of pos, so "back" at x 0 covers -1 to
// 1 and "front" at x 0.5 covers -0.5 to 1.5.
GameObject& addBox(World& w, const char* name, Vec3 pos, int order, Vec3 size = {2, 2, 1}) {
  GameObject& o = w.createObject(name);
  o.setLocalPosition(pos);
  o.sprite.emplace();
  o.sprite->order = order;
  o.collider.emplace();
  o.collider->size = size;
  return o;
}

class PointerTest : public ::testing::Test {
protected:
  // This point lies inside "back" as well, so a press here reaches "front" only by its higher
  // order.
  static constexpr Vec3 kFrontCentre{0.5f, 0, 0};
  void SetUp() override {
    // The fixture's object pointers are filled in when the world builds scene 0, so they are null
    // until SetUp has booted it.
    scenes.add(0, [this](World& w) {
      cam = &addCamera(w);
      GameObject& c = w.createObject("controller");
      w.attach<Panel>(c);
      w.setControllerObject(&c);
      back = &addBox(w, "back", {0, 0, 0}, 1);
      front = &addBox(w, "front", {0.5f, 0, 0}, 5);
      backTouch = &w.attach<Touchy>(*back);
      frontTouch = &w.attach<Touchy>(*front);
    });
    world.setSceneProvider(&scenes);
    world.addObserver(&log);
    ASSERT_TRUE(world.boot(0));
    // Uses up the scene's first frame, so the frames a test counts begin with its own input.
    runFrames(world, 1);
  }
  // Projects with the camera as it stands at the call, so a result kept from before a camera or
  // orientation change no longer matches the place.
  Vec2 screenOf(Vec3 p) { return world.worldToScreen(p); }
  void pressAt(Vec3 p) {
    const Vec2 s = screenOf(p);
    world.input().press(s.x, s.y);
  }
  void releaseAt(Vec3 p) {
    const Vec2 s = screenOf(p);
    world.input().release(s.x, s.y);
  }
  // emplace() replaces a button that is already there, which also puts its on flag back to the
  // default, on. The suffix has to be one that Panel's step table knows: "" or "2".
  void bind(GameObject& o, const std::string& suffix = "") {
    o.button.emplace();
    o.button->tap.step = "tapped" + suffix;
    o.button->press.step = "pressed" + suffix;
    o.button->release.step = "released" + suffix;
  }
  void fingerDown(int finger, Vec3 p) {
    const Vec2 s = screenOf(p);
    world.input().touchDown(finger, s.x, s.y);
  }
  void fingerUp(int finger, Vec3 p) {
    const Vec2 s = screenOf(p);
    world.input().touchUp(finger, s.x, s.y);
  }
  // Runs one frame and gives the steps it ran, space-separated without the class.
  std::string frameSteps() {
    // Cleared first, so the result holds this frame's steps and none from earlier ones.
    log.steps.clear();
    runFrames(world, 1);
    std::string out;
    // "Panel.pressed2" becomes "pressed2". A step without a dot would be kept whole, because npos
    // + 1 wraps round to 0.
    for (const std::string& step : log.steps)
      out += (out.empty() ? "" : " ") + step.substr(step.find('.') + 1);
    return out;
  }

  // Declared before the world, which is given a pointer to it, so it is destroyed after the world.
  CodeScenes scenes;
  World world;
  StepLog log;
  GameObject* cam = nullptr;
  GameObject *back = nullptr, *front = nullptr;
  Touchy *backTouch = nullptr, *frontTouch = nullptr;
};

TEST_F(PointerTest, APressGoesToTheTopmostEnabledColliderOfAShownObject) {
  struct Case {
    const char* what;
    bool frontEnabled;
    bool frontShown;
    int frontOrder;
    bool expectFront;
    float frontScale = 1.0f;
  } cases[] = {
      {"higher sorting order wins", true, true, 5, true},
      {"lower sorting order loses", true, true, 0, false},
      {"disabled collider gets nothing", false, true, 5, false},
      {"hidden object gets nothing", true, false, 5, false},
      // A popup grown from nothing starts at scale 0: it covers no place on the screen.
      {"object shrunk to nothing gets nothing", true, true, 5, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row sets all four properties again, so nothing carries over from the row before.
    front->collider->enabled = c.frontEnabled;
    front->setActive(c.frontShown);
    front->sprite->order = c.frontOrder;
    front->setLocalScale({c.frontScale, c.frontScale, 1.0f});
    backTouch->downs = frontTouch->downs = 0;
    pressAt({0.2f, 0, 0});  // inside both boxes
    runFrames(world, 1);
    // The lift gets its own frame, so the pointer is up again when the next row presses.
    releaseAt({0.2f, 0, 0});
    runFrames(world, 1);
    // The two expectations mirror each other: exactly one box gets the press, and it never reaches
    // both.
    EXPECT_EQ(frontTouch->downs, c.expectFront ? 1 : 0);
    EXPECT_EQ(backTouch->downs, c.expectFront ? 0 : 1);
  }
}

TEST_F(PointerTest, HeldRunsEveryFrameAfterThePressAndUpOnce) {
  pressAt({0.5f, 0, 0});
  runFrames(world, 1);
  EXPECT_EQ(frontTouch->downs, 1);
  EXPECT_EQ(frontTouch->helds, 0);
  runFrames(world, 4);  // the pointer does not move: still held every frame
  EXPECT_EQ(frontTouch->helds, 4);
  releaseAt({5, 3, 0});  // released away from the object: still its release
  runFrames(world, 1);
  EXPECT_EQ(frontTouch->ups, 1);
  // The release frame runs the up instead of another held, so the count stays at 4.
  EXPECT_EQ(frontTouch->helds, 4);
}

// A behaviour that comes (or is switched on) while the pointer is already down on its object
// never got that press: it hears nothing of it, while the one that got it goes on as before.
// The next press reaches both.
TEST_F(PointerTest, HeldAndUpReachOnlyTheBehavioursThatGotThePress) {
  enum class Miss { attachedWhileDown, enabledWhileDown, replacedWhileDown };
  struct Case {
    const char* what;
    Miss miss;
  } cases[] = {
      {"attached while down", Miss::attachedWhileDown},
      {"enabled while down", Miss::enabledWhileDown},
      {"removed and attached afresh while down", Miss::replacedWhileDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Touchy* late = nullptr;
    // This one is present but disabled before the press, while the other two kinds come into being
    // only after it.
    if (c.miss == Miss::enabledWhileDown) {
      late = &world.attach<Touchy>(*front);
      late->setEnabled(false);
      runFrames(world, 1);
    }
    frontTouch->downs = frontTouch->helds = frontTouch->ups = 0;
    pressAt(kFrontCentre);
    runFrames(world, 1);
    if (c.miss == Miss::attachedWhileDown) late = &world.attach<Touchy>(*front);
    if (c.miss == Miss::enabledWhileDown) late->setEnabled(true);
    if (c.miss == Miss::replacedWhileDown) {
      // The behaviour is gone once the next frame ends, so frontTouch has to be pointed at its
      // replacement before it is used again, here and in later rows.
      world.removeBehaviour(*frontTouch);
      runFrames(world, 1);  // the removal takes effect at the end of the frame
      frontTouch = late = &world.attach<Touchy>(*front);
    }
    // Gives the late behaviour time to start. Without the started() check below, a count of 0
    // could just mean that it was not running yet.
    runFrames(world, 3);
    ASSERT_TRUE(late->started());
    EXPECT_FALSE(world.tookPress(*late));
    EXPECT_EQ(late->helds, 0);
    // In the replaced row late and frontTouch are the same behaviour, and nobody who got the press
    // is left to check.
    if (c.miss != Miss::replacedWhileDown) {
      EXPECT_TRUE(world.tookPress(*frontTouch));
      EXPECT_EQ(frontTouch->helds, 3);
    }
    releaseAt(kFrontCentre);
    runFrames(world, 1);
    // The sum covers the lift too: a behaviour that missed the press gets no up for it.
    EXPECT_EQ(late->downs + late->helds + late->ups, 0);
    EXPECT_FALSE(world.tookPress(*late));

    // The second press is an ordinary one for the late behaviour: one frame of down, two of held,
    // one of up.
    pressAt(kFrontCentre);
    runFrames(world, 1);
    EXPECT_TRUE(world.tookPress(*late));
    runFrames(world, 2);
    releaseAt(kFrontCentre);
    runFrames(world, 1);
    EXPECT_EQ(late->downs, 1);
    EXPECT_EQ(late->helds, 2);
    EXPECT_EQ(late->ups, 1);
    // Leaves a single Touchy on "front" for the next row. In the replaced row late is that single
    // one and has to stay. The frame after this completes the removal.
    if (late != frontTouch) world.removeBehaviour(*late);
    runFrames(world, 1);
  }
}

TEST_F(PointerTest, AClickWithinOneFrameStillGivesAPressFrameAndAReleaseFrame) {
  pressAt({0.5f, 0, 0});
  releaseAt({0.5f, 0, 0});
  // Both events are already waiting, but this frame takes only the press; the lift is left for the
  // next frame, so a fast click cannot vanish.
  runFrames(world, 1);
  EXPECT_EQ(frontTouch->downs, 1);
  EXPECT_EQ(frontTouch->ups, 0);
  runFrames(world, 1);
  EXPECT_EQ(frontTouch->ups, 1);
}

TEST_F(PointerTest, ButtonTapNeedsPressAndReleaseOnItWhileOn) {
  bind(*front);
  struct Case {
    const char* what;
    Vec3 releaseAt;
    bool onAtPress;
    bool onAtRelease;
    // How often each step is expected to run in this row, counted over the press frame and the
    // release frame together.
    int taps, presses, releases;
  } cases[] = {
      {"tap on it", {0.5f, 0, 0}, true, true, 1, 1, 1},
      {"slid off before release", {6, 4, 0}, true, true, 0, 1, 1},
      {"switched off while held: release still runs", {0.5f, 0, 0}, true, false, 0, 1, 1},
      {"off at press: nothing", {0.5f, 0, 0}, false, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.steps.clear();
    front->button->on = c.onAtPress;
    pressAt({0.5f, 0, 0});
    runFrames(world, 1);
    // Changed between the two frames, so the press and the lift each see their own setting. The
    // press decides whether the button is held at all: off at the press gives no steps even if it
    // is on at the lift. Once held, it runs its release whatever the setting, but a tap also needs
    // it on.
    front->button->on = c.onAtRelease;
    releaseAt(c.releaseAt);
    runFrames(world, 1);
    EXPECT_EQ(log.count("Panel.tapped"), c.taps);
    EXPECT_EQ(log.count("Panel.pressed"), c.presses);
    EXPECT_EQ(log.count("Panel.released"), c.releases);
  }
}

TEST_F(PointerTest, ScreenToWorldFollowsTheCameraInBothOrientations) {
  struct Case {
    Orientation o;
    Vec3 camPos;
    // The view is 10 units high and screen y grows downwards. In landscape 720 pixels make 72 per
    // unit, so the right edge is 640 / 72 = 8.8889 from the centre and the top is +5. In portrait
    // 1280 pixels make 128 per unit, so the left edge is 360 / 128 = 2.8125 away.
    float sx, sy;
    float wx, wy;
  } cases[] = {
      {Orientation::landscapeLeft, {0, 0, -10}, 640, 360, 0, 0},
      {Orientation::landscapeLeft, {0, 0, -10}, 1280, 0, 8.8888889f, 5},
      {Orientation::landscapeLeft, {4.8f, 0, -10}, 640, 720, 4.8f, -5},
      {Orientation::portrait, {0, 0, -10}, 0, 1280, -2.8125f, -5},
      {Orientation::portrait, {1, 2, -10}, 360, 640, 1, 2},
  };
  for (const Case& c : cases) {
    world.setOrientation(c.o);
    cam->setLocalPosition(c.camPos);
    const Vec3 w = world.screenToWorld(c.sx, c.sy, 0.0f);
    EXPECT_NEAR(w.x, c.wx, 1e-4);
    EXPECT_NEAR(w.y, c.wy, 1e-4);
    // With a third argument of 0 the result lies in the camera's own plane, here z -10, not in the
    // plane of the objects at z 0.
    EXPECT_FLOAT_EQ(w.z, c.camPos.z);
    const Vec2 back2 = world.worldToScreen(w);
    EXPECT_NEAR(back2.x, c.sx, 1e-2);
    EXPECT_NEAR(back2.y, c.sy, 1e-2);
  }
}

TEST_F(PointerTest, HitTestUsesTheTurnedAndScaledBox) {
  front->collider->enabled = false;
  back->setLocalEuler({0, 0, 90});
  back->setLocalScale({1, 3, 1});  // the 2x2 box becomes 6 wide in x once turned
  // The box now reaches from -3 to 3 in x, so 2.5 hits it; without the turn it would reach only
  // from -1 to 1 and be missed.
  pressAt({2.5f, 0, 0});
  runFrames(world, 1);
  EXPECT_EQ(backTouch->downs, 1);
}

// The button under each extra finger: "front" (order 5) and a second one off to the side.
class TouchButtonTest : public PointerTest {
protected:
  // The base has to run first, since it boots the scene that creates "front". "side" covers x 3 to
  // 5, clear of "front", which ends at 1.5.
  void SetUp() override {
    PointerTest::SetUp();
    bind(*front);
    side = &addBox(world, "side", {4, 0, 0}, 1);
    bind(*side, "2");
  }
  GameObject* side = nullptr;
  static constexpr Vec3 kFront{0.5f, 0, 0};
  static constexpr Vec3 kSide{4, 0, 0};
};

TEST_F(TouchButtonTest, TwoFingersOnTwoButtonsArePressedAndReleasedEachInItsOwnFrame) {
  fingerDown(1, kFront);
  fingerDown(2, kSide);
  EXPECT_EQ(frameSteps(), "pressed pressed2");
  fingerUp(2, kSide);
  // Release runs before tap within the same frame, and the order in the string is part of the
  // check.
  EXPECT_EQ(frameSteps(), "released2 tapped2");
  EXPECT_EQ(frameSteps(), "");  // still held: nothing more until its own release
  fingerUp(1, {6, 4, 0});       // slid off: released, not tapped
  EXPECT_EQ(frameSteps(), "released");
  EXPECT_EQ(frontTouch->downs + frontTouch->ups, 0);  // fingers give no pointer events
}

TEST_F(TouchButtonTest, AButtonHeldByTwoPointersPressesOnceAndReleasesWhenTheLastLetsGo) {
  // 0 is the primary pointer, 1 and 2 extra fingers.
  const auto down = [this](int who, Vec3 at) {
    if (who == 0) {
      pressAt(at);
    } else {
      fingerDown(who, at);
    }
  };
  const auto up = [this](int who, Vec3 at) {
    if (who == 0) {
      releaseAt(at);
    } else {
      fingerUp(who, at);
    }
  };
  struct Case {
    const char* what;
    int first, second;
    // Where the one that pressed first, and lets go last, lifts. This place alone decides about
    // the tap: in the last row the other finger lifts on the button, yet there is no tap.
    Vec3 lastLiftsAt;
    const char* lastLift;
  } cases[] = {
      {"pointer, then a finger that lifts first", 0, 1, kFront, "released tapped"},
      {"finger, then the pointer that lifts first", 1, 0, kFront, "released tapped"},
      {"two fingers, the last one lifting off it", 1, 2, {6, 4, 0}, "released"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    down(c.first, kFront);
    EXPECT_EQ(frameSteps(), "pressed");
    down(c.second, kFront);
    EXPECT_EQ(frameSteps(), "");
    up(c.second, kFront);
    EXPECT_EQ(frameSteps(), "");  // the first still holds it
    up(c.first, c.lastLiftsAt);
    EXPECT_EQ(frameSteps(), c.lastLift);
  }
}

TEST_F(TouchButtonTest, AFingerPressesOnlyAButtonThatIsTopmostAndOn) {
  struct Case {
    const char* what;
    bool frontIsButton;
    bool frontOn;
    const char* press;
    const char* release;
  } cases[] = {
      {"on", true, true, "pressed", "released tapped"},
      {"off at the press, on at the release: nothing", true, false, "", ""},
      {"a plain collider on top of a button: nothing", false, true, "", ""},
  };
  // With "back" bound to the other step names, a press that wrongly fell through "front" would
  // show up as "pressed2".
  bind(*back, "2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.frontIsButton) {
      bind(*front);
      front->button->on = c.frontOn;
    } else {
      front->button.reset();
    }
    fingerDown(1, {0.2f, 0, 0});  // inside both boxes; "front" is on top
    EXPECT_EQ(frameSteps(), c.press);
    // Puts a fresh button, switched on, on "front" while the finger is down. The first row shows
    // that the hold outlives this swap; the other two show that an available button at the lift is
    // not enough without a press.
    front->button.reset();
    bind(*front);
    fingerUp(1, {0.2f, 0, 0});
    EXPECT_EQ(frameSteps(), c.release);
    EXPECT_EQ(frontTouch->downs + frontTouch->ups + backTouch->downs + backTouch->ups, 0);
  }
}

TEST_F(TouchButtonTest, AQuickFingerTapWithinOneFrameStillGivesAPressFrameAndAReleaseFrame) {
  fingerDown(3, kSide);
  fingerUp(3, kSide);
  EXPECT_EQ(frameSteps(), "pressed2");
  EXPECT_EQ(frameSteps(), "released2 tapped2");
  EXPECT_EQ(frameSteps(), "");
}

TEST_F(PointerTest, AFingerOnAHeldObjectNeitherTakesNorMovesIt) {
  pressAt(kFrontCentre);
  runFrames(world, 2);
  ASSERT_EQ(frontTouch->downs, 1);
  const Vec2 primary = world.input().position();
  fingerDown(1, kFrontCentre);   // on the object the pointer drags
  fingerDown(2, {-0.5f, 0, 0});  // on another one
  // The pointer's hold goes on through the finger frames. Helds come from the second of the two
  // frames above and from the three that follow, which makes the 4 expected below.
  runFrames(world, 1);
  const Vec2 s = screenOf({3, 3, 0});
  world.input().touchMove(1, s.x, s.y);
  runFrames(world, 1);
  fingerUp(1, {3, 3, 0});
  fingerUp(2, {-0.5f, 0, 0});
  runFrames(world, 1);
  EXPECT_EQ(world.input().position(), primary);
  EXPECT_EQ(frontTouch->downs, 1);
  EXPECT_EQ(frontTouch->ups, 0);  // still held by the pointer
  EXPECT_EQ(frontTouch->helds, 4);
  EXPECT_EQ(backTouch->downs + backTouch->ups, 0);
  releaseAt(kFrontCentre);
  runFrames(world, 1);
  EXPECT_EQ(frontTouch->ups, 1);
}

TEST_F(TouchButtonTest, PositionsThatAreNoPlaceAreDroppedAndALiftThereLiftsWhereItWas) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A press at NaN would hit every button (every comparison with it is false).
  world.input().press(nan, 10.0f);
  // One coordinate that is not finite is enough for the whole press to be dropped.
  world.input().press(10.0f, inf);
  fingerDown(1, kSide);
  world.input().touchDown(2, nan, nan);
  EXPECT_EQ(frameSteps(), "pressed2");
  EXPECT_FALSE(world.input().down());
  // A move there is dropped too; a lift there lifts where the pointer or finger last was.
  pressAt(kFront);
  EXPECT_EQ(frameSteps(), "pressed");
  world.input().moveTo(nan, 0.0f);
  world.input().touchMove(1, -inf, 0.0f);
  // Neither move above counted, so the pointer lifts on "front" and the finger on "side", and both
  // lifts still make a tap.
  world.input().release(nan, nan);
  world.input().touchUp(1, inf, nan);
  EXPECT_EQ(frameSteps(), "released tapped released2 tapped2");
  EXPECT_FALSE(world.input().down());
  EXPECT_EQ(world.input().position(), screenOf(kFront));
}

}  // namespace
}  // namespace bw
