// The cost of a long input script, parsed and run: it should grow in step with the script's
// length (Google Benchmark fits the complexity over the lengths below).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/script/InputDriver.h"
#include "app/script/InputScript.h"
#include "engine/World.h"

namespace {

// `lines` lines of `wait 0` with a comment every tenth line: every wait is over at once, so the
// whole script runs through when the driver is made, with no scene needed.
std::string longScript(std::int64_t lines) {
  std::string text;
  for (std::int64_t i = 0; i < lines; ++i)
    text += i % 10 == 0 ? "wait 0  # a comment\n" : "wait 0\n";
  return text;
}

void BM_ParseLongScript(benchmark::State& state) {
  const std::string text = longScript(state.range(0));
  std::vector<bw::InputAction> actions;
  for (auto _ : state) {
    if (bw::parseInputScript(text, "long.txt", actions)) state.SkipWithError("refused");
    benchmark::DoNotOptimize(actions.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLongScript)
    ->RangeMultiplier(2)
    ->Range(25000, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_RunLongScript(benchmark::State& state) {
  const std::string text = longScript(state.range(0));
  for (auto _ : state) {
    std::vector<bw::InputAction> actions;
    if (bw::parseInputScript(text, "long.txt", actions)) state.SkipWithError("refused");
    bw::World world;
    bw::InputDriver driver(world, std::move(actions), 1.0 / 60.0, "long.txt");
    driver.beforeFrame();
    if (!driver.done()) state.SkipWithError("the script did not run through");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RunLongScript)
    ->RangeMultiplier(2)
    ->Range(25000, 200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
