// The same scripted input gives the same game on every display: a run through the windowed
// frame loop, its displayed frames coming at 30, 60 or 144 a second or at uneven times, writes
// the same trace and dump, line for line, as the headless run at the default step. The display
// is simulated (the loop's clock is the only thing taken from it), so the runs go faster than
// real time; one short run on the real clock in a window on a virtual display checks that path.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/Runner.h"
#include "app/run/StepPacer.h"
#include "core/BgSoundController.h"
#include "core/GameManager.h"
#include "core/TsAdsManager.h"
#include "support/RunProgram.h"
#include "support/SimulatedDisplay.h"

namespace bw {
namespace {

std::string tempPath(const std::string& name) {
  return test::tempPath("bw_rate_", name);
}

// The demo script from its start up to the line `last` (included).
std::string demoUpTo(const std::string& last) {
  std::istringstream demo(test::slurp(std::string(BW_SOURCE_ASSETS) + "/demo/chain.txt"));
  std::string script;
  for (std::string line; std::getline(demo, line);) {
    script += line + "\n";
    if (line == last) return script;
  }
  return {};
}

// "" when equal; else the first line where they part, both sides shown.
std::string firstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) break;
    if (moreA != moreB || la != lb) {
      return "line " + std::to_string(n) + ":\n  headless: " + (moreA ? la : "<end>") +
             "\n  window:   " + (moreB ? lb : "<end>");
    }
  }
  return want == got ? "" : "the same lines, but the final newline differs";
}

// A play: the arguments after the executable's name, and the input script it reads, if any.
struct Play {
  std::string name;
  std::string script;
  std::vector<std::string> args;
  std::string reaches;  // a trace line's end that shows it played through
};

std::vector<Play> plays() {
  return {
      // The scrapyard (the crane's pad, the loader) and the cutting scene (drags).
      {"chain", demoUpTo("wait-load 3"), {"--trace", "--dump"}, " load 3\n"},
      // The road run with the built-in player steering, to its end (back at the menu).
      {"road", "", {"--scene", "10", "--autoplay", "--trace", "--dump"}, " load 0\n"},
  };
}

struct Display {
  std::string name;
  std::function<double(std::uint64_t)> interval;
  int fewest, most;  // steps of its frames (the first and last apart)
  std::string fps;   // the window's frame cap for it, which must not change the game's step
};

// Uneven frames, the same every run: 1 to 45 ms, and every 97th a stall of 0.3 s (which drops
// time: the game slows but plays the same).
double jittered(std::uint64_t n) {
  if (n % 97 == 0) return 0.3;
  const std::uint64_t h = (n * 6364136223846793005ull + 1442695040888963407ull) >> 33;
  return 0.001 + 0.044 * static_cast<double>(h % 1000) / 1000.0;
}

std::vector<Display> displays() {
  return {{"30Hz", [](std::uint64_t) { return 1.0 / 30; }, 2, 2, "30"},
          {"60Hz", [](std::uint64_t) { return 1.0 / 60; }, 1, 1, "60"},
          {"144Hz", [](std::uint64_t) { return 1.0 / 144; }, 0, 1, "144"},
          {"jittered", jittered, 0, kMaxStepsPerFrame, "1000"}};
}

struct Case {
  Play play;
  Display display;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.play.name << " at " << c.display.name;
}

class DisplayRateTest : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayRateTest, TheWindowedLoopOnAnyDisplayWritesTheHeadlessTrace) {
  const Case& c = GetParam();
  std::vector<std::string> args{"busworkshop", "--assets", BW_SOURCE_ASSETS};
  if (!c.play.script.empty()) {
    ASSERT_NE(c.play.script.find("wait-load 3"), std::string::npos) << "chain.txt changed";
    const std::string path = tempPath(c.play.name + ".txt");
    std::ofstream(path, std::ios::binary) << c.play.script;
    args.insert(args.end(), {"--input", path});
  }
  args.insert(args.end(), c.play.args.begin(), c.play.args.end());

  std::string command = BW_BINARY;
  for (std::size_t i = 1; i < args.size(); ++i)
    command += " " + args[i];
  const test::Outcome headless =
      test::runCommand(command + " --headless </dev/null", tempPath("headless.err"));
  ASSERT_EQ(headless.code, 0) << headless.err;
  ASSERT_NE(headless.out.find(c.play.reaches), std::string::npos) << "it never got there";

  // The game's state lives for the process, as in the game; each run here starts it afresh.
  GameManager::resetForTests();
  BgSoundController::resetForTests();
  TsAdsManager::resetForTests();
  test::SimulatedDisplay display;
  display.interval = c.display.interval;
  test::SimulatedBackend backend(display);
  char* outText = nullptr;
  char* errText = nullptr;
  std::size_t outSize = 0, errSize = 0;
  std::FILE* out = open_memstream(&outText, &outSize);
  std::FILE* err = open_memstream(&errText, &errSize);
  args.insert(args.end(), {"--fps", c.display.fps});
  std::vector<const char*> argv;
  for (const std::string& a : args)
    argv.push_back(a.c_str());
  const int code = runApplication(static_cast<int>(argv.size()), argv.data(), out, err, &backend);
  std::fclose(out);
  std::fclose(err);
  const std::string windowed(outText, outSize), problems(errText, errSize);
  std::free(outText);
  std::free(errText);

  ASSERT_EQ(code, 0) << problems;
  EXPECT_EQ(problems, headless.err);
  const std::string diff = firstDifference(headless.out, windowed);
  EXPECT_TRUE(diff.empty()) << "the window's trace parts from the headless one at " << diff;

  // The display really ran at its rate: the steps of its frames, the first and last apart.
  ASSERT_GT(display.steps.size(), 100u);
  int fewest = kMaxStepsPerFrame, most = 0;
  for (std::size_t n = 1; n + 1 < display.steps.size(); ++n) {
    fewest = std::min(fewest, display.steps[n]);
    most = std::max(most, display.steps[n]);
  }
  EXPECT_EQ(fewest, c.display.fewest);
  EXPECT_EQ(most, c.display.most);
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const Play& p : plays()) {
    for (const Display& d : displays())
      all.push_back({p, d});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(PlaysAndDisplays, DisplayRateTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return param.param.play.name + "_" + param.param.display.name;
                         });

// About ten seconds of the scrapyard on the real clock, in a window on a virtual display (Xvfb,
// through xvfb-run, which picks a free display number); skipped where there is none.
TEST(DisplayRateRealClockTest, AWindowOnTheRealClockWritesTheHeadlessTrace) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no xvfb-run (Xvfb) to show a window on";
  }
  const std::string path = tempPath("yard.txt");
  std::ofstream(path, std::ios::binary) << "wait-step scene1.buttonsNormal\n"
                                           "wait 3.6\n"
                                           "press down\n"
                                           "wait 0.4\n"
                                           "release down\n"
                                           "press right\n"
                                           "wait 2.5\n"
                                           "release right\n"
                                           "wait 0.5\n";
  const std::string args = std::string(" --assets ") + BW_SOURCE_ASSETS +
                           " --scene 1 --trace --dump --input " + path + " </dev/null";
  const test::Outcome headless =
      test::runCommand(std::string(BW_BINARY) + " --headless" + args, tempPath("headless.err"));
  ASSERT_EQ(headless.code, 0) << headless.err;
  // The leak check is off for the window process (see WindowRunTest).
  const test::Outcome window = test::runCommand(
      "timeout 120 xvfb-run -a -s '-screen 0 1280x800x24' env -u WAYLAND_DISPLAY "
      "-u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
          std::string(BW_BINARY) + args,
      tempPath("window.err"));
  if (window.err.find("No display found") != std::string::npos ||
      window.err.find("xvfb-run: error") != std::string::npos) {
    GTEST_SKIP() << "the virtual display did not open: " << window.err;
  }
  ASSERT_EQ(window.code, 0) << window.err;
  // SDL reports the window hidden and shown once as it opens, before the first step (traced at
  // frame 0); nothing of the game's own happens then.
  std::istringstream lines(window.out);
  std::string played;
  for (std::string line; std::getline(lines, line);) {
    const bool opening = line.rfind("0.000 0 pause ", 0) == 0 || line == "0.000 0 resume";
    if (!opening) played += line + "\n";
  }
  const std::string diff = firstDifference(headless.out, played);
  EXPECT_TRUE(diff.empty()) << "the window's trace parts from the headless one at " << diff;
  EXPECT_NE(window.out.find(" step scene1.buttonsNormal\n"), std::string::npos);
}

}  // namespace
}  // namespace bw
