#include <gtest/gtest.h>

#include <cstdint>

#include "support/AllocationCounter.h"
#include "support/CodeScene.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

using test::addCamera;
using test::CodeScenes;

// Per-frame work of a busy scene: name lookups, tweens of every kind, delayed calls and
// routines that keep rescheduling themselves, contacts and a held pointer.
class Busy : public Script<Busy> {
public:
  static constexpr std::string_view kClassName = "Busy";
  static const StepTable<Busy>& stepTable() {
    static const StepTable<Busy> t{{"again", &Busy::again}};
    return t;
  }
  void start() override {
    after(0.05f, "again");
    startRoutine<&Busy::tick>(0.01f);
  }
  void update() override {
    // Names longer than a short-string buffer, so a lookup that copied them would allocate.
    for (int i = 0; i < 20; ++i) {
      hits += world().find(i % 2 ? "workshop-object-7" : "workshop-object-150") != nullptr;
    }
    setColour("workshop-object-3", {1, 1, 1, 0.5f});
    log("diagnostic line");
  }
  void again() { after(0.05f, "again"); }
  void tick(float) { startRoutine<&Busy::tick>(0.01f); }
  int hits = 0;
};

TEST(FramePath, ASteadyFrameAllocatesNothing) {
  CodeScenes scenes;
  scenes.add(0, [](World& w) {
    addCamera(w);
    for (int i = 0; i < 200; ++i) {
      GameObject& o = w.createObject("workshop-object-" + std::to_string(i));
      o.setLocalPosition(
          {static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 5.0f, 0});
      o.sprite.emplace();
      if (i % 10 == 0) {
        o.collider.emplace();
        o.collider->trigger = true;
      }
    }
    w.attach<Busy>(*w.find("workshop-object-0"));
  });
  World world;
  world.setSceneProvider(&scenes);
  ASSERT_TRUE(world.boot(0));
  for (int i = 1; i < 200; ++i) {
    GameObject& o = *world.find("workshop-object-" + std::to_string(i));
    const TweenKind kind = static_cast<TweenKind>(i % 3);
    world.tweens().add(o, kind,
                       {.x = 2.0f,
                        .y = 1.0f,
                        .time = 0.7f,
                        .ease = static_cast<Ease>(i % 33),
                        .loop = LoopType::pingPong},
                       nullptr, 0);
  }
  world.input().press(640, 360);
  test::runFrames(world, 30);  // warm up: every list has reached its size
  for (bool traced : {false, true}) {
    SCOPED_TRACE(traced ? "tracing on" : "tracing off");
    std::FILE* sink = std::fopen("/dev/null", "w");
    world.trace().setOutput(sink);
    world.trace().setEnabled(traced);
    test::runFrames(world, 5);
    const std::size_t before = test::allocationCount();
    for (int f = 0; f < 120; ++f) {
      // Extra fingers come and go beside the held pointer.
      const auto finger = static_cast<std::int64_t>(f % 3);
      if (f % 4 == 0) world.input().touchDown(finger, 600, 300);
      if (f % 4 == 1) world.input().touchMove(finger, 610, 310);
      if (f % 4 == 3) world.input().touchUp(finger, 620, 320);
      test::runFrames(world, 1);
    }
    EXPECT_EQ(test::allocationCount() - before, 0u);
    world.trace().setOutput(nullptr);
    std::fclose(sink);
  }
}

}  // namespace
}  // namespace bw
