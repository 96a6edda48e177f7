#include "app/WindowedRun.h"

#include <cstdio>
#include <limits>

#include "app/FrameLoop.h"
#include "platform/Backend.h"

namespace bw {
namespace {

RunResult failed(std::string error, std::uint64_t frames) {
  for (char& c : error) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return RunResult{false, std::move(error), frames};
}

// One run's state between frames, so that the frame loop can be driven from outside (by the
// browser's animation frames) as well as by a plain loop.
struct WindowedLoop {
  World& world;
  BackendWindow& window;
  std::optional<double> seconds;
  InputDriver* driver;
  const RunStops* stops;
  double limit;
  std::uint64_t frames = 0;
  RunResult result{true, {}, 0};

  // Runs one frame; false once the run is over, with `result` set.
  bool step() {
    if (!window.pollEvents()) return finish(RunResult{true, {}, frames});
    // Off the screen: no frame, no drawing; the clock restarts when the game is back.
    if (world.away()) {
      window.waitWhileAway();
      return true;
    }
    const double dt = window.frameDelta();
    // The first frame runs at time 0 (it lasts nothing); each later one dt after the last.
    const double time = frames == 0 ? 0.0 : world.clock().time + dt;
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
    bool lastFrame = false;
    if (driver != nullptr) {
      driver->beforeFrame();
      if (driver->failed()) return finish(failed(driver->error(), frames));
      lastFrame = !seconds && driver->finished() && (stops == nullptr || !stops->drivenByPlayer());
    }
    world.runFrame(dt);
    ++frames;
    if (!world.fatalError().empty()) return finish(failed(world.fatalError(), frames));
    window.present();
    if (stops != nullptr && stops->over()) {
      return finish(RunResult{true, {}, frames, 0, stops->note()});
    }
    if (world.quitRequested() || lastFrame) return finish(RunResult{true, {}, frames});
    return true;
  }

  bool finish(RunResult r) {
    result = std::move(r);
    return false;
  }

  static bool stepOf(void* self) { return static_cast<WindowedLoop*>(self)->step(); }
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
  runFrameLoop(&WindowedLoop::stepOf, &loop);
  return loop.result;
}

}  // namespace bw
