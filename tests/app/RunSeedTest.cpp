// Where the parents' gate gets its numbers: the machine's entropy in a window, a fixed start
// headless, the given seed under --seed.
#include "app/run/RunSeed.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "core/ParentalGate.h"
#include "engine/World.h"

namespace bw {
namespace {

using Codes = std::vector<std::array<int, 3>>;

// The numbers of the first four gates a run would show.
Codes gatesOf(std::optional<std::uint32_t> seed, bool windowed) {
  World world;
  seedRun(world, seed, windowed);
  Codes codes;
  for (int i = 0; i < 4; ++i)
    codes.push_back(ParentalGate::drawCode(world));
  return codes;
}

TEST(RunSeedTest, TwoWindowRunsAskDifferentNumbers) {
  // Four gates of three digits: the same by chance once in about 6e10 pairs of runs.
  const Codes first = gatesOf(std::nullopt, true);
  const Codes second = gatesOf(std::nullopt, true);
  EXPECT_NE(first, second);
  EXPECT_NE(first, gatesOf(std::nullopt, false)) << "a window run starts where headless does";
}

TEST(RunSeedTest, AHeadlessRunKeepsTheFixedStart) {
  const Codes headless = gatesOf(std::nullopt, false);
  EXPECT_EQ(headless, gatesOf(std::nullopt, false));
  EXPECT_EQ(headless.front(), (std::array<int, 3>{9, 6, 4}));  // what every trace has seen
  // --seed with the default is exactly the headless run, window or not.
  EXPECT_EQ(headless, gatesOf(World::kDefaultSeed, true));
}

TEST(RunSeedTest, TheSameSeedGivesTheSameNumbersInAnyRun) {
  for (const std::uint32_t seed : {0u, 7u, 4294967295u}) {
    SCOPED_TRACE(seed);
    const Codes windowed = gatesOf(seed, true);
    EXPECT_EQ(windowed, gatesOf(seed, false));
    EXPECT_EQ(windowed, gatesOf(seed, true));
  }
  EXPECT_NE(gatesOf(7u, true), gatesOf(8u, true));
}

TEST(RunSeedTest, EffectsFollowTheSameRuleOnTheirOwnSource) {
  // The default game seed gives the effects their default too, and a seed moves both.
  EXPECT_EQ(particleSeedFor(World::kDefaultSeed), ParticleSystem::kDefaultSeed);
  EXPECT_NE(particleSeedFor(1u), particleSeedFor(2u));
  // Seeding the effects never moves the game's sequence.
  World plain;
  World effects;
  effects.seedParticles(123u);
  EXPECT_EQ(ParentalGate::drawCode(plain), ParentalGate::drawCode(effects));
}

}  // namespace
}  // namespace bw
