#include "support/GameHarness.h"

namespace bw {
namespace {

class HarnessTest : public test::GameHarness {};

// The harness drives a real scene file through the same actions as input scripts and reads the
// trace back: the menu's play button, once it reacts, fills the bar and loads the scrapyard.
TEST_F(HarnessTest, DrivesARealSceneToTheNextLoad) {
  boot(0);
  ASSERT_TRUE(runUntilStep("mainmenu.step4"));
  tap("play");
  EXPECT_EQ(stepCount("mainmenu.play"), 1);
  ASSERT_TRUE(runUntilLoad(1, 10.0));
  const auto loads = traceLines("load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_NE(loads[1].find(" load 1"), std::string::npos);
  EXPECT_EQ(traceLines("sound").size(), 2u);  // the music, then the click
}

TEST_F(HarnessTest, PressThenReleaseOnAButtonIsATap) {
  boot(0);
  ASSERT_TRUE(runUntilStep("mainmenu.step4"));
  press("play");
  EXPECT_TRUE(world.input().down());
  EXPECT_EQ(stepCount("mainmenu.play"), 0);
  release("play");
  EXPECT_FALSE(world.input().down());
  EXPECT_EQ(stepCount("mainmenu.play"), 1);
}

TEST_F(HarnessTest, RunUntilLoadSeesALoadStartedByTheGame) {
  boot(0);
  ASSERT_TRUE(runUntilStep("mainmenu.step4"));
  tap("play");  // the loading bar fills, then the menu loads the scrapyard by itself
  EXPECT_TRUE(runUntilLoad(1, 10.0));
}

}  // namespace
}  // namespace bw
