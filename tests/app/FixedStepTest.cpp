// The window's fixed game step, driven from a simulated display clock: how displayed frames
// turn into steps, a stall, and input events handed to the step they arrived in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/run/StepPacer.h"
#include "app/run/WindowedRun.h"
#include "support/CodeScene.h"
#include "support/SimulatedDisplay.h"

namespace bw {
namespace {

TEST(StepPacerTest, EachDisplayRateRunsTheStepsItsRealTimeAsksFor) {
  struct Case {
    const char* name;
    std::function<double(int)> interval;
    int fewest, most;  // steps of any frame after the first
  } cases[] = {
      {"30 Hz", [](int) { return 1.0 / 30; }, 2, 2},
      {"60 Hz", [](int) { return 1.0 / 60; }, 1, 1},
      {"60 Hz, 2 ms early and late by turns",
       [](int n) { return 1.0 / 60 + (n % 2 ? 2e-3 : -2e-3); }, 1, 1},
      {"144 Hz", [](int) { return 1.0 / 144; }, 0, 1},
      {"24 Hz", [](int) { return 1.0 / 24; }, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepPacer pacer;
    EXPECT_EQ(pacer.frame(0.0), 1);  // the first frame: the step at time 0
    double real = 0.0;
    long steps = 0;
    for (int n = 1; real < 10.0; ++n) {
      const double d = c.interval(n);
      real += d;
      const int run = pacer.frame(d);
      EXPECT_GE(run, c.fewest) << "frame " << n;
      EXPECT_LE(run, c.most) << "frame " << n;
      steps += run;
    }
    // Game time keeps up with real time within a step, none dropped.
    EXPECT_NEAR(static_cast<double>(steps) * kStepSeconds, real, kStepSeconds);
    EXPECT_EQ(pacer.dropped(), 0.0);
  }
}

// Writes down every step's clock and the primary pointer's edges in it.
class StepRecorder : public Script<StepRecorder> {
public:
  static constexpr std::string_view kClassName = "StepRecorder";
  void update() override {
    deltas.push_back(world().clock().delta);
    if (world().input().pressedThisFrame()) presses.push_back(world().clock().frame);
    if (world().input().releasedThisFrame()) releases.push_back(world().clock().frame);
  }
  std::vector<double> deltas;
  std::vector<std::uint64_t> presses, releases;
};

// A world of one scene that records its steps, run in the windowed loop on a simulated display.
struct SteppedRun {
  SteppedRun() {
    scenes.add(0, [this](World& w) {
      test::addCamera(w);
      recorder = &w.attach<StepRecorder>(w.createObject("recorder"));
    });
    world.setSceneProvider(&scenes);
  }
  RunResult run(double seconds) {
    test::SimulatedWindow window(display);
    return runWindowed(world, window, 0, seconds, nullptr);
  }
  test::SimulatedDisplay display;
  test::CodeScenes scenes;
  World world;
  StepRecorder* recorder = nullptr;
};

TEST(FixedStepRunTest, AFrameASecondLateRunsAtMostSixStepsAndTheGameFallsBehind) {
  constexpr std::uint64_t kLate = 61;  // after a second of frames at 60 Hz
  SteppedRun rig;
  test::SimulatedDisplay& display = rig.display;
  display.interval = [](std::uint64_t n) { return n == kLate ? 1.0 : 1.0 / 60; };
  const RunResult r = rig.run(1.6);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_GT(display.steps.size(), kLate + 10);
  const StepRecorder* recorder = rig.recorder;
  // The last frame found the run over before its step.
  const std::size_t last = display.steps.size() - 2;
  EXPECT_EQ(display.steps.back(), 0);
  for (std::size_t n = 0; n <= last; ++n) {
    EXPECT_EQ(display.steps[n], n == kLate ? kMaxStepsPerFrame : 1) << "displayed frame " << n;
  }
  // Real time at the last frame that ran a step, less the game time of that step: the 54 steps
  // dropped.
  const double behind = display.times[last] - rig.world.clock().time;
  EXPECT_NEAR(behind, 1.0 - kMaxStepsPerFrame * kStepSeconds, 1e-9);
  EXPECT_NEAR(behind, 0.9, 1e-9);
  // Nothing jumped: every step lasted one step.
  ASSERT_FALSE(recorder->deltas.empty());
  EXPECT_EQ(recorder->deltas.front(), 0.0);
  for (std::size_t i = 1; i < recorder->deltas.size(); ++i)
    EXPECT_EQ(recorder->deltas[i], kStepSeconds) << "step " << i + 1;
}

// A long displayed frame (0.1 s, six steps) after half a second at 60 Hz. Its steps are game
// frames 32..37 and fall due 1/120 s + k/60 after the frame before it; the next frame's first step
// is frame 38.
TEST(FixedStepRunTest, APressAndAReleaseInOneLongFrameLandInTheStepsTheyArrivedIn) {
  constexpr std::uint64_t kLong = 31;
  const auto interval = [](std::uint64_t n) { return n == kLong ? 0.1 : 1.0 / 60; };
  double before = 0.0;  // the clock at the frame before the long one, summed as the display does
  for (std::uint64_t n = 1; n < kLong; ++n)
    before += 1.0 / 60;
  struct Case {
    const char* name;
    double press, release;  // seconds after the frame before the long one
    std::uint64_t pressStep, releaseStep;
  } cases[] = {
      {"apart", 0.010, 0.070, 33, 36},
      {"in one step's time: the release goes a step later", 0.011, 0.012, 33, 34},
      {"the press in the first step's time", 0.001, 0.050, 32, 35},
      {"the release after the frame's last step fell due", 0.010, 0.095, 33, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteppedRun rig;
    rig.display.interval = interval;
    const Vec2 at{200.0f, 200.0f};
    rig.display.events = {
        {before + c.press, {InputEvent::Kind::pointer, {PointerAction::Kind::press, at}}},
        {before + c.release, {InputEvent::Kind::pointer, {PointerAction::Kind::release, at}}}};
    const RunResult r = rig.run(1.0);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(rig.display.steps.at(kLong), kMaxStepsPerFrame);
    const StepRecorder* recorder = rig.recorder;
    EXPECT_EQ(recorder->presses, std::vector<std::uint64_t>{c.pressStep});
    EXPECT_EQ(recorder->releases, std::vector<std::uint64_t>{c.releaseStep});
  }
}

}  // namespace
}  // namespace bw
