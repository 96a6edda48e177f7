#include <gtest/gtest.h>

#include "scenes/EndingRows.h"
#include "support/CodeScene.h"
#include "support/RealScenes.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

class SceneEndingTest : public test::RealScenes {};

// Every repair scene's ending, on its own scene file: the log line, the "next" button bouncing
// to its place and pulsing, the praise sound and particles, and the tap that loads the next scene.
TEST_F(SceneEndingTest, EachRepairSceneEndsWithItsRow) {
  const int buildIndexOf[] = {1, 2, 3, 4, 5, 6, 8, 9};
  for (std::size_t i = 0; i < kEndingRows.size(); ++i) {
    const EndingRow& row = kEndingRows[i];
    const int index = buildIndexOf[i];
    SCOPED_TRACE(index);
    World w;
    w.setSceneProvider(&library);
    test::TraceCapture trace(w);
    test::StepLog log;
    w.addObserver(&log);
    ASSERT_TRUE(w.boot(index));
    w.runFrame(test::kDt);
    // Straight to the ending, whatever the scene's task: next1 follows kNextDelay later and the
    // bounce takes kNextFlyIn.
    ASSERT_NE(w.controllerObject(), nullptr);
    w.dispatch(*w.controllerObject()->behaviours().front(), "step20");
    test::runSeconds(w, SceneEnding::kNextDelay + SceneEnding::kNextFlyIn + 0.1);
    const std::string cls(kRepairControllers[i]);
    EXPECT_GE(log.count(cls + ".step20"), 1);  // stand-in tasks also end by themselves
    EXPECT_GE(log.count(cls + ".next1"), 1);
    EXPECT_TRUE(trace.contains(" log " + std::string(row.logText) + "\n"));
    EXPECT_TRUE(trace.contains(" sound " + std::string(row.praiseSound) + "\n"));
    for (std::string_view p : row.particles) {
      if (!p.empty()) {
        EXPECT_TRUE(trace.contains(" particles " + std::string(p) + "\n"));
      }
    }
    GameObject* next = w.find("next");
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->worldPosition().x, row.nextX);
    EXPECT_FLOAT_EQ(next->worldPosition().y, row.nextY);
    const float s = next->localScale().x;
    EXPECT_GE(s, 1.0f);
    EXPECT_LE(s, SceneEnding::kPulseScale);
    // Only what is on the picture can be tapped. The scenes whose camera pans to the work end
    // there with it panned; the task was skipped here, so the camera is brought over the button.
    GameObject* cam = w.camera();
    ASSERT_NE(cam, nullptr);
    Vec2 at = w.worldToScreen(next->worldPosition());
    if (!insidePicture(at, {1280, 720})) {
      const Vec3 c = cam->localPosition();
      cam->setLocalPosition({next->worldPosition().x, c.y, c.z});
      at = w.worldToScreen(next->worldPosition());
    }
    ASSERT_TRUE(insidePicture(at, {1280, 720})) << at.x << "," << at.y;
    w.input().press(at.x, at.y);
    w.runFrame(test::kDt);
    w.input().release(at.x, at.y);
    w.runFrame(test::kDt);
    EXPECT_EQ(w.loadedScene(), row.loads);
  }
}

TEST_F(SceneEndingTest, TheScrapyardEndingClearsTheCraneCountSoASecondVisitStartsAfresh) {
  GameManager::Instance().collide = 5;
  ASSERT_TRUE(world.boot(1));
  world.runFrame(test::kDt);
  world.dispatch(*world.controllerObject()->behaviours().front(), "step20");
  EXPECT_EQ(GameManager::Instance().collide, 0);
}

TEST_F(SceneEndingTest, StoppingThePulseLeavesTheButtonAtItsScaleOfThatInstant) {
  ASSERT_TRUE(world.boot(2));
  world.runFrame(test::kDt);
  // Straight to the ending: next1 follows kNextDelay later, so the pulse is 0.3 s under way.
  world.dispatch(*world.controllerObject()->behaviours().front(), "step20");
  test::runSeconds(world, SceneEnding::kNextDelay + 0.3);
  GameObject* next = world.find("next");
  ASSERT_NE(next, nullptr);
  const Vec3 scale = next->localScale();
  EXPECT_GT(scale.x, 1.0f);
  world.tweens().stop(*next);
  test::runFrames(world, 30);
  EXPECT_EQ(next->localScale(), scale);
}

}  // namespace
}  // namespace bw
