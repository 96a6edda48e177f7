/*
 * Boots a world, feeds it seeded random input, then lets the built-in player finish the scene this
 * leaves it in. Both halves advance through one TimedFrames, which adds to the shared report and
 * tells the caller when to stop. Early returns leave their reason in why.
 */
#include "app/monkey/MonkeyRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "app/monkey/Monkey.h"
#include "app/player/Autoplay.h"
#include "app/player/LoadCounter.h"
#include "app/script/InputDriver.h"

namespace bw {
namespace {

// Runs one frame under the watchdog: a frame over the bound counts as a hang.
class TimedFrames {
public:
  TimedFrames(World& world, double dt, MonkeyReport& report)
      : world_(world), dt_(dt), report_(report) {}
  // False once the game has stopped (a fatal error or a quit).
  bool run() {
    const auto start = std::chrono::steady_clock::now();
    world_.runFrame(dt_);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Counted and timed before the stop checks, so the frame that ends a run is in the totals too.
    ++report_.frames;
    report_.slowestFrame = std::max(report_.slowestFrame, took.count());
    if (took.count() > kMonkeyFrameBound) ++report_.hangs;
    if (!world_.fatalError().empty()) {
      report_.crashes = 1;
      report_.why = world_.fatalError();
      return false;
    }
    if (world_.quitRequested()) {
      report_.why = "the game quit";
      return false;
    }
    return true;
  }

private:
  World& world_;
  double dt_;
  MonkeyReport& report_;
};

Vec2 pictureOf(const World& world) {
  return {static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())};
}

}  // namespace

MonkeyReport runMonkey(World& world, int scene, int fps, const MonkeySettings& settings) {
  MonkeyReport report;
  report.seed = settings.seed;
  // fps must be above zero; 50 gives steps of 0.02 s.
  const double dt = 1.0 / static_cast<double>(fps);
  InputDriver driver(world, {}, dt, "autoplay");
  world.boot(scene);
  if (!world.fatalError().empty()) {
    report.crashes = 1;
    report.why = world.fatalError();
    return report;
  }
  TimedFrames frames(world, dt, report);

  // The random part. The menu's back key offers to leave the game, so it is not pressed there.
  Monkey monkey(settings.seed, settings.events, settings.hands);
  while (!monkey.done()) {
    if (monkey.goesAway()) {
      world.setAway(true, "monkey");
      world.setAway(false, "monkey");
    }
    monkey.beforeFrame(world.input(), pictureOf(world), world.loadedScene() != 0);
    // The comma stores the event count first, so the returned report has it.
    if (!frames.run()) return report.events = monkey.played(), report;
  }
  // The frame run just below comes between these lifts and the player's first press.
  monkey.liftAll(world.input());
  report.events = monkey.played();
  if (!frames.run()) return report;

  // The player takes over the scene as it stands.
  report.scene = world.loadedScene();
  // Made only after the random part, so loads the monkey caused do not end the loop below.
  const LoadCounter loads(world);
  Autoplay player(world, driver, settings.seed);
  // The player began observing after this scene had loaded, so it is told by hand; this marks the
  // scene's plan as pending for refill.
  player.sceneLoaded(report.scene);
  // Taken here so the random part does not use up the bound: a hand-over at 30 s gives up at 270
  // s.
  const double handOver = world.clock().time;
  while (loads.loads == 0) {
    if (player.stopped()) return report.why = player.stopReason(), report;
    if (world.clock().time - handOver >= kMonkeyFinishBound) {
      ++report.hangs;
      char why[96];
      std::snprintf(why, sizeof why, "the player had not finished scene %d %g s after taking over",
                    report.scene, kMonkeyFinishBound);
      report.why = why;
      return report;
    }
    driver.beforeFrame();
    if (driver.failed()) return report.why = driver.error(), report;
    if (!frames.run()) return report;
  }
  report.finished = true;
  return report;
}

std::string monkeyLine(const MonkeyReport& r) {
  char line[256];
  // The casts match %llu where the 64-bit type is unsigned long.
  std::snprintf(line, sizeof line,
                "monkey seed=%u scene=%d events=%llu frames=%llu crashes=%d hangs=%d finished=%s "
                "slowest=%.4f",
                r.seed, r.scene, static_cast<unsigned long long>(r.events),
                static_cast<unsigned long long>(r.frames), r.crashes, r.hangs,
                r.finished ? "yes" : "no", r.slowestFrame);
  return line;
}

}  // namespace bw
