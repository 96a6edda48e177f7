#include "app/check/ArrowWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "effects/ArrowBounceEffects.h"
#include "tools/Drag.h"
#include "tools/DragMixIngredients.h"
#include "tools/PartPlacingTools.h"
#include "tools/ToolWorld.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

using test::ToolWorld;

// The shipped arrow's size: its tip lies 1.1 * 71 / 150 below its pivot.
constexpr Vec2 kArrowSize{0.9f, 1.1f};
constexpr float kTip = 1.1f * 71.0f / 150.0f;

// A code-built scene (every hint arrow hidden at first) watched after every frame.
struct ArrowScene {
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      t.frame();
      watch.afterFrame(t.world);
    }
  }
  GameObject& arrow(const char* name, Vec3 at, int order = 100) {
    GameObject& a = t.at(name);
    a.sprite->size = kArrowSize;
    a.sprite->order = order;
    a.setWorldPosition(at);
    return a;
  }
  void show(const char* name) { t.at(name).sprite->color.a = 1.0f; }
  void hide(const char* name) { t.at(name).sprite->color.a = 0.0f; }
  GameObject& button(Vec3 at) {
    GameObject& b = t.grabbable("btn", at, 10, 1.5f);
    b.button.emplace();
    return b;
  }
  std::vector<std::string> findings() const { return watch.findings(); }

  ToolWorld t;
  ArrowWatch watch;
};

// The tool arrow shows in the third frame (game time 2/60 s).
std::string offAt(const char* arrow, const std::string& what, const char* time = "0.033") {
  return "arrow off target \"" + std::string(arrow) + "\" in scene 0 at " + time + " s: " + what;
}

TEST(ArrowWatch, TheTipOfAShownArrowMustLieWithinHalfAUnitOfTheButtonItPointsAt) {
  // A button with a 1.5 x 1.5 collider at the origin: its box is -0.75 .. 0.75 both ways.
  const float top = 0.75f + kTip;  // arrow height that puts the tip on the box's top edge
  struct Case {
    const char* what;
    Vec3 at;
    float turn;  // degrees about z
    float scale;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"0.4 above the top edge", {0, top + 0.4f, 0}, 0, 1, {}},
      {"0.6 above the top edge", {0, top + 0.6f, 0}, 0, 1, {offAt("Arrow1", "0.6")}},
      {"the tip on the button", {0.5f, 0.9f, 0}, 0, 1, {}},
      {"0.3 across and 0.4 up from the corner", {1.05f, top + 0.4f, 0}, 0, 1, {}},
      {"0.6 across and 0.4 up from the corner",
       {1.35f, top + 0.4f, 0},
       0,
       1,
       {offAt("Arrow1", "0.72")}},
      // A quarter turn points the arrow's own down axis along +x; twice the size doubles the
      // tip's distance from the pivot.
      {"turned to point right, at twice the size, 0.3 short of the left edge",
       {-0.75f - 2 * kTip - 0.3f, 0, 0},
       90,
       2,
       {}},
      {"turned to point right, at twice the size, 0.7 short of the left edge",
       {-0.75f - 2 * kTip - 0.7f, 0, 0},
       90,
       2,
       {offAt("Arrow1", "0.7")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArrowScene s;
    s.button({0, 0, 0});
    GameObject& a = s.arrow("Arrow1", c.at);
    a.setLocalEuler({0, 0, c.turn});
    a.setLocalScale({c.scale, c.scale, 1});
    s.frame();
    s.show("Arrow1");
    s.frame(3);  // judged once, where it showed
    EXPECT_EQ(s.findings(), c.expected);
  }
}

TEST(ArrowWatch, CountsOnlyWhatTheChildCanActOnAtThatMoment) {
  // The tip at (1.5, 3); each thing lies 0.45 below it (the drop zone's top is at 2.55).
  const Vec3 at{1.5f, 3.0f + kTip, 0};
  const Vec3 below{1.5f, 2.55f - 0.75f, 0};
  struct Case {
    const char* what;
    std::function<void(ArrowScene&)> build;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"a button that is on", [&](ArrowScene& s) { s.button(below); }, {}},
      {"a button that is off",
       [&](ArrowScene& s) { s.button(below).button->on = false; },
       {offAt("Arrow2", "nothing to act on")}},
      {"a button whose collider is off",
       [&](ArrowScene& s) { s.button(below).collider->enabled = false; },
       {offAt("Arrow2", "nothing to act on")}},
      {"an object carrying a drag tool",
       [&](ArrowScene& s) { s.t.world.attach<Drag>(s.t.grabbable("toy", below, 10, 1.5f)); },
       {}},
      {"a published work area",
       [](ArrowScene& s) {
         s.t.world.debugAreas().push_back({"s4_Drag3 welder", 1, 2, 2, 2.55f});
       },
       {}},
      {"the drop zone of a DragMixIngredients",
       [](ArrowScene& s) {
         s.t.world.attach<DragMixIngredients>(s.t.grabbable("bottle", {-5, -3, 0}, 10, 1.5f));
       },
       {}},
      {"the object the pointer holds",
       [&](ArrowScene& s) {
         s.t.world.attach<Drag>(s.t.grabbable("toy", below, 10, 1.5f));
         s.frame();
         s.t.press(below);
       },
       {offAt("Arrow2", "nothing to act on", "0.050")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArrowScene s;
    s.arrow("Arrow2", at);
    c.build(s);
    s.frame();
    s.show("Arrow2");
    s.frame();
    EXPECT_EQ(s.findings(), c.expected);
  }
}

// A part under a part-placing tool, waiting far from its outline at (3, 1), sized 2 x h.
struct HeldPart : ArrowScene {
  explicit HeldPart(float outlineHeight) {
    t.sprite("w1a", {3, 1, 0}, 0.0f).sprite->size = {2, outlineHeight};
    t.world.attach<s4_Drag1>(t.grabbable("w1", {-4, -2, 0}, 10, 1.5f));
    frame();
  }
  void grab() {
    t.press({-4, -2, 0});
    frame();
  }
};

TEST(ArrowWatch, TheTargetArrowOfAHeldPartCountsItsOutline) {
  // The tool puts "Arrow" 0.75 above the outline's centre; a small arrow's tip is 0.66 above.
  const float tipAbove = 0.75f - 0.2f * ArrowWatch::kTipBelow;
  struct Case {
    float outlineHeight;
    std::vector<std::string> expected;
  } cases[] = {
      {2 * (tipAbove - 0.45f), {}},
      {2 * (tipAbove - 0.61f), {offAt("Arrow", "0.61")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outlineHeight);
    HeldPart s(c.outlineHeight);
    s.arrow("Arrow", {0, 4, 0}, 250).sprite->size = {0.2f, 0.2f};
    s.grab();
    EXPECT_EQ(s.findings(), c.expected);
  }
}

TEST(ArrowWatch, AnArrowShownWhileAPartOrToolIsHeldMustDrawAboveIt) {
  struct Case {
    const char* what;
    bool welder;  // else a part (lifted to 200)
    int arrowOrder;
    bool covered;
  } cases[] = {
      {"a part, arrow below", false, 150, true},
      {"a part, arrow level with it", false, 200, true},
      {"a part, arrow above", false, 201, false},
      {"the welder, arrow between parts and tools", true, 250, true},
      {"the welder, arrow above", true, 301, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeldPart s(1.0f);
    *GameManager::Instance().spot(1) = true;  // the welder's first spot is open
    GameObject& welder = s.t.grabbable("welder", {0, -3, 0}, 10, 1.5f);
    s.t.world.attach<s4_Drag3>(welder);
    s.frame();
    s.arrow("Arrow", {0, 4, 0}, c.arrowOrder);
    if (c.welder) {
      s.t.press({0, -3, 0});
      s.frame();
    } else {
      s.grab();
    }
    const std::string held = c.welder ? "welder" : "w1";
    const std::vector<std::string> covered{offAt("Arrow", "covered by \"" + held + "\"", "0.050")};
    EXPECT_EQ(s.findings(), c.covered ? covered : std::vector<std::string>{});
  }
}

TEST(ArrowWatch, JudgesEachShowingOnceForEachPlace) {
  ArrowScene s;
  s.button({0, 0, 0});
  GameObject& a = s.arrow("Arrow3", {0, 3, 0});
  s.frame();
  s.show("Arrow3");  // 0.033 s: 3 - tip - 0.75 = 1.73 above the button
  s.frame(5);
  s.hide("Arrow3");
  a.setWorldPosition({0, 2.8f, 0});  // as far as its bounce takes it
  s.frame();
  s.show("Arrow3");  // the same place: nothing new
  s.frame();
  s.hide("Arrow3");
  a.setActive(false);
  a.setWorldPosition({4, 3, 0});
  a.sprite->color.a = 1.0f;
  s.frame();          // opaque, but not active: not shown
  a.setActive(true);  // turns active while opaque, at another place: judged again
  s.frame();
  // Put elsewhere while it stays visible, as a tool does it: a fresh bounce on a new place.
  a.setWorldPosition({-4, 3, 0});
  s.t.world.attach<DownArrowEffect>(a);
  s.frame(40);  // and then its bounce moves it: no new showing
  const std::vector<std::string> expected{
      offAt("Arrow3", "1.73"),
      offAt("Arrow3", "3.68", "0.167"),
      offAt("Arrow3", "3.68", "0.183"),
  };
  EXPECT_EQ(s.findings(), expected);
}

}  // namespace
}  // namespace bw
