// One frame of a busy scene: 200 objects, 300 running tweens, 20 name lookups a frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>

#include "engine/World.h"
#include "support/CodeScene.h"

namespace {

std::atomic<std::size_t> gAllocations{0};

class Lookups : public bw::Script<Lookups> {
public:
  static constexpr std::string_view kClassName = "Lookups";
  void update() override {
    for (int i = 0; i < 20; ++i) {
      found +=
          world().find(i % 2 ? "scene-object-number-17" : "scene-object-number-183") != nullptr;
    }
  }
  int found = 0;
};

void BM_BusyFrame(benchmark::State& state) {
  bw::test::CodeScenes scenes;
  scenes.add(0, [](bw::World& w) {
    bw::GameObject& cam = w.createObject("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.camera.emplace();
    for (int i = 0; i < 200; ++i) {
      bw::GameObject& o = w.createObject("scene-object-number-" + std::to_string(i));
      o.setLocalPosition(
          {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 5.0f, 0});
      o.sprite.emplace();
      if (i % 20 == 0) o.collider.emplace();
    }
    w.attach<Lookups>(*w.find("scene-object-number-0"));
  });
  bw::World world;
  world.setSceneProvider(&scenes);
  world.boot(0);
  for (int i = 0; i < 300; ++i) {
    bw::GameObject& o = *world.find("scene-object-number-" + std::to_string(i % 200));
    const auto kind = static_cast<bw::TweenKind>(i % 3);
    // Staggered so each object runs one tween of each kind at most: no conflicts.
    world.tweens().add(o, kind,
                       {.x = 3.0f,
                        .y = 1.0f,
                        .time = 1.3f,
                        .ease = static_cast<bw::Ease>(i % 33),
                        .loop = bw::LoopType::pingPong},
                       nullptr, 0);
  }
  for (int i = 0; i < 10; ++i)
    world.runFrame(1.0 / 60.0);
  const std::size_t before = gAllocations.load();
  for (auto _ : state)
    world.runFrame(1.0 / 60.0);
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
  state.counters["tweens"] = static_cast<double>(world.tweens().size());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counting allocator for this benchmark program.
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
