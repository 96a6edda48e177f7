/*
 * Seeds the game's and the effects' random streams: a given seed fixes both, a window draws each
 * separately, otherwise neither is touched.
 */
#include "app/run/RunSeed.h"

#include "engine/MachineSeed.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"

namespace bw {

std::uint32_t particleSeedFor(std::uint32_t seed) {
  // For World::kDefaultSeed the XOR cancels down to ParticleSystem::kDefaultSeed.
  return seed ^ (World::kDefaultSeed ^ ParticleSystem::kDefaultSeed);
}

void seedRun(World& world, std::optional<std::uint32_t> seed, bool windowed) {
  if (seed) {
    world.seedRandom(*seed);
    world.seedParticles(particleSeedFor(*seed));
  } else if (windowed) {
    world.seedRandom(machineSeed());
    world.seedParticles(machineSeed());
  }
}

}  // namespace bw
