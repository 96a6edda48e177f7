// Runs the real executable in window mode on SDL's offscreen video driver (a window without a
// display, which the game accepts only when asked for by name) and the dummy audio driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunProgram.h"

namespace bw {
namespace {

using test::Outcome;
using test::slurp;

std::string tempPath(const std::string& name) {
  return test::tempPath("bw_window_", name);
}

// Exit code of `timeout` when it had to stop the run.
constexpr int kTimedOut = 124;

// `env` is a prefix of `env` arguments: variables to unset or set for the run. In a window game
// time is real time, so a script that waits for something that never comes would take its full
// 600 s limit: the run is stopped after two minutes instead (it normally takes a few seconds).
Outcome run(const std::string& env, const std::string& args) {
  return test::runCommand(
      "timeout 120 env " + env + " " + std::string(BW_BINARY) + " " + args + " </dev/null",
      tempPath("stderr.txt"));
}

// Any SDL renderer on the offscreen driver leaves a few kilobytes of the system's graphics
// libraries unfreed, from a library already unloaded at exit (so no suppression can name it);
// the sanitizer build's leak check is off for these window processes only.
const std::string kOffscreen =
    "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
    "ASAN_OPTIONS=detect_leaks=0";
const std::string kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
constexpr const char* kNoDisplayLine = "No display found: running the headless demo instead.\n";

// The demo script's own way from the menu into the scrapyard (up to its first "wait-load 1"),
// so the test follows the menu's timing as the demo does.
std::string intoTheScrapyard() {
  std::istringstream demo(slurp(std::string(BW_SOURCE_ASSETS) + "/demo/chain.txt"));
  std::string script;
  for (std::string line; std::getline(demo, line);) {
    script += line + "\n";
    if (line == "wait-load 1") return script;
  }
  return {};
}

TEST(WindowRunTest, AnInputScriptDrivesTheWindowAndTheRunEndsAfterIt) {
  const std::string script = intoTheScrapyard();
  ASSERT_FALSE(script.empty()) << "assets/demo/chain.txt has no 'wait-load 1'";
  const std::string path = tempPath("into1.txt");
  std::ofstream(path, std::ios::binary) << script;
  // 1000 fps: the offscreen window draws up to 1000 frames a second; the game still steps 1/60 s
  // (the script's waits count those steps), so the run takes its game time.
  const Outcome r = run(kOffscreen, "--trace --fps 1000 --input " + path);
  ASSERT_NE(r.code, kTimedOut) << "the demo's way into the scrapyard never reached scene 1: does "
                                  "assets/demo/chain.txt still match the menu?";
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");  // a window opened (no notice), with sound (no notice)
  EXPECT_EQ(r.out.rfind("0.000 0 load 0\n", 0), 0u) << r.out.substr(0, 200);
  const std::size_t play = r.out.find(" step mainmenu.play\n");
  const std::size_t load = r.out.find(" load 1\n");
  EXPECT_NE(play, std::string::npos);
  ASSERT_NE(load, std::string::npos) << r.out;
  EXPECT_LT(play, load);
}

TEST(WindowRunTest, SecondsAndTheOtherOptionsWorkInTheWindowToo) {
  const Outcome r = run(kOffscreen, "--scene 9 --set busColour=2 --seconds 0.3 --trace --dump");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.rfind("0.000 0 load 9\n", 0), 0u) << r.out.substr(0, 200);
  EXPECT_NE(r.out.find("busColour"), std::string::npos);
  // Every traced frame ran at a game time below 0.3 s.
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] < '0' || line[0] > '9') continue;
    EXPECT_LT(std::stod(line), 0.3) << line;
  }
}

TEST(WindowRunTest, WithoutADisplayItSaysSoInOneLineAndRunsHeadless) {
  const Outcome headless = run(kNoDisplay, "--headless --seconds 1 --trace --dump");
  ASSERT_EQ(headless.code, 0) << headless.err;
  for (const std::string& env :
       {kNoDisplay,  // SDL would fall back to its offscreen driver
        std::string("-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11")}) {
    SCOPED_TRACE(env);
    const Outcome r = run(env, "--seconds 1 --trace --dump");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, kNoDisplayLine);
    EXPECT_EQ(r.out, headless.out);  // exactly the headless run
  }
}

TEST(WindowRunTest, ProblemsBeforeTheRunStillGiveOneLineAndNoNotice) {
  for (const char* args : {"--scene 99", "--input /nonexistent/script.txt", "--set nosuch=1"}) {
    SCOPED_TRACE(args);
    const Outcome r = run(kNoDisplay, args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.find("No display"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(WindowRunTest, CheckingContentOpensNoWindow) {
  const Outcome r = run(kNoDisplay, "--check-content");
  EXPECT_EQ(r.err.find("No display"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace bw
