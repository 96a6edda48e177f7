// Whole frames of the engine: a busy scene (200 objects, 300 running tweens, 20 name lookups),
// N tweening sprites with five lookups, the first frame of many new tweens, and contacts among
// many colliders.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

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

// One measured frame, out of line so that callgrind can count the steady frames alone
// (--toggle-collect='*measuredFrame*', scripts/bench-instructions.sh); the warm-up frames and
// the set-up call runFrame directly.
[[gnu::noinline]] void measuredFrame(bw::World& world) {
  world.runFrame(1.0 / 60.0);
}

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
    measuredFrame(world);
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
  state.counters["tweens"] = static_cast<double>(world.tweens().size());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

class FiveLookups : public bw::Script<FiveLookups> {
public:
  static constexpr std::string_view kClassName = "FiveLookups";
  void update() override {
    static constexpr std::string_view kNames[] = {"sprite-number-1", "sprite-number-7",
                                                  "sprite-number-13", "Main Camera",
                                                  "sprite-number-19"};
    for (std::string_view n : kNames)
      found += world().find(n) != nullptr;
  }
  int found = 0;
};

// N sprites on a grid with a controller that looks five names up each frame. `grouped` hangs
// them under 20 turned and scaled groups (two levels), as scene parts hang under their bus.
void addSprites(bw::test::CodeScenes& scenes, int n, bool grouped = false) {
  scenes.add(0, [n, grouped](bw::World& w) {
    bw::test::addCamera(w);
    std::vector<bw::GameObject*> groups;
    for (int g = 0; grouped && g < 20; ++g) {
      bw::GameObject& outer = w.createObject("group-" + std::to_string(g));
      outer.setLocalPosition({static_cast<float>(g) * 0.5f - 5.0f, 0.5f, 0});
      outer.setLocalScale({0.8f, 0.8f, 1});
      bw::GameObject& inner = w.createObject("inner-" + std::to_string(g), &outer);
      inner.setLocalEuler({0, 0, 10.0f + static_cast<float>(g)});
      groups.push_back(&inner);
    }
    for (int i = 0; i < n; ++i) {
      bw::GameObject* parent = grouped ? groups[static_cast<std::size_t>(i % 20)] : nullptr;
      bw::GameObject& o = w.createObject("sprite-number-" + std::to_string(i), parent);
      o.setLocalPosition(
          {static_cast<float>(i % 40) * 0.4f - 8.0f, static_cast<float>(i / 40) * 0.3f - 4.0f, 0});
      o.sprite.emplace();
      o.sprite->order = i % 7;
    }
    w.attach<FiveLookups>(*w.find("Main Camera"));
  });
}

// One tween on every sprite, kinds, curves and lengths spread; `loop` keeps them running.
void tweenEverySprite(bw::World& world, int n, bw::LoopType loop) {
  for (int i = 0; i < n; ++i) {
    bw::GameObject& o = *world.findIncludingInactive("sprite-number-" + std::to_string(i));
    const auto kind = static_cast<bw::TweenKind>(i % 3);
    world.tweens().add(
        o, kind,
        {.x = kind == bw::TweenKind::Scale ? 1.5f : o.localPosition().x + 1.0f,
         .y = kind == bw::TweenKind::Rotate ? 0.0f : 1.25f,
         .z = kind == bw::TweenKind::Rotate ? std::optional<float>(90.0f) : std::nullopt,
         .time = 0.8f + 0.1f * static_cast<float>(i % 11),
         .ease = static_cast<bw::Ease>(i % 33),
         .loop = loop},
        nullptr, world.clock().frame);
  }
}

// One steady frame of N sprites, each with a running (looping) tween, and five lookups; the
// second argument 1 puts the sprites in groups.
void BM_SpritesFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bw::test::CodeScenes scenes;
  addSprites(scenes, n, state.range(1) != 0);
  bw::World world;
  world.setSceneProvider(&scenes);
  world.boot(0);
  tweenEverySprite(world, n, bw::LoopType::pingPong);
  for (int i = 0; i < 10; ++i)
    world.runFrame(1.0 / 60.0);
  const std::size_t before = gAllocations.load();
  for (auto _ : state)
    measuredFrame(world);
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
  if (world.tweens().size() != static_cast<std::size_t>(n)) state.SkipWithError("tweens ended");
}
BENCHMARK(BM_SpritesFrame)
    ->Args({20, 0})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

// The first frame after N tweens were added at once, one per sprite: every one of them starts
// (takes its start value and passes the rule that keeps one tween per object and kind).
void BM_FirstFrameOfNewTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bw::test::CodeScenes scenes;
  addSprites(scenes, n);
  for (auto _ : state) {
    bw::World world;
    world.setSceneProvider(&scenes);
    world.boot(0);
    world.runFrame(1.0 / 60.0);
    tweenEverySprite(world, n, bw::LoopType::none);
    const auto begin = std::chrono::steady_clock::now();
    world.runFrame(1.0 / 60.0);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(spent.count());
    if (!world.tweens().hasRunning(*world.find("sprite-number-0"), bw::TweenKind::Move)) {
      state.SkipWithError("tweens did not start");
    }
  }
}
BENCHMARK(BM_FirstFrameOfNewTweens)
    ->Arg(3000)
    ->Arg(12000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Contacts among N colliders on a grid, a quarter of them triggers sliding to and fro across
// their neighbours, so pairs enter and leave every few frames.
class ContactCount : public bw::Script<ContactCount> {
public:
  static constexpr std::string_view kClassName = "ContactCount";
  void onTriggerEnter(bw::GameObject&) override { ++enters; }
  int enters = 0;
};

void BM_ContactsFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  bw::test::CodeScenes scenes;
  scenes.add(0, [n](bw::World& w) {
    bw::test::addCamera(w);
    for (int i = 0; i < n; ++i) {
      bw::GameObject& o = w.createObject("collider-" + std::to_string(i));
      o.setLocalPosition({static_cast<float>(i % 50) * 1.5f - 37.0f,
                          static_cast<float>(i / 50) * 1.5f - 15.0f, 0});
      o.collider.emplace();
      o.collider->trigger = i % 4 == 0;
      if (i % 4 == 0) w.attach<ContactCount>(o);
    }
  });
  bw::World world;
  world.setSceneProvider(&scenes);
  world.boot(0);
  for (int i = 0; i < n; i += 4) {
    bw::GameObject& o = *world.find("collider-" + std::to_string(i));
    world.tweens().add(o, bw::TweenKind::Move,
                       {.x = o.localPosition().x + 3.0f,
                        .time = 0.5f + 0.05f * static_cast<float>(i % 7),
                        .ease = bw::Ease::linear,
                        .loop = bw::LoopType::pingPong},
                       nullptr, 0);
  }
  for (int i = 0; i < 10; ++i)
    world.runFrame(1.0 / 60.0);
  const std::size_t before = gAllocations.load();
  for (auto _ : state)
    measuredFrame(world);
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ContactsFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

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
