#include "engine/CandidatePairs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

namespace bw {
namespace {

// A box covering more strips than this is tested against every other instead.
constexpr std::int32_t kMaxStrips = 8;
// Strip numbers stay far inside 32 bits; a box beyond them is treated as a tall one.
constexpr double kStripLimit = 1 << 30;

// The sweep's order: by left edge, ties by scene order, so it is one total order whatever order
// the list starts in.
bool leftOf(std::span<const CandidatePairs::Bounds> boxes, std::uint32_t a, std::uint32_t b) {
  return boxes[a].x0 < boxes[b].x0 || (boxes[a].x0 == boxes[b].x0 && a < b);
}

bool boundsMeet(const CandidatePairs::Bounds& a, const CandidatePairs::Bounds& b) {
  return !(b.x1 < a.x0 || a.x1 < b.x0 || b.y1 < a.y0 || a.y1 < b.y0);
}

}  // namespace

CandidatePairs::CandidatePairs() {
  byX_.reserve(128);
  firstStrip_.reserve(128);
  lastStrip_.reserve(128);
  tall_.reserve(16);
  bucketEnd_.reserve(257);
  entries_.reserve(256);
  pairs_.reserve(256);
}

const std::vector<std::uint64_t>& CandidatePairs::find(std::span<const Bounds> boxes) {
  pairs_.clear();
  sortByX(boxes);
  placeInStrips(boxes);
  sweepStrips();
  pairTallBoxes(boxes);
  std::sort(pairs_.begin(), pairs_.end());
  return pairs_;
}

void CandidatePairs::add(std::uint32_t a, std::uint32_t b) {
  const std::uint64_t lo = std::min(a, b);
  const std::uint64_t hi = std::max(a, b);
  pairs_.push_back(lo << 32 | hi);
}

// Last call's order when the number of boxes is the same (any permutation sorts correctly, only
// the cost differs); from scratch otherwise, or when the boxes jumped about too much.
void CandidatePairs::sortByX(std::span<const Bounds> boxes) {
  const auto n = static_cast<std::uint32_t>(boxes.size());
  if (byX_.size() == n && insertionSortByX(boxes)) return;
  if (byX_.size() != n) {
    byX_.resize(n);
    std::iota(byX_.begin(), byX_.end(), 0u);
  }
  std::sort(byX_.begin(), byX_.end(),
            [boxes](std::uint32_t a, std::uint32_t b) { return leftOf(boxes, a, b); });
}

// Insertion sort of an almost sorted list: a few shifts a box. Gives up (the list still a
// permutation, partly sorted) once the shifts pass a few per box, so a scene whose colliders
// all jumped costs a full sort, not the square of the count.
bool CandidatePairs::insertionSortByX(std::span<const Bounds> boxes) {
  std::size_t budget = 4 * byX_.size() + 16;
  for (std::size_t i = 1; i < byX_.size(); ++i) {
    const std::uint32_t v = byX_[i];
    std::size_t j = i;
    for (; j > 0 && leftOf(boxes, v, byX_[j - 1]); --j) {
      byX_[j] = byX_[j - 1];
      if (--budget == 0) {
        byX_[j - 1] = v;
        return false;
      }
    }
    byX_[j] = v;
  }
  return true;
}

// Strips twice as high as the boxes are on average, so most boxes lie in one; each strip's entries
// in x order (a counting sort by bucket, stable over the x order).
void CandidatePairs::placeInStrips(std::span<const Bounds> boxes) {
  const std::size_t n = boxes.size();
  double sum = 0.0;
  std::size_t finite = 0;
  for (const Bounds& b : boxes) {
    const double h = static_cast<double>(b.y1) - static_cast<double>(b.y0);
    if (std::isfinite(h)) {
      sum += h;
      ++finite;
    }
  }
  const double height = finite > 0 ? 2.0 * sum / static_cast<double>(finite) : 0.0;
  const double perStrip = height > 0.0 && std::isfinite(1.0 / height) ? 1.0 / height : 1.0;

  firstStrip_.resize(n);
  lastStrip_.resize(n);
  tall_.clear();
  std::size_t entries = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const double s0 = std::floor(static_cast<double>(boxes[i].y0) * perStrip);
    const double s1 = std::floor(static_cast<double>(boxes[i].y1) * perStrip);
    // Written so that NaN fails too.
    if (!(s0 >= -kStripLimit && s1 <= kStripLimit && s1 - s0 < kMaxStrips)) {
      firstStrip_[i] = 0;
      lastStrip_[i] = -1;
      tall_.push_back(i);
      continue;
    }
    firstStrip_[i] = static_cast<std::int32_t>(s0);
    lastStrip_[i] = static_cast<std::int32_t>(s1);
    entries += static_cast<std::size_t>(lastStrip_[i] - firstStrip_[i] + 1);
  }

  // Buckets: a power of two, about one for two boxes (a strip holds several); neighbouring
  // strips land far apart.
  const std::size_t buckets = std::bit_ceil(std::max<std::size_t>(16, n / 2));
  const int shift = 32 - std::countr_zero(buckets);
  const auto bucketOf = [shift](std::int32_t strip) {
    return (static_cast<std::uint32_t>(strip) * 0x9E3779B1u) >> shift;
  };
  bucketEnd_.assign(buckets + 1, 0);
  for (std::uint32_t i = 0; i < n; ++i) {
    for (std::int32_t s = firstStrip_[i]; s <= lastStrip_[i]; ++s)
      ++bucketEnd_[bucketOf(s) + 1];
  }
  std::partial_sum(bucketEnd_.begin(), bucketEnd_.end(), bucketEnd_.begin());
  // Each bucket's start, moved on as its entries are placed: afterwards its end.
  entries_.resize(entries);
  for (const std::uint32_t i : byX_) {
    const Bounds& b = boxes[i];
    for (std::int32_t s = firstStrip_[i]; s <= lastStrip_[i]; ++s) {
      entries_[bucketEnd_[bucketOf(s)]++] = {b.x0, b.x1, b.y0,           b.y1,
                                             i,    s,    firstStrip_[i], b.trigger};
    }
  }
  bucketEnd_.pop_back();
}

// Each bucket swept along x; strips that share a bucket are told apart by number, and a pair is
// taken only in the first strip both boxes cover.
void CandidatePairs::sweepStrips() {
  std::size_t begin = 0;
  for (const std::uint32_t end : bucketEnd_) {
    for (std::size_t k = begin; k < end; ++k) {
      const Entry& a = entries_[k];
      for (std::size_t m = k + 1; m < end && entries_[m].x0 <= a.x1; ++m) {
        const Entry& b = entries_[m];
        if (!a.trigger && !b.trigger) continue;
        if (b.strip != a.strip || a.strip != std::max(a.firstStrip, b.firstStrip)) continue;
        if (b.y1 < a.y0 || a.y1 < b.y0) continue;
        add(a.box, b.box);
      }
    }
    begin = end;
  }
}

// Tall boxes (few, if any) against every other box; two tall ones are paired once.
void CandidatePairs::pairTallBoxes(std::span<const Bounds> boxes) {
  for (const std::uint32_t t : tall_) {
    for (std::uint32_t o = 0; o < boxes.size(); ++o) {
      if (o == t || (o < t && lastStrip_[o] < firstStrip_[o])) continue;
      if (!boxes[t].trigger && !boxes[o].trigger) continue;
      if (boundsMeet(boxes[t], boxes[o])) add(t, o);
    }
  }
}

}  // namespace bw
