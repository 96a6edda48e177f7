#include "app/check/NextWatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/SceneEnding.h"
#include "tools/PartPlacingTools.h"
#include "tools/ToolWorld.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

using test::ToolWorld;

// A repair scene's controller with the shared ending, bringing "next" to `to`; it takes every
// step the tools call (a part's placement, a welder's spark) and does nothing for them.
class Ending : public SceneEnding {
public:
  std::string_view className() const override { return "scene4"; }
  bool hasStep(std::string_view) const override { return true; }
  bool runStep(std::string_view step, int arg) override {
    SceneEnding::runStep(step, arg);
    return true;
  }
  EndingRow row{"", 0, 0, "nicesound", {"", "", ""}, 5};

protected:
  const EndingRow& ending() const override { return row; }
};

// The welding scene in small: a frame rail placed on its outline w1a at (-3, -2) (1 x 1), and
// the welder landing twice, under a rig standing at (1, 0): at (3.3812, -0.798) and
// (3.6484, -1.4965) in the world. Then "next" (1.8 x 1.8) comes in from off the view.
struct WorkDone {
  explicit WorkDone(bool repairScene = true) {
    GameObject& c = t.world.createObject("scene4");
    if (repairScene) {
      ending = &t.world.attach<Ending>(c);
    } else {
      t.world.attach<test::FakeController>(c).name = "scene4";
    }
    t.world.setControllerObject(&c);
    for (const char* s : {"nicesound", "bestsound"})
      t.sound(s);
    t.particles("spiral3");
    t.sprite("w1a", {-3, -2, 0}, 0.0f);
    t.world.attach<s4_Drag1>(t.grabbable("w1", {-5, 3, 0}, 10, 1.5f));
    rig = &t.world.createObject("rig");
    rig->setWorldPosition({1, 0, 0});
    welder = &t.grabbable("welder", {-5, -3, 0}, 10, 1.5f, rig);
    GameObject& next = t.grabbable("next", {12, -2, 0}, 50, 1.8f);
    next.sprite->size = {1.8f, 1.8f};
    next.button.emplace();
    frame();
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      t.frame();
      watch.afterFrame();
    }
  }
  void carry(Vec3 from, Vec3 to) {
    t.press(from);
    frame();
    t.move(to);
    frame();
    t.release(to);
    frame();
  }
  void weld(int spot) {
    *GameManager::Instance().spot(spot) = true;
    t.world.attach<s4_Drag3>(*welder);
    frame();
    carry(welder->worldPosition(), {3, -1, 0});
  }
  void everything() {
    carry({-5, 3, 0}, {-3, -2, 0});
    weld(1);
    weld(2);
  }
  void nextComesIn(float x, float y) {
    if (ending != nullptr) {
      ending->row.nextX = x;
      ending->row.nextY = y;
      t.world.dispatch(*ending, "next1");
    } else {
      t.world.tweens().add(t.at("next"), TweenKind::Move, {.x = x, .y = y}, nullptr,
                           t.world.clock().frame);
    }
    frame(80);  // in after 1 s, then resting
  }

  ToolWorld t;
  NextWatch watch{t.world};
  Ending* ending = nullptr;
  GameObject* rig = nullptr;
  GameObject* welder = nullptr;
};

// The clean cases below mean something only if the work is really done.
TEST(NextWatch, TheSmallSceneGetsItsWorkDone) {
  WorkDone s;
  s.everything();
  EXPECT_EQ(s.t.world.find("w1"), nullptr);
  EXPECT_EQ(s.t.alpha("w1a"), 1.0f);
  EXPECT_EQ(s.t.steps("scene4.spark1"), 1);
  EXPECT_EQ(s.t.steps("scene4.spark2"), 1);
  const Vec3 p = s.welder->worldPosition();
  EXPECT_NEAR(p.x, 3.6484f, 1e-5f);
  EXPECT_NEAR(p.y, -1.4965f, 1e-5f);
}

TEST(NextWatch, FindsNextRestingOnTheFinishedWorkWithItsPulseCounted) {
  // At rest "next" is 1.8 across, 1.98 at the top of its pulse: 0.99 from its centre each way.
  const std::string at = " in scene 0 at ";
  struct Case {
    const char* what;
    Vec2 next;
    std::vector<std::string> over;  // what it lies over
  };
  const std::vector<Case> cases{
      {"on the outline", {-3, -2}, {"w1a"}},
      // 0.95 right of the outline's edge: clear at rest, over it at the top of the pulse
      {"beside the outline, touching it as it pulses", {-2.5f + 0.95f, -2}, {"w1a"}},
      {"beside the outline, clear of its pulse", {-2.5f + 1.0f, -2}, {}},
      // its square box would reach over the outline's corner; the round button does not
      {"by the outline's corner", {-2.5f + 0.8f, -1.5f + 0.8f}, {}},
      // its top edge 0.1 above the second point, 0.7 below the first
      {"on the second landing point", {3.65f, -1.4965f - 0.99f + 0.1f}, {"welder landing 2"}},
      // 0.95 from the first point: clear at rest, over it at the top of the pulse
      {"beside the first landing point", {3.3812f - 0.95f, -0.798f}, {"welder landing 1"}},
      {"clear of the first landing point", {3.3812f - 1.0f, -0.798f}, {}},
      {"away from the work", {-6, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDone s;
    s.everything();
    s.nextComesIn(c.next.x, c.next.y);
    std::vector<std::string> lines = s.watch.findings();
    for (std::string& l : lines)
      l = l.substr(0, l.find(at));  // the time is looked at below
    std::vector<std::string> expected;
    for (const std::string& w : c.over)
      expected.push_back("next over the work \"" + w + "\"");
    EXPECT_EQ(lines, expected);
  }
}

TEST(NextWatch, JudgesNextOnceItRestsInViewAndOnlyAtARepairScenesEnding) {
  const std::vector<std::string> none;
  {
    WorkDone s;
    s.everything();
    const double start = s.t.world.clock().time;
    s.nextComesIn(-3, -2);
    // next1 runs between two frames; the move runs from the next frame on and lasts 1 s.
    char when[32];
    std::snprintf(when, sizeof when, "%.3f", start + 1.0);
    EXPECT_EQ(s.watch.findings(),
              std::vector<std::string>{"next over the work \"w1a\" in scene 0 at " +
                                       std::string(when) + " s"});
  }
  {
    SCOPED_TRACE("at rest while the camera looks elsewhere, then in view");
    WorkDone s;
    s.everything();
    GameObject& camera = s.t.at("Main Camera");
    camera.setWorldPosition({30, 0, -10});
    s.nextComesIn(-3, -2);
    EXPECT_EQ(s.watch.findings(), none);
    camera.setWorldPosition({0, 0, -10});
    s.frame();
    EXPECT_EQ(s.watch.findings().size(), 1u);
  }
  {
    SCOPED_TRACE("an outline that has shrunk away with its part of the scene");
    WorkDone s;
    s.everything();
    s.t.at("w1a").setLocalScale({0, 0, 1});
    s.nextComesIn(-3, -2);
    EXPECT_EQ(s.watch.findings(), none);
  }
  {
    SCOPED_TRACE("an outline judged where it stands when next comes");
    WorkDone s;
    s.everything();
    s.t.at("w1a").setWorldPosition({6, 3, 0});
    s.nextComesIn(-3, -2);
    EXPECT_EQ(s.watch.findings(), none);
    WorkDone moved;
    moved.everything();
    moved.t.at("w1a").setWorldPosition({6, 3, 0});
    moved.nextComesIn(6, 3);
    EXPECT_EQ(moved.watch.findings().size(), 1u);
  }
  {
    SCOPED_TRACE("a scene without the shared ending");
    WorkDone s(false);
    s.everything();
    s.nextComesIn(-3, -2);
    EXPECT_EQ(s.watch.findings(), none);
  }
}

}  // namespace
}  // namespace bw
