#include "app/run/WindowedRun.h"

#include <cstdio>
#include <limits>

#include "app/run/FrameLoop.h"
#include "app/run/StepPacer.h"
#include "platform/Backend.h"

namespace bw {
namespace {

RunResult failed(std::string error, std::uint64_t frames) {
  for (char& c : error) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return RunResult{false, std::move(error), frames};
}

// One run's state between displayed frames, so that the frame loop can be driven from outside
// (by the browser's animation frames) as well as by a plain loop.
struct WindowedLoop {
  World& world;
  BackendWindow& window;
  std::optional<double> seconds;
  InputDriver* driver;
  const RunStops* stops;
  double limit;
  std::uint64_t frames = 0;  // game steps run
  StepPacer pacer;
  RunResult result{true, {}, 0};

  // Runs one displayed frame: the game steps the real time since the last one asks for, each
  // with the input that arrived in its time, then one picture. False once the run is over, with
  // `result` set.
  bool frame() {
    if (!window.pollEvents()) return finish(RunResult{true, {}, frames});
    // Off the screen: no step, no drawing; the clock restarts when the game is back.
    if (world.away()) {
      window.waitWhileAway();
      return true;
    }
    const int due = pacer.frame(window.frameDelta());
    int ran = 0;
    bool going = true;
    while (going && ran < due) {
      window.feedEvents(pacer.arrivedBy(ran));
      going = step(ran);
    }
    // The latest state, once, after the steps: a frame that ran none shows the last one again
    // (a fatal error leaves nothing worth drawing).
    if (world.fatalError().empty()) window.present(ran);
    return going;
  }

  // Runs one game step, as headless runs one frame; false once the run is over.
  bool step(int& ran) {
    // The first step runs at time 0 (it lasts nothing); each later one a step after the last.
    const double time = frames == 0 ? 0.0 : world.clock().time + kStepSeconds;
    if (time >= limit - 1e-6) {
      if (stops != nullptr && stops->untilLoadPending() && seconds) {
        return finish(RunResult{true, {}, frames, kExitUntilLoadNotReached, {}});
      }
      const bool player = stops != nullptr && stops->drivenByPlayer();
      if (seconds || driver == nullptr || (driver->done() && !player)) {
        return finish(RunResult{true, {}, frames});
      }
      char limitText[32];
      std::snprintf(limitText, sizeof limitText, "%g", kScriptLimitSeconds);
      driver->giveUp(std::string("still not over after ") + limitText + " s of game time");
      return finish(failed(driver->error(), frames));
    }
    bool lastStep = false;
    if (driver != nullptr) {
      driver->beforeFrame();
      if (driver->failed()) return finish(failed(driver->error(), frames));
      lastStep = !seconds && driver->finished() && (stops == nullptr || !stops->drivenByPlayer());
    }
    world.runFrame(kStepSeconds);
    ++frames;
    ++ran;
    if (!world.fatalError().empty()) return finish(failed(world.fatalError(), frames));
    if (stops != nullptr && stops->over()) {
      return finish(RunResult{true, {}, frames, 0, stops->note()});
    }
    if (world.quitRequested() || lastStep) return finish(RunResult{true, {}, frames});
    return true;
  }

  bool finish(RunResult r) {
    result = std::move(r);
    return false;
  }

  static bool frameOf(void* self) { return static_cast<WindowedLoop*>(self)->frame(); }
};

}  // namespace

RunResult runWindowed(World& world, BackendWindow& window, int scene, std::optional<double> seconds,
                      InputDriver* driver, const RunStops* stops) {
  window.attach(world);
  struct Detach {
    BackendWindow& w;
    ~Detach() { w.detach(); }
  } detach{window};

  world.boot(scene);
  if (!world.fatalError().empty()) return failed(world.fatalError(), 0);

  const double limit = seconds             ? *seconds
                       : driver != nullptr ? kScriptLimitSeconds
                                           : std::numeric_limits<double>::infinity();
  WindowedLoop loop{world, window, seconds, driver, stops, limit};
  window.frameDelta();  // the clock starts at the first frame, not at start-up
  runFrameLoop(&WindowedLoop::frameOf, &loop);
  return loop.result;
}

}  // namespace bw
