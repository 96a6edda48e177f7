/*
 * Pins the exact text of a world dump, first for single objects and then for a whole world with
 * its closing game line. The objects are built in a local World, but the game line reads the
 * process-wide GameManager, so the second test resets it before setting fields and again at the
 * end.
 */
#include <gtest/gtest.h>

#include "app/run/Dump.h"
#include "core/GameManager.h"
#include "engine/World.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

TEST(DumpTest, ObjectLinesWithAndWithoutASprite) {
  World world;
  GameObject& root = world.createObject("bus");
  root.setLocalPosition({1, 2, 0});
  GameObject& wheel = world.createObject("wheel", &root);
  wheel.setLocalPosition({0.1f, -0.0f, -1});
  wheel.setLocalEuler({0, 0, 30});
  wheel.setLocalScale({2, 0.5f, 1});
  wheel.sprite.emplace();
  wheel.sprite->color = {0.25f, 0.5f, 0.75f, 0};
  wheel.sprite->order = 7;

  // With no parent, pos equals local; a dash stands for the missing parent and for the sprite's
  // colour and order.
  EXPECT_EQ(dumpObjectLine(root),
            "object bus parent=- pos=1,2,0 local=1,2,0 rot=0 scale=1,1 rgba=- order=-");
  // 0.1f written in full, -0 written as 0.
  EXPECT_EQ(dumpObjectLine(wheel),
            "object wheel parent=bus pos=1.10000002,2,-1 local=0.100000001,0,-1 rot=30 "
            "scale=2,0.5 rgba=0.25,0.5,0.75,0 order=7");
}

TEST(DumpTest, WorldDumpListsShownObjectsInOrderThenTheGameLine) {
  GameManager::resetForTests();
  GameManager& game = GameManager::Instance();
  std::string error;
  ASSERT_TRUE(game.setFromText("busColour", "2", error));
  ASSERT_TRUE(game.setFromText("p3", "true", error));

  World world;
  world.createObject("a");
  GameObject& hidden = world.createObject("hidden");
  hidden.setActive(false);
  world.createObject("inside", &hidden);  // hidden with its parent
  world.createObject("b").setLocalPosition({0, -1.5f, 0});

  EXPECT_EQ(dumpWorld(world, game),
            "object a parent=- pos=0,0,0 local=0,0,0 rot=0 scale=1,1 rgba=- order=-\n"
            "object b parent=- pos=0,-1.5,0 local=0,-1.5,0 rot=0 scale=1,1 rgba=- order=-\n"
            "game collide=0 p1=false p2=false p3=true p4=false p5=false p6=false p7=false "
            "p8=false busColour=2 tyreColour=0 ss=0 BusStone=false startt=false exit=false "
            "b_ExitDialogEnable=false\n");
  GameManager::resetForTests();
}

}  // namespace
}  // namespace bw
