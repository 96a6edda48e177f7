/*
 * Tests particle effects in two settings: first by stepping a ParticleEffect directly through a
 * ParticleSystem, then through a booted World that steps the effects of its objects. In both, an
 * effect is played and then stepped, and the first step after the play is time zero: it emits but
 * ages nothing, so the following steps alone make up the elapsed time. With kDt a sixtieth of a
 * second, the expected counts, ages and end frames can be worked out by hand. Other tests bound
 * the live count, and demand repeatable runs without allocations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ParticleSystem.h"
#include "support/AllocationCounter.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

using test::addCamera;
using test::CodeScenes;
using test::kDt;
using test::runFrames;

// Settings that a test does not name keep their defaults.
ParticleEffect effect(ParticleSettings s) {
  ParticleEffect e;
  e.settings = s;
  return e;
}

// Plays and steps an effect standing at `at` for `frames` frames of `dt` after the play frame.
void run(ParticleSystem& ps, ParticleEffect& e, int frames, double dt = kDt, Vec3 at = {}) {
  // Takes up no time, so the loop below adds exactly frames * dt; the caller must have called play
  // before.
  ps.step(e, at, dt);  // the frame it was played in
  for (int i = 0; i < frames; ++i)
    ps.step(e, at, dt);
}

TEST(ParticleSystem, ABurstEmitsItsCountAtTheEmitterOnThePlayFrame) {
  ParticleSystem ps;
  ParticleEffect e = effect({.burst = true, .count = 25, .lifetime = 2.0f});
  ps.play(e);
  ps.step(e, {3.0f, -1.0f, 2.0f}, kDt);
  ASSERT_EQ(e.live.size(), 25u);
  for (const Particle& p : e.live) {
    EXPECT_EQ(p.position, (Vec2{3.0f, -1.0f}));
    EXPECT_EQ(p.z, 2.0f);
    EXPECT_EQ(p.age, 0.0f);
  }
  // The play frame leaves the clock at zero although a full kDt was passed in.
  EXPECT_EQ(e.elapsed, 0.0);
  // A second run does not burst again unless the effect loops.
  for (int i = 0; i < 90; ++i)
    ps.step(e, {}, kDt);
  // The 90 steps cover 1.5 s of a 2 s life, so none has died yet, and a second burst would show as
  // 50.
  EXPECT_EQ(e.live.size(), 25u);
}

TEST(ParticleSystem, PlayingLastsWhileEmittingOrWhileParticlesLive) {
  // An effect ends at the later of two moments: the end of its run and the death of its last
  // particle. At 10 per second over 1 s the births fall at 0 to 0.9 s, so a life of 0.5 s ends it
  // at 1.4 s.
  struct Case {
    const char* name;
    ParticleSettings s;
    double endsAt;  // seconds after the play
  } cases[] = {
      {"burst outliving its run",
       {.burst = true, .count = 5, .duration = 0.2f, .lifetime = 0.5f},
       0.5},
      {"burst run longer than its particles",
       {.burst = true, .count = 5, .duration = 1.0f, .lifetime = 0.5f},
       1.0},
      {"rate: last birth at 0.9 s lives 0.5 s",
       {.burst = false, .rate = 10.0f, .duration = 1.0f, .lifetime = 0.5f},
       1.4},
      {"no particles at all", {.burst = true, .count = 0, .duration = 0.3f}, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem ps;
    ParticleEffect e = effect(c.s);
    ps.play(e);
    ps.step(e, {}, kDt);
    // Rounded rather than cut off, since a quotient a hair below 84 for the 1.4 s case would
    // otherwise end the check one frame early.
    const int endFrame = static_cast<int>(std::lround(c.endsAt / kDt));
    for (int frame = 1; frame < endFrame; ++frame) {
      ps.step(e, {}, kDt);
      // Together with the check after the loop this pins the end to a single frame: still playing
      // one step before it, stopped on it.
      ASSERT_TRUE(e.playing) << "stopped early at " << e.elapsed << " s";
    }
    ps.step(e, {}, kDt);
    EXPECT_FALSE(e.playing) << "still playing at " << e.elapsed << " s";
    EXPECT_TRUE(e.live.empty());
  }
}

TEST(ParticleSystem, RateEmitsOneParticlePerIntervalFromThePlay) {
  ParticleSystem ps;
  // Long lives, so the live count is the number emitted.
  ParticleEffect e = effect({.burst = false, .rate = 20.0f, .duration = 1.0f, .lifetime = 10.0f});
  ps.play(e);
  ps.step(e, {}, kDt);
  EXPECT_EQ(e.live.size(), 1u);  // the one born at the play
  for (int frame = 1; frame <= 90; ++frame) {
    ps.step(e, {}, kDt);
    const double t = frame * kDt;
    // Births fall at 0, 0.05, 0.1 s and so on, hence the + 1 for the one at zero: at 0.05 s the
    // count is 2. The 1e-9 keeps a product just below a whole number from losing a birth. From 1 s
    // on the count stays at 20, as a birth at the very end of the run does not happen.
    const std::size_t expected =
        t < 1.0 ? static_cast<std::size_t>(std::floor(t * 20.0 + 1e-9)) + 1 : 20u;
    ASSERT_EQ(e.live.size(), expected) << "at " << t << " s";
  }
  // Born at 0, 0.05, 0.1 ... : each is as old as the time since its birth.
  for (std::size_t i = 0; i < e.live.size(); ++i)
    EXPECT_NEAR(e.live[i].age, 1.5 - static_cast<double>(i) * 0.05, 1e-4);
}

TEST(ParticleSystem, ALoopingRateEffectKeepsItsLiveCountSteady) {
  ParticleSystem ps;
  ParticleEffect e =
      effect({.burst = false, .rate = 30.0f, .duration = 0.5f, .loop = true, .lifetime = 0.4f});
  ps.play(e);
  // Ten seconds make 20 runs of the loop, enough for a birth lost or doubled at each restart to
  // show in the count.
  run(ps, e, 600);
  EXPECT_TRUE(e.playing);
  EXPECT_GE(e.live.size(), 11u);  // 30/s living 0.4 s: 12, or 11 between two births
  EXPECT_LE(e.live.size(), 13u);
  EXPECT_LE(e.live.size(), ParticleSystem::capacityFor(e.settings));
}

TEST(ParticleSystem, GravityPullsParticlesDownAlongAParabola) {
  for (float gravity : {0.0f, 4.0f}) {
    SCOPED_TRACE(gravity);
    ParticleSystem ps;
    ParticleEffect e = effect({.burst = true,
                               .count = 1,
                               .lifetime = 5.0f,
                               .speed = 2.0f,
                               .spread = 0.0f,
                               .direction = 0.0f,
                               .gravity = gravity});
    ps.play(e);
    run(ps, e, 30, kDt, {1.0f, 1.0f, 0.0f});  // 0.5 s
    ASSERT_EQ(e.live.size(), 1u);
    // Direction 0 points along +x, so a speed of 2 for 0.5 s leads from x = 1 to x = 2.
    EXPECT_NEAR(e.live[0].position.x, 2.0f, 1e-4);
    // With gravity 4 the fall is 0.5 * 4 * 0.25 = 0.5. The tolerance demands the true parabola:
    // adding velocity times dt frame by frame would be off by about 0.017.
    EXPECT_NEAR(e.live[0].position.y, 1.0f - 0.5f * gravity * 0.25f, 1e-4);
    EXPECT_NEAR(e.live[0].velocity.y, -gravity * 0.5f, 1e-4);
  }
}

TEST(ParticleSystem, DirectionsStayWithinTheSpread) {
  ParticleSystem ps;
  ParticleEffect e =
      effect({.burst = true, .count = 200, .speed = 1.0f, .spread = 60.0f, .direction = 90.0f});
  ps.play(e);
  run(ps, e, 1);
  // Both start outside the expected range, so an effect without particles fails the last two
  // checks instead of passing unseen.
  float lowest = 180.0f, highest = 0.0f;
  for (const Particle& p : e.live) {
    const float deg = std::atan2(p.velocity.y, p.velocity.x) * 180.0f / 3.14159265f;
    lowest = std::min(lowest, deg);
    highest = std::max(highest, deg);
  }
  // The spread is the full angle centred on the direction: 60 degrees around 90 gives 60 to 120.
  EXPECT_GE(lowest, 60.0f - 1e-3f);
  EXPECT_LE(highest, 120.0f + 1e-3f);
  EXPECT_LT(lowest, 70.0f);  // and they do spread
  EXPECT_GT(highest, 110.0f);
}

// Births at 24 per second mostly fall between frames, so a particle must enter with the age it has
// gained since its birth. The second one is born at 0.0417 s; the first 0.05 s step at 20 frames
// per second has to leave it 0.0083 s old.
TEST(ParticleSystem, ParticlesAreTheSameAtAnyFrameRate) {
  const ParticleSettings s{
      .burst = false, .rate = 24.0f, .duration = 2.0f, .lifetime = 0.8f, .gravity = 3.0f};
  std::vector<Particle> seen[2];
  const double rates[2] = {60.0, 20.0};
  for (int k = 0; k < 2; ++k) {
    ParticleSystem ps;
    ParticleEffect e = effect(s);
    ps.play(e);
    // The rate doubles as the number of steps, which makes both runs last one second.
    run(ps, e, static_cast<int>(rates[k]), 1.0 / rates[k]);  // 1 s
    seen[k] = e.live;
  }
  // Fatal on a mismatch, because the loop below indexes both lists with one counter.
  ASSERT_EQ(seen[0].size(), seen[1].size());
  for (std::size_t i = 0; i < seen[0].size(); ++i) {
    EXPECT_NEAR(seen[0][i].position.x, seen[1][i].position.x, 1e-4);
    EXPECT_NEAR(seen[0][i].position.y, seen[1][i].position.y, 1e-4);
    EXPECT_NEAR(seen[0][i].age, seen[1][i].age, 1e-4);
  }
}

TEST(ParticleSystem, ColourAndSizeGoFromStartToEndOverALife) {
  const ParticleSettings s{.lifetime = 2.0f,
                           .startColor = {1.0f, 0.0f, 0.2f, 1.0f},
                           .endColor = {0.0f, 1.0f, 0.2f, 0.0f},
                           .startSize = 0.5f,
                           .endSize = 0.1f};
  EXPECT_EQ(ParticleSystem::colorAt(s, 0.0f), s.startColor);
  // The second argument is an age in seconds, not a fraction: 1.0 of a 2 s life is the halfway
  // point.
  const Color mid = ParticleSystem::colorAt(s, 1.0f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.g, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  // Three quarters through the life: 0.5 + 0.75 * (0.1 - 0.5) = 0.2. An age past the end, as on
  // the next line, stays at the end size.
  EXPECT_FLOAT_EQ(ParticleSystem::sizeAt(s, 1.5f), 0.2f);
  EXPECT_FLOAT_EQ(ParticleSystem::sizeAt(s, 9.0f), 0.1f);
}

// Looping bursts count as often as they overlap: with one every 0.5 s and lives of 1.2 s, those
// from 0, 0.5 and 1.0 s are alive together, so 3 * 10 = 30. A rate needs one more than rate times
// life, for the births at both ends of the span. Negative counts and zero lives give 0, and huge
// counts stop at kMaxParticles.
TEST(ParticleSystem, CapacityCoversTheMostAliveAtOnce) {
  struct Case {
    const char* name;
    ParticleSettings s;
    std::size_t capacity;
  } cases[] = {
      {"one burst", {.burst = true, .count = 30, .lifetime = 5.0f}, 30},
      {"looping bursts overlap",
       {.burst = true, .count = 10, .duration = 0.5f, .loop = true, .lifetime = 1.2f},
       30},
      {"rate bounded by lifetime",
       {.burst = false, .rate = 10.0f, .duration = 5.0f, .lifetime = 1.0f},
       11},
      {"rate bounded by duration",
       {.burst = false, .rate = 10.0f, .duration = 0.35f, .lifetime = 9.0f},
       4},
      {"negative count", {.burst = true, .count = -4}, 0},
      {"no lifetime", {.burst = true, .count = 8, .lifetime = 0.0f}, 0},
      {"absurd count", {.burst = true, .count = 100000000}, ParticleSystem::kMaxParticles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParticleSystem::capacityFor(c.s), c.capacity);
  }
}

// --- through the world -------------------------------------------------------------------

void addEffects(World& w) {
  addCamera(w);
  GameObject& sparks = w.createObject("sparks");
  sparks.setLocalPosition({-2.0f, 1.0f, 0.0f});
  sparks.particles.emplace();
  sparks.particles->settings = {
      .burst = true, .count = 40, .duration = 0.2f, .lifetime = 0.6f, .gravity = 5.0f};
  GameObject& smoke = w.createObject("smoke");
  smoke.particles.emplace();
  smoke.particles->settings = {.burst = false, .rate = 25.0f, .loop = true, .lifetime = 1.0f};
}

// The scenes are declared before the world, so they are destroyed after it and the provider
// pointer stays valid for the world's whole life.
struct Fixture {
  CodeScenes scenes;
  World world;
  Fixture() {
    scenes.add(0, addEffects);
    world.setSceneProvider(&scenes);
    world.boot(0);
  }
  // Neither the lookup nor the effect is checked, so the name must be one that addEffects created.
  ParticleEffect& fx(const char* name) { return *world.find(name)->particles; }
};

TEST(ParticleSystem, TheWorldStepsEffectsAtTheirObjectsAndStopClearsThem) {
  Fixture f;
  runFrames(f.world, 2);
  f.world.playParticles(*f.world.find("sparks"));
  f.world.playParticles(*f.world.find("smoke"));
  runFrames(f.world, 1);
  ASSERT_EQ(f.fx("sparks").live.size(), 40u);
  EXPECT_EQ(f.fx("sparks").live[0].position, (Vec2{-2.0f, 1.0f}));
  // 35 frames after the play frame is 0.583 s, just short of the 0.6 s life; the next frame
  // reaches it.
  runFrames(f.world, 35);
  EXPECT_TRUE(f.fx("sparks").playing);
  runFrames(f.world, 1);
  EXPECT_TRUE(f.fx("smoke").playing);
  EXPECT_FALSE(f.fx("smoke").live.empty());
  EXPECT_FALSE(f.fx("sparks").playing);  // 0.6 s in: the burst has just died
  EXPECT_TRUE(f.fx("sparks").live.empty());

  f.world.stopParticles(*f.world.find("smoke"));
  // Checked without a frame in between: stopping takes effect at once and removes the living
  // particles too.
  EXPECT_FALSE(f.fx("smoke").playing);
  EXPECT_TRUE(f.fx("smoke").live.empty());
  runFrames(f.world, 5);
  EXPECT_TRUE(f.fx("smoke").live.empty());  // stopped means stopped
  f.world.playParticles(*f.world.find("smoke"));
  runFrames(f.world, 1);
  EXPECT_EQ(f.fx("smoke").live.size(), 1u);  // a new play starts from nothing
}

TEST(ParticleSystem, PlayingAPlayingEffectKeepsItGoing) {
  Fixture f;
  f.world.playParticles(*f.world.find("smoke"));
  runFrames(f.world, 20);
  const std::size_t before = f.fx("smoke").live.size();
  const double elapsed = f.fx("smoke").elapsed;
  f.world.playParticles(*f.world.find("smoke"));
  runFrames(f.world, 1);
  // A restart would show here as a single particle, and on the next line as a clock set back to
  // zero.
  EXPECT_GE(f.fx("smoke").live.size(), before);
  EXPECT_GT(f.fx("smoke").elapsed, elapsed);
}

TEST(ParticleSystem, RunsAreRepeatableAndLeaveTheGameRandomnessAlone) {
  auto play = [](bool withParticles) {
    // A new world for each call, so that the runs start from the same state and differ in nothing
    // but the flag.
    Fixture f;
    std::vector<float> draws;
    for (int i = 0; i < 40; ++i) {
      if (withParticles && i % 10 == 0) {
        f.world.playParticles(*f.world.find("sparks"));
        f.world.playParticles(*f.world.find("smoke"));
      }
      f.world.runFrame(kDt);
      // Drawn once a frame from the world's own generator: a particle that took a number from it
      // would shift the draws after it.
      draws.push_back(f.world.random01());
    }
    std::vector<Vec2> where;
    for (const char* name : {"sparks", "smoke"}) {
      for (const Particle& p : f.fx(name).live)
        where.push_back(p.position);
    }
    return std::pair{draws, where};
  };
  const auto first = play(true);
  const auto again = play(true);
  const auto without = play(false);
  // Guards the next comparison, which two empty lists would pass.
  EXPECT_FALSE(first.second.empty());
  EXPECT_EQ(first.second, again.second);
  EXPECT_EQ(first.first, again.first);
  // The run without particles must see the same draws, so the effects need a source of randomness
  // of their own.
  EXPECT_EQ(first.first, without.first);
}

TEST(ParticleSystem, PlayingAndSteppingEffectsDoesNotAllocate) {
  Fixture f;
  runFrames(f.world, 2);
  // Read before the first play, so room for the particles has to be in place by then rather than
  // set up when an effect starts.
  const std::size_t before = test::allocationCount();
  for (int i = 0; i < 120; ++i) {
    // The burst is over after 0.6 s, or 36 frames, so the plays at 40 and 80 start it afresh,
    // while the looping one is played again as it runs.
    if (i % 40 == 0) {
      f.world.playParticles(*f.world.find("sparks"));
      f.world.playParticles(*f.world.find("smoke"));
    }
    f.world.runFrame(kDt);
  }
  EXPECT_EQ(test::allocationCount() - before, 0u);
  // Shows that particles were really alive during the count, as an idle effect would allocate
  // nothing either.
  EXPECT_FALSE(f.fx("smoke").live.empty());
}

TEST(ParticleSystem, NoSettingsMakeOneStepEmitMoreThanItsCap) {
  // Each would loop for ever or for seconds in one step without the cap.
  struct Case {
    const char* what;
    ParticleSettings s;
  } cases[] = {
      {"looping burst of a vanishing run",
       {.burst = true, .count = 1, .duration = 1e-30f, .loop = true}},
      {"looping empty burst", {.burst = true, .count = 0, .duration = 1e-30f, .loop = true}},
      {"a huge rate", {.burst = false, .rate = 1e30f, .loop = true}},
      {"a huge count", {.burst = true, .count = 2000000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem ps;
    ParticleEffect e = effect(c.s);
    ps.play(e);
    for (int frame = 0; frame < 5; ++frame) {
      ps.step(e, {}, kDt);
      EXPECT_LE(e.live.size(), ParticleSystem::kMaxParticles);
    }
    // Reaching the cap must not end the effect; it merely holds back what one step may emit.
    EXPECT_TRUE(e.playing);
  }
}

}  // namespace
}  // namespace bw
