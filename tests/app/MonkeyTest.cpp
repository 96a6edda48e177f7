// The monkey: seeded random raw input, then the built-in player; and its command line.
#include "app/monkey/Monkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "app/monkey/MonkeyRun.h"
#include "app/run/CommandLine.h"
#include "core/SceneTable.h"
#include "support/RealScenes.h"
#include "support/RunProgram.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

constexpr Vec2 kPicture{1280, 720};

std::vector<MonkeyEvent> play(std::uint32_t seed, std::uint64_t events, bool hands = false) {
  Monkey m(seed, events, hands);
  std::vector<MonkeyEvent> played;
  m.record(&played);
  PointerInput input;
  input.setBounds(kPicture.x, kPicture.y);
  for (int frame = 0; frame < 100000 && !m.done(); ++frame) {
    m.beforeFrame(input, kPicture, true);
    input.beginFrame();
  }
  m.liftAll(input);
  EXPECT_EQ(m.played(), played.size());
  return played;
}

TEST(MonkeyTest, TheSameSeedPlaysTheSameEventsAndTheyCoverEveryKind) {
  const std::vector<MonkeyEvent> a = play(42, 20000);
  EXPECT_EQ(play(42, 20000), a);
  EXPECT_NE(play(43, 20000), a);
  ASSERT_GE(a.size(), 20000u);
  // Every kind of event comes up, and presses land both on the picture and off it.
  int kinds[7] = {};
  int pressesOff = 0, pressesOn = 0;
  for (const MonkeyEvent& e : a) {
    ++kinds[static_cast<int>(e.kind)];
    if (e.kind != MonkeyEvent::Kind::press && e.kind != MonkeyEvent::Kind::fingerDown) continue;
    (insidePicture({e.x, e.y}, kPicture) ? pressesOn : pressesOff) += 1;
  }
  for (int k = 0; k < 7; ++k)
    EXPECT_GT(kinds[k], 0) << "kind " << k;
  EXPECT_GT(pressesOff, pressesOn / 10);
  EXPECT_GT(pressesOn, pressesOff);
}

// Fingers that come down while the primary pointer holds, close to it (where a pad's other
// arrows are): two hands do that many times as often as the plain mix.
int fingersBesideTheHeldPointer(const std::vector<MonkeyEvent>& events) {
  bool down = false;
  Vec2 at{};
  int n = 0;
  for (const MonkeyEvent& e : events) {
    using K = MonkeyEvent::Kind;
    if (e.kind == K::press || e.kind == K::move) at = {e.x, e.y};
    if (e.kind == K::press) down = true;
    if (e.kind == K::release) down = false;
    if (e.kind == K::fingerDown && down && std::abs(e.x - at.x) < 0.2f * kPicture.x &&
        std::abs(e.y - at.y) < 0.2f * kPicture.y)
      ++n;
  }
  return n;
}

TEST(MonkeyTest, TwoHandsPutAFingerBesideTheHeldPointerFarMoreOften) {
  const std::vector<MonkeyEvent> hands = play(42, 20000, true);
  EXPECT_EQ(play(42, 20000, true), hands);
  const int plain = fingersBesideTheHeldPointer(play(42, 20000));
  EXPECT_GT(fingersBesideTheHeldPointer(hands), 5 * std::max(plain, 1));
}

TEST(MonkeyTest, ItLeavesNothingDownForThePlayerAndKeepsTheBackKeyOutWhenAsked) {
  Monkey m(5, 3000);
  std::vector<MonkeyEvent> played;
  m.record(&played);
  PointerInput input;
  input.setBounds(kPicture.x, kPicture.y);
  while (!m.done()) {
    m.beforeFrame(input, kPicture, false);
    input.beginFrame();
  }
  m.liftAll(input);
  for (int i = 0; i < 20; ++i)
    input.beginFrame();
  EXPECT_FALSE(input.down());
  for (std::size_t i = 0; i < TouchPoints::kMax; ++i)
    EXPECT_FALSE(input.touches().slot(i).down) << i;
  for (const MonkeyEvent& e : played)
    EXPECT_NE(e.kind, MonkeyEvent::Kind::back);
}

TEST(MonkeyTest, TheCommandLineTakesASeedAndEventsAndRefusesTheRest) {
  struct Case {
    std::vector<const char*> args;
    std::optional<MonkeySettings> monkey;  // none: refused
  } cases[] = {
      {.args = {"--monkey", "7"}, .monkey = MonkeySettings{.seed = 7, .events = 2000}},
      {.args = {"--monkey", "7:123"}, .monkey = MonkeySettings{.seed = 7, .events = 123}},
      {.args = {"--monkey", "0:0"}, .monkey = MonkeySettings{.seed = 0, .events = 0}},
      {.args = {"--monkey", "7:123:hands"},
       .monkey = MonkeySettings{.seed = 7, .events = 123, .hands = true}},
      {.args = {"--monkey", "7::hands"}},
      {.args = {"--monkey", "7:123:feet"}},
      {.args = {"--monkey", "7:123:hands:"}},
      {.args = {"--monkey", ""}},
      {.args = {"--monkey", "x"}},
      {.args = {"--monkey", "7:"}},
      {.args = {"--monkey", "7:-1"}},
      {.args = {"--monkey", "7:100000001"}},
      {.args = {"--monkey", "-3:10"}},
      {.args = {"--monkey", "7", "--autoplay"}},
      {.args = {"--monkey", "7", "--input", "x.txt"}},
      {.args = {"--monkey", "7", "--seconds", "3"}},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"busworkshop"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(::testing::PrintToString(c.args));
    RunOptions options;
    const CommandLineResult r =
        parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
    if (c.monkey) {
      EXPECT_FALSE(r.exitCode) << r.error;
      EXPECT_EQ(options.monkey, c.monkey);
      EXPECT_TRUE(options.headless);
    } else {
      EXPECT_EQ(r.exitCode, 2);
      EXPECT_EQ(r.error.rfind("busworkshop: --monkey: ", 0), 0u) << r.error;
    }
  }
}

// The executable: one report line, and the same game twice for a seed.
TEST(MonkeyTest, ARunPrintsOneReportLineAndASeedPlaysTheSameGameTwice) {
  const std::string command = std::string(BW_BINARY) + " --monkey 11:400 --scene 3 --trace";
  const std::string errFile = test::tempPath("bw_monkey_", "stderr.txt");
  const test::Outcome first = test::runCommand(command, errFile);
  const test::Outcome second = test::runCommand(command, errFile);
  const std::size_t at = first.out.rfind("monkey ");
  ASSERT_NE(at, std::string::npos) << first.out;
  const std::string line = first.out.substr(at);
  const std::regex shape(
      "monkey seed=11 scene=([0-9]+) events=40[0-9] frames=[0-9]+ crashes=0 hangs=[01] "
      "finished=(yes|no) slowest=[0-9]+\\.[0-9]{4}\n");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
  EXPECT_NE(sceneEntry(std::stoi(m[1].str())), nullptr) << line;  // a scene of the table
  EXPECT_EQ(first.code, line.find("finished=yes") != std::string::npos ? 0 : 1);
  // The wall time of the slowest frame is the one thing that may differ.
  const auto withoutTimes = [](const std::string& s) {
    return std::regex_replace(s, std::regex("slowest=[0-9.]+"), "slowest=");
  };
  EXPECT_EQ(withoutTimes(second.out), withoutTimes(first.out));
  EXPECT_NE(first.out.find(" step "), std::string::npos);  // the game did react
}

class MonkeyRunTest : public test::RealScenes {};

// A short random start on the menu, then the player takes the game on to the scrapyard.
TEST_F(MonkeyRunTest, AfterAShortRandomPartThePlayerFinishesTheScene) {
  const MonkeyReport r = runMonkey(world, 0, 60, MonkeySettings{.seed = 3, .events = 40});
  EXPECT_EQ(r.crashes, 0);
  EXPECT_EQ(r.hangs, 0);
  EXPECT_GE(r.events, 40u);
  EXPECT_TRUE(r.finished) << r.why;
  EXPECT_TRUE(r.why.empty()) << r.why;
  EXPECT_NE(world.loadedScene(), r.scene);
  EXPECT_LT(r.slowestFrame, kMonkeyFrameBound);
}

// Now and then the random part sends the game to the background and straight back; the game
// goes on as before and the player still finishes the scene.
TEST_F(MonkeyRunTest, TheGameGoesToTheBackgroundAndBackDuringTheRandomPart) {
  test::TraceCapture trace(world);
  const MonkeyReport r = runMonkey(world, 0, 60, MonkeySettings{.seed = 3, .events = 3000});
  EXPECT_EQ(r.crashes, 0);
  EXPECT_TRUE(r.finished) << r.why;
  const std::string text = trace.text();
  EXPECT_NE(text.find(" pause monkey"), std::string::npos);
  EXPECT_NE(text.find(" resume"), std::string::npos);
  EXPECT_FALSE(world.away());
}

// Games of the soak whose random part left the scene in a state the fixed plans could not get
// out of (the soak's own command). Each shows in its trace that the state was reached; the
// player must still finish the scene it takes over.
TEST(MonkeyTest, ThePlayerFinishesWhateverStateTheRandomPartLeft) {
  struct Case {
    const char* seedAndScene;
    const char* leftOpen;  // a trace line of what the random part left
  };
  const Case cases[] = {
      {.seedAndScene = "60:2000 --scene 0", .leftOpen = "step mainmenu.PrivacyPolicy"},
      {.seedAndScene = "240:2000 --scene 0", .leftOpen = "gate shown"},
      // The crane left at its left end: the fixed drives catch only three pieces.
      {.seedAndScene = "25:2000 --scene 1", .leftOpen = "Collision Occures are = 3"},
      {.seedAndScene = "85:2000 --scene 1", .leftOpen = "step scene1.stopup"},
  };
  const std::string errFile = test::tempPath("bw_monkey_left_", "stderr.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seedAndScene);
    const test::Outcome r = test::runCommand(
        std::string(BW_BINARY) + " --monkey " + c.seedAndScene + " --trace", errFile);
    EXPECT_NE(r.out.find(c.leftOpen), std::string::npos);
    EXPECT_NE(r.out.find(" finished=yes "), std::string::npos)
        << r.out.substr(r.out.rfind('\n', r.out.size() - 2));
    EXPECT_EQ(r.code, 0);
  }
}

}  // namespace
}  // namespace bw
