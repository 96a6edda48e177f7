#include "app/WindowedRun.h"

#include <cstdio>
#include <limits>

#include "platform/Backend.h"

namespace bw {
namespace {

RunResult failed(std::string error, std::uint64_t frames) {
  for (char& c : error) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return RunResult{false, std::move(error), frames};
}

}  // namespace

RunResult runWindowed(World& world, BackendWindow& window, int scene, std::optional<double> seconds,
                      InputDriver* driver, const RunStops* stops) {
  window.attach(world);
  struct Detach {
    BackendWindow& w;
    ~Detach() { w.detach(); }
  } detach{window};

  std::uint64_t frames = 0;
  world.boot(scene);
  if (!world.fatalError().empty()) return failed(world.fatalError(), frames);

  const double limit = seconds             ? *seconds
                       : driver != nullptr ? kScriptLimitSeconds
                                           : std::numeric_limits<double>::infinity();
  window.frameDelta();  // the clock starts at the first frame, not at start-up
  while (window.pollEvents()) {
    const double dt = window.frameDelta();
    // The first frame runs at time 0 (it lasts nothing); each later one dt after the last.
    const double time = frames == 0 ? 0.0 : world.clock().time + dt;
    if (time >= limit - 1e-6) {
      if (stops != nullptr && stops->untilLoadPending() && seconds) {
        return RunResult{true, {}, frames, kExitUntilLoadNotReached, {}};
      }
      const bool player = stops != nullptr && stops->drivenByPlayer();
      if (seconds || driver == nullptr || (driver->done() && !player)) {
        return RunResult{true, {}, frames};
      }
      char limitText[32];
      std::snprintf(limitText, sizeof limitText, "%g", kScriptLimitSeconds);
      driver->giveUp(std::string("still not over after ") + limitText + " s of game time");
      return failed(driver->error(), frames);
    }
    bool lastFrame = false;
    if (driver != nullptr) {
      driver->beforeFrame();
      if (driver->failed()) return failed(driver->error(), frames);
      lastFrame = !seconds && driver->finished() && (stops == nullptr || !stops->drivenByPlayer());
    }
    world.runFrame(dt);
    ++frames;
    if (!world.fatalError().empty()) return failed(world.fatalError(), frames);
    window.present();
    if (stops != nullptr && stops->over()) return RunResult{true, {}, frames, 0, stops->note()};
    if (world.quitRequested() || lastFrame) break;
  }
  return RunResult{true, {}, frames};
}

}  // namespace bw
