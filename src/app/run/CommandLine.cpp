/*
 * Turns the argument list into checked run options, or into an exit code with the text to print.
 * CLI11 writes flags and the input and assets names straight into the options, while numbers,
 * on/off words and pairs arrive as text and are converted one after another once the parse is
 * through. The first bad value ends the work with exit code 2 and may leave the options partly
 * filled, so the exit code has to be looked at before they are used. The monkey is checked after
 * the options it excludes, because it reads them from the filled struct.
 */
#include "app/run/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "core/SceneTable.h"
#include "engine/QuotedText.h"

namespace bw {
namespace {

// Longer than any session; keeps frame counts far from overflow.
constexpr double kMaxSeconds = 1000000.0;
// Window sides: big enough to show something, small enough for a picture in memory.
constexpr int kMinWindow = 64;
constexpr int kMaxWindow = 8192;

// Values are taken as text and converted here, so that hex, "nan" and trailing junk are refused
// with a message that says what is expected.
bool parseInt(const std::string& text, int lo, int hi, int& out) {
  // The whole text must be used up: "0x10" stops after the 0, at the x, and is refused, as is "12
  // ". The range is tested after the conversion, so on false `out` may already hold the refused
  // number.
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

bool parseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars reads "inf" and "nan" as valid doubles, so isfinite has to turn them away.
  // Exponents pass: "1e3" is 1000 seconds.
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0 && out <= kMaxSeconds;
}

// --monkey SEED[:EVENTS[:hands]], and what it cannot be combined with; the reason when it is bad.
std::optional<std::string> parseMonkey(const std::string& text, RunOptions& options) {
  // "7:500:hands" gives seed 7, 500 events and hands on. With no colon, substr takes the whole
  // text as the seed and the other settings keep their defaults.
  const std::size_t colon = text.find(':');
  const std::string seedText = text.substr(0, colon);
  int seed = 0;
  MonkeySettings m;
  if (!parseInt(seedText, 0, std::numeric_limits<int>::max(), seed)) {
    return quote(text) + ": expected SEED[:EVENTS[:hands]], SEED a number (0..2147483647)";
  }
  m.seed = static_cast<std::uint32_t>(seed);
  if (colon != std::string::npos) {
    std::string eventsText = text.substr(colon + 1);
    const std::size_t second = eventsText.find(':');
    if (second != std::string::npos) {
      if (eventsText.substr(second + 1) != "hands") {
        return quote(text) + ": after EVENTS only ':hands' may follow";
      }
      m.hands = true;
      // Cuts the text back to the number alone, so that the check for trailing junk below holds
      // for both forms. An empty number, as in "7:" or "7::hands", is refused there.
      eventsText.resize(second);
    }
    const char* end = eventsText.data() + eventsText.size();
    const auto [ptr, ec] = std::from_chars(eventsText.data(), end, m.events);
    if (ec != std::errc() || ptr != end || m.events > MonkeySettings::kMaxEvents) {
      return quote(text) + ": EVENTS is a number of events (0..100000000)";
    }
  }
  // These tests see what the other options have already stored, so the caller must have converted
  // --seconds, --until-load and --screenshot by now.
  if (options.autoplay || !options.inputFile.empty()) {
    return std::string("the monkey plays alone, not with --autoplay or --input");
  }
  if (options.seconds || options.untilLoad || !options.screenshots.empty() ||
      options.checkContent) {
    return std::string(
        "cannot be combined with --seconds, --until-load, --screenshot or "
        "--check-content");
  }
  // The options are changed only here, after every check has passed.
  options.monkey = m;
  options.headless = true;
  return std::nullopt;
}

}  // namespace

CommandLineResult parseCommandLine(int argc, const char* const* argv, RunOptions& options) {
  // The highest build index comes from the scene table and serves both the help text and the range
  // checks, so the two agree when scenes are added.
  const int lastScene = static_cast<int>(sceneTable().size()) - 1;
  CLI::App app{"Bus Workshop: rebuild a school bus, one workshop task per scene.", "busworkshop"};
  std::string scene, seconds, fps, ads, gate, untilLoad, window, autoplaySeed, seed;
  std::vector<std::string> sets;
  std::vector<std::string> shots;

  // disable_flag_override makes CLI11 refuse a value on the flag, such as --headless=false; the
  // flag can only switch the mode on.
  app.add_flag("--headless", options.headless,
               "Run without a window, on a fixed time step (without it the game opens a window "
               "when there is a display, and runs headless when there is none)")
      ->disable_flag_override();
  app.add_flag("--fullscreen", options.fullScreen,
               "Start the window full-screen (the menu switches full screen off, as on a phone)")
      ->disable_flag_override();
  app.add_option(
         "--scene", scene,
         "Build index of the scene to start at, 0.." + std::to_string(lastScene) + " (default 0)")
      ->type_name("N");
  app.add_option("--seconds", seconds,
                 "Stop after S seconds of game time (every frame whose time is below S runs). "
                 "Without it a run ends one frame after the input script is done, or after "
                 "60 s (a window stays until it is closed)")
      ->type_name("S");
  app.add_flag("--trace", options.trace, "Write the event trace to stdout")
      ->disable_flag_override();
  app.add_option("--input", options.inputFile,
                 "Play the input script FILE (tap, press, release, drag, hold, back, wait, "
                 "wait-step, wait-load; one action a line)")
      ->type_name("FILE");
  app.add_option("--fps", fps,
                 "Frames per second of the headless time step, 1..1000 (default 60); in a window, "
                 "only the frame rate cap without vsync (the game steps 60 times a second)")
      ->type_name("N");
  // Without allow_extra_args(false) a vector option would also swallow the plain words after its
  // first value. Here each --set takes exactly one, and a second needs its own --set.
  app.add_option("--set", sets,
                 "Preset a game-state field before the first scene, e.g. --set busColour=2 "
                 "(repeatable)")
      ->type_name("FIELD=VALUE")
      ->allow_extra_args(false);
  app.add_flag("--check-content", options.checkContent,
               "Check every scene: object names its code uses that its file lacks, touch "
               "targets below 1 x 1, work areas and outlines out of view, hint arrows off "
               "their target, 'next' over the finished work (the scene is played); exit 1 if "
               "anything is found, else print 'content ok'")
      ->disable_flag_override();
  app.add_flag("--dump", options.dump,
               "At the end of the run print every active object and the game state")
      ->disable_flag_override();
  app.add_option("--assets", options.assets, "Read the game's assets from DIR")->type_name("DIR");
  app.add_option("--screenshot", shots,
                 "Once the frame at game time T (seconds) has run, save what the window would "
                 "show as a PNG picture (repeatable; runs headless, needs no display)")
      ->type_name("T:FILE")
      ->allow_extra_args(false);
  app.add_option("--window", window,
                 "The window's size in pixels, e.g. 1600x1200 (each side 64..8192): the picture "
                 "is letterboxed into it beside the banner strip and the window keeps it. With "
                 "--screenshot, the pictures are of a window of that size; without, of the "
                 "scene at its own size plus the banner strip")
      ->type_name("WxH");
  app.add_flag("--autoplay", options.autoplay,
               "Let the built-in player play, scene by scene, as a child following the hints "
               "would; without --until-load or --seconds it plays one round, up to the menu's "
               "next load. A scene it cannot play yet ends the run with one line (exit 0). "
               "After an --input script, it takes over once the script is done")
      ->disable_flag_override();
  app.add_option("--autoplay-seed", autoplaySeed,
                 "The seed from which the built-in player picks its colours (0..2147483647; "
                 "default 1). Each round (each load of the scrapyard) takes the next colours, so "
                 "rounds show different buses; the same seed plays the same rounds")
      ->type_name("N");
  app.add_option("--seed", seed,
                 "Start the game's random sources (the parents' gate's numbers, the blinking, "
                 "the particle effects) from N, 0..4294967295, in any run. Without it a window "
                 "starts them from the machine's entropy, so the gate asks other numbers at "
                 "every launch, and a headless run from the fixed default (the same as "
                 "--seed 20261222), so its trace is the same every time")
      ->type_name("N");
  app.add_option("--until-load", untilLoad,
                 "End the run when build index N starts (a load after the first; exit 0). With "
                 "--seconds, a run whose time comes first exits with 3")
      ->type_name("N");
  app.add_option("--ads", ads,
                 "Show placeholder cards and a banner strip where a store build shows its ads, "
                 "on or off (default off: no ad network is reached here, so the ad calls find "
                 "no ad and nothing is drawn); the trace records every ad call either way")
      ->type_name("on|off");
  app.add_option("--parental-gate", gate,
                 "Show the parents' gate before a store link opens, on or off (default: as the "
                 "scene content says; off opens the links at once)")
      ->type_name("on|off");

  std::string monkey;
  app.add_option("--monkey", monkey,
                 "Play EVENTS (default 2000) seeded random raw pointer events, fingers and back "
                 "keys, in and outside the picture, then let the built-in player finish the scene "
                 "reached; print one report line (exit 1 on a crash, a hang or an unfinished "
                 "scene). Runs headless")
      ->type_name("SEED[:EVENTS]");

  // An exit code left unset means the run goes ahead.
  CommandLineResult result;
  // Each refusal ends here. Library messages may end in newlines or span several lines, so the
  // tail is trimmed and the rest made one line, as the caller adds the final newline itself.
  auto bad = [&result](std::string message) {
    result.exitCode = 2;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
      message.pop_back();
    result.error = "busworkshop: " + oneLine(message);
    return result;
  };
  try {
    // CallForHelp derives from ParseError in CLI11, so it must be caught first; otherwise --help
    // would end as a bad option with code 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.exitCode = 0;
    result.output = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    return bad(e.what());
  }

  if (!scene.empty() && !parseInt(scene, 0, lastScene, options.scene)) {
    return bad("--scene: " + quote(scene) + " is not a build index (0.." +
               std::to_string(lastScene) + ")");
  }
  // Asking for the count, not for an empty text, means that --fps with an empty value is refused
  // and does not quietly fall back to the default.
  if (app.count("--fps") > 0 && !parseInt(fps, 1, 1000, options.fps)) {
    return bad("--fps: " + quote(fps) + " is not a whole number from 1 to 1000");
  }
  if (app.count("--seconds") > 0) {
    double s = 0.0;
    if (!parseSeconds(seconds, s)) {
      return bad("--seconds: " + quote(seconds) + " is not a number of seconds from 0 to 1000000");
    }
    options.seconds = s;
  }
  // An empty name stands for "no script" in the options, so one given explicitly is refused; it
  // would otherwise run without any script.
  if (app.count("--input") > 0 && options.inputFile.empty()) {
    return bad("--input: the file name is empty");
  }
  if (app.count("--assets") > 0 && options.assets.empty()) {
    return bad("--assets: the folder name is empty");
  }
  // The number goes into a local first, so the optional is set only to a value that passed the
  // range check.
  if (app.count("--until-load") > 0) {
    int n = 0;
    if (!parseInt(untilLoad, 0, lastScene, n)) {
      return bad("--until-load: " + quote(untilLoad) + " is not a build index (0.." +
                 std::to_string(lastScene) + ")");
    }
    options.untilLoad = n;
  }
  if (app.count("--autoplay-seed") > 0) {
    int n = 0;
    if (!parseInt(autoplaySeed, 0, std::numeric_limits<int>::max(), n)) {
      return bad("--autoplay-seed: " + quote(autoplaySeed) + " is not a number (0..2147483647)");
    }
    // The autoplay flag was stored during the parse, so the two options may come in either order
    // on the command line.
    if (!options.autoplay) return bad("--autoplay-seed: only with --autoplay");
    options.autoplaySeed = static_cast<std::uint32_t>(n);
  }
  if (app.count("--seed") > 0) {
    // The range goes up to 4294967295, beyond what parseInt's int can hold, hence the separate
    // unsigned conversion. It takes no minus sign, so "-1" is refused and does not wrap round.
    std::uint32_t n = 0;
    const char* end = seed.data() + seed.size();
    const auto [ptr, ec] = std::from_chars(seed.data(), end, n);
    if (ec != std::errc() || ptr != end || seed.empty()) {
      return bad("--seed: " + quote(seed) + " is not a number (0..4294967295)");
    }
    options.seed = n;
  }
  // The words are compared exactly, so "On" or "1" is refused.
  if (app.count("--ads") > 0) {
    if (ads != "on" && ads != "off") return bad("--ads: " + quote(ads) + " is not on or off");
    options.ads = ads == "on";
  }
  if (app.count("--parental-gate") > 0) {
    if (gate != "on" && gate != "off") {
      return bad("--parental-gate: " + quote(gate) + " is not on or off");
    }
    options.parentalGate = gate == "on";
  }
  if (app.count("--window") > 0) {
    // Splits at the first x: "1600x1200" gives 1600 and 1200. In "1600x1200x2" the second part is
    // "1200x2", which parseInt refuses for its trailing text.
    const std::size_t x = window.find('x');
    WindowShape shape;
    if (x == std::string::npos || !parseInt(window.substr(0, x), kMinWindow, kMaxWindow, shape.w) ||
        !parseInt(window.substr(x + 1), kMinWindow, kMaxWindow, shape.h)) {
      return bad("--window: expected WxH in pixels, each from 64 to 8192, got " + quote(window));
    }
    options.window = shape;
  }
  for (const std::string& s : shots) {
    // Only the first colon separates, so the file name may hold more of them: "2.5:a:b.png" is
    // time 2.5 and file "a:b.png". An empty name is refused.
    const std::size_t colon = s.find(':');
    double t = 0.0;
    if (colon == std::string::npos || !parseSeconds(s.substr(0, colon), t) ||
        colon + 1 == s.size()) {
      return bad("--screenshot: expected T:FILE with T a number of seconds from 0, got " +
                 quote(s));
    }
    options.screenshots.push_back({t, s.substr(colon + 1)});
  }
  // Set whether or not --headless was given, since pictures are taken without a window.
  if (!options.screenshots.empty()) options.headless = true;
  if (app.count("--monkey") > 0) {
    // A returned text is the reason for refusal; nothing returned means the settings are in place.
    if (auto why = parseMonkey(monkey, options)) return bad("--monkey: " + *why);
  }
  for (const std::string& s : sets) {
    // Only the first equals sign separates, so a value may contain others or be empty, while the
    // field name may not be empty. "busColour=2" becomes the pair busColour and 2. Whether the
    // field exists is not checked here; the pairs keep their order, repeats included.
    const std::size_t eq = s.find('=');
    if (eq == std::string::npos || eq == 0) {
      return bad("--set: expected FIELD=VALUE, got " + quote(s));
    }
    options.sets.emplace_back(s.substr(0, eq), s.substr(eq + 1));
  }
  return result;
}

}  // namespace bw
