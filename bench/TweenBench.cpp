#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Easing.h"
#include "engine/GameObject.h"
#include "engine/TweenService.h"

namespace {

constexpr int kTweens = 10000;

class Owner : public bw::Behaviour {
public:
  std::string_view className() const override { return "Owner"; }
};

class CountingListener : public bw::TweenListener {
public:
  std::uint64_t cycles = 0;
  void tweenCycleEnded(bw::Behaviour&, std::string_view) override { ++cycles; }
};

// One measured update, out of line so that callgrind can count it alone
// (--toggle-collect='*measuredTweenUpdate*', scripts/bench-instructions.sh).
[[gnu::noinline]] void measuredTweenUpdate(bw::TweenService& tweens, std::uint64_t frame,
                                           bw::TweenListener& listener) {
  tweens.update(1.0 / 60.0, frame, listener);
}

// One frame of a busy scene: 10,000 looping tweens, one per object, cycling through the three
// kinds, all 33 curves, both repeating loop types and a spread of cycle lengths so that cycle
// ends (and their reports) are scattered over the frames. Arg(1) hangs the objects under 100
// parents, so every read and write goes through a parent transform.
void BM_TweenFrame(benchmark::State& state) {
  const bool parented = state.range(0) != 0;
  std::vector<std::unique_ptr<bw::GameObject>> parents;
  std::vector<std::unique_ptr<bw::GameObject>> objects;
  if (parented) {
    for (int i = 0; i < 100; ++i) {
      auto& p = parents.emplace_back(std::make_unique<bw::GameObject>("parent"));
      p->setLocalPosition({static_cast<float>(i), 1.0f, 0.0f});
      p->setLocalEuler({0.0f, 0.0f, 15.0f});
    }
  }
  Owner owner;
  bw::TweenService tweens;
  tweens.reserve(kTweens);
  std::uint64_t frame = 1;
  for (int i = 0; i < kTweens; ++i) {
    auto& o = objects.emplace_back(std::make_unique<bw::GameObject>("o" + std::to_string(i)));
    if (parented) parents[static_cast<std::size_t>(i % 100)]->attachChildRaw(*o);
    bw::TweenRequest r;
    r.x = static_cast<float>(i % 17) + 1.0f;
    r.y = static_cast<float>(i % 5) - 2.0f;
    if (i % 3 == 2) r.z = 1080.0f;
    r.time = 0.5f + 0.25f * static_cast<float>(i % 9);
    r.ease = static_cast<bw::Ease>(i % bw::kEaseCount);
    r.loop = i % 2 == 0 ? bw::LoopType::loop : bw::LoopType::pingPong;
    r.oncomplete = "cycle";
    tweens.add(*o, static_cast<bw::TweenKind>(i % 3), r, &owner, frame);
  }
  CountingListener listener;
  ++frame;
  tweens.update(1.0 / 60.0, frame, listener);  // every tween starts here; not timed

  // Timed here as well as by the library, so the counter is plain nanoseconds in every output.
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ++frame;
    measuredTweenUpdate(tweens, frame, listener);
  }
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - begin;
  benchmark::DoNotOptimize(listener.cycles);
  if (tweens.size() != kTweens) state.SkipWithError("looping tweens ended");
  const double items = static_cast<double>(state.iterations()) * kTweens;
  state.SetItemsProcessed(static_cast<std::int64_t>(items));
  state.counters["ns_per_tween"] = spent.count() / items;
}
BENCHMARK(BM_TweenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
