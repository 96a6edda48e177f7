/*
 * Runs the effect scripts inside a live World and compares the transforms, meshes, particle counts
 * and trace lines they leave behind with values worked out by hand. Both fixtures build a scene in
 * code, boot it and spend one frame, so the tests begin after the first frame of no length. A test
 * then attaches or triggers a script, steps the world and reads the result back from the object.
 * Case tables reuse one world, so their loops reset the target and drop the old script between
 * cases. The last test counts heap allocations while three of the scripts run together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/CollisionScript.h"
#include "effects/MotionEffects.h"
#include "effects/ReverseNormals.h"
#include "effects/RotateAxix.h"
#include "support/AllocationCounter.h"
#include "support/CodeScene.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

using test::addCamera;
using test::CodeScenes;
using test::kDt;
using test::runFrames;

// Difference a - b of two angles, brought into (-180, 180].
float angleDiff(float a, float b) {
  // fmod keeps the sign of its first argument, so d lies strictly between -360 and 360 and one
  // correction is enough. For example 10 - 350 = -340 becomes 20, and exactly -180 becomes 180.
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

// The world owns both objects; the raw pointers are handles into the booted scene. scenes is
// declared before world, so it is destroyed after the world that was given its address.
class MotionEffectsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Runs when scene 0 is built, so holder and target stay null until SetUp has booted the world.
    scenes.add(0, [this](World& w) {
      addCamera(w);
      holder = &w.createObject("holder");
      target = &w.createObject("target", holder);
      target->sprite.emplace();
    });
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
    runFrames(world, 1);  // frame 1 lasts nothing; every later one a whole frame
  }
  // Presses, moves and releases the pointer at world points, one event a frame.
  void pointer(void (PointerInput::*action)(float, float), float x, float y) {
    // The input takes screen coordinates, so the world point is converted first. The member
    // pointer selects press, moveTo or release.
    const Vec2 s = world.worldToScreen({x, y, 0});
    (world.input().*action)(s.x, s.y);
    // The frame lets the scripts react to this event before the next one arrives.
    world.runFrame(kDt);
  }
  CodeScenes scenes;
  World world;
  GameObject* holder = nullptr;
  GameObject* target = nullptr;
};

TEST_F(MotionEffectsTest, ScrollScriptDriftsAlongTheObjectsOwnAxes) {
  // The expected move is speed times direction, component by component, then rotated by the sum of
  // both turns. In the last case (2, 1) times (1, 1) is (2, 1), which a quarter turn brings to
  // (-1, 2).
  struct Case {
    const char* what;
    Vec2 speed;
    Vec2 direction;
    float ownTurn;
    float parentTurn;
    Vec2 movedPerSecond;
  } cases[] = {
      {.what = "defaults: 3 units a second to the left",
       .speed = {3, 0},
       .direction = {-1, 0},
       .ownTurn = 0,
       .parentTurn = 0,
       .movedPerSecond = {-3, 0}},
      {.what = "a turned object drifts along its turned x",
       .speed = {3, 0},
       .direction = {-1, 0},
       .ownTurn = 90,
       .parentTurn = 0,
       .movedPerSecond = {0, -3}},
      {.what = "turned by its parent",
       .speed = {3, 0},
       .direction = {-1, 0},
       .ownTurn = 60,
       .parentTurn = 30,
       .movedPerSecond = {0, -3}},
      {.what = "both axes, component by component",
       .speed = {2, 1},
       .direction = {1, 1},
       .ownTurn = 90,
       .parentTurn = 0,
       .movedPerSecond = {-1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    holder->setLocalEuler({0, 0, c.parentTurn});
    target->setLocalEuler({0, 0, c.ownTurn});
    // Placed after both turns are set: turning the parent later would swing the child away from
    // (1, 2).
    target->setWorldPosition({1, 2, 0.5f});
    ScrollScript& drift = world.attach<ScrollScript>(*target);
    // Values equal to the script's defaults are not assigned, so such a case runs on what the
    // constructor set.
    if (c.speed != ScrollScript{}.speed) drift.speed = c.speed;
    if (c.direction != ScrollScript{}.direction) drift.direction = c.direction;
    // 120 frames make two seconds, hence the factor 2 in the checks below.
    runFrames(world, 120);  // the start frame moves it too: its delta is a whole frame
    const Vec3 p = target->worldPosition();
    EXPECT_NEAR(p.x, 1 + 2 * c.movedPerSecond.x, 1e-3);
    EXPECT_NEAR(p.y, 2 + 2 * c.movedPerSecond.y, 1e-3);
    EXPECT_NEAR(p.z, 0.5f, 1e-6);
    // The old script goes before the next case attaches its own; two of them on the shared target
    // would add their drifts.
    world.remove<ScrollScript>(*target);
    runFrames(world, 1);
  }
}

// The comparison is exact on purpose. With a turned and unevenly scaled parent, a zero move
// written back through world space could pick up rounding errors, and 300 frames give them time to
// build up.
TEST_F(MotionEffectsTest, ScrollScriptWithNoDirectionLeavesItsObjectExactlyStill) {
  holder->setLocalEuler({0, 0, 37});
  holder->setLocalScale({1.3f, 0.7f, 1});
  target->setLocalPosition({0.3f, -1.1f, 0.2f});
  target->setLocalEuler({0, 0, 11});
  const Vec3 before = target->localPosition();
  world.attach<ScrollScript>(*target).direction = {0, 0};
  runFrames(world, 300);
  EXPECT_EQ(target->localPosition(), before);
}

TEST_F(MotionEffectsTest, RotateAxixTurnsWithThePointerAroundTheObjectWithoutAJump) {
  struct Case {
    const char* what;
    float startAngle;
    float grabAngle;  // where the pointer goes down, seen from the centre
    float radius;
    float sweep;  // degrees the pointer travels around the centre
  } cases[] = {
      {.what = "anticlockwise half circle",
       .startAngle = 30,
       .grabAngle = 40,
       .radius = 0.8f,
       .sweep = 180},
      {.what = "clockwise from the far side",
       .startAngle = 200,
       .grabAngle = -120,
       .radius = 0.5f,
       .sweep = -180},
      {.what = "past the wrap of atan2",
       .startAngle = 0,
       .grabAngle = 170,
       .radius = 0.9f,
       .sweep = 180},
  };
  const Vec3 centre{2, 1, 0};
  target->collider.emplace();
  // Half a side is 1, more than the largest radius in the table, so a grab lands inside the box at
  // any turn.
  target->collider->size = {2, 2, 1};
  target->setWorldPosition(centre);
  world.attach<RotateAxix>(*target);
  runFrames(world, 1);
  // Opened once for the whole table, because the grabs are counted over all cases at the end.
  test::TraceCapture trace(world);
  constexpr float kRad = 3.14159265f / 180.0f;
  const auto at = [&](float deg, float r) {
    return Vec2{centre.x + r * std::cos(deg * kRad), centre.y + r * std::sin(deg * kRad)};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set while nothing is held, so the start angle is in place before the press records the grab.
    target->setWorldEuler({0, 0, c.startAngle});
    const Vec2 grab = at(c.grabAngle, c.radius);
    pointer(&PointerInput::press, grab.x, grab.y);
    // The pointer's angle differs from the object's, 40 against 30 in the first case, so a script
    // that simply pointed the object at the pointer would fail here.
    EXPECT_NEAR(angleDiff(target->worldEuler().z, c.startAngle), 0.0f, 1e-3);
    pointer(&PointerInput::moveTo, grab.x, grab.y);  // held, not moved: no jump
    EXPECT_NEAR(angleDiff(target->worldEuler().z, c.startAngle), 0.0f, 1e-3);
    // Half a circle in 36 steps is 5 degrees a step. In the third case the pointer passes 180
    // degrees after the second step, where atan2 flips from 180 to -180.
    constexpr int kSteps = 36;
    for (int i = 1; i <= kSteps; ++i) {
      const Vec2 p = at(c.grabAngle + c.sweep * static_cast<float>(i) / kSteps, c.radius);
      pointer(&PointerInput::moveTo, p.x, p.y);
      // The halfway angle tells the directions apart: +180 and -180 end at the same angle, but
      // midway they stand at +90 and -90 from the start.
      if (i == kSteps / 2) {
        EXPECT_NEAR(angleDiff(target->worldEuler().z, c.startAngle + c.sweep / 2), 0.0f, 0.05f);
      }
    }
    EXPECT_NEAR(angleDiff(target->worldEuler().z, c.startAngle + 180), 0.0f, 0.05f);
    const Vec2 end = at(c.grabAngle + c.sweep, c.radius);
    // Ends the drag, so the next case's press counts as a new grab.
    pointer(&PointerInput::release, end.x, end.y);
  }
  const std::string text = trace.text();
  std::size_t grabs = 0;
  // The leading space and the newline keep longer numbers from matching; the search resumes one
  // character past the last hit.
  for (std::size_t i = text.find(" log 123\n"); i != std::string::npos;
       i = text.find(" log 123\n", i + 1)) {
    ++grabs;
  }
  EXPECT_EQ(grabs, std::size(cases));  // once per grab, not per frame of dragging
}

TEST_F(MotionEffectsTest, LoopRotateSpinsTwiceA16SecondCycleAndJumpsBackToAnOffStart) {
  // At 45 degrees a second a frame of 1/60 s turns 0.75 degrees. From 0 a cycle ends at -720, the
  // same orientation, so the restart cannot be seen and no jump is expected.
  struct Case {
    float start;
    std::vector<double> jumpTimes;  // frames whose turn is not the steady -0.75 degrees
  } cases[] = {
      {.start = 0, .jumpTimes = {}},
      // From 30 each cycle turns 750 degrees (to -720) in 750 / 45 s, then starts at 30 again.
      {.start = 30, .jumpTimes = {750.0 / 45, 2 * 750.0 / 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // The spin is a tween kept by the world, so it is stopped as well as the script removed. On
    // the first pass there is nothing to clear.
    world.tweens().stop(*target);
    world.remove<LoopRotate>(*target);
    runFrames(world, 1);
    target->setLocalEuler({0, 0, c.start});
    world.attach<LoopRotate>(*target);
    world.runFrame(kDt);  // starts; the spin begins with the next frame
    const double t0 = world.clock().time;
    std::vector<double> jumps;
    float last = target->worldEuler().z;
    // 36 seconds take in the jumps at about 16.7 and 33.3 s and stop well before a third at 50 s.
    for (int i = 0; i < 36 * 60; ++i) {
      world.runFrame(kDt);
      const float now = target->worldEuler().z;
      const float step = angleDiff(now, last);
      if (std::fabs(step + 0.75f) > 0.01f) {
        // The cycle can end anywhere within a frame, so part of a 0.75 degree step may be missing;
        // the tolerance of 0.8 covers that.
        EXPECT_NEAR(step, c.start - 0.75f, 0.8f);  // straight back to the start angle
        jumps.push_back(world.clock().time - t0);
      }
      last = now;
    }
    // Fatal on a mismatch, since the loop below indexes jumpTimes by the jumps found.
    ASSERT_EQ(jumps.size(), c.jumpTimes.size());
    for (std::size_t k = 0; k < jumps.size(); ++k)
      EXPECT_NEAR(jumps[k], c.jumpTimes[k], 1.5 * kDt);
  }
}

// The turn from 5 to -14640 degrees is 14645 degrees, which at 20 a second takes 732.25 s. Angles
// are compared unwrapped, so whole turns count.
TEST_F(MotionEffectsTest, RotationNudgesFiveDegreesThenTurnsSlowlyFor732AndAQuarterSeconds) {
  world.attach<Rotation>(*target);
  world.runFrame(kDt);
  EXPECT_FLOAT_EQ(target->localEuler().z, 5.0f);
  test::runSeconds(world, 10);
  EXPECT_NEAR(target->worldEuler().z, 5.0f - 200.0f, 0.01f);  // clockwise, 20 degrees a second
  // 732 seconds have now passed in the turn, leaving a quarter second, or 5 degrees, to go.
  test::runSeconds(world, 722);
  EXPECT_NEAR(target->worldEuler().z, -14640.0f + 0.25f * 20.0f, 0.05f);
  EXPECT_TRUE(world.tweens().hasRunning(*target, TweenKind::Rotate));
  // Runs past the end, so the checks below see the final angle and a target with no tweens left.
  test::runSeconds(world, 0.5);
  EXPECT_FLOAT_EQ(target->worldEuler().z, -14640.0f);  // the end angle is the target + 360
  EXPECT_EQ(world.tweens().countOn(*target), 0u);
}

TEST_F(MotionEffectsTest, ReverseNormalsTurnsTheMeshInsideOut) {
  const Mesh before{
      .vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
      .normals = {{0, 0, -1}, {0, 0, -1}, {0.6f, 0, -0.8f}, {0, 1, 0}},
      .subMeshes = {{0, 1, 2, 2, 1, 3}, {3, 2, 0}},
  };
  // Normals change sign and the first two indices of each triangle swap, in both submeshes: 0, 1,
  // 2 becomes 1, 0, 2. Vertices stay where they are.
  const Mesh after{
      .vertices = before.vertices,
      .normals = {{0, 0, 1}, {0, 0, 1}, {-0.6f, 0, 0.8f}, {0, -1, 0}},
      .subMeshes = {{1, 0, 2, 1, 2, 3}, {2, 3, 0}},
  };
  for (const bool withCollider : {true, false}) {
    SCOPED_TRACE(withCollider ? "with a mesh collider" : "without a collider");
    // Restored on each pass, because reversing an already reversed mesh would give the original
    // back.
    target->mesh = before;
    target->meshCollider.reset();
    // The collider gets the same mesh as the object, and each must come out reversed exactly once.
    if (withCollider) target->meshCollider = MeshCollider{.mesh = before};
    world.attach<ReverseNormals>(*target);
    runFrames(world, 1);
    EXPECT_EQ(*target->mesh, after);
    if (withCollider) {
      EXPECT_EQ(target->meshCollider->mesh, after);
    }
    world.remove<ReverseNormals>(*target);
    runFrames(world, 1);
  }
}

TEST_F(MotionEffectsTest, ReverseNormalsOnAnObjectWithoutAMeshStopsLikeAMissingPart) {
  // Capturing starts before the frame that runs Start, where the message is written.
  test::TraceCapture trace(world);
  world.attach<ReverseNormals>(*target);
  runFrames(world, 1);
  EXPECT_TRUE(trace.contains("missing target in ReverseNormals.Start (no mesh)")) << trace.text();
}

// Two walls stand ten units apart with a CollisionScript each, and the movable objects wait off to
// the side. A test moves an object onto a wall and runs one frame to get the contact.
class CollisionScriptTest : public ::testing::Test {
protected:
  void SetUp() override {
    scenes.add(0, [](World& w) {
      addCamera(w);
      GameObject& wall = w.createObject("wall");
      wall.collider.emplace();
      wall.collider->trigger = true;
      w.attach<CollisionScript>(wall);
      // Its 3D twin: only 2D touch areas count, so nothing that enters it is handled.
      GameObject& wall3d = w.createObject("wall3d");
      wall3d.setLocalPosition({0, 10, 0});
      wall3d.collider.emplace();
      wall3d.collider->trigger = true;
      wall3d.collider->dim = ColliderDim::D3;
      w.attach<CollisionScript>(wall3d);
      for (const char* name : {"crack2", "bolt", "crack2-3d"}) {
        GameObject& o = w.createObject(name);
        // Clear of both walls, so the frame in SetUp produces no contact.
        o.setLocalPosition({5, 0, 0});
        o.collider.emplace();
        if (std::string_view(name).ends_with("3d")) o.collider->dim = ColliderDim::D3;
      }
      for (const char* name : {"crackParticle3", "crackParticle4", "crackParticle5"}) {
        GameObject& o = w.createObject(name);
        o.particles.emplace();
        // Looping keeps an effect playing once started, which the test of an already playing
        // effect relies on.
        o.particles->settings.loop = true;
      }
    });
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
    runFrames(world, 1);
  }
  std::uint32_t plays(std::string_view name) const {
    return world.find(name)->particles->playCount;
  }
  CodeScenes scenes;
  World world;
};

TEST_F(CollisionScriptTest, ACrackIsDestroyedAndSetsOffItsEffectsThatAreNotPlaying) {
  // Brings its count to 1 before the contact; a restart would make it 2.
  world.playParticles(*world.find("crackParticle4"));
  test::TraceCapture trace(world);
  world.find("crack2")->setWorldPosition({0.5f, 0, 0});
  runFrames(world, 1);
  // The object is gone by the end of the frame in which the contact happened.
  EXPECT_EQ(world.find("crack2"), nullptr);
  EXPECT_EQ(plays("crackParticle3"), 1u);
  EXPECT_EQ(plays("crackParticle4"), 1u);  // already playing: left alone, not restarted
  EXPECT_EQ(plays("crackParticle5"), 1u);
  const std::string text = trace.text();
  const std::size_t own = text.find(" log Trigger wall\n");
  const std::size_t other = text.find(" log Trigger crack2\n");
  ASSERT_NE(own, std::string::npos) << text;
  EXPECT_GT(other, own) << text;
}

TEST_F(CollisionScriptTest, AnyOtherObjectIsDestroyedAndNothingMoreHappens) {
  test::TraceCapture trace(world);
  world.find("bolt")->setWorldPosition({0.5f, 0, 0});
  // Moved onto the 3D wall, so this pair does overlap in its own kind; it survives because the
  // script ignores 3D contacts.
  world.find("crack2-3d")->setWorldPosition({0.5f, 10, 0});
  runFrames(world, 1);
  EXPECT_EQ(world.find("bolt"), nullptr);
  EXPECT_NE(world.find("crack2-3d"), nullptr);
  for (const char* name : {"crackParticle3", "crackParticle4", "crackParticle5"})
    EXPECT_EQ(plays(name), 0u) << name;
  EXPECT_TRUE(trace.contains(" log Trigger wall\n"));
  EXPECT_TRUE(trace.contains(" log Trigger bolt\n"));
  EXPECT_FALSE(trace.contains("Trigger wall3d"));
}

TEST(MotionEffectsFramePath, DriftingSpinningAndDraggingAllocateNothing) {
  CodeScenes scenes;
  scenes.add(0, [](World& w) {
    addCamera(w);
    w.attach<ScrollScript>(w.createObject("cloud"));
    w.attach<LoopRotate>(w.createObject("fan"));
    GameObject& wheel = w.createObject("wheel");
    wheel.collider.emplace();
    wheel.collider->size = {2, 2, 1};
    w.attach<RotateAxix>(wheel);
  });
  World world;
  world.setSceneProvider(&scenes);
  ASSERT_TRUE(world.boot(0));
  const Vec2 c = world.worldToScreen({0, 0, 0});
  // Pressed off centre to start a drag on the wheel, then ten frames let the scripts start before
  // counting begins.
  world.input().press(c.x + 40, c.y);
  runFrames(world, 10);
  for (const bool traced : {false, true}) {
    SCOPED_TRACE(traced ? "tracing on" : "tracing off");
    std::FILE* sink = std::fopen("/dev/null", "w");
    world.trace().setOutput(sink);
    world.trace().setEnabled(traced);
    // Read after the sink is open and tracing is switched, so that setup is not charged to the
    // frames.
    const std::size_t before = test::allocationCount();
    for (int i = 0; i < 120; ++i) {
      // 120 steps of 0.05 radians carry the pointer almost once around the wheel.
      const float a = static_cast<float>(i) * 0.05f;
      world.input().moveTo(c.x + 40 * std::cos(a), c.y + 40 * std::sin(a));
      world.runFrame(kDt);
    }
    EXPECT_EQ(test::allocationCount() - before, 0u);
    // Detached before closing, so the trace does not hold a closed file.
    world.trace().setOutput(nullptr);
    std::fclose(sink);
  }
  // Shows that the scripts really ran: 250 frames at 3 units a second put the cloud near -12.5,
  // while the ten warm-up frames alone give -0.5.
  EXPECT_LT(world.find("cloud")->worldPosition().x, -5.0f);
  EXPECT_NE(world.find("wheel")->worldEuler().z, 0.0f);
}

}  // namespace
}  // namespace bw
