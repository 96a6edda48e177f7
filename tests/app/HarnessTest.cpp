#include "support/GameHarness.h"

namespace bw {
namespace {

class HarnessTest : public test::GameHarness {};

// The harness drives a real scene file: the stand-in scrapyard's ending, its "next" button
// tapped through the same actions as input scripts, and the trace read back.
TEST_F(HarnessTest, DrivesARealSceneToTheNextLoad) {
  boot(1);
  ASSERT_TRUE(runUntilStep("scene1.next1"));
  advance(1.1);
  tap("next");  // the load happens at the end of the release frame
  EXPECT_EQ(world.loadedScene(), 2);
  const auto loads = traceLines("load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_NE(loads[1].find(" load 2"), std::string::npos);
  EXPECT_EQ(traceLines("sound").size(), 1u);  // the praise sound, once
}

TEST_F(HarnessTest, RunUntilLoadSeesALoadStartedByTheGame) {
  boot(7);  // the stand-in puzzle moves on to scene 8 by itself
  EXPECT_TRUE(runUntilLoad(8, 3.0));
}

TEST_F(HarnessTest, PressThenReleaseOnAButtonIsATap) {
  boot(1);
  ASSERT_TRUE(runUntilStep("scene1.next1"));
  advance(1.1);
  press("next");
  EXPECT_TRUE(world.input().down());
  EXPECT_EQ(world.loadedScene(), 1);
  release("next");
  EXPECT_FALSE(world.input().down());
  EXPECT_EQ(world.loadedScene(), 2);
}

}  // namespace
}  // namespace bw
