/*
 * Drives the tools that carry a part to its outline through pointer input, one frame at a time.
 * The frame after a press makes the grab, later frames follow the pointer, and a part that comes
 * close enough to its outline is removed and leaves the outline opaque. PartScene holds one part
 * with its outline, while Puzzle holds twenty pieces sharing one counter. The counters are static
 * members of the tool classes, so tools of one class share them and they outlive a scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "support/TraceCapture.h"
#include "tools/PartPlacingTools.h"
#include "tools/ToolWorld.h"

namespace bw {
namespace {

using test::ToolWorld;

using AttachFn = std::function<void(World&, GameObject&)>;
// Hides the tool type behind one function signature, so that different classes can be rows of the
// same table.
template <class T>
AttachFn attachOf() {
  return [](World& w, GameObject& o) { w.attach<T>(o); };
}

// Every praise sound and placement effect of the seven classes, so a wrong one shows.
constexpr const char* kSounds[] = {
    "bestsound",     "coolsound",      "supersound", "funtasticsound", "welldonesound",
    "niceworksound", "niceworksound2", "fixsound",   "awesomesound",   "didsound"};
constexpr const char* kEffects[] = {"spiral3", "spiral7", "spiral11", "spiral12", "Hit1"};

// A part and its outline, the praise sounds and effects, and the scene's controller.
struct PartScene {
  PartScene(const char* part, Vec3 home, Vec3 outlinePos, const char* controllerName)
      : controller(t.controller(controllerName)) {
    for (const char* s : kSounds)
      t.sound(s);
    for (const char* e : kEffects)
      t.particles(e);
    // The outline is named after the part with an "a" added, so "w6" goes with "w6a". It starts at
    // alpha 0, so any later opacity comes from the tool.
    outline = &t.sprite(std::string(part) + "a", outlinePos, 0.0f);
    piece = &t.grabbable(part, home, 10, 1.0f);
  }
  ToolWorld t;
  test::FakeController& controller;
  GameObject* outline = nullptr;
  GameObject* piece = nullptr;
};

TEST(PartPlacing, APartSnapsTheFrameItIsStrictlyWithin04OfItsOutlineInXAndY) {
  struct Case {
    float dx, dy;  // outline relative to where the part is held
    bool snaps;
  } cases[] = {
      {0.39f, 0.39f, true},  {-0.39f, 0.39f, true},   {0.39f, -0.39f, true}, {0, 0, true},
      {0.4f, 0, false},      {-0.4f, 0, false},       {0, 0.4f, false},      {0, -0.4f, false},
      {0.39f, 0.41f, false}, {-0.41f, -0.39f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "outline at (" << c.dx << ", " << c.dy << ")");
    // Held at the pivot at the screen centre, the part stands exactly at (0, 0): the bounds
    // are compared without rounding. The outline's z differs; z is not compared.
    PartScene s("w3", {0, 0, 0}, {c.dx, c.dy, 5}, "scene4");
    s.t.world.attach<s4_Drag1>(*s.piece);
    s.t.frame();
    s.t.press({0, 0, 0});
    s.t.frame(2);  // the grab, then the first follow step
    EXPECT_EQ(s.t.steps("scene4.LiverBack"), c.snaps ? 1 : 0);
    EXPECT_EQ(s.t.world.find("w3") == nullptr, c.snaps);
    // Without a snap the part is still held, so the outline keeps the faint 0.3 it got at the
    // grab.
    EXPECT_EQ(s.outline->sprite->color.a, c.snaps ? 1.0f : 0.3f);
  }
}

TEST(PartPlacing, APlacementWhileMovingHappensThatFrameAndLeavesOnlyTheOpaqueOutline) {
  PartScene s("w6", {-4, -2, 0}, {3, 1, 0}, "scene4");
  auto& tool = s.t.world.attach<s4_Drag1>(*s.piece);
  s.t.frame();
  int moves = 0;
  tool.ActionMoveEvent.add([&] { ++moves; });
  // The press is exactly on the part's pivot, so the part follows with no offset and stands where
  // the pointer is.
  s.t.press({-4, -2, 0});
  s.t.frame();
  s.t.move({0, 0, 0});
  s.t.frame();
  EXPECT_EQ(s.t.steps("scene4.LiverBack"), 0);
  // The outline is at (3, 1), so the part ends 3 - 2.611 = 0.389 away in x and 1 - 0.611 = 0.389
  // in y, both under 0.4.
  s.t.move({2.61f + 0.001f, 0.61f + 0.001f, 0});  // just inside 0.39 in both axes
  s.t.frame();
  // Three frames have run since the press, but the grab frame raises no move event. The count is
  // one for the step to the centre and one for the placing step.
  EXPECT_EQ(moves, 2);  // the move event is raised in the placing frame too
  EXPECT_EQ(s.t.steps("scene4.LiverBack"), 1);
  EXPECT_EQ(s4_Drag1::count, 1);
  EXPECT_EQ(s.outline->sprite->color.a, 1.0f);
  // From here s.piece refers to an object the world has given up, so the remaining checks look
  // only at the outline and the arrows.
  EXPECT_EQ(s.t.world.find("w6"), nullptr);  // the held copy is gone
  EXPECT_EQ(s.t.alpha("Arrow"), 0.0f);
  EXPECT_EQ(s.t.alpha("Arrow1"), 0.0f);
  // Nothing follows: no release reaches it, the outline stays.
  s.t.release({2.611f, 0.611f, 0});
  s.t.frame();
  EXPECT_EQ(s.outline->sprite->color.a, 1.0f);
  EXPECT_EQ(s.outline->worldPosition(), (Vec3{3, 1, 0}));
}

TEST(PartPlacing, APlacementPlaysThePraiseOfItsNameThenItsEffectsAndCallsItsClassStep) {
  struct Case {
    const char* cls;
    AttachFn attach;
    const char* part;
    const char* controller;
    // A silent placement still runs its class step, and silence depends on class and part
    // together: "w13" is silent under s4_Drag1 but plays "bestsound" and "spiral3" under s4_Drag2.
    const char* step;   // "" none
    const char* sound;  // "" silent
    std::vector<const char*> effects;
  } cases[] = {
      {"s4_Drag1", attachOf<s4_Drag1>(), "w6", "scene4", "LiverBack", "niceworksound", {"spiral3"}},
      {"s4_Drag1", attachOf<s4_Drag1>(), "w13", "scene4", "LiverBack", "", {}},
      {"s4_Drag2", attachOf<s4_Drag2>(), "w13", "scene4", "LiverBack2", "bestsound", {"spiral3"}},
      {"s5_Drag1", attachOf<s5_Drag1>(), "w6", "scene5", "LiverBack", "didsound", {"spiral7"}},
      {"s5_Drag1", attachOf<s5_Drag1>(), "w8", "scene5", "LiverBack", "", {}},
      {"s6_Drag1", attachOf<s6_Drag1>(), "w6", "scene6", "LiverBack", "bestsound", {"spiral11"}},
      {"s6_Drag2", attachOf<s6_Drag2>(), "part3", "scene6", "PartsMoveIn", "supersound", {"Hit1"}},
      {"s8_Drag1", attachOf<s8_Drag1>(), "tyre2", "scene8", "tyreIn", "awesomesound", {"spiral3"}},
      {"mini2_Drag",
       attachOf<mini2_Drag>(),
       "w8",
       "mini2",
       "",
       "fixsound",
       {"spiral11", "spiral12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " placing " + c.part);
    // The outline is 0.1 from the centre in both axes, so the move to (0, 0) below places the part
    // on that very frame.
    PartScene s(c.part, {-4, -2, 0}, {0.1f, 0.1f, 0}, c.controller);
    // Play counts cannot show which came first, so the trace is opened before the placement to
    // record the order.
    test::TraceCapture trace(s.t.world);
    c.attach(s.t.world, *s.piece);
    s.t.frame();
    s.t.press({-4, -2, 0});
    s.t.frame();
    s.t.move({0, 0, 0});
    s.t.frame();
    ASSERT_EQ(s.t.world.find(c.part), nullptr);
    // An empty step begins with the terminating zero, so *c.step is false and no call is expected.
    // That is the mini2_Drag row, where one piece is far short of the nine that complete the
    // puzzle.
    EXPECT_EQ(s.t.calls(c.controller),
              *c.step ? std::vector<std::string>{std::string(c.controller) + "." + c.step}
                      : std::vector<std::string>{});
    for (const char* sound : kSounds)
      EXPECT_EQ(s.t.plays(sound), std::string_view(sound) == c.sound ? 1u : 0u) << sound;
    for (const char* e : kEffects) {
      const bool expected =
          std::find(c.effects.begin(), c.effects.end(), std::string_view(e)) != c.effects.end();
      EXPECT_EQ(s.t.plays(e), expected ? 1u : 0u) << e;
    }
    if (*c.sound) {
      // Sound first, then the effects in their order.
      const std::string text = trace.text();
      // If the sound is not in the trace, find gives npos, which no position exceeds, so the
      // comparison for the first effect fails instead of passing by accident.
      std::size_t last = text.find(std::string("sound ") + c.sound);
      for (const char* e : c.effects) {
        const std::size_t at = text.find(std::string("particles ") + e);
        EXPECT_GT(at, last) << e;
        last = at;
      }
    }
  }
}

TEST(PartPlacing, HeldTheOutlineShowsFaintlyAndReleasedThePartGoesHomeAsItWas) {
  struct Case {
    const char* cls;
    AttachFn attach;
    const char* part;
    const char* toolArrow;  // "" none
    float heldAlpha;
    // mini2_Drag is the one row whose outline stays visible after a release, going from 0.4 to
    // 0.3; the others return to 0.
    float releasedAlpha;
  } cases[] = {
      {"s4_Drag1", attachOf<s4_Drag1>(), "w2", "Arrow1", 0.3f, 0.0f},
      {"s4_Drag2", attachOf<s4_Drag2>(), "w13", "Arrow2", 0.3f, 0.0f},
      {"s5_Drag1", attachOf<s5_Drag1>(), "w2", "Arrow2", 0.3f, 0.0f},
      {"s6_Drag1", attachOf<s6_Drag1>(), "w2", "Arrow1", 0.3f, 0.0f},
      {"s6_Drag2", attachOf<s6_Drag2>(), "part2", "Arrow3", 0.3f, 0.0f},
      {"s8_Drag1", attachOf<s8_Drag1>(), "tyre1", "Arrow4", 0.4f, 0.0f},
      {"mini2_Drag", attachOf<mini2_Drag>(), "w2", "", 0.4f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // Home has a z of 1.5 so that the position check after the release also covers depth, which
    // the pointer moves never supply.
    PartScene s(c.part, {-4, -2, 1.5f}, {3, 1, 0}, "scene4");
    // Its own idle pulse, which must freeze while it is held.
    s.t.world.tweens().add(*s.piece, TweenKind::Scale,
                           {.x = 1.5f, .y = 1.5f, .time = 0.5f, .loop = LoopType::pingPong},
                           nullptr, 0);
    // Shown beforehand, so that its disappearance at the grab and its return at the release are
    // both visible changes.
    if (*c.toolArrow) s.t.at(c.toolArrow).sprite->color.a = 1.0f;
    c.attach(s.t.world, *s.piece);
    s.t.frame(3);
    s.t.press({-4, -2, 0});
    s.t.frame();
    EXPECT_EQ(s.outline->sprite->color.a, c.heldAlpha);
    EXPECT_EQ(s.piece->sprite->order, 200);
    EXPECT_EQ(s.t.plays("click"), 1u);
    if (*c.toolArrow) {
      EXPECT_EQ(s.t.alpha(c.toolArrow), 0.0f);
    }
    EXPECT_EQ(s.t.alpha("Arrow"), 1.0f);
    // The target arrow stands 0.75 above the outline: 1 + 0.75 = 1.75.
    EXPECT_EQ(s.t.at("Arrow").worldPosition(), (Vec3{3, 1.75f, 0}));
    // Taken after the grab, when the pulse should already stand still. Five more held frames must
    // not change it, and three frames after the release must, which shows that the pulse was
    // paused and not removed.
    const float scale = s.piece->localScale().x;
    s.t.move({-1, 2, 0});
    s.t.frame(5);
    EXPECT_EQ(s.piece->localScale().x, scale);

    s.t.release({-1, 2, 0});
    s.t.frame();
    EXPECT_EQ(s.outline->sprite->color.a, c.releasedAlpha);
    EXPECT_EQ(s.piece->sprite->order, 10);
    EXPECT_EQ(s.piece->worldPosition(), (Vec3{-4, -2, 1.5f}));
    EXPECT_EQ(s.t.alpha("Arrow"), 0.0f);
    if (*c.toolArrow) {
      EXPECT_EQ(s.t.alpha(c.toolArrow), 1.0f);
    }
    s.t.frame(3);
    EXPECT_NE(s.piece->localScale().x, scale);
  }
}

TEST(PartPlacing, EachPartGetsANewToolSoTheCounterIsOneAfterEveryPlacement) {
  PartScene s("w1", {-4, -2, 0}, {2, 2, 0}, "scene4");
  s.t.sprite("w2a", {-2, 2, 0}, 0.0f);
  GameObject& second = s.t.grabbable("w2", {4, -2, 0});
  s4_Drag2::count = 5;  // another class's counter is its own
  for (GameObject* part : {s.piece, &second}) {
    SCOPED_TRACE(part->name());
    // Home and target are copied before the carry, because the part no longer exists once it is
    // placed while the release still needs the target point.
    const Vec3 home = part->worldPosition();
    const Vec3 target = s.t.at(part->name() + "a").worldPosition();
    // The second tool is attached only after the first part has been placed, and its first frame
    // brings the count back to 0. That is why the count reads 1 after both placements although the
    // controller receives two calls.
    s.t.world.attach<s4_Drag1>(*part);
    s.t.frame();
    EXPECT_EQ(s4_Drag1::count, 0);
    s.t.press(home);
    s.t.frame();
    s.t.move(target);
    s.t.frame();
    EXPECT_EQ(s4_Drag1::count, 1);
    s.t.release(target);
    s.t.frame();
  }
  EXPECT_EQ(s.t.steps("scene4.LiverBack"), 2);
  EXPECT_EQ(s4_Drag2::count, 5);
}

TEST(PartPlacing, TwoTyresPlacedUnderToolsStartedTogetherResetTheCounterAndDoNothingMore) {
  PartScene s("tyre1", {-4, -2, 0}, {2, 2, 0}, "scene8");
  s.t.sprite("tyre2a", {-2, 2, 0}, 0.0f);
  GameObject& second = s.t.grabbable("tyre2", {4, -2, 0});
  // Both tools start in the same frame, so no start falls between the placements to clear the
  // count. The second placement therefore raises it from 1 to 2, and at two it goes back to 0.
  s.t.world.attach<s8_Drag1>(*s.piece);
  s.t.world.attach<s8_Drag1>(second);
  s.t.frame();
  for (const char* name : {"tyre1", "tyre2"}) {
    const std::string n(name);
    s.t.press(s.t.at(n).worldPosition());
    s.t.frame();
    s.t.move(s.t.at(n + "a").worldPosition());
    s.t.frame();
    s.t.release(s.t.at(n + "a").worldPosition());
    s.t.frame();
  }
  EXPECT_EQ(s8_Drag1::count, 0);
  EXPECT_EQ(s.t.calls("scene8"), (std::vector<std::string>{"scene8.tyreIn", "scene8.tyreIn"}));
}

// The puzzle: twenty pieces, of which w1..w9 have an outline.
struct Puzzle {
  Puzzle() : controller(t.controller("mini2")) {
    for (const char* sound : kSounds)
      t.sound(sound);
    t.particles("spiral11");
    t.particles("spiral12");
    for (int n = 1; n <= 20; ++n) {
      const std::string name = "w" + std::to_string(n);
      // Pieces stand 0.8 apart, from w1 at -8 to w20 at 7.2, with colliders 0.6 wide. The gap of
      // 0.2 between neighbours means a press on a pivot can only hit the intended piece.
      const float x = -8.0f + 0.8f * static_cast<float>(n - 1);
      if (n <= 9) t.sprite(name + "a", {x, 3, 0}, 0.0f);
      t.world.attach<mini2_Drag>(t.grabbable(name, {x, -3, 0}, 10, 0.6f));
    }
    t.frame();
  }
  // Runs a whole drag in three frames: grab, follow and release. The release is aimed at a point
  // and not at the piece, so it also works when the follow frame has already placed the piece and
  // removed it.
  void carry(int n, Vec3 to) {
    const std::string name = "w" + std::to_string(n);
    const Vec3 from = t.at(name).worldPosition();
    t.press(from);
    t.frame();
    t.move(to);
    t.frame();
    t.release(to);
    t.frame();
  }
  void place(int n) { carry(n, t.at("w" + std::to_string(n) + "a").worldPosition()); }
  ToolWorld t;
  test::FakeController& controller;
};

TEST(PartPlacing, NinePuzzlePlacementsInAnyOrderCallCompleteOnceOnTheNinthBeforeItsPraise) {
  const std::array<int, 9> orders[] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {5, 2, 9, 1, 7, 3, 8, 6, 4}};
  for (const auto& order : orders) {
    SCOPED_TRACE(testing::Message() << "last piece w" << order.back());
    Puzzle p;
    // Indexed by piece number, so entry 0 is only a filler. The orders end on w9 and w4, which
    // gives "awesomesound" and "funtasticsound".
    const char* lastSound[] = {
        "",          "bestsound", "coolsound", "supersound",  "funtasticsound", "welldonesound",
        "bestsound", "coolsound", "fixsound",  "awesomesound"};
    const char* praise = lastSound[order.back()];
    unsigned playsBefore = 0, playsAtComplete = 0;
    // The hook runs inside the controller call, so it samples the play count at the very moment of
    // completion. Had the praise come first, the sample would be one higher than playsBefore.
    p.controller.onStep = [&](std::string_view) { playsAtComplete = p.t.plays(praise); };
    for (std::size_t i = 0; i < order.size(); ++i) {
      // Some praises belong to two pieces, such as "bestsound" for w1 and w6, so the check
      // compares with a count taken just before the ninth piece instead of expecting exactly one
      // play.
      if (i + 1 == order.size()) playsBefore = p.t.plays(praise);
      p.place(order[i]);
      // The count runs from 1 to 8 and returns to 0 with the ninth placement, ready for another
      // round.
      EXPECT_EQ(mini2_Drag::count, i + 1 == order.size() ? 0 : static_cast<int>(i + 1));
    }
    EXPECT_EQ(p.t.calls("mini2"), std::vector<std::string>{"mini2.complete"});
    EXPECT_EQ(playsAtComplete, playsBefore);  // its praise had not played yet
    EXPECT_EQ(p.t.plays(praise), playsBefore + 1);
  }
}

TEST(PartPlacing, APuzzlePieceWithoutAnOutlineFollowsButNeverSnapsCountsOrShowsTheArrow) {
  Puzzle p;
  test::TraceCapture trace(p.t.world);
  GameObject& piece = p.t.at("w14");
  auto& tool = *piece.get<mini2_Drag>();
  int moves = 0;
  tool.ActionMoveEvent.add([&] { ++moves; });
  const Vec3 home = piece.worldPosition();
  // The piece is carried right onto the outline of w1. A piece answers only to the outline of its
  // own name, so w1a must stay at 0 and nothing may be counted.
  const Vec3 overW1 = p.t.at("w1a").worldPosition();
  p.t.press(home);
  p.t.frame();
  EXPECT_EQ(piece.sprite->order, 200);  // lifted like any piece
  EXPECT_EQ(p.t.plays("click"), 1u);
  p.t.move(overW1);
  p.t.frame(3);
  EXPECT_NEAR(piece.worldPosition().x, overW1.x, 1e-4);
  EXPECT_NEAR(piece.worldPosition().y, overW1.y, 1e-4);
  // One event for each of the three follow frames; the grab frame adds none.
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(p.t.alpha("w1a"), 0.0f);
  EXPECT_EQ(mini2_Drag::count, 0);
  EXPECT_EQ(p.t.alpha("Arrow"), 0.0f);
  EXPECT_EQ(p.t.carried(p.t.at("Arrow"), "DownArrowEffect"), 0);
  p.t.release(overW1);
  p.t.frame();
  EXPECT_EQ(piece.worldPosition(), home);
  EXPECT_EQ(piece.sprite->order, 10);
  // An absent outline is a normal state for these pieces, so the tool must not report it as a
  // missing object.
  EXPECT_EQ(trace.text().find("missing"), std::string::npos) << trace.text();
  EXPECT_TRUE(p.t.calls("mini2").empty());
}

TEST(PartPlacing, APuzzlePieceReleasedAwayFromItsPlaceLeavesItsOutlineAt03) {
  Puzzle p;
  // The outline w3a is at (-6.4, 3), far outside the snapping distance from the centre, so the
  // release sends the piece home.
  p.carry(3, {0, 0, 0});
  EXPECT_EQ(p.t.alpha("w3a"), 0.3f);
  // Built with the same float arithmetic as in Puzzle, so exact equality holds where a rounded
  // literal could differ in the last bit.
  EXPECT_EQ(p.t.at("w3").worldPosition(), (Vec3{-8.0f + 0.8f * 2, -3, 0}));
}

}  // namespace
}  // namespace bw
