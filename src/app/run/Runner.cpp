#include "app/run/Runner.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/check/ContentCheck.h"
#include "app/monkey/MonkeyRun.h"
#include "app/player/Autoplay.h"
#include "app/run/BackendModule.h"
#include "app/run/DirectoryAssets.h"
#include "app/run/Dump.h"
#include "app/run/RunSeed.h"
#include "app/run/StepPacer.h"
#include "app/run/WindowedRun.h"
#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "app/script/InputScript.h"
#include "core/DesktopAds.h"
#include "core/ParentalGate.h"
#include "core/SceneTable.h"
#include "core/Services.h"
#include "core/TraceUrlOpener.h"
#include "engine/BehaviourRegistry.h"
#include "engine/QuotedText.h"
#include "engine/RegularFile.h"
#include "platform/Backend.h"

namespace bw {
namespace {

RunResult failure(std::string error, std::uint64_t frames) {
  return RunResult{false, oneLine(error), frames};
}

// Every message line goes out by the one escaping rule (engine/QuotedText.h), whatever outside
// bytes it carries.
void printLine(std::FILE* f, const std::string& line) {
  const std::string safe = oneLine(line);
  std::fwrite(safe.data(), 1, safe.size(), f);
  std::fputc('\n', f);
}

}  // namespace

ScreenshotTaker::Camera ScreenshotTaker::offscreen(Backend& backend, AssetSource& assets,
                                                   std::optional<WindowShape> shape) {
  // Made on the first picture; shared by the camera's copies.
  auto pictures = std::make_shared<std::unique_ptr<BackendCamera>>();
  std::optional<WindowSize> window;
  if (shape) window = WindowSize{shape->w, shape->h};
  return [&backend, &assets, window, pictures](const World& world, const std::string& file,
                                               std::string& error) {
    if (!*pictures) *pictures = backend.camera(assets, window);
    return (*pictures)->take(world, file, error);
  };
}

ScreenshotTaker::ScreenshotTaker(std::vector<Screenshot> shots, Camera camera)
    : shots_(std::move(shots)), taken_(shots_.size(), false), camera_(std::move(camera)) {}

AfterFrame ScreenshotTaker::hook() {
  if (shots_.empty()) return {};
  return [this](const World& world) { return afterFrame(world); };
}

std::optional<std::string> ScreenshotTaker::afterFrame(const World& world) {
  for (std::size_t i = 0; i < shots_.size(); ++i) {
    if (taken_[i] || world.clock().time < shots_[i].time - 1e-9) continue;
    std::string error;
    if (!camera_(world, shots_[i].file, error)) return "busworkshop: --screenshot: " + error;
    taken_[i] = true;
  }
  return std::nullopt;
}

std::optional<std::string> ScreenshotTaker::missed(const World& world) const {
  for (std::size_t i = 0; i < shots_.size(); ++i) {
    if (taken_[i]) continue;
    char text[160];
    std::snprintf(text, sizeof text,
                  "busworkshop: --screenshot %g: the run ended first, at %.3f s of game time",
                  shots_[i].time, world.clock().time);
    return std::string(text);
  }
  return std::nullopt;
}

RunResult runWorld(World& world, int scene, int fps, std::optional<double> seconds,
                   InputDriver* driver, const AfterFrame& afterFrame, const RunStops* stops) {
  const double dt = 1.0 / static_cast<double>(fps);
  std::uint64_t frames = 0;
  world.boot(scene);
  if (!world.fatalError().empty()) return failure(world.fatalError(), frames);

  const double runFor =
      seconds ? *seconds : (driver != nullptr ? kScriptLimitSeconds : kDefaultRunSeconds);
  const std::uint64_t limit = framesBelow(runFor, fps);
  while (frames < limit) {
    bool lastFrame = false;
    if (driver != nullptr) {
      driver->beforeFrame();
      if (driver->failed()) return failure(driver->error(), frames);
      // The player keeps adding to its script scene by scene: a pause between is no end.
      lastFrame = !seconds && driver->finished() && (stops == nullptr || !stops->drivenByPlayer());
    }
    world.runFrame(dt);
    ++frames;
    if (!world.fatalError().empty()) return failure(world.fatalError(), frames);
    if (afterFrame) {
      if (auto error = afterFrame(world)) return failure(std::move(*error), frames);
    }
    if (stops != nullptr && stops->over()) return RunResult{true, {}, frames, 0, stops->note()};
    if (world.quitRequested() || lastFrame) return RunResult{true, {}, frames};
  }
  if (stops != nullptr && stops->untilLoadPending() && seconds) {
    return RunResult{true, {}, frames, kExitUntilLoadNotReached, {}};
  }
  if (driver != nullptr && !seconds && (!driver->done() || (stops && stops->drivenByPlayer()))) {
    char limitText[32];
    std::snprintf(limitText, sizeof limitText, "%g", kScriptLimitSeconds);
    const std::string why = std::string("still not over after ") + limitText + " s of game time";
    driver->giveUp(why);
    return failure(driver->failed() ? driver->error() : "busworkshop: --autoplay: " + why, frames);
  }
  return RunResult{true, {}, frames};
}

bool applyPresets(const RunOptions& options, GameManager& game, std::string& error) {
  for (const auto& [field, value] : options.sets) {
    if (!game.setFromText(field, value, error)) return false;
  }
  return true;
}

int runApplication(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
  return runApplication(argc, argv, out, err, nullptr);
}

int runApplication(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                   Backend* givenBackend) {
  RunOptions options;
  const CommandLineResult cli = parseCommandLine(argc, argv, options);
  if (cli.exitCode) {
    if (!cli.output.empty()) std::fputs(cli.output.c_str(), out);
    if (!cli.error.empty()) printLine(err, cli.error);
    return *cli.exitCode;
  }
  std::string error;
  if (!applyPresets(options, GameManager::Instance(), error)) {
    printLine(err, "busworkshop: --set: " + error);
    return 2;
  }

  std::vector<InputAction> actions;
  if (!options.inputFile.empty()) {
    std::string refusal;
    const std::optional<std::string> text =
        readRegularFile(options.inputFile, kInputScriptLimit, refusal);
    if (!text && !refusal.empty()) {
      printLine(err, "busworkshop: --input: " + quote(options.inputFile) + " " + refusal);
      return 2;
    }
    if (!text) {
      printLine(err, "busworkshop: --input: cannot read " + quote(options.inputFile));
      return 2;
    }
    if (auto bad = parseInputScript(*text, options.inputFile, actions)) {
      printLine(err, *bad);
      return 2;
    }
  }

  std::string root = options.assets;
  if (root.empty()) {
    root = DirectoryAssets::locate(argc > 0 ? argv[0] : nullptr);
  } else if (std::error_code ec; !std::filesystem::is_directory(root, ec)) {
    printLine(err, "busworkshop: --assets: " + quote(root) + " is not a folder");
    return 2;
  }
  // The window opens before the scene files are read, so that start-up shows its progress. It
  // reads through SDL's file access (as from an application package); headless runs read the
  // folder directly.
  const bool wantWindow = !options.headless && !options.checkContent;
  // Only a window or a screenshot needs the SDL back end: other runs never load it.
  BackendModule backendModule;
  Backend* backend = givenBackend;
  if (backend == nullptr &&
      (wantWindow || (!options.screenshots.empty() && !options.checkContent))) {
    backend = backendModule.load(error);
    if (backend == nullptr) {
      printLine(err, error);
      return 2;
    }
  }
  World world;
  DirectoryAssets folderAssets(root);
  std::unique_ptr<AssetSource> sdlAssets;
  std::unique_ptr<BackendWindow> window;
  if (wantWindow) {
    sdlAssets = backend->assets(root);
    WindowSettings settings;
    settings.fullScreen = options.fullScreen;
    settings.maxFps = options.fps;
    settings.diagnostics = err;
    if (options.window) settings.size = WindowSize{options.window->w, options.window->h};
    settings.expectBanner = options.ads;  // the menu shows the banner from its first frame
    std::string why;
    window = backend->openWindow(settings, *sdlAssets, why);
    if (window) window->showLoading(0.2f);
  }
  AssetSource& assets = window ? *sdlAssets : static_cast<AssetSource&>(folderAssets);
  seedRun(world, options.seed, window != nullptr);
  BehaviourRegistry registry;
  registerGameBehaviours(registry);
  SceneLibrary library(registry, assets);
  if (options.checkContent) {
    // Every file, and every bad one named at once.
    const std::vector<std::string> bad = library.checkAll();
    for (const std::string& line : bad)
      printLine(err, line);
    if (!bad.empty()) return 2;
    const int code = checkContent(library, out, err);
    std::fflush(out);
    return code;
  }

  // A scene file is read when its scene is first loaded; the first one before the run starts, so
  // that a bad one stops the run before anything happens.
  if (auto bad = library.prepare(options.scene)) {
    printLine(err, *bad);
    return 2;
  }
  // Only now, so that a bad option still gives exactly one line.
  if (wantWindow && !window) printLine(err, "No display found: running the headless demo instead.");
  if (window) window->showLoading(0.6f);
  library.setKeepOnlyBuilt(true);
  world.setSceneProvider(&library);
  world.trace().setOutput(out);
  world.trace().setEnabled(options.trace);
  // A window steps the game at the fixed step whatever its --fps display cap; headless, --fps is
  // the step rate.
  const double dt = window ? kStepSeconds : 1.0 / static_cast<double>(options.fps);
  std::optional<InputDriver> driver;
  ScreenshotTaker screenshots(options.screenshots,
                              backend != nullptr
                                  ? ScreenshotTaker::offscreen(*backend, assets, options.window)
                                  : ScreenshotTaker::Camera{});
  if (!options.inputFile.empty()) driver.emplace(world, std::move(actions), dt, options.inputFile);
  // With a script too, the player takes over the same driver once the script is over.
  if (options.autoplay && !driver)
    driver.emplace(world, std::vector<InputAction>{}, dt, "autoplay");
  std::optional<Autoplay> player;
  if (options.autoplay) player.emplace(world, *driver, options.autoplaySeed);
  // One round by default: the player ends where it began, back at the menu.
  std::optional<int> untilLoad = options.untilLoad;
  if (options.autoplay && !untilLoad && !options.seconds) untilLoad = 0;
  const RunStops stops(world, untilLoad, player ? &*player : nullptr);
  // No ad network on a desktop: stand-ins that trace every call and show nothing, unless
  // --ads on asks for the placeholders. Store links open through the desktop in a window and
  // are only traced headless. Cleared again when the run is over.
  DesktopAds ads(world, options.ads);
  TraceUrlOpener tracedUrls(world.trace());
  std::unique_ptr<UrlOpener> desktopUrls;
  if (window) desktopUrls = backend->desktopUrls(world.trace());
  const GateMode gateMode = !options.parentalGate   ? GateMode::content
                            : *options.parentalGate ? GateMode::on
                                                    : GateMode::off;
  ParentalGate gate(world, gateMode);
  const ServicesScope services(
      &ads, window ? desktopUrls.get() : static_cast<UrlOpener*>(&tracedUrls), &gate);

  // --monkey: a run of its own (random input, then the player) ending in its report line.
  if (options.monkey) {
    const MonkeyReport report = runMonkey(world, options.scene, options.fps, *options.monkey);
    std::fflush(out);
    printLine(out, monkeyLine(report));
    if (!report.why.empty()) printLine(err, "busworkshop: --monkey: " + report.why);
    if (options.dump) std::fputs(dumpWorld(world, GameManager::Instance()).c_str(), out);
    std::fflush(out);
    return report.clean() ? 0 : 1;
  }

  const RunResult result = window
                               ? runWindowed(world, *window, options.scene, options.seconds,
                                             driver ? &*driver : nullptr, &stops)
                               : runWorld(world, options.scene, options.fps, options.seconds,
                                          driver ? &*driver : nullptr, screenshots.hook(), &stops);
  window.reset();  // the window goes as soon as the run is over
  std::fflush(out);
  if (!result.ok) {
    printLine(err, result.error);
    return 2;
  }
  if (auto missed = screenshots.missed(world)) {
    printLine(err, *missed);
    return 2;
  }
  if (!result.note.empty()) printLine(err, result.note);
  if (options.dump) std::fputs(dumpWorld(world, GameManager::Instance()).c_str(), out);
  std::fflush(out);
  return result.exitCode;
}

}  // namespace bw
