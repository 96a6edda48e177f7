/*
 * Checks what outlives a scene load: the music object and the GameManager values, driven through a
 * world whose two scenes are built in code, plus the setter that fills GameManager's fields from
 * text. GameManager and BgSoundController keep one instance per process, so both are reset before
 * the world boots; otherwise values from one test would show up in the next.
 */
#include <gtest/gtest.h>

#include "core/BgSoundController.h"
#include "core/GameManager.h"
#include "engine/World.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

using test::addCamera;
using test::CodeScenes;
using test::runFrames;

class GameStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    GameManager::resetForTests();
    BgSoundController::resetForTests();
    // Both scenes build their own "bgsound", so each load brings a second one, and a count of one
    // afterwards means that the duplicate was removed.
    for (int i : {0, 1}) {
      scenes.add(i, [](World& w) {
        addCamera(w);
        GameObject& music = w.createObject("bgsound");
        music.audio.emplace();
        music.audio->loop = true;
        w.attachBehaviour(music, std::make_unique<BgSoundController>(), false);
        // Awake is run by hand, inside the scene builder, for the behaviour attached just above,
        // which is the last in the list.
        w.runAwakes({music.behaviours().back().get()});
      });
    }
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
    runFrames(world, 1);
  }
  int musicObjects() const {
    int n = 0;
    for (const auto& o : world.objects())
      n += o->name() == "bgsound" ? 1 : 0;
    return n;
  }
  CodeScenes scenes;
  World world;
};

TEST_F(GameStateTest, TheMusicKeeperLeavesExactlyOneMusicObjectAcrossLoads) {
  GameObject* first = world.find("bgsound");
  ASSERT_NE(first, nullptr);
  world.playSound(*first);
  // There, back and there again, so that scene 1 is also built a second time.
  for (int target : {1, 0, 1}) {
    world.requestLoad(target);
    runFrames(world, 2);
    EXPECT_EQ(musicObjects(), 1);
    // The survivor has to be the very first object, still playing, not a fresh one that took its
    // place.
    EXPECT_EQ(world.find("bgsound"), first);
    EXPECT_TRUE(first->audio->isPlaying());
    EXPECT_EQ(BgSoundController::Instance(), first->get<BgSoundController>());
  }
}

TEST_F(GameStateTest, GameStateIsCreatedOnceAndSurvivesLoads) {
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(&gm, &GameManager::Instance());
  gm.busColour = 3;
  gm.startt = true;
  world.requestLoad(1);
  runFrames(world, 1);
  world.requestLoad(0);
  runFrames(world, 1);
  EXPECT_EQ(GameManager::Instance().busColour, 3);
  EXPECT_TRUE(GameManager::Instance().startt);
}

TEST(GameManagerFields, SetFromTextAcceptsEveryFieldAndRefusesBadValues) {
  GameManager::resetForTests();
  GameManager& gm = GameManager::Instance();
  std::string error;
  EXPECT_TRUE(gm.setFromText("busColour", "2", error));
  EXPECT_EQ(gm.busColour, 2);
  EXPECT_TRUE(gm.setFromText("p8", "true", error));
  EXPECT_TRUE(gm.p8);
  EXPECT_TRUE(gm.setFromText("collide", "-1", error));
  EXPECT_EQ(gm.collide, -1);
  // The whole message is compared, name and value included. "2.5" makes sure that a number with
  // text left over is refused, not cut down to 2.
  struct Bad {
    const char* name;
    const char* value;
    const char* error;
  } bad[] = {
      {"busColor", "2", "unknown game field 'busColor'"},
      {"busColour", "two", "field busColour takes a whole number, not 'two'"},
      {"busColour", "2.5", "field busColour takes a whole number, not '2.5'"},
      {"startt", "yes", "field startt takes true or false, not 'yes'"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(gm.setFromText(b.name, b.value, error));
    EXPECT_EQ(error, b.error);
  }
  // Walks the class's own list, so a listed field that the setter doesn't handle fails here under
  // its name.
  for (const auto& f : GameManager::fields()) {
    EXPECT_TRUE(gm.setFromText(f.name, f.isBool ? "false" : "0", error)) << f.name;
  }
}

}  // namespace
}  // namespace bw
