/*
 * Shrinks a surface by averaging areas, and picks the size a picture is worth keeping at. The
 * shrinking works out once per axis which source pixels feed each new pixel and with what weight,
 * then builds the result row by row from top to bottom. Source rows pass through a two-row
 * converter that relies on that order. Sums are kept as alpha and colour times alpha, and turned
 * back into plain colour when a row is written.
 */
#include "platform/PictureScaling.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bw::drawing {
namespace {

// How much of source pixel `i` (0..n-1) the destination pixel [lo, hi) covers, in source pixels.
struct Span {
  int first = 0;  // the first source pixel touched
  // Shares of the new pixel, not of the source pixel, so they add up to about 1.
  std::vector<float> weights;
};

// Maps `from` source pixels onto `to` new ones; `to` must be above zero. From 5 to 2 the ratio is
// 2.5: the first span starts at 0 with weights 0.4, 0.4, 0.2, the second at 2 with 0.2, 0.4, 0.4,
// so source pixel 2 is shared.
std::vector<Span> spans(int from, int to) {
  std::vector<Span> out(static_cast<std::size_t>(to));
  const double ratio = static_cast<double>(from) / to;
  for (int d = 0; d < to; ++d) {
    const double lo = d * ratio, hi = std::min<double>(from, (d + 1) * ratio);
    Span& s = out[static_cast<std::size_t>(d)];
    s.first = static_cast<int>(std::floor(lo));
    for (int i = s.first; i < from && i < hi; ++i) {
      const double cover = std::min<double>(i + 1, hi) - std::max<double>(i, lo);
      s.weights.push_back(static_cast<float>(cover / ratio));
    }
  }
  return out;
}

// Source rows as ARGB8888, converted as they are first needed (each feeds one or two rows of
// the smaller picture, which are made in order), so no whole copy of the picture is made.
class ArgbRows {
public:
  explicit ArgbRows(SDL_Surface* s)
      : s_(s),
        plain_(s->format->format == SDL_PIXELFORMAT_ARGB8888),
        rows_{std::vector<Uint32>(plain_ ? 0 : static_cast<std::size_t>(s->w)),
              std::vector<Uint32>(plain_ ? 0 : static_cast<std::size_t>(s->w))} {}
  bool ok() const { return ok_; }
  // The pointer may lead into a reused buffer, so it holds only until another row of the same
  // parity is asked for.
  const Uint32* row(int y) {
    const auto* at =
        static_cast<const Uint8*>(s_->pixels) + static_cast<std::ptrdiff_t>(y) * s_->pitch;
    if (plain_) return reinterpret_cast<const Uint32*>(at);
    // Neighbouring rows fall into different slots, so a row shared by two new rows is still held
    // when the second one needs it.
    std::vector<Uint32>& r = rows_[static_cast<std::size_t>(y % 2)];
    if (held_[y % 2] != y) {
      // One failure keeps `ok_` false for good and stops further conversions; the caller asks once
      // at the end.
      ok_ = ok_ && SDL_ConvertPixels(s_->w, 1, s_->format->format, at, s_->pitch,
                                     SDL_PIXELFORMAT_ARGB8888, r.data(), s_->w * 4) == 0;
      held_[y % 2] = y;
    }
    return r.data();
  }

private:
  SDL_Surface* s_;
  bool plain_;
  bool ok_ = true;
  std::vector<Uint32> rows_[2];
  int held_[2] = {-1, -1};
};

}  // namespace

KeptSize keptSize(int naturalW, int naturalH, float drawnW) {
  if (naturalW <= 0 || naturalH <= 0) return {};
  const int need = std::max(1, static_cast<int>(std::ceil(drawnW)));
  // Drawn 130.2 wide, a 1000 × 500 picture needs 131 pixels, which rounds up to 160, and the
  // height becomes 80.
  const int w = std::min(naturalW, (need + kKeptWidthStep - 1) / kKeptWidthStep * kKeptWidthStep);
  const auto h = static_cast<int>(std::lround(static_cast<double>(w) * naturalH / naturalW));
  return {w, std::clamp(h, 1, naturalH)};
}

SDL_Surface* shrunk(SDL_Surface* src, int w, int h) {
  if (src == nullptr || w <= 0 || h <= 0) return nullptr;
  // With no axis growing, each new pixel spans at least one source pixel.
  w = std::min(w, src->w);
  h = std::min(h, src->h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  const std::vector<Span> across = spans(src->w, w), down = spans(src->h, h);
  ArgbRows rows(src);
  // One destination row's sums: alpha, then colour times alpha.
  std::vector<float> acc(static_cast<std::size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    const Span& dy = down[static_cast<std::size_t>(y)];
    for (std::size_t j = 0; j < dy.weights.size(); ++j) {
      const Uint32* line = rows.row(dy.first + static_cast<int>(j));
      for (int x = 0; x < w; ++x) {
        const Span& dx = across[static_cast<std::size_t>(x)];
        float a = 0, r = 0, g = 0, b = 0;
        for (std::size_t i = 0; i < dx.weights.size(); ++i) {
          const Uint32 p = line[dx.first + static_cast<int>(i)];
          // Weighting colour by alpha here is undone by the division below: opaque red averaged
          // with a transparent pixel stays full red at alpha 128.
          const float pa = static_cast<float>(p >> 24) * dx.weights[i];
          a += pa;
          r += static_cast<float>((p >> 16) & 0xff) * pa;
          g += static_cast<float>((p >> 8) & 0xff) * pa;
          b += static_cast<float>(p & 0xff) * pa;
        }
        float* c = &acc[static_cast<std::size_t>(x) * 4];
        c[0] += a * dy.weights[j], c[1] += r * dy.weights[j], c[2] += g * dy.weights[j],
            c[3] += b * dy.weights[j];
      }
    }
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * out->pitch);
    for (int x = 0; x < w; ++x) {
      const float* c = &acc[static_cast<std::size_t>(x) * 4];
      const auto byte = [](float v) {
        return static_cast<Uint32>(std::clamp(std::lround(v), 0l, 255l));
      };
      const float a = c[0];
      // Fully transparent sums are written as zero, which also avoids dividing by zero.
      dst[x] = a <= 0.0f ? 0u
                         : (byte(a) << 24) | (byte(c[1] / a) << 16) | (byte(c[2] / a) << 8) |
                               byte(c[3] / a);
    }
  }
  if (!rows.ok()) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

}  // namespace bw::drawing
