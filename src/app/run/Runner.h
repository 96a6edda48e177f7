#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/run/CommandLine.h"
#include "app/run/RunStops.h"
#include "app/script/FrameCount.h"
#include "app/script/InputDriver.h"
#include "core/GameManager.h"
#include "engine/World.h"

namespace bw {

class AssetSource;
class Backend;

// When a run ends. Frame k (from 1) runs at game time (k - 1) / fps.
//   With --seconds S: every frame whose time is below S runs, and no other: ceil(S * fps)
//     frames, where S * fps within 1e-6 of a whole number counts as that number (5 s at 60 fps
//     is frames 1..300, times 0 .. 4.983).
//   Otherwise, with an input script: once the script is finished (its last action is over and
//     the frame carrying its last input has run), exactly one more frame runs. A script that has
//     not finished after kScriptLimitSeconds of game time fails the run.
//   Otherwise: as with --seconds 60.
// A quit ends the run after the frame that asked for it; a fatal error fails it.
inline constexpr double kDefaultRunSeconds = 60.0;
inline constexpr double kScriptLimitSeconds = 600.0;

struct RunResult {
  bool ok = true;
  std::string error;         // one line when !ok
  std::uint64_t frames = 0;  // frames run after the boot
  int exitCode = 0;          // for a run that is ok: 0, or 3 when --seconds beat --until-load
  std::string note;          // one line for stderr on an ok run (the player stopping), or empty
};

// Called after every frame of a run; an error it returns (one line) fails the run.
using AfterFrame = std::function<std::optional<std::string>(const World&)>;

// Boots `scene` and runs frames of 1/fps s until the run ends. `driver`, if any, must have been
// made on `world` before this call.
RunResult runWorld(World& world, int scene, int fps, std::optional<double> seconds,
                   InputDriver* driver, const AfterFrame& afterFrame = {},
                   const RunStops* stops = nullptr);

// Takes the --screenshot pictures, each once, after the first frame whose game time reaches its
// time (within 1e-9 s). The camera saves a picture of the world to a file.
class ScreenshotTaker {
public:
  using Camera = std::function<bool(const World&, const std::string& file, std::string& error)>;
  // A camera that draws what the window would show, off screen, with the game's assets: a
  // window of `window` pixels, or by default the scene at its own size plus the banner strip.
  static Camera offscreen(Backend& backend, AssetSource& assets,
                          std::optional<WindowShape> window = std::nullopt);

  ScreenshotTaker(std::vector<Screenshot> shots, Camera camera);
  // Null when there is nothing to take, so runs without screenshots pay nothing.
  AfterFrame hook();
  std::optional<std::string> afterFrame(const World& world);
  // After the run: a line about the first picture the run ended too soon for, if any.
  std::optional<std::string> missed(const World& world) const;

private:
  std::vector<Screenshot> shots_;
  std::vector<bool> taken_;
  Camera camera_;
};

// Applies --set values in order; false with `error` set on the first bad one.
bool applyPresets(const RunOptions& options, GameManager& game, std::string& error);

// The whole program: command line, scene files, the run, the dump. Returns the exit code.
int runApplication(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
// The same with `backend` standing for the back end module (tests give a window of their own).
int runApplication(int argc, const char* const* argv, std::FILE* out, std::FILE* err,
                   Backend* backend);

}  // namespace bw
