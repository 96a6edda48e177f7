// What the pictures of each scene take in memory as the window keeps them: one round by the
// built-in player on the real scene files, drawn at the window's default size (1280x791: the
// 1280x720 scene and the banner strip's room) through the textured-triangle path a hardware
// renderer gets, so textures are kept as the window keeps them. Counters, in MB (2^20 bytes):
// each scene's most (textures + decoded pictures + kept file bytes) while it ran, and the
// round's most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/player/Autoplay.h"
#include "app/run/DirectoryAssets.h"
#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "app/script/InputDriver.h"
#include "core/DesktopAds.h"
#include "core/GameManager.h"
#include "core/Services.h"
#include "engine/BehaviourRegistry.h"
#include "engine/World.h"
#include "platform/OffscreenCanvas.h"
#include "platform/SceneRenderer.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kDrawEvery = 3;  // frames; drawing on the software renderer is the slow part

struct SceneLoads : bw::WorldObserver {
  bool loaded = false;
  void sceneLoaded(int /*buildIndex*/) override { loaded = true; }
};

void BM_PicturesOfARound(benchmark::State& state) {
#if defined(__GLIBC__)
  // SDL 2.26's software renderer reads past a texture's last row when it draws a mirrored quad
  // with textured triangles; a texture mapped on pages of its own can end where the pages do,
  // and the read then faults. In the heap, the read lands in the allocator's own memory.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
#endif
  const auto w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  for (auto _ : state) {
    bw::GameManager::resetForTests();
    bw::BehaviourRegistry registry;
    bw::registerGameBehaviours(registry);
    bw::DirectoryAssets assets(BW_SOURCE_ASSETS);
    bw::SceneLibrary library(registry, assets);
    bw::World world;
    world.setSceneProvider(&library);
    bw::DesktopAds ads(world, false);
    const bw::ServicesScope services(&ads, nullptr);
    bw::InputDriver driver(world, {}, kStep, "autoplay");
    bw::Autoplay player(world, driver);
    SceneLoads loads;
    world.addObserver(&loads);
    bw::OffscreenCanvas canvas(w, h);
    bw::SceneRenderer renderer(canvas.renderer(), assets);
    renderer.setTrianglesEverywhere(true);
    renderer.setDiagnostics(nullptr);
    std::array<std::size_t, 12> most{};
    std::size_t roundMost = 0;
    int scenesSeen = 0;
    if (!world.boot(0)) {
      state.SkipWithError("the menu does not load");
      return;
    }
    loads.loaded = false;
    for (int frame = 0; world.clock().time < 900.0 && !player.stopped(); ++frame) {
      driver.beforeFrame();
      world.runFrame(kStep);
      if (driver.failed()) {
        state.SkipWithError(driver.error().c_str());
        break;
      }
      const bool load = std::exchange(loads.loaded, false);
      if (load) {
        renderer.sceneChanged();
        if (++scenesSeen > 11 || world.loadedScene() == 0) break;  // home again: the round is over
      }
      if (!load && frame % kDrawEvery != 0) continue;
      renderer.draw(world, bw::DrawOptions{});
      const std::size_t bytes = renderer.pictureMemory().total();
      auto& m = most[static_cast<std::size_t>(std::clamp(world.loadedScene(), 0, 11))];
      m = std::max(m, bytes);
      roundMost = std::max(roundMost, bytes);
    }
    world.removeObserver(&loads);
    for (std::size_t i = 0; i < most.size(); ++i) {
      if (most[i] > 0)
        state.counters["scene" + std::to_string(i) + "_MB"] =
            static_cast<double>(most[i]) / (1024.0 * 1024.0);
    }
    state.counters["round_MB"] = static_cast<double>(roundMost) / (1024.0 * 1024.0);
  }
}
// A round drawn on the software renderer takes minutes: one window size, one iteration.
BENCHMARK(BM_PicturesOfARound)->Args({1280, 791})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
