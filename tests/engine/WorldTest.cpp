/*
 * Drives a World through dispatched steps, whole frames and scene loads, and checks what its
 * behaviours recorded. The fixture boots scene 0, which holds a camera and a Probe, and runs one
 * frame, so its tests begin with the Probe in place. Tests then act on the Probe directly or by
 * step name, advance frames, and read its counters, the StepLog or a captured trace. Tests about
 * the first frame or a failed boot build their own World, because the fixture has already passed
 * that point.
 */
#include "engine/World.h"

#include <gtest/gtest.h>

#include "support/CodeScene.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

using test::addCamera;
using test::CodeScenes;
using test::kDt;
using test::runFrames;
using test::StepLog;

// A behaviour whose steps act on the names it is given, recording how far each got.
class Probe : public Script<Probe> {
public:
  static constexpr std::string_view kClassName = "Probe";
  // Steps are looked up by the string, not the method name: "count" runs countArg. The trace and
  // the log print the same strings, as in "Probe.touchGhost".
  static const StepTable<Probe>& stepTable() {
    static const StepTable<Probe> t{{"touchGhost", &Probe::touchGhost},
                                    {"later", &Probe::later},
                                    {"attachChild", &Probe::attachChild},
                                    {"count", &Probe::countArg},
                                    {"callOther", &Probe::callOther}};
    return t;
  }
  void start() override { ++starts; }
  void update() override { ++updates; }
  void touchGhost() {
    // The two counters bracket the failing action: before at 1 with afterMissing at 0 means the
    // step was cut off between them.
    ++before;
    setColour("ghost", {1, 1, 1, 1});
    ++afterMissing;
  }
  void later() { ++laterRuns; }
  // Defined below Late, since attach<Late> needs the complete type.
  void attachChild();
  void countArg(int n) { lastArg = n; }
  void callOther() {
    ++before;
    call(*other, "touchGhost");
    ++afterMissing;
  }
  void startTicks() { startRoutine<&Probe::tick>(0.01f); }
  void tick(float) {
    ++ticks;
    // Each run starts the next one, so ticking lasts until the routines are stopped or ticks
    // reaches 1000.
    if (ticks < 1000) startRoutine<&Probe::tick>(0.01f);
  }
  void stopTicks() { stopAllRoutines(); }
  void schedule(float s, std::string_view step) { after(s, step); }

  int starts = 0, updates = 0, before = 0, afterMissing = 0, laterRuns = 0, ticks = 0;
  int lastArg = -1;
  Probe* other = nullptr;
};

class Late : public Script<Late> {
public:
  static constexpr std::string_view kClassName = "Late";
  void start() override { startedAtFrame = world().clock().frame; }
  void update() override {
    // Zero can mean "not updated yet" because frames number from one.
    if (firstUpdateFrame == 0) firstUpdateFrame = world().clock().frame;
  }
  std::uint64_t startedAtFrame = 0;
  std::uint64_t firstUpdateFrame = 0;
};

void Probe::attachChild() {
  world().attach<Late>(object());
}

class WorldTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Runs during boot and fills in probe. Loading another scene discards that object, so a test
    // must not use probe afterwards.
    scenes.add(0, [this](World& w) {
      addCamera(w);
      probe = &w.attach<Probe>(w.createObject("probe"));
    });
    world.setSceneProvider(&scenes);
    // Registered before boot so that the log covers the first frame too.
    world.addObserver(&log);
    ASSERT_TRUE(world.boot(0));
    runFrames(world, 1);
  }
  CodeScenes scenes;
  World world;
  StepLog log;
  Probe* probe = nullptr;
};

TEST_F(WorldTest, MissingObjectStopsTheStepAtThatActionAndTheFrameGoesOn) {
  test::TraceCapture trace(world);
  // True means the step was found, even though it was cut short; an unknown name gives false.
  EXPECT_TRUE(world.dispatch(*probe, "touchGhost"));
  EXPECT_EQ(probe->before, 1);
  EXPECT_EQ(probe->afterMissing, 0);
  EXPECT_TRUE(trace.contains(" missing ghost in Probe.touchGhost\n"));
  const int updates = probe->updates;
  runFrames(world, 2);
  EXPECT_EQ(probe->updates, updates + 2);
}

// The inner step fails on other, yet the caller's afterMissing stays 0 as well, so the stop passes
// through call(). The trace names the inner step.
TEST_F(WorldTest, MissingObjectInADirectCallStopsTheCallerToo) {
  Probe& other = world.attach<Probe>(world.createObject("other"));
  probe->other = &other;
  test::TraceCapture trace(world);
  world.dispatch(*probe, "callOther");
  EXPECT_EQ(probe->before, 1);
  EXPECT_EQ(probe->afterMissing, 0);
  EXPECT_EQ(other.before, 1);
  EXPECT_TRUE(trace.contains("step Probe.touchGhost\n"));
  EXPECT_TRUE(trace.contains(" missing ghost in Probe.touchGhost\n"));
}

TEST_F(WorldTest, UnknownStepRunsNothingAndTracesNothing) {
  test::TraceCapture trace(world);
  EXPECT_FALSE(world.dispatch(*probe, "noSuchStep"));
  EXPECT_EQ(trace.text(), "");
}

TEST_F(WorldTest, IntegerStepsTakeTheirArgument) {
  world.dispatch(*probe, "count", 7);
  EXPECT_EQ(probe->lastArg, 7);
}

TEST_F(WorldTest, AttachedBehaviourStartsOnceBeforeItsFirstFrame) {
  world.dispatch(*probe, "attachChild");
  Late* late = probe->object().get<Late>();
  ASSERT_NE(late, nullptr);
  EXPECT_FALSE(late->started());
  // Attaching happens between frames, so start and the first update both fall in the next one:
  // attached after frame 1, both record 2.
  const std::uint64_t frame = world.clock().frame;
  runFrames(world, 3);
  EXPECT_EQ(late->startedAtFrame, frame + 1);
  EXPECT_EQ(late->firstUpdateFrame, frame + 1);
  EXPECT_EQ(log.count("Late.Start"), 1);
}

TEST_F(WorldTest, RemovalTakesEffectAtTheEndOfTheFrame) {
  world.dispatch(*probe, "attachChild");
  runFrames(world, 1);
  Late* late = probe->object().get<Late>();
  ASSERT_NE(late, nullptr);
  world.remove<Late>(probe->object());
  EXPECT_EQ(probe->object().behaviours().size(), 2u);  // still there until the frame ends
  EXPECT_EQ(probe->object().get<Late>(), nullptr);     // but no longer offered
  runFrames(world, 1);
  EXPECT_EQ(probe->object().behaviours().size(), 1u);
}

TEST_F(WorldTest, DelayedCallsFireOnceAfterTheirDelayInOrder) {
  // Scheduled longest first, so the order checked below must come from the delays and not from the
  // order of the calls.
  probe->schedule(1.0f, "later");
  probe->schedule(0.5f, "touchGhost");
  const double t0 = world.clock().time;
  int firedAt = -1;
  for (int i = 1; i <= 120; ++i) {
    world.runFrame(kDt);
    // Keeps only the first frame in which the count is seen at 1; later frames leave firedAt
    // alone.
    if (probe->laterRuns == 1 && firedAt < 0) firedAt = i;
  }
  EXPECT_EQ(probe->laterRuns, 1);
  EXPECT_NEAR(world.clock().time - t0, 2.0, 1e-9);
  EXPECT_EQ(firedAt, 60);  // the first frame whose time reaches t0 + 1
  EXPECT_LT(std::find(log.steps.begin(), log.steps.end(), "Probe.touchGhost"),
            std::find(log.steps.begin(), log.steps.end(), "Probe.later"));
}

TEST_F(WorldTest, RoutinesWaitAtLeastOneFrameAndCanBeStopped) {
  probe->startTicks();
  runFrames(world, 10);
  EXPECT_EQ(probe->ticks, 10);  // 0.01 s waits at 60 fps: one tick a frame, never two
  probe->stopTicks();
  runFrames(world, 5);
  EXPECT_EQ(probe->ticks, 10);
}

TEST_F(WorldTest, FindSeesOnlyActiveObjects) {
  GameObject& parent = world.createObject("parent");
  world.createObject("kid", &parent);
  EXPECT_NE(world.find("kid"), nullptr);
  // Only the parent is switched off; the kid drops out of find through its parent.
  parent.setActive(false);
  EXPECT_EQ(world.find("kid"), nullptr);
  EXPECT_EQ(world.find("parent"), nullptr);
  EXPECT_NE(world.findIncludingInactive("kid"), nullptr);
  EXPECT_EQ(world.find("Kid"), nullptr);  // exact, case-sensitive
}

TEST_F(WorldTest, SceneLoadDiscardsObjectsTweensDelayedCallsAndRoutines) {
  scenes.add(1, [](World& w) { addCamera(w); });
  GameObject& mover = world.createObject("mover");
  world.tweens().add(mover, TweenKind::Move, {.x = 5.0f, .time = 3.0f}, probe, world.clock().frame);
  probe->schedule(0.5f, "later");
  probe->startTicks();
  // The load is carried out within the next frame, not here.
  world.requestLoad(1);
  runFrames(world, 1);
  EXPECT_EQ(world.loadedScene(), 1);
  EXPECT_EQ(world.find("probe"), nullptr);
  EXPECT_EQ(world.find("mover"), nullptr);
  EXPECT_EQ(world.tweens().size(), 0u);
  EXPECT_EQ(world.timers().size(), 0u);
  // 60 frames pass the 0.5 s delay, so a surviving call would show. The log is read because the
  // Probe is gone.
  runFrames(world, 60);
  EXPECT_EQ(log.count("Probe.later"), 0);
}

TEST_F(WorldTest, KeptObjectsSurviveLoadsAndStayFindable) {
  scenes.add(1, [](World& w) { addCamera(w); });
  GameObject& keep = world.createObject("keeper");
  world.createObject("keeperChild", &keep);
  // Only the child is passed, yet its parent must survive too, and at the same address.
  world.keepAcrossLoads(*world.find("keeperChild"));
  world.requestLoad(1);
  runFrames(world, 1);
  EXPECT_EQ(world.find("keeper"), &keep);
  EXPECT_NE(world.find("keeperChild"), nullptr);
}

TEST_F(WorldTest, FramesNumberFromOneAndTheFirstRunsAtTimeZero) {
  World w;
  CodeScenes s;
  s.add(0, [](World& x) { addCamera(x); });
  w.setSceneProvider(&s);
  test::TraceCapture trace(w);
  ASSERT_TRUE(w.boot(0));
  w.runFrame(kDt);
  EXPECT_EQ(w.clock().frame, 1u);
  EXPECT_EQ(w.clock().time, 0.0);
  EXPECT_DOUBLE_EQ(w.clock().timeSinceLoad(), 0.0);
  w.runFrame(kDt);
  EXPECT_DOUBLE_EQ(w.clock().time, kDt);
  // rfind from position 0 is a prefix test: the trace must open with the boot's load, stamped time
  // 0.000 and frame 0, before any frame has run.
  EXPECT_EQ(trace.text().rfind("0.000 0 load 0\n", 0), 0u);
}

// Scene 4 was never added, so boot reports failure through its result and leaves the message, with
// the scene number, in fatalError().
TEST(WorldBoot, AMissingSceneIsAFatalError) {
  World w;
  CodeScenes s;
  w.setSceneProvider(&s);
  EXPECT_FALSE(w.boot(4));
  EXPECT_EQ(w.fatalError(), "no scene 4");
}

}  // namespace
}  // namespace bw
