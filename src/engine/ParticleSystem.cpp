#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

// Times within this of the clock count as reached (as elsewhere in the engine), so sums of
// frame steps equal to a birth time or a float duration do not push it a frame late.
constexpr double kSlack = 1e-6;
constexpr double kPi = 3.14159265358979323846;

std::size_t clampCount(double n) {
  if (!(n > 0.0)) return 0;
  return static_cast<std::size_t>(std::min(n, static_cast<double>(ParticleSystem::kMaxParticles)));
}

// The births (or runs) due by a time, given as births a second times seconds; kept well inside
// the counter's range whatever the settings say.
std::uint64_t dueCount(double births) {
  constexpr double kMost = 4.0e18;
  if (!(births >= 0.0)) return 0;
  return static_cast<std::uint64_t>(std::floor(std::min(births, kMost))) + 1;
}

bool dead(const ParticleSettings& s, float age) {
  return static_cast<double>(age) >= static_cast<double>(s.lifetime) - kSlack;
}

float lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

float lifeFraction(const ParticleSettings& s, float age) {
  if (s.lifetime <= 0.0f) return 1.0f;
  return std::clamp(age / s.lifetime, 0.0f, 1.0f);
}

}  // namespace

std::size_t ParticleSystem::capacityFor(const ParticleSettings& s) {
  if (!(s.lifetime > 0.0f)) return 0;
  const double life = s.lifetime;
  if (s.burst) {
    if (s.count <= 0) return 0;
    // Looping bursts overlap when particles outlive a run.
    const double runs = s.loop && s.duration > 0.0f
                            ? std::floor(life / static_cast<double>(s.duration)) + 1.0
                            : 1.0;
    return clampCount(static_cast<double>(s.count) * runs);
  }
  if (!(s.rate > 0.0f)) return 0;
  double n = std::floor(static_cast<double>(s.rate) * life) + 1.0;
  if (!s.loop) n = std::min(n, std::ceil(static_cast<double>(s.rate) * s.duration));
  return clampCount(n);
}

void ParticleSystem::reserve(ParticleEffect& e) {
  const std::size_t n = capacityFor(e.settings);
  if (e.live.capacity() < n) e.live.reserve(n);
}

void ParticleSystem::play(ParticleEffect& e) {
  reserve(e);
  e.live.clear();
  e.emitted = 0;
  e.elapsed = 0.0;
  e.emitting = true;
  e.fresh = true;
  e.playing = true;
  ++e.playCount;
}

void ParticleSystem::stop(ParticleEffect& e) {
  e.live.clear();
  e.emitting = false;
  e.fresh = false;
  e.playing = false;
}

void ParticleSystem::step(ParticleEffect& e, Vec3 emitter, double dt) {
  if (!e.playing) return;
  if (e.fresh) {
    e.fresh = false;
    dt = 0.0;
  }
  const ParticleSettings& s = e.settings;
  e.elapsed += dt;

  const float t = static_cast<float>(dt);
  const float fall = 0.5f * s.gravity * t * t;
  for (Particle& p : e.live) {
    p.age += t;
    p.position.x += p.velocity.x * t;
    p.position.y += p.velocity.y * t - fall;
    p.velocity.y -= s.gravity * t;
  }
  std::erase_if(e.live, [&s](const Particle& p) { return dead(s, p.age); });

  if (e.emitting) {
    if (s.burst) {
      emitBursts(e, emitter);
    } else if (s.rate > 0.0f) {
      emitAtRate(e, emitter);
    }
    if (!s.loop && e.elapsed >= s.duration - kSlack) e.emitting = false;
  }
  e.playing = e.emitting || !e.live.empty();
}

void ParticleSystem::emitBursts(ParticleEffect& e, Vec3 emitter) {
  const ParticleSettings& s = e.settings;
  // Burst k starts run k, at k * duration.
  const bool repeats = s.loop && s.duration > 0.0f;
  const std::size_t perRun = s.count > 0 ? static_cast<std::size_t>(s.count) : 0;
  std::size_t budget = kMaxBornPerStep;
  for (;;) {
    const double at = static_cast<double>(e.emitted) * s.duration;
    if ((e.emitted > 0 && !repeats) || at > e.elapsed + kSlack) break;
    if (budget == 0) {
      // Runs this step could not afford are dropped, not carried into the next frame.
      e.emitted = std::max(e.emitted, dueCount((e.elapsed + kSlack) / s.duration));
      break;
    }
    const std::size_t n = std::min(perRun, budget);
    for (std::size_t i = 0; i < n; ++i)
      spawn(e, emitter, e.elapsed - at);
    budget -= std::max<std::size_t>(n, 1);
    ++e.emitted;
  }
}

void ParticleSystem::emitAtRate(ParticleEffect& e, Vec3 emitter) {
  const ParticleSettings& s = e.settings;
  std::size_t budget = kMaxBornPerStep;
  for (;;) {
    const double at = static_cast<double>(e.emitted) / s.rate;
    if (at > e.elapsed + kSlack || (!s.loop && at >= s.duration - kSlack)) break;
    if (budget == 0) {
      e.emitted = std::max(e.emitted, dueCount((e.elapsed + kSlack) * s.rate));
      break;
    }
    spawn(e, emitter, e.elapsed - at);
    --budget;
    ++e.emitted;
  }
}

void ParticleSystem::spawn(ParticleEffect& e, Vec3 emitter, double age) {
  const ParticleSettings& s = e.settings;
  // Drawn even when the particle is dropped, so one particle's fate does not shift the rest.
  const double degrees = s.direction + (static_cast<double>(random01()) - 0.5) * s.spread;
  const float a = std::max(0.0f, static_cast<float>(age));
  if (dead(s, a) || e.live.size() >= e.live.capacity()) return;
  const double radians = degrees * kPi / 180.0;
  Particle p;
  p.velocity = {static_cast<float>(std::cos(radians)) * s.speed,
                static_cast<float>(std::sin(radians)) * s.speed};
  p.position = {emitter.x + p.velocity.x * a,
                emitter.y + p.velocity.y * a - 0.5f * s.gravity * a * a};
  p.velocity.y -= s.gravity * a;
  p.z = emitter.z;
  p.age = a;
  e.live.push_back(p);
}

float ParticleSystem::random01() {
  // 24 bits onto [0, 1], the same on every platform (std distributions are not).
  const auto bits = static_cast<std::uint32_t>(rng_() >> 8);
  return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

Color ParticleSystem::colorAt(const ParticleSettings& s, float age) {
  const float k = lifeFraction(s, age);
  return {lerp(s.startColor.r, s.endColor.r, k), lerp(s.startColor.g, s.endColor.g, k),
          lerp(s.startColor.b, s.endColor.b, k), lerp(s.startColor.a, s.endColor.a, k)};
}

float ParticleSystem::sizeAt(const ParticleSettings& s, float age) {
  return lerp(s.startSize, s.endSize, lifeFraction(s, age));
}

}  // namespace bw
