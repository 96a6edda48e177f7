/*
 * Steps a private world frame by frame: the driver goes first, then the world, then the three
 * watches look at the result. An empty note means the next scene loaded; other endings set a
 * reason, and findings gathered until then are kept.
 */
#include "app/check/LayoutCheck.h"

#include <cstdio>

#include "app/check/ArrowWatch.h"
#include "app/check/LayoutWatch.h"
#include "app/check/NextWatch.h"
#include "app/player/Autoplay.h"
#include "app/player/LoadCounter.h"
#include "app/script/FrameCount.h"
#include "app/script/InputDriver.h"

namespace bw {
namespace {

std::string seconds(const World& world) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", world.clock().time);
  return text;
}

}  // namespace

LayoutResult LayoutCheck::play(SceneProvider& scenes, int buildIndex, double limitSeconds) {
  constexpr double dt = 1.0 / kFps;
  World world;
  world.setSceneProvider(&scenes);
  InputDriver driver(world, {}, dt, "autoplay");
  Autoplay player(world, driver);
  LoadCounter loads(world);
  LayoutWatch watch;
  ArrowWatch arrows;
  NextWatch next(world);
  LayoutResult result;
  // A failed boot returns at once with the world's error as the note and no findings.
  if (!world.boot(buildIndex)) return {{}, world.fatalError()};

  const std::uint64_t limit = framesBelow(limitSeconds, kFps);
  for (std::uint64_t frame = 0; frame < limit; ++frame) {
    driver.beforeFrame();
    if (driver.failed()) {
      result.note = driver.error();
      break;
    }
    world.runFrame(dt);
    if (!world.fatalError().empty()) {
      result.note = world.fatalError();
      break;
    }
    // The counter exists before boot, so the scene's own load is the first and a second one ends
    // the play. Leaving before the watches run keeps the next scene's objects out of these
    // findings.
    if (loads.loads > 1) break;  // the next scene is in: it has its own check
    watch.afterFrame(world);
    arrows.afterFrame(world);
    next.afterFrame();
    if (player.stopped() || world.quitRequested()) {
      result.note = player.stopped() ? player.stopReason() : "the game quit";
      break;
    }
    // Set only on the last allowed frame, after the other endings had their chance.
    if (frame + 1 == limit) result.note = "the next scene did not load";
  }
  if (!result.note.empty()) result.note = "played to " + seconds(world) + ": " + result.note;
  result.findings = watch.findings();
  for (const std::vector<std::string>& more : {arrows.findings(), next.findings()})
    result.findings.insert(result.findings.end(), more.begin(), more.end());
  return result;
}

}  // namespace bw
