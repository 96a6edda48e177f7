#include "app/player/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/InputScript.h"
#include "core/DesktopAds.h"
#include "core/GameManager.h"
#include "core/Services.h"

#include "support/CodeScene.h"
#include "support/RealScenes.h"
#include "support/SceneIndexes.h"

namespace bw {
namespace {

class AutoplayTest : public test::RealScenes {};

// More than any scene's plan holds (the welding scenes' are the longest).
constexpr std::size_t kLongestPlan = 120;

// Frame durations a run may see: a fixed step, or (as in a window without vsync) durations that
// wander around and away from the step the driver was told.
struct Pace {
  const char* name;
  int fps;          // the driver's step, 1 / fps
  double lo = 0.0;  // when set, each frame lasts a seeded random time in [lo, hi]
  double hi = 0.0;
};

double frameDuration(const Pace& p, std::mt19937& rng) {
  if (p.lo <= 0.0) return 1.0 / p.fps;
  return std::uniform_real_distribution<double>(p.lo, p.hi)(rng);
}

// The built-in player goes through the whole chain, menu to end screen and home again, through
// the same input path as input scripts, with the desktop ad cards covering the screen where the
// game shows them, at any frame rate: it waits for what it needs, never for a fixed time. What
// the driver holds stays within one scene's plan.
TEST_F(AutoplayTest, PlaysTheWholeChainAtAnyFrameRate) {
  const Pace paces[] = {
      // At the slowest steps the road's speed climbs in big jumps: a lane move must be seen
      // through, or the bus turns back between the lanes. At 10 steps a second the road's rule
      // (each speed step adds its step's duration) leaves a stone in view for less than a step
      // before it reaches the bus, so no player can win there; 11 is the slowest pace tested.
      {.name = "11 fps", .fps = 11},
      {.name = "15 fps", .fps = 15},
      {.name = "20 fps", .fps = 20},
      {.name = "30 fps", .fps = 30},
      {.name = "60 fps", .fps = 60},
      {.name = "144 fps", .fps = 144},
      {.name = "a window at 62.5 fps", .fps = 60, .lo = 0.016, .hi = 0.016},
      {.name = "a window from 20 to 240 fps", .fps = 60, .lo = 1.0 / 240.0, .hi = 1.0 / 20.0},
  };
  for (const Pace& pace : paces) {
    SCOPED_TRACE(pace.name);
    GameManager::resetForTests();
    BgSoundController::resetForTests();
    TsAdsManager::resetForTests();
    World w;  // each run in a fresh world
    w.setSceneProvider(&library);
    DesktopAds ads(w, true);
    const ServicesScope services(&ads, nullptr);
    test::StepLog log;
    w.addObserver(&log);
    InputDriver driver(w, {}, 1.0 / pace.fps, "autoplay");
    Autoplay player(w, driver);
    std::mt19937 rng(7);
    std::size_t mostHeld = 0;
    // The round: every scene of the table in order but the finale (no step loads it), then the
    // menu again.
    std::vector<int> round;
    for (const int i : test::sceneIndexes())
      if (i != kSceneFinale) round.push_back(i);
    round.push_back(kSceneMenu);
    ASSERT_TRUE(w.boot(0));
    while (w.clock().time < 900.0 && log.loads.size() < round.size()) {
      driver.beforeFrame();
      w.runFrame(frameDuration(pace, rng));
      mostHeld = std::max(mostHeld, driver.heldActions());
      ASSERT_FALSE(driver.failed()) << driver.error();
      ASSERT_FALSE(player.stopped()) << player.stopReason();
    }
    EXPECT_EQ(log.loads, round);
    EXPECT_EQ(log.count("scene1.LoaderBtn"), 1);     // the scrapyard was played, not skipped
    EXPECT_EQ(log.count("bgScroll.succeed"), 1);     // the road run was won, not lost
    EXPECT_EQ(log.count("bgScroll.replayTrue"), 0);  // no lost run
    EXPECT_LE(mostHeld, kLongestPlan);
    w.removeObserver(&log);
  }
}

// A road with stones in both lanes: the player steers from the stones it sees and wins, however
// they lie; it taps only as often as the stones make it.
TEST_F(AutoplayTest, SteersTheRoadRunAroundTheStonesItSees) {
  std::ifstream in(std::string(BW_SOURCE_ASSETS) + "/../tests/fixtures/road-both-lanes.yaml");
  std::ostringstream text;
  text << in.rdbuf();
  ASSERT_EQ(library.loadText(10, "road-both-lanes.yaml", text.str()), std::nullopt);
  // The file keeps 7 units clear ahead of the bus in both lanes at the start (the road's first
  // frame jumps by as much), with a stone every 6.4 units, in turn left and right. Each case moves
  // the right lane's stones to x `rightX`, `rightUp` further up, and the left lane's to `leftX`.
  struct Case {
    const char* name;
    float rightX;
    float rightUp;
    float leftX;  // the bus starts in the left lane
    bool won;
    int leastTaps;
    int mostTaps;
  } cases[] = {
      {.name = "both lanes",
       .rightX = 1.0f,
       .rightUp = 0.0f,
       .leftX = -1.0f,
       .won = true,
       .leastTaps = 4,
       .mostTaps = 99},
      {.name = "all in the lane the bus starts in",
       .rightX = -1.0f,
       .rightUp = 6.4f,
       .leftX = -1.0f,
       .won = true,
       .leastTaps = 1,
       .mostTaps = 1},
      {.name = "all in the other lane",
       .rightX = 1.0f,
       .rightUp = 0.0f,
       .leftX = 1.0f,
       .won = true,
       .leastTaps = 0,
       .mostTaps = 0},
      // Stones side by side: no way through. The run is lost and the player replays it.
      {.name = "a wall across both lanes",
       .rightX = 1.0f,
       .rightUp = 6.4f,
       .leftX = -1.0f,
       .won = false,
       .leastTaps = 0,
       .mostTaps = 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::resetForTests();
    test::StepLog log;
    world.addObserver(&log);
    InputDriver driver(world, {}, 1.0 / 60.0, "autoplay");
    Autoplay player(world, driver);
    ASSERT_TRUE(world.boot(10));
    for (const auto& o : world.objects()) {
      if (o->tag() != "stone") continue;
      const Vec3 p = o->localPosition();
      if (p.x > 0.0f) {
        o->setLocalPosition({c.rightX, p.y + c.rightUp, p.z});
      } else {
        o->setLocalPosition({c.leftX, p.y, p.z});
      }
    }
    for (int i = 0; i < 60 * 60 && log.loads.size() < 2; ++i) {
      driver.beforeFrame();
      world.runFrame(1.0 / 60.0);
      ASSERT_FALSE(driver.failed()) << driver.error();
    }
    // Won, then home; or lost, then replay.
    EXPECT_EQ(log.loads, (std::vector<int>{10, c.won ? 0 : 10}));
    EXPECT_EQ(log.count("bgScroll.succeed"), c.won ? 1 : 0);
    EXPECT_EQ(log.count("bgScroll.replayTrue"), c.won ? 0 : 1);
    const int taps = log.count("race.left") + log.count("race.right");
    EXPECT_GE(taps, c.leastTaps);
    EXPECT_LE(taps, c.mostTaps);
    if (c.leastTaps > 1) {
      EXPECT_GE(log.count("race.left"), 1);  // and back again
    }
    world.removeObserver(&log);
  }
}

// After an input script has played part of a scene, the player takes it from there: steps that
// already ran are not waited for again, pieces already in their place are not dragged again, and
// a pointer the script left down is let go first.
TEST_F(AutoplayTest, FinishesASceneAScriptHasPartPlayed) {
  struct Case {
    const char* name;
    const char* script;
  } cases[] = {
      {"two pieces placed",
       "wait-step scene2.addDrag1\ndrag scrap1 -3.3 0.3 0.8\n"
       "wait-step scene2.addDrag1\ndrag scrap2 -3.3 0.3 0.8\nwait 1\n"},
      {"a piece left held", "wait-step scene2.addDrag1\nwait 0.5\npress scrap1\nwait 0.3\n"},
      {"random presses",
       "wait 1\ndown-at 10 10\nmove-to 2000 -40\nup-at 2000 -40\ndown-at 640 360\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::resetForTests();
    std::vector<InputAction> script;
    ASSERT_EQ(parseInputScript(c.script, "s.txt", script), std::nullopt);
    test::StepLog log;
    world.addObserver(&log);
    InputDriver driver(world, std::move(script), 1.0 / 60.0, "s.txt");
    Autoplay player(world, driver);
    ASSERT_TRUE(world.boot(2));
    for (int i = 0; i < 60 * 120 && log.loads.size() < 2; ++i) {
      driver.beforeFrame();
      world.runFrame(1.0 / 60.0);
      ASSERT_FALSE(driver.failed()) << driver.error();
    }
    EXPECT_EQ(log.loads, (std::vector<int>{2, 3}));
    EXPECT_EQ(log.count("scene2.addDrag1"), 5);  // each piece went in once
    EXPECT_EQ(log.count("scene2.addDrag2"), 1);
    world.removeObserver(&log);
  }
}

TEST(AutoplayPlans, EverySceneOfTheTableHasAPlanAndNothingElseDoes) {
  for (const int i : test::sceneIndexes())
    EXPECT_TRUE(Autoplay::planFor(i).has_value()) << i;
  EXPECT_FALSE(Autoplay::planFor(test::firstIndexPastTheScenes()).has_value());
  EXPECT_FALSE(Autoplay::planFor(-1).has_value());
}

// The player's colours: the same for a seed every time, always in range, never the same bus or
// tyre colour in two successive rounds, and not the same start for every seed.
TEST(AutoplayChoices, FollowTheSeedAndChangeFromRoundToRound) {
  std::vector<int> firstBuses;
  for (const std::uint32_t seed : {0u, 1u, 2u, 3u, 7u, 12345u, 4000000000u}) {
    SCOPED_TRACE(seed);
    for (int round = 0; round < 12; ++round) {
      const PlayerChoices c = Autoplay::choicesFor(seed, round);
      const PlayerChoices again = Autoplay::choicesFor(seed, round);
      EXPECT_EQ(c.busColour, again.busColour);
      EXPECT_EQ(c.tyreColour, again.tyreColour);
      EXPECT_GE(c.busColour, 1);
      EXPECT_LE(c.busColour, Autoplay::kBusColours);
      EXPECT_GE(c.tyreColour, 1);
      EXPECT_LE(c.tyreColour, Autoplay::kTyreColours);
      const PlayerChoices next = Autoplay::choicesFor(seed, round + 1);
      EXPECT_NE(next.busColour, c.busColour) << round;
      EXPECT_NE(next.tyreColour, c.tyreColour) << round;
    }
    firstBuses.push_back(Autoplay::choicesFor(seed, 1).busColour);
  }
  std::sort(firstBuses.begin(), firstBuses.end());
  EXPECT_GT(std::unique(firstBuses.begin(), firstBuses.end()) - firstBuses.begin(), 1);
}

// The paint plan taps the colour it is given, and only that one.
TEST(AutoplayPlans, ThePaintPlanTapsTheChosenColour) {
  for (int colour = 1; colour <= Autoplay::kBusColours; ++colour) {
    const auto plan = Autoplay::planFor(8, {.busColour = colour, .tyreColour = 1});
    ASSERT_TRUE(plan.has_value());
    std::vector<std::string> colourTaps;
    for (const InputAction& a : *plan) {
      if (a.kind == InputAction::Kind::tap && a.object.rfind("rang", 0) == 0)
        colourTaps.push_back(a.object);
    }
    EXPECT_EQ(colourTaps, std::vector<std::string>{"rang" + std::to_string(colour)});
  }
}

// Played through the paint scene, the player leaves the bus in its seed's colour for the round;
// a load of the scrapyard starts the next round.
TEST_F(AutoplayTest, PaintsTheBusInTheSeedsColourAndCountsRoundsByTheScrapyard) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    GameManager::resetForTests();
    InputDriver driver(world, {}, 1.0 / 60.0, "autoplay");
    Autoplay player(world, driver, seed);
    ASSERT_TRUE(world.boot(8));
    EXPECT_EQ(player.round(), 0);
    for (int i = 0; i < 60 * 40 && world.loadedScene() == 8; ++i) {
      driver.beforeFrame();
      world.runFrame(1.0 / 60.0);
      ASSERT_FALSE(driver.failed()) << driver.error();
    }
    EXPECT_EQ(world.loadedScene(), 9);
    EXPECT_EQ(GameManager::Instance().busColour, Autoplay::choicesFor(seed, 0).busColour);
    ASSERT_TRUE(world.boot(1));
    EXPECT_EQ(player.round(), 1);
  }
}

}  // namespace
}  // namespace bw
