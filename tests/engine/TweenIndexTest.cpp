#include "engine/TweenIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace bw {
namespace {

// Keys are only compared as addresses, never followed: any distinct values will do.
const GameObject* key(std::uintptr_t n) {
  return reinterpret_cast<const GameObject*>(0x10000 + n * 48);
}

TEST(TweenIndex, EntriesSurviveGrowthAndTheRemovalOfTheirNeighbours) {
  TweenIndex index;
  constexpr std::uint32_t kKeys = 3000;
  for (std::uint32_t n = 0; n < kKeys; ++n)
    index.insert(key(n)).first = n;
  ASSERT_EQ(index.size(), kKeys);
  // Remove two thirds in a shuffled order, so removals shift back entries of every run shape.
  std::vector<std::uint32_t> order(kKeys);
  for (std::uint32_t n = 0; n < kKeys; ++n)
    order[n] = n;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (std::uint32_t n : order) {
    if (n % 3 != 0) index.erase(key(n));
  }
  index.erase(key(kKeys + 5));  // never there: nothing changes
  EXPECT_EQ(index.size(), kKeys / 3);
  for (std::uint32_t n = 0; n < kKeys; ++n) {
    const ObjectTweens* e = index.find(key(n));
    if (n % 3 == 0) {
      ASSERT_NE(e, nullptr) << n;
      EXPECT_EQ(e->first, n);
    } else {
      EXPECT_EQ(e, nullptr) << n;
    }
  }
  // A key put back starts empty; one still there keeps its entry.
  ObjectTweens& again = index.insert(key(1));
  EXPECT_EQ(again.first, ObjectTweens::kNone);
  EXPECT_EQ(index.insert(key(3)).first, 3u);
}

}  // namespace
}  // namespace bw
