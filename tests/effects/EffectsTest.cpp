/*
 * Runs the arrow, button and blink effects on one sprite object and compares its position, angle,
 * scale or alpha with the expected value at chosen frames, 60 to the second. The tests set the
 * pose or colour they depend on before attaching the effect. An attached effect starts in the next
 * frame and its tween moves from the one after, so the motion tests run one frame first and count
 * from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "effects/ArrowBounceEffects.h"
#include "effects/BlinkEffects.h"
#include "effects/PulseEffects.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

using test::addCamera;
using test::CodeScenes;
using test::runFrames;

class EffectsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The builder runs during boot, so target is null until then; afterwards it points to an
    // object that the world owns.
    scenes.add(0, [this](World& w) {
      addCamera(w);
      target = &w.createObject("target");
      target->sprite.emplace();
    });
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
  }
  // Samples a value every frame for `seconds`, after the start frame.
  std::vector<float> sample(double seconds, const std::function<float()>& f) {
    std::vector<float> v;
    // Adding 0.5 rounds to the nearest frame: 1.05 s gives 63 frames, even if the product lands
    // slightly below 63.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      world.runFrame(test::kDt);
      v.push_back(f());
    }
    return v;
  }
  CodeScenes scenes;
  World world;
  GameObject* target = nullptr;
};

struct Motion {
  const char* effect;
  std::function<void(World&, GameObject&)> attach;
  std::function<float(const GameObject&)> value;
  float from;
  float to;
  double halfPeriod;  // seconds from one end to the other
};

TEST_F(EffectsTest, TweenEffectsSwingBetweenTheirEndsAtTheirPace) {
  const auto x = [](const GameObject& o) { return o.worldPosition().x; };
  const auto y = [](const GameObject& o) { return o.worldPosition().y; };
  // The button turns 10 degrees at 45 a second, which is 13.33 frames. The other rows take 30 or
  // 12 frames, so this is the one that needs the wider tolerance below.
  const Motion cases[] = {
      {"DownArrowEffect", [](World& w, GameObject& o) { w.attach<DownArrowEffect>(o); }, y, 1.0f,
       0.8f, 0.5},
      {"UpArrowEffect", [](World& w, GameObject& o) { w.attach<UpArrowEffect>(o); }, y, 1.0f, 1.2f,
       0.5},
      {"LeftArrowEffect", [](World& w, GameObject& o) { w.attach<LeftArrowEffect>(o); }, x, 2.0f,
       2.2f, 0.5},
      {"RightArrowEffect", [](World& w, GameObject& o) { w.attach<RightArrowEffect>(o); }, x, 2.0f,
       1.8f, 0.5},
      {"ArrowEffect", [](World& w, GameObject& o) { w.attach<ArrowEffect>(o); },
       [](const GameObject& o) { return o.localScale().x; }, 1.0f, 0.98f, 0.2},
      {"ButtonEffect", [](World& w, GameObject& o) { w.attach<ButtonEffect>(o); },
       [](const GameObject& o) { return o.localEuler().z; }, 5.0f, -5.0f, 10.0 / 45.0},
      {"ScaleBtnEffect", [](World& w, GameObject& o) { w.attach<ScaleBtnEffect>(o); },
       [](const GameObject& o) { return o.localScale().y; }, 1.0f, 1.1f, 0.5},
  };
  for (const Motion& m : cases) {
    SCOPED_TRACE(m.effect);
    // The rows share one object, and a bounce goes on after its effect is removed, so the previous
    // row's tween must be stopped before the pose is reset.
    world.tweens().stop(*target);
    target->setLocalPosition({2, 1, -1});
    target->setLocalEuler({});
    target->setLocalScale({1, 1, 1});
    m.attach(world, *target);
    world.runFrame(test::kDt);  // the effect starts: its tween begins with the next frame
    // The extra 0.05 s adds about three frames, so the rounded end of the swing always has a
    // sample.
    const auto v = sample(m.halfPeriod * 2 + 0.05, [&] { return m.value(*target); });
    // At the far end after one half period and back after two. A half period that is not a
    // whole number of frames ends between frames: allow one frame of motion then.
    const double frames = m.halfPeriod * 60.0;
    const bool whole = std::fabs(frames - std::round(frames)) < 1e-6;
    // For the button this is 10 / 13.33, or 0.75 degrees, one frame of its motion.
    const double tol = whole ? 1e-4 : std::fabs(m.to - m.from) / frames;
    // The first sample is taken after one frame, so frame 30 is at index 29.
    const auto at = [&](double f) { return v[static_cast<std::size_t>(std::llround(f)) - 1]; };
    EXPECT_NEAR(at(frames), m.to, tol);
    EXPECT_NEAR(at(2 * frames), m.from, 2 * tol);
    // Just one of these is attached in a given row; removing all seven spares each row a remover
    // of its own.
    world.remove<DownArrowEffect>(*target);
    world.remove<UpArrowEffect>(*target);
    world.remove<LeftArrowEffect>(*target);
    world.remove<RightArrowEffect>(*target);
    world.remove<ArrowEffect>(*target);
    world.remove<ButtonEffect>(*target);
    world.remove<ScaleBtnEffect>(*target);
  }
}

TEST_F(EffectsTest, ArrowBouncesSwingItsZToZero) {
  // Z starts away from zero, as a swing to zero would otherwise not show.
  target->setLocalPosition({2, 1, -1});
  world.attach<DownArrowEffect>(*target);
  world.runFrame(test::kDt);
  runFrames(world, 30);
  EXPECT_NEAR(target->worldPosition().y, 0.8f, 1e-5);
  EXPECT_NEAR(target->worldPosition().z, 0.0f, 1e-5);
  runFrames(world, 30);
  EXPECT_NEAR(target->worldPosition().z, -1.0f, 1e-5);
}

TEST_F(EffectsTest, ButtonEffectOnATiltedObjectRocksFrom35ToMinus5) {
  target->setLocalEuler({0, 0, 30});
  world.attach<ButtonEffect>(*target);
  world.runFrame(test::kDt);
  // The near end is the object's own tilt plus 5, while the far end stays at -5 whatever the tilt.
  EXPECT_FLOAT_EQ(target->localEuler().z, 35.0f);
  // 53.33 frames are rounded to 53, so at 0.75 degrees a frame the object is still about 0.25
  // short of -5, hence the tolerance of half a degree.
  const int frames = static_cast<int>(40.0 / 45.0 * 60 + 0.5);  // 40/45 s each way
  runFrames(world, frames);
  EXPECT_NEAR(target->localEuler().z, -5.0f, 0.5f);
  runFrames(world, frames);
  EXPECT_NEAR(target->localEuler().z, 35.0f, 0.5f);
}

TEST_F(EffectsTest, RemovingAnArrowEffectLeavesItsBounceRunning) {
  target->setLocalPosition({0, 0, 0});
  world.attach<DownArrowEffect>(*target);
  runFrames(world, 10);
  world.remove<DownArrowEffect>(*target);
  runFrames(world, 1);
  EXPECT_EQ(target->get<DownArrowEffect>(), nullptr);
  // Read after the effect is gone, so a change five frames later can come only from the tween it
  // left behind.
  const float y = target->worldPosition().y;
  runFrames(world, 5);
  EXPECT_NE(target->worldPosition().y, y);
}

TEST_F(EffectsTest, BlinkPhasesNeverLastMoreThanASecondAndStopWithTheEffect) {
  world.attach<BlinkEffect>(*target);
  runFrames(world, 1);
  int sinceChange = 0;
  float last = target->sprite->color.a;
  EXPECT_EQ(last, 0.0f);  // starts invisible
  int changes = 0;
  for (int i = 0; i < 600; ++i) {
    world.runFrame(test::kDt);
    const float a = target->sprite->color.a;
    EXPECT_TRUE(a == 0.0f || a == 1.0f);
    if (a != last) {
      ++changes;
      sinceChange = 0;
      last = a;
    } else {
      // A second is 60 frames; one more is allowed for a phase that ends between frames.
      EXPECT_LE(++sinceChange, 61);
    }
  }
  // With phases of a second at most, 600 frames hold at least nine changes, so this fails if the
  // blinking gets stuck.
  EXPECT_GT(changes, 5);
  world.remove<BlinkEffect>(*target);
  runFrames(world, 1);
  const float frozen = target->sprite->color.a;
  // Two seconds is twice the longest phase, so a blink still running would have changed the alpha
  // by now.
  runFrames(world, 120);
  EXPECT_EQ(target->sprite->color.a, frozen);
}

TEST_F(EffectsTest, ReadyEffectShowsAfterAFifthOfASecondThenAlternates) {
  // Half transparent is neither of the two blink values, which makes "untouched" distinguishable
  // from shown or hidden.
  target->sprite->color = {1, 1, 1, 0.5f};
  world.attach<ReadyEffect>(*target);
  std::vector<float> alphas;
  for (int i = 0; i < 60; ++i) {
    world.runFrame(test::kDt);
    alphas.push_back(target->sprite->color.a);
  }
  // Index 10 is the eleventh frame, about 0.18 s in. The later samples are taken well inside their
  // phases, so a frame's shift at a switch doesn't matter.
  EXPECT_EQ(alphas[10], 0.5f);  // untouched for the first 0.2 s
  EXPECT_EQ(alphas[20], 1.0f);
  EXPECT_EQ(alphas[33], 0.0f);
  EXPECT_EQ(alphas[45], 1.0f);
}

}  // namespace
}  // namespace bw
