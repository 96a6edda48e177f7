#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "engine/Parts.h"

namespace bw {

// A small deterministic particle simulation for ParticleEffect parts.
//
// A play runs the emitter for `duration` seconds (for ever when `loop`). A burst effect emits
// `count` particles at the start of each run (each `duration` while looping); a rate effect emits
// particle i at i / rate seconds after the play. A particle is born at the emitter's world
// position moving at `speed` in a direction picked uniformly within `spread` degrees around
// `direction`, falls with `gravity`, and dies after `lifetime`; colour and size go linearly from
// start to end over its life. Particles born between two steps are aged to where they would be,
// so the result hardly depends on the frame rate.
//
// The random source belongs to the particle system, so effects never change the game's random
// sequence. Steps do not allocate: a play reserves the most particles that can be alive at once.
class ParticleSystem {
public:
  static constexpr std::size_t kMaxParticles = 4096;  // per effect, whatever the settings say
  // Births one effect may attempt in one step (a looping burst counts a run with no particles
  // as one), so no settings can hang or stall the frame; what is due beyond it is dropped.
  static constexpr std::size_t kMaxBornPerStep = kMaxParticles;

  // Where the effects' random source starts unless a run seeds it (headless runs keep it).
  static constexpr std::uint32_t kDefaultSeed = 0x9a271c1eu;

  explicit ParticleSystem(std::uint32_t seed = kDefaultSeed) : rng_(seed) {}
  void seed(std::uint32_t s) { rng_.seed(s); }

  // The most particles the settings can have alive at one time (capped at kMaxParticles).
  static std::size_t capacityFor(const ParticleSettings& s);
  // Makes room for capacityFor(settings) particles.
  static void reserve(ParticleEffect& e);

  // Starts a play from nothing: no particles, emitting from the next step, playing.
  void play(ParticleEffect& e);
  // Stops emitting and clears every particle.
  void stop(ParticleEffect& e);
  // Advances a playing effect by dt seconds with its emitter at `emitter`. The first step after
  // a play does not age it (it was played during this frame).
  void step(ParticleEffect& e, Vec3 emitter, double dt);

  static Color colorAt(const ParticleSettings& s, float age);
  static float sizeAt(const ParticleSettings& s, float age);

private:
  void emitBursts(ParticleEffect& e, Vec3 emitter);
  void emitAtRate(ParticleEffect& e, Vec3 emitter);
  void spawn(ParticleEffect& e, Vec3 emitter, double age);
  float random01();

  std::mt19937 rng_;
};

}  // namespace bw
