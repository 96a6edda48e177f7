/*
 * Calls the zone test of a mixing ingredient directly and checks its effects together: the drag is
 * retired, the collider goes, the arrow is hidden and the sprites of the subtree shift by one
 * amount. Each test builds its own MixScene, which attaches the tool and runs one frame before
 * anything is called on it.
 */
#include <gtest/gtest.h>

#include "tools/DragMixIngredients.h"
#include "tools/ToolWorld.h"

namespace bw {
namespace {

using test::ToolWorld;

// A bowl ingredient with a subtree: a child with a sprite, a grandchild with one and a child
// without any.
struct MixScene {
  MixScene() {
    GameObject& root = t.grabbable("flour", {-5, -3, 0}, 20);
    GameObject& lid = t.sprite("lid", {-5, -2.5f, 0}, 1.0f, 21, &root);
    t.sprite("label", {-5, -2.6f, 0}, 1.0f, 25, &lid);
    t.world.createObject("anchor", &root);
    mix = &t.world.attach<DragMixIngredients>(root);
    // ToolWorld creates the arrows transparent, so this one is made opaque first; otherwise
    // finding it at 0 after the zone test would prove nothing.
    t.at("Arrow").sprite->color.a = 1.0f;
    t.frame();
  }
  GameObject& root() const { return t.at("flour"); }
  ToolWorld t;
  DragMixIngredients* mix = nullptr;
};

TEST(DragMixIngredients, OnlyStrictlyInsideTheZoneDoesTheTestRetireTheDragAndShiftTheSubtree) {
  // The cases bracket a zone of x 1.16 to 2.31 and y 0.67 to 2.55 with the bounds excluded: x =
  // 1.16 fails, while 1.17 passes.
  struct Case {
    Vec3 at;
    bool inside;
  } cases[] = {
      {{1.16f, 1, 0}, false},    {{2.31f, 1, 0}, false},    {{1.5f, 0.67f, 0}, false},
      {{1.5f, 2.55f, 0}, false}, {{1.17f, 2.54f, 0}, true}, {{2.3f, 0.68f, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at (" << c.at.x << ", " << c.at.y << ")");
    MixScene s;
    s.root().setWorldPosition(c.at);
    EXPECT_EQ(s.mix->doBasicCollison(), c.inside);
    const int shift = c.inside ? -50 : 0;
    EXPECT_EQ(s.t.order("flour"), 20 + shift);
    EXPECT_EQ(s.t.order("lid"), 21 + shift);
    EXPECT_EQ(s.t.order("label"), 25 + shift);
    EXPECT_EQ(s.t.alpha("Arrow"), c.inside ? 0.0f : 1.0f);
    EXPECT_EQ(s.root().collider.has_value(), !c.inside);
    // A second test in the same frame finds the drag retired and shifts nothing more.
    EXPECT_FALSE(c.inside && s.mix->doBasicCollison());
    EXPECT_EQ(s.t.order("label"), 25 + shift);
    // carried() also counts behaviours waiting for removal, so a frame has to pass before the
    // retired drag reads as 0.
    s.t.frame();
    EXPECT_EQ(s.t.carried(s.root(), "DragMixIngredients"), c.inside ? 0 : 1);
  }
}

TEST(DragMixIngredients, AfterARetiringTestThePointerNoLongerMovesIt) {
  MixScene s;
  s.root().setWorldPosition({2, 1, 0});
  ASSERT_TRUE(s.mix->doBasicCollison());
  s.t.frame();
  s.t.press({2, 1, 0});
  s.t.frame();
  s.t.move({-2, -2, 0});
  s.t.frame(2);
  EXPECT_EQ(s.root().worldPosition(), (Vec3{2, 1, 0}));
}

TEST(DragMixIngredients, ChangeOrderShiftsEverySpriteOfTheSubtreeAlike) {
  MixScene s;
  s.mix->changeOrder(7);
  EXPECT_EQ(s.t.order("flour"), 27);
  EXPECT_EQ(s.t.order("lid"), 28);
  EXPECT_EQ(s.t.order("label"), 32);
  EXPECT_EQ(s.t.order("Arrow"), 0);  // not under it
}

}  // namespace
}  // namespace bw
