// The road runner's busiest frame, on its real scene file: the road scrolling fast, the stones,
// the road dust and the sliding picture, the score counting. Traced (into /dev/null) or not.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/run/DirectoryAssets.h"
#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "core/GameManager.h"
#include "engine/BehaviourRegistry.h"
#include "engine/World.h"

namespace {

void BM_RoadRunFrame(benchmark::State& state) {
  bw::BehaviourRegistry registry;
  bw::registerGameBehaviours(registry);
  bw::DirectoryAssets assets(BW_SOURCE_ASSETS);
  bw::SceneLibrary library(registry, assets);
  if (library.loadAll()) {
    state.SkipWithError("the scene files do not load");
    return;
  }
  bw::World world;
  world.setSceneProvider(&library);
  world.boot(10);
  constexpr double kDt = 1.0 / 60.0;
  for (int i = 0; i < 40; ++i)
    world.runFrame(kDt);
  // OK, then the right lane; then far into the run, where it is fastest.
  for (const char* button : {"ok", "right"}) {
    const bw::GameObject& o = *world.find(button);
    const bw::Vec2 s = world.worldToScreen(o.worldPosition());
    world.input().press(s.x, s.y);
    world.runFrame(kDt);
    world.input().release(s.x, s.y);
    for (int i = 0; i < 10; ++i)  // the lane buttons come on as the popup has shrunk
      world.runFrame(kDt);
  }
  // The measured run lasts far longer than a real one, and the road ends up so fast that the
  // stones land anywhere from frame to frame; parked beside the lanes, the bus is never hit, while
  // the stones' contacts are still tested every frame.
  bw::GameObject& bus = *world.find("bus");
  bus.setWorldPosition({3.0f, bus.worldPosition().y, 0.0f});
  while (bw::GameManager::Instance().ss < 90 && world.clock().time < 60.0)
    world.runFrame(kDt);
  std::FILE* sink = std::fopen("/dev/null", "w");
  world.trace().setOutput(sink);
  world.trace().setEnabled(state.range(0) != 0);
  for (auto _ : state) {
    world.runFrame(kDt);
    // Stay in the fast part of the run: the hundredth point would end it.
    if (bw::GameManager::Instance().ss >= 99) bw::GameManager::Instance().ss = 90;
  }
  world.trace().setOutput(nullptr);
  std::fclose(sink);
  if (bw::GameManager::Instance().BusStone) state.SkipWithError("the run was lost");
  state.counters["score"] = bw::GameManager::Instance().ss;
}
BENCHMARK(BM_RoadRunFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
