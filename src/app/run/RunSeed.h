#pragma once

#include <cstdint>
#include <optional>

namespace bw {

class World;

// Where a run's random sources (the game's and the particle effects') start. `--seed N` fixes
// them in any run. Otherwise a window run (the browser's too) starts them from the machine's
// entropy, so the parents' gate asks other numbers at every launch and a child who watched once
// learns nothing; a headless run keeps the fixed defaults, so its trace, dump and pictures stay
// the same from run to run. `--seed 20261222` (World::kDefaultSeed) is exactly the headless
// default, effects included.
void seedRun(World& world, std::optional<std::uint32_t> seed, bool windowed);

// The effects' seed that goes with game seed `seed` under --seed.
std::uint32_t particleSeedFor(std::uint32_t seed);

}  // namespace bw
