/*
 * Builds small trees of GameObjects on the stack, without a World, and checks the world values
 * derived from their local ones. A point goes through the parent's scale, then its turn, then its
 * position, and the world setters run that path backwards to find new local values. Further tests
 * cover changes of parent, the refusal of cycles, and visibility inherited from ancestors. The
 * longest one compares a tree whose world values are read before each change with a tree built
 * anew, to show that no stale value survives.
 */
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <utility>

namespace bw {
namespace {

// For results that went through sines and cosines, where exact equality with a hand-worked value
// cannot be expected.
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
  // Worked by hand: (1, 0, 1) scaled is (2, 0, 1), turned by 90 degrees it is (0, 2, 1), and
  // adding (1, 2, 3) gives (1, 4, 4).
  expectNear(child.worldPosition(), {1, 4, 4});
  child.setWorldPosition({0, 0, 0});
  expectNear(child.worldPosition(), {0, 0, 0});
  // The way back for the world origin: taking off the position leaves (-1, -2, -3), turning by -90
  // degrees gives (-2, 1, -3), and dividing by the scale gives (-1, 0.5, -3).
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
  // Taken before the change of parent, as these are what the later reads are measured against.
  const Vec3 pos = item.worldPosition();
  const Vec3 euler = item.worldEuler();
  const Vec3 scale = item.worldScale();
  // The local values must change for the world ones to stay: the item stands at about (2.433,
  // 0.982, 0), so under b, which has no turn or scale, its local position becomes about (4.433,
  // -3.018, -1).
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
  // Accepting this would close a loop, and a walk up the parents would never reach a root. The
  // refusal must leave both existing links as they were.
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
  // Hiding the parent leaves the child's own flag alone, so the child can show again together with
  // its parent.
  EXPECT_TRUE(b.activeSelf());
}

// A chain whose world values were read (and so cached) before each change must read exactly
// what a chain built afresh with the same local values reads.
TEST(GameObject, CachedWorldValuesFollowEveryChangeUpTheChain) {
  struct Chain {
    GameObject root{"root"};
    GameObject mid{"mid"};
    GameObject leaf{"leaf"};
    GameObject other{"other"};
    Chain() {
      root.attachChildRaw(mid);
      mid.attachChildRaw(leaf);
      root.setLocalPosition({1, 2, 0.5f});
      root.setLocalEuler({0, 0, 20});
      mid.setLocalPosition({0.3f, -1.7f, 1});
      mid.setLocalScale({1.3f, 0.7f, 1});
      leaf.setLocalPosition({2.1f, 0.9f, 0});
      leaf.setLocalEuler({0, 0, -35});
      other.setLocalPosition({-4, 1, 0});
      other.setLocalEuler({0, 0, 70});
      other.setLocalScale({0.6f, 0.6f, 1});
    }
  };
  struct Change {
    const char* what;
    void (*apply)(Chain&);
  };
  // The changes add up on one tree, so their order matters: moving the other object tests
  // something because the middle one was hung under it just before.
  const Change changes[] = {
      {"root moved",
       [](Chain& c) {
         c.root.setLocalPosition({-3.3f, 0.1f, 2});
       }},
      {"root turned",
       [](Chain& c) {
         c.root.setLocalEuler({0, 0, 133});
       }},
      {"middle scaled",
       [](Chain& c) {
         c.mid.setLocalScale({0.45f, 2.5f, 1});
       }},
      {"middle placed in the world",
       [](Chain& c) {
         c.mid.setWorldPosition({5, 5, 0});
       }},
      {"leaf turned in the world",
       [](Chain& c) {
         c.leaf.setWorldEuler({0, 0, 10});
       }},
      {"middle hung under another", [](Chain& c) { c.mid.setParent(&c.other); }},
      {"the other moved",
       [](Chain& c) {
         c.other.setLocalPosition({7, -2, 0});
       }},
      {"middle back to the root", [](Chain& c) { c.root.attachChildRaw(c.mid); }},
      {"leaf made a root", [](Chain& c) { c.leaf.setParent(nullptr); }},
  };
  Chain cached;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Fill every cache, then change one thing.
    for (GameObject* o : {&cached.root, &cached.mid, &cached.leaf, &cached.other}) {
      (void)o->worldPosition();
      (void)o->worldEuler();
      (void)o->worldScale();
      (void)o->localToWorld({1, 1, 0});
    }
    change.apply(cached);
    // The same tree, built without any read in between: its shape first, then the values.
    Chain fresh;
    // Shape goes before values because setParent rewrites local values to keep the world pose; the
    // copying below then overwrites whatever it wrote.
    if (cached.mid.parent() == &cached.other) fresh.other.attachChildRaw(fresh.mid);
    if (cached.leaf.parent() == nullptr) fresh.leaf.setParent(nullptr);
    for (auto [from, to] :
         {std::pair{&cached.root, &fresh.root}, std::pair{&cached.mid, &fresh.mid},
          std::pair{&cached.leaf, &fresh.leaf}, std::pair{&cached.other, &fresh.other}}) {
      to->setLocalPosition(from->localPosition());
      to->setLocalEuler(from->localEuler());
      to->setLocalScale(from->localScale());
    }
    // The root and the other object have no parent at any step, so the two that can inherit a
    // stale value are compared.
    for (auto [a, b] : {std::pair{&cached.mid, &fresh.mid}, std::pair{&cached.leaf, &fresh.leaf}}) {
      SCOPED_TRACE(a->name());
      // Equality is exact here: the same local values put through the same arithmetic give the
      // same floats, so a difference points to a cached value.
      EXPECT_EQ(a->worldPosition(), b->worldPosition());
      EXPECT_EQ(a->worldEuler(), b->worldEuler());
      EXPECT_EQ(a->worldScale(), b->worldScale());
      EXPECT_EQ(a->localToWorld({0.5f, -0.25f, 0}), b->localToWorld({0.5f, -0.25f, 0}));
      EXPECT_EQ(a->worldToLocal({1, 1, 0}), b->worldToLocal({1, 1, 0}));
    }
  }
}

TEST(GameObject, AChildReadAfterItsParentMovesStandsWhereTheParentTookIt) {
  GameObject parent("p");
  GameObject child("c");
  parent.attachChildRaw(child);
  child.setLocalPosition({1, 0, 0});
  expectNear(child.worldPosition(), {1, 0, 0});
  parent.setLocalPosition({2, 3, 0});
  expectNear(child.worldPosition(), {3, 3, 0});
  parent.setLocalEuler({0, 0, 90});
  expectNear(child.worldPosition(), {2, 4, 0});
  expectNear(child.worldEuler(), {0, 0, 90});
  parent.setLocalScale({3, 1, 1});
  // The scale acts along the child's own offset before the turn: (1, 0) becomes (3, 0), then (0,
  // 3), and with the parent at (2, 3) that is (2, 6).
  expectNear(child.worldPosition(), {2, 6, 0});
  expectNear(child.worldScale(), {3, 1, 1});
}

}  // namespace
}  // namespace bw
