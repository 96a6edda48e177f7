#include "engine/GameObject.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
  EXPECT_NEAR(a.z, b.z, 1e-5);
}

TEST(GameObject, WorldPositionComposesTheParentsTurnScaleAndPosition) {
  GameObject parent("p");
  GameObject child("c");
  parent.attachChildRaw(child);
  parent.setLocalPosition({1, 2, 3});
  parent.setLocalEuler({0, 0, 90});
  parent.setLocalScale({2, 2, 1});
  child.setLocalPosition({1, 0, 1});
  expectNear(child.worldPosition(), {1, 4, 4});
  child.setWorldPosition({0, 0, 0});
  expectNear(child.worldPosition(), {0, 0, 0});
  expectNear(child.localPosition(), {-1, 0.5f, -3});
}

TEST(GameObject, ReparentingKeepsWorldPositionRotationAndScale) {
  GameObject a("a");
  GameObject b("b");
  GameObject item("item");
  a.setLocalPosition({3, -1, 0});
  a.setLocalEuler({0, 0, 30});
  a.setLocalScale({0.5f, 2, 1});
  b.setLocalPosition({-2, 4, 1});
  a.attachChildRaw(item);
  item.setLocalPosition({1, 1, 0});
  item.setLocalEuler({0, 0, 10});
  const Vec3 pos = item.worldPosition();
  const Vec3 euler = item.worldEuler();
  const Vec3 scale = item.worldScale();
  item.setParent(&b);
  expectNear(item.worldPosition(), pos);
  expectNear(item.worldEuler(), euler);
  expectNear(item.worldScale(), scale);
  item.setParent(nullptr);
  expectNear(item.worldPosition(), pos);
  EXPECT_EQ(item.parent(), nullptr);
  EXPECT_TRUE(b.children().empty());
}

TEST(GameObject, ReparentingUnderItsOwnDescendantIsRefused) {
  GameObject a("a");
  GameObject b("b");
  a.attachChildRaw(b);
  a.setParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST(GameObject, ActiveInHierarchyNeedsEveryAncestorShown) {
  GameObject a("a");
  GameObject b("b");
  a.attachChildRaw(b);
  EXPECT_TRUE(b.activeInHierarchy());
  a.setActive(false);
  EXPECT_FALSE(b.activeInHierarchy());
  EXPECT_TRUE(b.activeSelf());
}

}  // namespace
}  // namespace bw
