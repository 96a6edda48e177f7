// Scripts that hold two controls at once, played by the real executable, after which the
// built-in player takes over: whatever the two hands did, the player still finishes the scene.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunProgram.h"

namespace bw {
namespace {

// One hand holds a pad arrow that drives the crane; the other presses the hook's arrows in turn
// while it is held.
struct CraneCase {
  const char* name;
  const char* drive;   // "left" or "right"
  bool driveByFinger;  // the drive is the extra finger's, the hook the primary pointer's
  double alone;        // seconds the drive runs before the first hook press
  int presses;         // hook presses, down first, then up, and so on
  double held;         // seconds each press is held
  double gap;          // seconds between presses
};

std::string fmt(double seconds) {
  return std::to_string(seconds);
}

std::string downLine(const std::string& arrow, bool byFinger) {
  return byFinger ? "finger-press 1 " + arrow + "\n" : "press " + arrow + "\n";
}

std::string upLine(const std::string& arrow, bool byFinger) {
  return byFinger ? "finger-release 1\n" : "release " + arrow + "\n";
}

std::string craneScript(const CraneCase& c) {
  // Once the pad works and the interstitial shown at the scene's start has closed by itself.
  std::string s = "wait-step scene1.buttonsNormal\nwait 3.6\n";
  s += downLine(c.drive, c.driveByFinger);
  if (c.alone > 0.0) s += "wait " + fmt(c.alone) + "\n";
  for (int i = 0; i < c.presses; ++i) {
    const std::string arrow = i % 2 == 0 ? "down" : "up";
    s += downLine(arrow, !c.driveByFinger);
    s += "wait " + fmt(c.held) + "\n";
    s += upLine(arrow, !c.driveByFinger);
    if (c.gap > 0.0) s += "wait " + fmt(c.gap) + "\n";
  }
  s += upLine(c.drive, c.driveByFinger);
  return s;
}

std::string writeScript(const std::string& name, const std::string& text) {
  const std::string path = test::tempPath("bw_twohands_", name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The run ends when the next scene loads; a player that can no longer finish runs out of time.
void expectFinished(int scene, const std::string& script, int nextScene) {
  const test::Outcome r =
      test::runCommand(std::string(BW_BINARY) + " --headless --scene " + std::to_string(scene) +
                           " --input " + script + " --autoplay --until-load " +
                           std::to_string(nextScene) + " --seconds 200 --trace",
                       test::tempPath("bw_twohands_", "stderr.txt"));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find(" load " + std::to_string(nextScene)), std::string::npos);
}

TEST(TwoHandsScriptTest, TheCraneSceneFinishesAfterDrivingWhileTheHookMoves) {
  const CraneCase cases[] = {
      // Eleven overlapping presses used to leave the hook several units along the arm.
      {.name = "right-eleven",
       .drive = "right",
       .driveByFinger = false,
       .alone = 0.0,
       .presses = 11,
       .held = 0.3,
       .gap = 0.05},
      {.name = "left-finger-drives",
       .drive = "left",
       .driveByFinger = true,
       .alone = 0.0,
       .presses = 16,
       .held = 0.2,
       .gap = 0.0},
      // The crane starts at x -5 and stops at its ends (2 and -7.5) during the presses.
      {.name = "right-end",
       .drive = "right",
       .driveByFinger = true,
       .alone = 5.0,
       .presses = 12,
       .held = 0.3,
       .gap = 0.1},
      {.name = "left-end",
       .drive = "left",
       .driveByFinger = false,
       .alone = 1.0,
       .presses = 10,
       .held = 0.15,
       .gap = 0.1},
  };
  for (const CraneCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectFinished(1, writeScript(std::string(c.name) + ".txt", craneScript(c)), 2);
  }
}

}  // namespace
}  // namespace bw
