// A finger that is already down on an object when the object's drag tool arrives: the tool did
// not see that press, so it must not carry the object (nor drop it, nor sound); the child lifts
// and presses again, and that press is an ordinary grab.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "tools/DragCore.h"

namespace bw {
namespace {

struct Arrival {
  const char* what;
  int scene;              // build index
  const char* object;     // what the finger goes down on
  const char* slide;      // step that sends the object on its way in; empty: the scene's start
  const char* arrives;    // step that attaches the tool
  const char* toolArrow;  // the arrow the arrival shows over the object; empty: none
};
void PrintTo(const Arrival& a, std::ostream* os) {
  *os << a.what;
}

// Every drag tool the game attaches, at its first arrival in its scene.
const Arrival kArrivals[] = {
    {"cutting: scrap piece", 2, "scrap1", "scene2.step", "scene2.addDrag1", "Arrow1"},
    {"drilling: drill", 3, "drill", "scene3.drillIn", "scene3.addDrag", "Arrow2"},
    {"welding: frame piece", 4, "w1", "scene4.step", "scene4.addDrag1", "Arrow1"},
    {"welding: last frame piece", 4, "w13", "scene4.LiverMove", "scene4.addDrag2", "Arrow2"},
    {"welding: welder", 4, "welder", "scene4.welderIn", "scene4.welderDrag1", "Arrow5"},
    {"panel welding: welder", 5, "welder", "scene5.welderIn", "scene5.welderDrag1", "Arrow5"},
    {"engine: welder", 6, "welder", "scene6.welderIn", "scene6.welderDrag1", "Arrow5"},
    {"parts puzzle: piece", 7, "w1", "", "mini2.step", ""},
    {"paint: spray gun", 8, "spray", "scene7.sprayIn", "scene7.addDrag", "Arrow2"},
    {"tyres: tyre", 9, "tyre1", "scene8.tyreIn", "scene8.addDrag1", "Arrow4"},
};

class EarlyPressTest : public test::GameHarness, public ::testing::WithParamInterface<Arrival> {
protected:
  // A point on the object off its pivot, so that an object pulled onto the finger would show.
  Vec2 offPivot(GameObject& o) {
    const Collider& c = *o.collider;
    const Vec3 at =
        o.localToWorld({c.center.x + c.size.x * 0.25f, c.center.y + c.size.y * 0.25f, c.center.z});
    return world.worldToScreen(at);
  }
  bool pressable(GameObject& o, Vec2 at) {
    return o.collider && at.x >= 0.0f && at.y >= 0.0f &&
           at.x < static_cast<float>(world.screenWidth()) &&
           at.y < static_cast<float>(world.screenHeight()) && world.topObjectAt(at.x, at.y) == &o;
  }
  // Runs until the object can be pressed while its tool has not come yet; false if it never can.
  bool untilPressable(const Arrival& a, Vec2& at) {
    for (int i = 0; i < 600 && stepCount(a.arrives) == 0; ++i) {
      GameObject& o = object(a.object);
      at = offPivot(o);
      if (o.get<DragCore>() == nullptr && pressable(o, at)) return true;
      frames(1);
    }
    return false;
  }
  bool heard(std::size_t from, const std::string& sound) {
    const std::vector<std::string> s = soundsSince(from);
    return std::find(s.begin(), s.end(), sound) != s.end();
  }
  float alpha(const char* name) { return object(name).sprite->color.a; }
  Vec3 at(const char* name) { return object(name).worldPosition(); }
};

void expectAt(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_P(EarlyPressTest, AFingerDownBeforeTheToolCameMustPressAgainToGrab) {
  const Arrival& a = GetParam();
  boot(a.scene);
  // The built-in player plays the scene up to the arrival, and the object's way in begins.
  ASSERT_TRUE(playPlanBeforeWait(a.arrives));
  if (*a.slide != '\0' && stepCount(a.slide) == 0) {
    ASSERT_TRUE(runUntilStep(a.slide, 30.0));
  }
  Vec2 finger{};
  ASSERT_TRUE(untilPressable(a, finger)) << "never under a finger before its tool came";
  const std::size_t sounds = traceLines("sound").size();
  downAt(finger);
  ASSERT_EQ(world.heldObject(), &object(a.object));

  // The tool arrives under the finger and the finger stays down.
  ASSERT_TRUE(runUntilStep(a.arrives, 5.0));
  frames(10);
  GameObject& o = object(a.object);
  const auto* tool = dynamic_cast<const ToolDrag*>(o.get<DragCore>());
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->started());
  EXPECT_FALSE(world.tookPress(*tool));
  const Vec3 home = tool->pos;
  const Vec3 fingerWorld = world.screenToWorld(finger.x, finger.y, 0.0f);
  ASSERT_GT(std::hypot(fingerWorld.x - home.x, fingerWorld.y - home.y), 0.1f)
      << "the finger is by the pivot: a jump onto it would not show";
  expectAt(o.worldPosition(), home, "held across the arrival");
  EXPECT_FALSE(heard(sounds, "click"));
  EXPECT_EQ(alpha("Arrow"), 0.0f);  // no target shown: nothing was grabbed
  if (*a.toolArrow != '\0') {
    EXPECT_EQ(alpha(a.toolArrow), 1.0f);
  }

  // Lifting it lets go of nothing: no jump, no "almost", the arrow stays.
  upAt(finger);
  frames(2);
  expectAt(o.worldPosition(), home, "lifted");
  EXPECT_FALSE(heard(sounds, "almostsound"));
  EXPECT_FALSE(heard(sounds, "click"));
  if (*a.toolArrow != '\0') {
    EXPECT_EQ(alpha(a.toolArrow), 1.0f);
  }

  // Pressed again, it is an ordinary grab: the click, the arrow off, held where it was taken.
  const std::size_t regrab = traceLines("sound").size();
  const Vec2 again = offPivot(o);  // where it stands now, which a sliding object has left
  ASSERT_TRUE(pressable(o, again));
  downAt(again);
  ASSERT_EQ(world.heldObject(), &o);
  EXPECT_TRUE(world.tookPress(*tool));
  EXPECT_TRUE(heard(regrab, "click"));
  if (*a.toolArrow != '\0') {
    EXPECT_EQ(alpha(a.toolArrow), 0.0f);
  }
  const float turn = o.worldEuler().z;
  frames(6);
  expectAt(o.worldPosition(), home, "grabbed off its pivot");
  EXPECT_EQ(o.worldEuler().z, turn) << "its own tweens run on in the hand";
}

INSTANTIATE_TEST_SUITE_P(EveryTool, EarlyPressTest, ::testing::ValuesIn(kArrivals),
                         [](const ::testing::TestParamInfo<Arrival>& param) {
                           std::string name;
                           for (const char* c = param.param.what; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace bw
