#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/run/Runner.h"
#include "app/script/InputDriver.h"
#include "app/script/InputScript.h"
#include "engine/World.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

using test::addCamera;
using test::CodeScenes;
using test::kDt;
using test::StepLog;

// Frame and game time are kept together, since some tests need exact frame distances and others
// compare elapsed seconds.
struct Moment {
  std::uint64_t frame;
  double time;
};

Moment now(const World& w) {
  return {w.clock().frame, w.clock().time};
}

// Scene controller: `go` is what the button runs, `later` comes one second after the start.
class Ctl : public Script<Ctl> {
public:
  static constexpr std::string_view kClassName = "Ctl";
  // Links the step names used by buttons, timers and waits to methods. The class name and the step
  // name together give the name looked for in the log, such as "Ctl.go".
  static const StepTable<Ctl>& stepTable() {
    static const StepTable<Ctl> t{
        {"go", &Ctl::go}, {"later", &Ctl::later}, {"echo", &Ctl::echo}, {"toYard", &Ctl::toYard}};
    return t;
  }
  // Scene 0 thus has one step that comes without any input, one second in, for the wait tests to
  // watch.
  void start() override { after(1.0f, "later"); }
  void go() {
    ++goes;
    // find can come back empty, and `go` may run many times in one world, so the lamp is looked up
    // and checked on each run.
    if (GameObject* lamp = world().find("lamp")) lamp->setActive(false);
  }
  void later() {
    laterAt = now(world());
    world().dispatch(*this, "echo");  // a second step in the same frame
  }
  void echo() {}
  void toYard() { loadScene(1); }
  int goes = 0;
  // Empty until `later` has run, so a test can tell "never ran" from any real moment.
  std::optional<Moment> laterAt;
};

// Records the pointer events it gets and the back key.
class Recorder : public Script<Recorder> {
public:
  static constexpr std::string_view kClassName = "Recorder";
  void onPointerDown() override { downs.push_back(now(world())); }
  void onPointerHeld() override { ++helds; }
  void onPointerUp() override { ups.push_back(now(world())); }
  void update() override {
    // The back key belongs to no object, so it is polled in each update and is seen wherever the
    // pointer is.
    if (world().input().backReleased()) ++backs;
  }
  std::vector<Moment> downs, ups;
  int helds = 0;
  int backs = 0;
};

// Follows the pointer keeping the offset it was grabbed with, as the game's drag tools do.
class Follower : public Script<Follower> {
public:
  static constexpr std::string_view kClassName = "Follower";
  // The press stores object minus pointer and later moves add it back, so the object does not jump
  // to the pointer. The piece at (1, 1) is grabbed at its collider centre (1.5, 1.25), which gives
  // the offset (-0.5, -0.25); with the pointer at (4.5, -1.75) the piece then stands at (4, -2).
  void onPointerDown() override {
    pressFrame = world().clock().frame;
    const Vec3 p = pointer();
    const Vec3 o = object().worldPosition();
    offset = {o.x - p.x, o.y - p.y, 0};
  }
  void onPointerHeld() override {
    const Vec3 p = pointer();
    // The pointer is read on the plane z = 0, so the object's own depth has to be carried over or
    // the piece would lose its 0.5.
    const float z = object().worldPosition().z;
    object().setWorldPosition({p.x + offset.x, p.y + offset.y, z});
    // One entry is added per held frame, which lets tests use the length of the path as the number
    // of held frames.
    path.push_back(object().worldPosition());
  }
  void onPointerUp() override { upFrame = world().clock().frame; }
  Vec3 pointer() const {
    const Vec2 s = world().input().position();
    return world().screenToWorld(s.x, s.y, 0.0f);
  }
  Vec3 offset;
  std::uint64_t pressFrame = 0, upFrame = 0;
  std::vector<Vec3> path;
};

class Quitter : public Script<Quitter> {
public:
  static constexpr std::string_view kClassName = "Quitter";
  void update() override {
    // A fixed frame, so the test on quitting can expect exactly ten frames.
    if (world().clock().frame == 10) world().quit();
  }
};

class LoadLog : public WorldObserver {
public:
  explicit LoadLog(World& w) : world_(w) {}
  // The load made by the boot is logged too, so entry 0 is the starting scene and entry 1 the
  // first change of scene.
  void sceneLoaded(int index) override { loads.emplace_back(index, world_.clock().frame); }
  std::vector<std::pair<int, std::uint64_t>> loads;

private:
  World& world_;
};

// The box is 2 by 2 around `pos`, which is local to the parent when one is given.
GameObject& addBox(World& w, const char* name, Vec3 pos, GameObject* parent = nullptr) {
  GameObject& o = w.createObject(name, parent);
  o.setLocalPosition(pos);
  o.collider.emplace();
  o.collider->size = {2, 2, 1};
  return o;
}

// A tiny game: scene 0 has a button, a draggable piece and a lamp that the button hides;
// scene 1 has one touchable object. Each case builds a fresh one.
struct Rig {
  // The scene builders capture `this`, and the world is given pointers to members, so a Rig has to
  // stay where it was built: it must not be copied or moved.
  Rig() {
    scenes.add(0, [this](World& w) {
      addCamera(w);
      GameObject& c = w.createObject("controller");
      // The script pointers are filled while a scene is being built. They are null until the boot,
      // and yardRec stays null until scene 1 loads.
      ctl = &w.attach<Ctl>(c);
      w.setControllerObject(&c);
      GameObject& btn = addBox(w, "btn", {-5, 2, 0});
      btn.button.emplace();
      btn.button->tap.step = "go";
      btnRec = &w.attach<Recorder>(btn);
      GameObject& toYard = addBox(w, "toYard", {-5, -2, 0});
      toYard.button.emplace();
      toYard.button->tap.step = "toYard";
      GameObject& piece = addBox(w, "piece", {1, 1, 0.5f});
      piece.collider->center = {0.5f, 0.25f, 0};  // grabbed off its origin
      follower = &w.attach<Follower>(piece);
      GameObject& panel = w.createObject("panel");
      panel.setLocalPosition({2, 1, 0});
      panel.setLocalEuler({0, 0, 90});
      GameObject& knob = w.createObject("knob", &panel);
      knob.setLocalPosition({1, 0, 0});
      knob.collider.emplace();
      knob.collider->center = {0, 0.5f, 0};
      GameObject& lamp = w.createObject("lamp");
      lamp.setLocalPosition({6, -3, 0});
    });
    scenes.add(1, [this](World& w) {
      addCamera(w);
      yardRec = &w.attach<Recorder>(addBox(w, "yard", {0, 0, 0}));
    });
    world.setSceneProvider(&scenes);
    // The observers are added before anything boots, otherwise the first load would be missing
    // from the log.
    world.addObserver(&steps);
    world.addObserver(&loads);
  }

  // The driver is made before runWorld boots the scene, so it also sees the first load. The rate
  // of 60 goes with kDt: half a second comes to 30 frames for the driver and for the run alike.
  RunResult run(std::vector<InputAction> actions, std::optional<double> seconds = {}) {
    driver.emplace(world, std::move(actions), kDt, "t");
    return runWorld(world, 0, 60, seconds, &*driver);
  }
  // The same run from script text. The name given to the parser and the driver is the one that
  // error messages show before the line number.
  RunResult runText(const char* text, std::optional<double> seconds = {}) {
    std::vector<InputAction> actions;
    const auto bad = parseInputScript(text, "s.txt", actions);
    // The streamed part is evaluated only when the check fails, that is, when `bad` holds a
    // message, so the dereference never meets an empty optional.
    EXPECT_FALSE(bad.has_value()) << *bad;
    driver.emplace(world, std::move(actions), kDt, "s.txt");
    return runWorld(world, 0, 60, seconds, &*driver);
  }

  CodeScenes scenes;
  World world;
  StepLog steps;
  // Needs `world` to be built already, so it has to stay below it in the declaration order.
  LoadLog loads{world};
  std::optional<InputDriver> driver;
  Ctl* ctl = nullptr;
  Recorder* btnRec = nullptr;
  Recorder* yardRec = nullptr;
  Follower* follower = nullptr;
};

// The frames are run by hand because the button can be switched only after the boot has created it
// and before the first input arrives.
TEST(InputDriverTest, TapRunsTheTapBindingOnlyOfAButtonThatIsOn) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    Rig rig;
    rig.driver.emplace(rig.world, std::vector{InputAction::tap("btn")}, kDt, "t");
    ASSERT_TRUE(rig.world.boot(0));
    rig.world.find("btn")->button->on = on;
    while (!rig.driver->finished()) {
      // The input is placed before the frame that should see it; the other way round, each event
      // would come a frame later.
      rig.driver->beforeFrame();
      rig.world.runFrame(kDt);
    }
    EXPECT_EQ(rig.steps.count("Ctl.go"), on ? 1 : 0);
    // The object still gets its press and its release either way, one frame apart.
    ASSERT_EQ(rig.btnRec->downs.size(), 1u);
    ASSERT_EQ(rig.btnRec->ups.size(), 1u);
    // A tap is a press in one frame and a release in the next, never both in the same frame, so
    // scripts can see each of them.
    EXPECT_EQ(rig.btnRec->ups[0].frame, rig.btnRec->downs[0].frame + 1);
  }
}

TEST(InputDriverTest, AScriptRunEndsOneFrameAfterTheLastInputTookEffect) {
  Rig rig;
  const RunResult r = rig.run({InputAction::tap("btn")});
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(rig.btnRec->ups.size(), 1u);
  // If the press falls in frame 1 and the release in frame 2, the run ends after frame 3. The
  // extra frame lets what the release started still show.
  EXPECT_EQ(r.frames, rig.btnRec->ups[0].frame + 1);
}

// For the knob the local point (1, 0.5) turned by 90 degrees is (-0.5, 1), and the panel's (2, 1)
// added gives (1.5, 2). A driver that ignored the parent's rotation would aim at (3, 1.5).
TEST(InputDriverTest, ThePointerGoesToTheCentreOfTheTouchArea) {
  struct Case {
    const char* object;
    Vec2 world;
  } cases[] = {
      {"btn", {-5, 2}},
      {"piece", {1.5f, 1.25f}},  // collider centre, not the origin
      {"knob", {1.5f, 2.0f}},    // centre turned with its parent: (1, 0.5) by 90 degrees + (2, 1)
      {"lamp", {6, -3}},         // no collider: its position
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    Rig rig;
    rig.driver.emplace(rig.world, std::vector{InputAction::press(c.object)}, kDt, "t");
    ASSERT_TRUE(rig.world.boot(0));
    rig.driver->beforeFrame();
    rig.world.runFrame(kDt);
    ASSERT_TRUE(rig.world.input().down());
    const Vec2 s = rig.world.input().position();
    // The input holds screen pixels, so the check turns them back into world units; the tolerance
    // covers the rounding of that round trip.
    const Vec3 at = rig.world.screenToWorld(s.x, s.y, 0.0f);
    EXPECT_NEAR(at.x, c.world.x, 1e-4);
    EXPECT_NEAR(at.y, c.world.y, 1e-4);
  }
}

// A drag takes its time times 60 in frames, but at least one: with a time of zero the object still
// has to arrive. The target is where the object's origin ends up, not the pointer, although the
// piece is grabbed off its origin.
TEST(InputDriverTest, DragBringsTheObjectThereInEvenStepsAndReleasesTheNextFrame) {
  struct Case {
    double seconds;
    int steps;
  } cases[] = {{0.5, 30}, {0.25, 15}, {0.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Rig rig;
    const RunResult r = rig.run({InputAction::drag("piece", 4, -2, c.seconds)});
    ASSERT_TRUE(r.ok) << r.error;
    const Follower& f = *rig.follower;
    ASSERT_EQ(f.path.size(), static_cast<std::size_t>(c.steps));
    EXPECT_NEAR(f.path.back().x, 4.0f, 1e-4);
    EXPECT_NEAR(f.path.back().y, -2.0f, 1e-4);
    EXPECT_FLOAT_EQ(f.path.back().z, 0.5f);
    // The press has a frame of its own, then come the moves, then the release: half a second gives
    // 1 + 30, so the release is 31 frames after the press.
    EXPECT_EQ(f.upFrame, f.pressFrame + c.steps + 1);
    // Even steps: from (1, 1) to (4, -2), the same distance every frame.
    for (int i = 0; i < c.steps; ++i) {
      // The first step is measured from the place where the piece was built. Over 30 steps the way
      // of (3, -3) makes (0.1, -0.1) a frame.
      const Vec3 before = i == 0 ? Vec3{1, 1, 0.5f} : f.path[static_cast<std::size_t>(i - 1)];
      const Vec3 d = f.path[static_cast<std::size_t>(i)] - before;
      EXPECT_NEAR(d.x, 3.0f / static_cast<float>(c.steps), 1e-4) << "step " << i;
      EXPECT_NEAR(d.y, -3.0f / static_cast<float>(c.steps), 1e-4) << "step " << i;
    }
  }
}

// A place read from the world (the built-in player's): (4, -2) until frame `moveAt`, (3, 0)
// from then, and none from frame `goneAt` on.
class ScriptedPlace : public PlaceReader {
public:
  ScriptedPlace(std::uint64_t moveAt, std::uint64_t goneAt) : moveAt_(moveAt), goneAt_(goneAt) {}
  bool where(const World& world, const InputAction& /*a*/, Vec2& at,
             std::string* why) const override {
    const std::uint64_t frame = world.clock().frame;
    if (frame >= goneAt_) {
      if (why != nullptr) *why = "the place has gone";
      return false;
    }
    at = frame >= moveAt_ ? Vec2{3, 0} : Vec2{4, -2};
    return true;
  }

private:
  std::uint64_t moveAt_;
  std::uint64_t goneAt_;
};

// A drag to a place read from the world goes where the place is, (x, y) added, as it moves;
// once the place has gone it keeps to where it last was; with no place at the press it fails
// before anything is pressed.
TEST(InputDriverTest, ADragToAPlaceReadFromTheWorldFollowsItUntilItGoes) {
  struct Case {
    std::uint64_t moveAt, goneAt;
    Vec2 end;  // where the piece ends; unused when the drag fails
  } cases[] = {
      {1000, 1000, {4.5f, -1.5f}},  // it stays
      {10, 1000, {3.5f, 0.5f}},     // it moves during the drag
      {10, 20, {3.5f, 0.5f}},       // it moves, then goes
      {0, 0, {}},                   // there is none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moveAt << " " << c.goneAt);
    Rig rig;
    InputAction drag = InputAction::drag("piece", 0.5f, 0.5f, 0.5);
    drag.from = std::make_shared<ScriptedPlace>(c.moveAt, c.goneAt);
    const RunResult r = rig.run({drag});
    const Follower& f = *rig.follower;
    if (c.goneAt == 0) {
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.error, "t:0: drag: the place has gone");
      EXPECT_TRUE(f.path.empty());
      continue;
    }
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_FALSE(f.path.empty());
    EXPECT_NEAR(f.path.back().x, c.end.x, 1e-4);
    EXPECT_NEAR(f.path.back().y, c.end.y, 1e-4);
  }
}

TEST(InputDriverTest, DragWithoutATimeTakesHalfASecond) {
  Rig rig;
  ASSERT_TRUE(rig.runText("drag piece 2 3").ok);
  // The script line leaves the time out, and 30 held frames at 60 a second show the default.
  EXPECT_EQ(rig.follower->path.size(), 30u);
}

// Unlike a drag, a hold of zero seconds has no held frame at all, and the release comes right
// after the press. The frames are whole: 0.024 s would be 1.44 frames and gives 1.
TEST(InputDriverTest, HoldStandsTheObjectThereAndStaysDownForItsFrames) {
  struct Case {
    double seconds;
    int heldFrames;
  } cases[] = {{0.5, 30}, {0.1, 6}, {0.024, 1}, {0.0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Rig rig;
    const RunResult r = rig.run({InputAction::hold("piece", -3, 2, c.seconds)});
    ASSERT_TRUE(r.ok) << r.error;
    const Follower& f = *rig.follower;
    ASSERT_EQ(f.path.size(), static_cast<std::size_t>(c.heldFrames));
    EXPECT_EQ(f.upFrame, f.pressFrame + c.heldFrames + 1);
    for (const Vec3& p : f.path) {  // there from the first held frame on
      EXPECT_NEAR(p.x, -3.0f, 1e-4);
      EXPECT_NEAR(p.y, 2.0f, 1e-4);
    }
  }
}

TEST(InputDriverTest, PressThenReleaseOnTheButtonIsATap) {
  Rig rig;
  const RunResult r =
      rig.run({InputAction::press("btn"), InputAction::waitFor(0.5), InputAction::release("btn")});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(rig.ctl->goes, 1);
  ASSERT_EQ(rig.btnRec->ups.size(), 1u);
  // The wait lies between the two events, so it is the exact time for which the pointer stays
  // down.
  EXPECT_NEAR(rig.btnRec->ups[0].time - rig.btnRec->downs[0].time, 0.5, 1e-9);
}

TEST(InputDriverTest, WaitLetsItsTimePassBetweenInputs) {
  Rig rig;
  const RunResult r = rig.run({InputAction::waitFor(1.0), InputAction::tap("btn"),
                               InputAction::waitFor(0.5), InputAction::tap("btn")});
  ASSERT_TRUE(r.ok) << r.error;
  const Recorder& b = *rig.btnRec;
  ASSERT_EQ(b.downs.size(), 2u);
  ASSERT_EQ(b.ups.size(), 2u);
  // The first frame is at time 0, so a wait of one second puts the press at 1.0 and not a frame
  // later.
  EXPECT_NEAR(b.downs[0].time, 1.0, 1e-9);
  // The second wait starts from the release that ends the first tap, not from its press.
  EXPECT_NEAR(b.downs[1].time - b.ups[0].time, 0.5, 1e-9);
}

TEST(InputDriverTest, BackPressesTheBackKeyOncePerAction) {
  Rig rig;
  ASSERT_TRUE(rig.run({InputAction::back(), InputAction::back()}).ok);
  // Two actions in a row must stay two separate key releases; if they ran together in one frame,
  // the count would be 1.
  EXPECT_EQ(rig.btnRec->backs, 2);
}

TEST(InputDriverTest, WaitStepGoesOnRightAfterTheStepRuns) {
  Rig rig;
  const RunResult r = rig.run({InputAction::waitStep("Ctl", "later"), InputAction::tap("btn")});
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(rig.ctl->laterAt.has_value());
  ASSERT_EQ(rig.btnRec->downs.size(), 1u);
  // The step runs inside a frame, after the driver had its turn, so the next frame is the earliest
  // in which the tap can press.
  EXPECT_EQ(rig.btnRec->downs[0].frame, rig.ctl->laterAt->frame + 1);
}

// `later` dispatches `echo` within its own frame. If the second wait began only a frame later, it
// would have missed `echo` and would never end. The time wait is counted from that same frame as
// well.
TEST(InputDriverTest, WaitsMetInOneFrameLetTheNextActionsBeginInThatFrame) {
  Rig rig;
  const RunResult r =
      rig.run({InputAction::waitStep("Ctl", "later"), InputAction::waitStep("Ctl", "echo"),
               InputAction::waitFor(0.5), InputAction::tap("btn")});
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(rig.ctl->laterAt.has_value());
  ASSERT_EQ(rig.btnRec->downs.size(), 1u);
  EXPECT_NEAR(rig.btnRec->downs[0].time - rig.ctl->laterAt->time, 0.5, 1e-9);
}

// The button's step runs in the tap's release frame, the last thing the tap does. The wait has to
// count that frame's steps, or it would hang on a step already gone.
TEST(InputDriverTest, WaitStepSeesAStepThatTheTapBeforeItCaused) {
  Rig rig;
  const RunResult r = rig.run({InputAction::tap("btn"), InputAction::waitStep("Ctl", "go")});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(rig.driver->done());
}

TEST(InputDriverTest, WaitStepIgnoresAStepThatRanBeforeItBegan) {
  Rig rig;
  const RunResult r =
      rig.run({InputAction::waitFor(2.0), InputAction::waitStep("Ctl", "later")}, 4.0);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(rig.ctl->laterAt.has_value());
  EXPECT_FALSE(rig.driver->done());
}

TEST(InputDriverTest, WaitLoadGoesOnOnceTheSceneHasLoaded) {
  Rig rig;
  const RunResult r =
      rig.run({InputAction::tap("toYard"), InputAction::waitLoad(1), InputAction::tap("yard")});
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(rig.loads.loads.size(), 2u);
  EXPECT_EQ(rig.loads.loads[1].first, 1);
  // Scene 1 is the only place that sets this pointer, so the check shows its builder has run
  // before the pointer is used.
  ASSERT_NE(rig.yardRec, nullptr);
  ASSERT_EQ(rig.yardRec->downs.size(), 1u);
  EXPECT_EQ(rig.yardRec->downs[0].frame, rig.loads.loads[1].second + 1);
}

TEST(InputDriverTest, WaitLoadCountsTheFirstLoadWhenMadeBeforeTheBoot) {
  Rig rig;
  const RunResult r = rig.run({InputAction::waitLoad(0)});
  ASSERT_TRUE(r.ok) << r.error;
  // The load of scene 0 happens during the boot and already meets the wait, which leaves just the
  // one closing frame.
  EXPECT_EQ(r.frames, 1u);
}

TEST(InputDriverTest, AnActionThatCannotBeDoneStopsTheRunWithItsLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"tap ghost", "s.txt:1: tap: no active object 'ghost'"},
      {"# the button hides the lamp\ntap btn\ntap lamp", "s.txt:3: tap: no active object 'lamp'"},
      {"drag ghost 1 1", "s.txt:1: drag: no active object 'ghost'"},
      {"hold ghost 1 1 1", "s.txt:1: hold: no active object 'ghost'"},
      {"release btn", "s.txt:1: release: the pointer is not down"},
      {"press btn\ntap btn", "s.txt:2: tap: the pointer is already down"},
      {"wait-load 1", "s.txt:1: wait-load: still not over after 600 s of game time"},
      {"finger-press 1 ghost", "s.txt:1: finger-press: no active object 'ghost'"},
      {"finger-release 2", "s.txt:1: finger-release: finger 2 is not down"},
      {"finger-press 1 btn\nfinger-press 1 piece",
       "s.txt:2: finger-press: finger 1 is already down"},
      {"finger-press 1 btn\nfinger-press 2 btn\nfinger-release 1\nfinger-release 1",
       "s.txt:4: finger-release: finger 1 is not down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Rig rig;
    const RunResult r = rig.runText(c.script);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(InputDriverTest, AFingerTapsAButtonWhileThePointerHoldsThePiece) {
  Rig rig;
  const RunResult r =
      rig.runText("press piece\nfinger-press 1 btn\nwait 0.25\nfinger-release 1\nrelease piece");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(rig.ctl->goes, 1);
  EXPECT_TRUE(rig.btnRec->downs.empty());  // a finger gives buttons their steps, nothing else
  // With the press in frame p, the finger goes down in p + 1, comes up 15 frames later in p + 16,
  // and the piece is let go in p + 17.
  const Follower& f = *rig.follower;
  // The finger goes down the frame after the press and up 15 frames later; the release follows.
  EXPECT_EQ(f.upFrame, f.pressFrame + 17);
  ASSERT_FALSE(f.path.empty());
  for (const Vec3& p : f.path)
    EXPECT_EQ(p, f.path.front());  // the finger never moved the piece
}

TEST(InputDriverTest, AFailedActionStopsBeforeItsFrameRuns) {
  Rig rig;
  const RunResult r = rig.runText("tap ghost");
  EXPECT_FALSE(r.ok);
  // The driver fails in its turn before the first frame, so the run stops without counting any.
  EXPECT_EQ(r.frames, 0u);
}

// wait-ready holds the tap back while anything keeps the button from working: the tap lands in
// the first frame after the last hindrance went, at frame 30.
TEST(InputDriverTest, WaitReadyWaitsUntilTheButtonReallyWorks) {
  struct Case {
    const char* name;
    std::function<void(World&, bool)> hinder;  // true: put in place; false: take away
  } cases[] = {
      {"button off", [](World& w, bool on) { w.find("btn")->button->on = !on; }},
      {"object inactive",
       [](World& w, bool on) { w.findIncludingInactive("btn")->setActive(!on); }},
      {"a card over it",
       [](World& w, bool on) {
         // The card is made on the first call and found again on the second, when it only has to
         // be hidden. Its high sprite order puts it in front of the button it covers.
         GameObject* card = w.findIncludingInactive("card");
         if (card == nullptr) {
           card = &addBox(w, "card", {-5, 2, 0});
           card->sprite.emplace();
           card->sprite->order = 1000;
         }
         card->setActive(on);
       }},
      {"off the picture",
       [](World& w, bool on) {
         // At 72 pixels a unit the picture of 1280 pixels reaches about 8.9 units to each side, so
         // the box around -12 lies wholly outside.
         w.find("btn")->setLocalPosition({on ? -12.0f : -5.0f, 2, 0});
       }},
      {"moving in",
       [](World& w, bool on) {
         if (on) {
           // The tween leads to the place where the button already stands, so what holds the tap
           // back is the running tween and not a wrong position.
           w.tweens().add(*w.find("btn"), TweenKind::Move,
                          {.x = -5.0f, .y = 2.0f, .time = 0.5f, .ease = Ease::linear}, nullptr,
                          w.clock().frame);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.driver.emplace(
        rig.world, std::vector{InputAction::waitReady("btn"), InputAction::tap("btn")}, kDt, "t");
    ASSERT_TRUE(rig.world.boot(0));
    c.hinder(rig.world, true);
    for (int frame = 1; frame <= 60; ++frame) {
      // The hindrance goes before the driver's turn, so the tap can still press in this same
      // frame.
      if (frame == 30) c.hinder(rig.world, false);
      rig.driver->beforeFrame();
      rig.world.runFrame(kDt);
    }
    EXPECT_EQ(rig.ctl->goes, 1);
    ASSERT_EQ(rig.btnRec->downs.size(), 1u);
    // The moving button is ready once its half-second tween has run out: frame 1 lasts nothing,
    // so that is in frame 31, and the tap comes in the frame after.
    EXPECT_EQ(rig.btnRec->downs[0].frame, std::string(c.name) == "moving in" ? 32u : 30u);
  }
}

// Raw pointer events go to the engine at the pixels given, outside the picture too; a press
// inside reaches what lies under it, one outside (in the bars) reaches nothing.
TEST(InputDriverTest, RawPointerActionsGoStraightToThePointerInput) {
  Rig rig;
  // The button stands at (-5, 2): 72 pixels a unit from the middle of 1280 x 720.
  const RunResult r = rig.runText(
      "down-at 280 216\nmove-to -40 900\nup-at -40 900\ndown-at 2000 -5\nup-at 2000 -5");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(rig.btnRec->downs.size(), 1u);
  ASSERT_EQ(rig.btnRec->ups.size(), 1u);
  // Each raw action takes a frame of its own: down, move, up, hence two frames from press to
  // release.
  EXPECT_EQ(rig.btnRec->ups[0].frame, rig.btnRec->downs[0].frame + 2);
  EXPECT_EQ(rig.ctl->goes, 0);  // let go away from the button: no tap
  EXPECT_FALSE(rig.world.input().down()) << "the press off the picture was dropped";
}

// Fed more actions as it runs out, round after round, the driver holds no more than one round's
// worth: finished actions are dropped.
TEST(InputDriverTest, WhatTheDriverHoldsStaysBoundedOverManyRounds) {
  // refill is asked for more when the driver runs out. A round is ten taps and ten empty waits, 20
  // actions; 300 rounds make the 3000 taps counted below. Adding nothing tells the driver that the
  // script is over.
  struct Rounds : ActionSource {
    void refill(InputDriver& d) override {
      if (left == 0) return;
      --left;
      for (int i = 0; i < 10; ++i) {
        d.append(InputAction::tap("btn"));
        d.append(InputAction::waitFor(0.0));
      }
    }
    int left = 300;
  } rounds;
  Rig rig;
  rig.driver.emplace(rig.world, std::vector<InputAction>{}, kDt, "t");
  rig.driver->setSource(&rounds);
  ASSERT_TRUE(rig.world.boot(0));
  std::size_t most = 0;
  // Both conditions are needed: no rounds may be left to hand out, and the last round handed out
  // must also have been played.
  while (rounds.left > 0 || !rig.driver->finished()) {
    rig.driver->beforeFrame();
    rig.world.runFrame(kDt);
    most = std::max(most, rig.driver->heldActions());
  }
  EXPECT_EQ(rig.ctl->goes, 3000);
  // The bound is one round of 20. A driver that kept finished actions would grow towards 6000.
  EXPECT_LE(most, 20u);
  EXPECT_EQ(rig.driver->heldActions(), 0u);
}

// A hold that lasts until a step runs, and a wait for a step that already ran since the load.
TEST(InputDriverTest, PlayerWaitsCountStepsSinceTheLoad) {
  Rig rig;
  rig.driver.emplace(rig.world,
                     std::vector{InputAction::holdUntil("piece", 3, 1, "Ctl", "later"),
                                 InputAction::waitRan("Ctl", "later", 1), InputAction::tap("btn"),
                                 InputAction::waitRan("Ctl", "later", 2), InputAction::tap("btn")},
                     kDt, "t");
  ASSERT_TRUE(rig.world.boot(0));
  // Three seconds leave ample time after `later` at one second, so a tap that wrongly got past the
  // second wait would be counted.
  for (int i = 0; i < 180; ++i) {
    rig.driver->beforeFrame();
    rig.world.runFrame(kDt);
  }
  ASSERT_TRUE(rig.ctl->laterAt.has_value());
  // Released the frame after `later` ran (one second in); the tap follows at once; the second
  // `later` never comes.
  EXPECT_EQ(rig.follower->upFrame, rig.ctl->laterAt->frame + 1);
  EXPECT_EQ(rig.ctl->goes, 1);
  EXPECT_FALSE(rig.driver->done());
}

TEST(RunWorldTest, FramesBelowCountsTheFrameTimesUnderTheLimit) {
  struct Case {
    double seconds;
    int fps;
    std::uint64_t frames;
  } cases[] = {
      {5.0, 60, 300}, {0.1, 30, 3}, {0.0, 60, 0}, {1.01, 100, 101}, {0.5, 1, 1}, {2.5, 1, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(framesBelow(c.seconds, c.fps), c.frames) << c.seconds << " s at " << c.fps;
  }
}

TEST(RunWorldTest, SecondsStopAfterTheLastFrameBelowThem) {
  Rig rig;
  const RunResult r = runWorld(rig.world, 0, 60, 5.0, nullptr);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.frames, 300u);
  EXPECT_LT(rig.world.clock().time, 5.0);
  // One more frame would reach the limit; the small margin allows for rounding in the summed time.
  EXPECT_GE(rig.world.clock().time + kDt, 5.0 - 1e-9);
}

TEST(RunWorldTest, SecondsWinOverAScriptThatIsDoneEarly) {
  Rig rig;
  const RunResult r = rig.run({InputAction::tap("btn")}, 1.0);
  ASSERT_TRUE(r.ok) << r.error;
  // The tap is over after a few frames, but a given time is a fixed length: one second at 60.
  EXPECT_EQ(r.frames, 60u);
}

TEST(RunWorldTest, WithoutSecondsOrScriptTheRunLastsAMinute) {
  Rig rig;
  const RunResult r = runWorld(rig.world, 0, 30, std::nullopt, nullptr);
  ASSERT_TRUE(r.ok);
  // A minute at 30 frames a second; the default is a time, not a fixed number of frames.
  EXPECT_EQ(r.frames, 1800u);
}

TEST(RunWorldTest, AQuitEndsTheRunAfterItsFrame) {
  Rig rig;
  rig.scenes.add(3, [](World& w) { w.attach<Quitter>(w.createObject("q")); });
  const RunResult r = runWorld(rig.world, 3, 60, 5.0, nullptr);
  ASSERT_TRUE(r.ok);
  // quit is called during the update of frame 10. That frame is finished and counted, and the run
  // still succeeds.
  EXPECT_EQ(r.frames, 10u);
}

TEST(RunWorldTest, AFatalErrorFailsTheRunWithItsLine) {
  Rig rig;
  const RunResult r = runWorld(rig.world, 7, 60, 5.0, nullptr);
  EXPECT_FALSE(r.ok);
  // Scene 7 was never added, so the boot fails. The message comes through as it is, with no script
  // name or line before it, since no driver is involved.
  EXPECT_EQ(r.error, "no scene 7");
}

}  // namespace
}  // namespace bw
