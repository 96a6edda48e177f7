#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/monkey/MonkeySettings.h"
#include "app/run/StepPacer.h"

namespace bw {

// --screenshot TIME:FILE: a picture of what the window would show, saved as PNG once the first
// frame whose game time reaches TIME has run.
struct Screenshot {
  double time = 0.0;
  std::string file;
  friend bool operator==(const Screenshot&, const Screenshot&) = default;
};

// --window WxH: the window's size in pixels.
struct WindowShape {
  int w = 0;
  int h = 0;
  friend bool operator==(const WindowShape&, const WindowShape&) = default;
};

// What the command line asks for; parseCommandLine fills it with checked values.
struct RunOptions {
  bool headless = false;
  bool fullScreen = false;  // the window starts full-screen
  int scene = 0;
  std::optional<double> seconds;
  bool trace = false;
  std::string inputFile;      // empty: no input script
  int fps = kStepsPerSecond;  // the window's step, so a window and headless play alike
  std::vector<std::pair<std::string, std::string>> sets;  // --set FIELD=VALUE, in order
  bool checkContent = false;
  bool dump = false;
  std::string assets;              // empty: the default assets folder
  bool ads = false;                // --ads on: the desktop ad placeholders are shown
  bool autoplay = false;           // the built-in player drives the run
  std::uint32_t autoplaySeed = 1;  // the player's colour seed (Autoplay::kDefaultSeed)
  std::optional<int> untilLoad;    // end the run when this build index starts
  // --seed N: where the game's random sources start; unset: the machine's entropy in a window,
  // the fixed default headless (app/run/RunSeed.h).
  std::optional<std::uint32_t> seed;

  // --parental-gate on|off; unset: the parents' gate is as the scene content says.
  std::optional<bool> parentalGate;
  // In the order given; any of them makes the run headless.
  std::vector<Screenshot> screenshots;
  // The window's size (and so the screenshots'); none: fitted to the scene and the display.
  std::optional<WindowShape> window;

  // --monkey SEED[:EVENTS]: random raw input, then the player; headless.
  std::optional<MonkeySettings> monkey;
};

struct CommandLineResult {
  std::optional<int> exitCode;  // set: leave now with it (0 after --help, 2 on a bad option)
  std::string output;           // --help text, for stdout
  std::string error;            // the one line for stderr, without its newline
};

CommandLineResult parseCommandLine(int argc, const char* const* argv, RunOptions& options);

}  // namespace bw
