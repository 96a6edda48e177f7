#include "app/Autoplay.h"

#include <gtest/gtest.h>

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
  world.removeObserver(&log);
}

TEST(AutoplayPlans, EverySceneOfTheTableHasAPlanAndNothingElseDoes) {
  for (int i = 0; i <= 11; ++i)
    EXPECT_TRUE(Autoplay::planFor(i).has_value()) << i;
  EXPECT_FALSE(Autoplay::planFor(12).has_value());
  EXPECT_FALSE(Autoplay::planFor(-1).has_value());
}

}  // namespace
}  // namespace bw
