#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameManager.h"

#include "support/CodeScene.h"
#include "support/RealScenes.h"

namespace bw {
namespace {

class AutoplayTest : public test::RealScenes {};

// The built-in player goes through the whole chain, menu to end screen and home again, through
// the same input path as input scripts.
TEST_F(AutoplayTest, PlaysTheWholeChainFromTheMenuToTheEndScreen) {
  test::StepLog log;
  world.addObserver(&log);
  InputDriver driver(world, {}, 1.0 / 60.0, "autoplay");
  Autoplay player(world, driver);
  ASSERT_TRUE(world.boot(0));
  for (int i = 0; i < 60 * 600 && log.loads.size() < 12; ++i) {
    driver.beforeFrame();
    world.runFrame(1.0 / 60.0);
    ASSERT_FALSE(driver.failed()) << driver.error();
    ASSERT_FALSE(player.stopped()) << player.stopReason();
  }
  EXPECT_EQ(log.loads, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
  EXPECT_EQ(log.count("scene1.LoaderBtn"), 1);  // the scrapyard was played, not skipped
  EXPECT_EQ(log.count("bgScroll.succeed"), 1);  // the road run was won, not lost
  world.removeObserver(&log);
}

TEST(AutoplayPlans, EverySceneOfTheTableHasAPlanAndNothingElseDoes) {
  for (int i = 0; i <= 11; ++i)
    EXPECT_TRUE(Autoplay::planFor(i).has_value()) << i;
  EXPECT_FALSE(Autoplay::planFor(12).has_value());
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
