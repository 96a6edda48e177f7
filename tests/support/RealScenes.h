#pragma once

#include <gtest/gtest.h>

#include "app/run/DirectoryAssets.h"
#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "core/BgSoundController.h"
#include "core/GameManager.h"
#include "core/TsAdsManager.h"
#include "engine/World.h"

namespace bw::test {

// The game's own scene files, loaded once per test, in a fresh world and game state.
class RealScenes : public ::testing::Test {
protected:
  RealScenes() : assets(BW_SOURCE_ASSETS), library(registry, assets) {
    registerGameBehaviours(registry);
  }
  void SetUp() override {
    GameManager::resetForTests();
    BgSoundController::resetForTests();
    TsAdsManager::resetForTests();
    ASSERT_EQ(library.loadAll(), std::nullopt);
    world.setSceneProvider(&library);
  }
  // Taps the object at the centre of its touch area: press this frame, release the next.
  void tap(std::string_view name) {
    GameObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << name;
    const Vec3 c = o->collider ? o->localToWorld(o->collider->center) : o->worldPosition();
    const Vec2 s = world.worldToScreen(c);
    world.input().press(s.x, s.y);
    world.runFrame(1.0 / 60.0);
    world.input().release(s.x, s.y);
    world.runFrame(1.0 / 60.0);
  }
  BehaviourRegistry registry;
  DirectoryAssets assets;
  SceneLibrary library;
  World world;
};

}  // namespace bw::test
