#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace bw {

// The pairs of boxes whose bounds meet (edges that only touch count too) and of which at least
// one is a trigger: the pairs worth the exact contact test. The boxes go into horizontal strips
// about one box high, and each strip is swept along x; a pair that shares several strips is
// taken in the first one both cover. The order along x is kept from one call to the next:
// colliders move a little between two frames, so last frame's order needs only a few swaps.
// A box too tall for a few strips (or without finite bounds) is tested against every other.
// Nothing allocates once the lists have grown to the scene's size.
class CandidatePairs {
public:
  struct Bounds {
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool trigger = false;
  };

  CandidatePairs();
  // `boxes` in scene order. The pairs come sorted, each as first << 32 | second (first <
  // second, numbers in `boxes`), so they are in scene order whatever the method found first.
  const std::vector<std::uint64_t>& find(std::span<const Bounds> boxes);

private:
  // One box in one strip, in x order within its strip.
  struct Entry {
    float x0, x1, y0, y1;
    std::uint32_t box;
    std::int32_t strip;
    std::int32_t firstStrip;  // the lowest strip the box covers
    bool trigger;
  };
  void sortByX(std::span<const Bounds> boxes);
  bool insertionSortByX(std::span<const Bounds> boxes);
  void placeInStrips(std::span<const Bounds> boxes);
  void sweepStrips();
  void pairTallBoxes(std::span<const Bounds> boxes);
  void add(std::uint32_t a, std::uint32_t b);

  std::vector<std::uint32_t> byX_;  // box numbers by left edge, kept for the next call
  std::vector<std::int32_t> firstStrip_;
  std::vector<std::int32_t> lastStrip_;   // below firstStrip_: a tall box
  std::vector<std::uint32_t> tall_;       // boxes tested against every other
  std::vector<std::uint32_t> bucketEnd_;  // strips hashed into buckets; entries by bucket
  std::vector<Entry> entries_;
  std::vector<std::uint64_t> pairs_;
};

}  // namespace bw
