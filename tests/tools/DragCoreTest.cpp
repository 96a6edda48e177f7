/*
 * Checks how drag tools behave across press, move and release, by steering a pointer in a small
 * test world and stepping frames. The tests cover where a held object goes, the order and timing
 * of its events, and the arrows that a tool shows with their bounce effects. Input set through
 * press, move or release is acted on in the frame run after it, so each one is followed by a frame
 * before its result is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/ArrowBounceEffects.h"
#include "tools/Drag.h"
#include "tools/DragMixIngredients.h"
#include "tools/PartPlacingTools.h"
#include "tools/ToolWorld.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

using test::ToolWorld;

TEST(DragCore, AHeldObjectKeepsItsGrabOffsetAtZEqualZeroAndGoesHomeOnlyIfItIsATool) {
  struct Case {
    const char* what;
    const char* object;
    // Each case supplies its own attach function because the component type is a template
    // argument; all return the shared DragCore base.
    std::function<DragCore&(World&, GameObject&)> attach;
    bool returnsHome;
  } cases[] = {
      {"plain Drag stays where dropped", "box",
       [](World& w, GameObject& o) -> DragCore& { return w.attach<Drag>(o); }, false},
      {"DragMixIngredients stays where dropped", "box",
       [](World& w, GameObject& o) -> DragCore& { return w.attach<DragMixIngredients>(o); }, false},
      {"part-placing tool goes home", "w1",
       [](World& w, GameObject& o) -> DragCore& { return w.attach<s4_Drag1>(o); }, true},
      {"work-spot tool goes home", "welder",
       [](World& w, GameObject& o) -> DragCore& { return w.attach<s4_Drag3>(o); }, true},
      {"work-spot tool on an object it does not know stays where dropped", "hammer",
       [](World& w, GameObject& o) -> DragCore& { return w.attach<s4_Drag3>(o); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolWorld t;
    t.sprite("w1a", {-7, -4, 0}, 0.0f);  // far from anywhere the part goes
    const Vec3 home{-2, 1, 2};
    GameObject& o = t.grabbable(c.object, home);
    c.attach(t.world, o);
    t.frame();
    t.world.setCursorVisible(false);

    const Vec3 grab{-1.7f, 0.8f, 0};  // 0.3 right of and 0.2 below the pivot
    t.press(grab);
    t.frame();
    EXPECT_EQ(o.worldPosition(), home);  // the grab itself does not move it

    // Both offsets are measured from the grab point, not from the last move, so the second expects
    // -2 + 2.5 = 0.5 for x and 1 - 1 = 0 for y.
    for (const Vec3 d : {Vec3{1.5f, 0.7f, 0}, Vec3{2.5f, -1.0f, 0}}) {
      t.move(grab + d);
      t.frame();
      EXPECT_NEAR(o.worldPosition().x, home.x + d.x, 1e-4);
      EXPECT_NEAR(o.worldPosition().y, home.y + d.y, 1e-4);
      EXPECT_EQ(o.worldPosition().z, 0.0f);
    }
    const Vec3 dropped = o.worldPosition();
    t.release(grab + Vec3{2.5f, -1.0f, 0});
    t.frame();
    // Home has z = 2 and a drag sets z to 0, so going home must restore the depth as well.
    EXPECT_EQ(o.worldPosition(), c.returnsHome ? home : dropped);
    EXPECT_TRUE(t.world.cursorVisible());
  }
}

TEST(DragCore, EventsAreRaisedLastInEachHandlerAndOnlyToTheirSubscribers) {
  ToolWorld t;
  t.sprite("w1a", {5, 3, 0}, 0.0f);
  GameObject& part = t.grabbable("w1", {-3, -2, 0});
  auto& tool = t.world.attach<s4_Drag1>(part);
  t.frame();

  std::vector<std::string> seen;
  tool.ActionDownEvent.add([&] {
    // The arrow goes up in the grab's last step before the event.
    seen.push_back("down order " + std::to_string(part.sprite->order) + " arrow " +
                   std::to_string(static_cast<int>(t.alpha("Arrow"))));
  });
  tool.ActionMoveEvent.add(
      [&] { seen.push_back("move x " + std::to_string(part.worldPosition().x)); });
  tool.ActionUpEvent.add([&] {
    // The tool arrow is shown again in the release's last step.
    seen.push_back("up arrow1 " + std::to_string(static_cast<int>(t.alpha("Arrow1"))));
  });
  int removedCalls = 0;
  const auto token = tool.ActionMoveEvent.add([&] { ++removedCalls; });
  // Removed before anything is raised, so its count must stay 0.
  tool.ActionMoveEvent.remove(token);

  t.press({-3, -2, 0});
  t.frame();
  t.move({-1, -2, 0});
  t.frame();
  // Built from the position after the frame, so the text matches what the callback wrote digit for
  // digit.
  const std::string movedTo = "move x " + std::to_string(part.worldPosition().x);
  t.frame(2);  // held still: a follow step every frame all the same
  t.release({-1, -2, 0});
  t.frame();
  // Three moves: one for the frame that moved and two for the still ones; the press and release
  // frames raise none.
  const std::vector<std::string> expected{"down order 200 arrow 1", movedTo, movedTo, movedTo,
                                          "up arrow1 1"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(removedCalls, 0);

  // A missing object stops the grab at that step, and its event with it.
  seen.clear();
  t.world.destroy(t.at("click"));
  t.frame();
  // Shown by hand, so that a grab reaching its hide step would change it.
  t.at("Arrow1").sprite->color.a = 1.0f;
  t.press({-3, -2, 0});
  t.frame();
  EXPECT_EQ(part.sprite->order, 200);  // the step before the sound ran
  EXPECT_EQ(t.alpha("Arrow1"), 1.0f);  // the one after it did not
  EXPECT_TRUE(seen.empty());
}

TEST(DragCore, CallbacksJoiningOrLeavingDuringARaiseTakeEffectFromTheNextRaise) {
  ToolWorld t;
  GameObject& box = t.grabbable("box", {0, 0, 0});
  auto& drag = t.world.attach<Drag>(box);
  t.frame();
  int first = 0, joined = 0;
  DragEvent::Token firstToken = 0;
  // The callback captures the token by reference, since add returns it only after the lambda is
  // made.
  firstToken = drag.ActionMoveEvent.add([&] {
    ++first;
    drag.ActionMoveEvent.add([&] { ++joined; });
    drag.ActionMoveEvent.remove(firstToken);
  });
  t.press({0, 0, 0});
  t.frame(4);  // the press, then three follow steps
  EXPECT_EQ(first, 1);
  // The first follow step adds the second callback, which then runs in the two steps after it.
  EXPECT_EQ(joined, 2);
  EXPECT_FALSE(drag.ActionMoveEvent.empty());
}

TEST(DragCore, ASecondGrabLeavesExactlyOneDownArrowEffectFromTheNextFrameOn) {
  ToolWorld t;
  GameObject& outline = t.sprite("w1a", {4, 1, 0}, 0.0f);
  GameObject& part = t.grabbable("w1", {-3, -2, 0});
  auto& tool = t.world.attach<s4_Drag1>(part);
  t.frame();
  GameObject& arrow = t.at("Arrow");
  int duringGrab = 0;
  // Counted inside the event, while an effect being replaced is still on the arrow.
  tool.ActionDownEvent.add([&] { duringGrab = t.carried(arrow, "DownArrowEffect"); });

  t.press({-3, -2, 0});
  t.frame();
  EXPECT_EQ(duringGrab, 1);
  t.frame(20);  // bouncing over the first outline
  t.release({-3, -2, 0});
  t.frame();

  outline.setWorldPosition({2, -1, 0});
  t.press({-3, -2, 0});
  t.frame();
  EXPECT_EQ(duringGrab, 2);  // the old one leaves at the end of the frame
  EXPECT_EQ(t.carried(arrow, "DownArrowEffect"), 1);
  // The arrow starts 0.75 above the outline: -1 + 0.75 = -0.25.
  EXPECT_EQ(arrow.worldPosition(), (Vec3{2, -0.25f, 0}));
  EXPECT_EQ(t.alpha("Arrow"), 1.0f);
  t.frame(15);
  // Only the new bounce moves it: down from 0.75 above the new outline, x untouched.
  EXPECT_EQ(arrow.worldPosition().x, 2.0f);
  EXPECT_LT(arrow.worldPosition().y, -0.25f);
  // The bounce goes at most 0.2 down, and the small margin allows for float rounding.
  EXPECT_GE(arrow.worldPosition().y, -0.45f - 1e-5f);
  // A tween left from the first bounce would make this two.
  EXPECT_EQ(t.world.tweens().countOn(arrow), 1u);
}

TEST(DragCore, SidewaysArrowsBothGetTheSameEffectAndEachOperationClearsTheOtherKind) {
  struct Case {
    const char* what;
    std::function<void(s4_Drag1&)> call;
    const char* arrow;
    const char* kept;
    const char* cleared;
    Vec3 at;
  } cases[] = {
      {"leftArrow",
       [](s4_Drag1& d) { d.leftArrow(1, 2); },
       "Arrowleft",
       "LeftArrowEffect",
       "DownArrowEffect",
       {1, 2, 0}},
      {"rightArrow",
       [](s4_Drag1& d) { d.rightArrow(-3, 1.5f); },
       "Arrowright",
       "LeftArrowEffect",
       "DownArrowEffect",
       {-3, 1.5f, 0}},
      {"downArrow",
       [](s4_Drag1& d) { d.downArrow(0.5f, -1); },
       "Arrow",
       "DownArrowEffect",
       "LeftArrowEffect",
       {0.5f, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolWorld t;
    auto& tool = t.world.attach<s4_Drag1>(t.grabbable("w1", {0, 0, 0}));
    GameObject& arrow = t.at(c.arrow);
    // Starts at z = 3 so that the expected z of 0 shows the call sets the depth too.
    arrow.setWorldPosition({0, 0, 3});
    t.world.attach<DownArrowEffect>(arrow);
    // Both kinds are attached beforehand, so the call must clear one and still leave exactly one
    // of the other.
    t.world.attach<LeftArrowEffect>(arrow);
    t.frame(5);
    c.call(tool);
    t.frame();
    EXPECT_EQ(t.carried(arrow, c.kept), 1);
    EXPECT_EQ(t.carried(arrow, c.cleared), 0);
    EXPECT_EQ(t.carried(arrow, "RightArrowEffect"), 0);
    EXPECT_EQ(arrow.worldPosition(), c.at);
    EXPECT_EQ(t.alpha(c.arrow), 1.0f);
  }
}

}  // namespace
}  // namespace bw
