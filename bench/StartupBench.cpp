// Start-up to the first drawn frame of the main menu, headless, with software drawing: read and
// check every scene file, build the menu, run its first frame, draw it (every SVG rasterised
// afresh). Saving a picture is not part of it.
#include <benchmark/benchmark.h>

#include "app/run/DirectoryAssets.h"
#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "core/BgSoundController.h"
#include "core/GameManager.h"
#include "core/TsAdsManager.h"
#include "engine/World.h"
#include "platform/OffscreenCanvas.h"
#include "platform/SceneRenderer.h"

namespace {

void BM_StartupToFirstDrawnMenuFrame(benchmark::State& state) {
  bw::DirectoryAssets assets(BW_SOURCE_ASSETS);
  for (auto _ : state) {
    bw::GameManager::resetForTests();
    bw::BgSoundController::resetForTests();
    bw::TsAdsManager::resetForTests();
    bw::BehaviourRegistry registry;
    bw::registerGameBehaviours(registry);
    bw::SceneLibrary library(registry, assets);
    if (library.loadAll()) state.SkipWithError("scene files do not load");
    bw::World world;
    world.setSceneProvider(&library);
    world.boot(0);
    world.runFrame(1.0 / 60.0);
    bw::OffscreenCanvas canvas(world.screenWidth(), world.screenHeight());
    bw::SceneRenderer renderer(canvas.renderer(), assets);
    renderer.draw(world, {});
    benchmark::DoNotOptimize(canvas.pixel(640, 360));
  }
}
BENCHMARK(BM_StartupToFirstDrawnMenuFrame)->Unit(benchmark::kMillisecond);

// The game's own share of a headless start, timed inside the process: what runs between the
// loader handing over and the first simulated frame (behaviours registered, the menu's file read
// and checked, the menu built, its first frame run), as a headless run does it.
void BM_HeadlessStartToFirstFrameInProcess(benchmark::State& state) {
  bw::DirectoryAssets assets(BW_SOURCE_ASSETS);
  for (auto _ : state) {
    bw::GameManager::resetForTests();
    bw::BgSoundController::resetForTests();
    bw::TsAdsManager::resetForTests();
    bw::BehaviourRegistry registry;
    bw::registerGameBehaviours(registry);
    bw::SceneLibrary library(registry, assets);
    if (library.prepare(0)) state.SkipWithError("the menu's file does not load");
    bw::World world;
    world.setSceneProvider(&library);
    world.boot(0);
    world.runFrame(1.0 / 60.0);
    benchmark::DoNotOptimize(world.clock().frame);
  }
}
BENCHMARK(BM_HeadlessStartToFirstFrameInProcess)->Unit(benchmark::kMillisecond);

}  // namespace
