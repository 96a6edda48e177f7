/*
 * Maps each screen pixel back into the source picture instead of pushing source pixels forward, so
 * a turned or stretched quad leaves no holes. The caller first gets a pixel rectangle from boxOf,
 * provides cleared memory of that size, and passes both to resample. That inverts the quad's two
 * edge vectors, narrows each row to the span the quad covers, and blends four neighbouring source
 * pixels per target pixel. Pixels outside the quad are not written, so they keep whatever the
 * caller put there.
 */
#include "platform/SoftwareResampler.h"

#include <utility>

namespace bw::drawing {
namespace {

// Piecewise linear: the two ends and the middle each stretch at their own rate. With cap 0.1 and
// capPicture 0.25, x = 0.05 gives 0.125, x = 0.5 gives 0.5 and x = 0.95 gives 0.875. When the caps
// meet at cap 0.5, only x = 0.5 reaches the middle, whose zero width yields 0.5 instead of a
// division by zero.
float sliceMap(float x, float cap, float capPicture) {
  if (x < cap) return cap > 0.0f ? x / cap * capPicture : capPicture;
  if (x > 1.0f - cap) return 1.0f - (1.0f - x) / cap * capPicture;
  const float middle = 1.0f - 2.0f * cap;
  return middle > 0.0f ? capPicture + (x - cap) / middle * (1.0f - 2.0f * capPicture) : 0.5f;
}

}  // namespace

// The pointer passed in must not be used afterwards: it is either returned unchanged or freed,
// even when the conversion fails.
SDL_Surface* argb(SDL_Surface* s) {
  if (s == nullptr || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

SDL_Surface* makeSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s != nullptr) SDL_memset(s->pixels, 0, static_cast<std::size_t>(s->pitch) * s->h);
  return s;
}

// Measures how far the centre lies outside the inner square that remains after insetting by the
// radius. For size 10 and radius 3, pixel (1, 0) is 1.5 and 2.5 away, about 2.92 in all, so its
// coverage is about 0.58; pixel (5, 0) gets 1.
float roundedCoverage(int x, int y, int size, float radius) {
  const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
  const float lo = radius, hi = static_cast<float>(size) - radius;
  const float dx = px < lo ? lo - px : (px > hi ? px - hi : 0.0f);
  const float dy = py < lo ? lo - py : (py > hi ? py - hi : 0.0f);
  return std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

// Rounds outwards, so u = (10.2, 0) and v = (0, 5) give a box 11 wide and 5 high. A turned quad
// can have negative box corners. The cross product is the quad's area, and resample divides by it,
// so a false result means resample must not be called.
bool boxOf(const Quad& q, Box& box) {
  const float xs[4] = {0.0f, q.u.x, q.v.x, q.u.x + q.v.x};
  const float ys[4] = {0.0f, q.u.y, q.v.y, q.u.y + q.v.y};
  box.x0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
  box.x1 = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
  box.y0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
  box.y1 = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
  return box.x1 > box.x0 && box.y1 > box.y0 && std::abs(q.u.x * q.v.y - q.u.y * q.v.x) >= 1e-4f;
}

void resample(SDL_Surface* src, const Quad& q, const Slice& slice, SDL_Color tint, const Box& box,
              void* pixels, int pitch) {
  const int x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
  const float det = q.u.x * q.v.y - q.u.y * q.v.x;
  // (s, t) across and down the quad, from a pixel centre.
  const float sdx = q.v.y / det, sdy = -q.v.x / det;
  const float tdx = -q.u.y / det, tdy = q.u.x / det;
  const int sw = src->w, sh = src->h;
  const float fw = static_cast<float>(sw), fh = static_cast<float>(sh);
  const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
  const float ta = tint.a / 255.0f;
  const bool plainTint = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  // Adding 0.5 rounds to nearest, and the limit of 255 keeps the narrowing cast in range.
  auto tinted = [&](float r, float g, float b, float a) {
    return packArgb(static_cast<Uint8>(std::min(255.0f, r * tr + 0.5f)),
                    static_cast<Uint8>(std::min(255.0f, g * tg + 0.5f)),
                    static_cast<Uint8>(std::min(255.0f, b * tb + 0.5f)),
                    static_cast<Uint8>(std::min(255.0f, a * ta + 0.5f)));
  };
  for (int y = y0; y < y1; ++y) {
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) +
                                          static_cast<std::ptrdiff_t>(y - y0) * pitch);
    const float py = static_cast<float>(y) + 0.5f;
    // The pixels of this row inside the quad: where 0 <= s <= 1 and 0 <= t <= 1.
    float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
    // Along a row, s and t are each k * px + c, so each gives an interval of x, and the row's span
    // is their intersection. The 0.5 turns a centre position back into a pixel index.
    for (const auto& [k, c] : {std::pair{sdx, sdy * py}, std::pair{tdx, tdy * py}}) {
      if (std::abs(k) < 1e-9f) {
        if (c < 0.0f || c > 1.0f) hi = lo;
        continue;
      }
      const float e0 = (0.0f - c) / k, e1 = (1.0f - c) / k;
      lo = std::max(lo, std::min(e0, e1) - 0.5f);
      hi = std::min(hi, std::max(e0, e1) - 0.5f);
    }
    // The span is widened to whole pixels to absorb float error; the exact test inside the loop
    // decides which pixels are drawn.
    const int from = std::max(x0, static_cast<int>(std::floor(lo)));
    const int to = std::min(x1 - 1, static_cast<int>(std::ceil(hi)));
    for (int x = from; x <= to; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float s = sdx * px + sdy * py;
      const float t = tdx * px + tdy * py;
      if (s < 0.0f || s > 1.0f || t < 0.0f || t > 1.0f) continue;
      const float u = slice.on ? sliceMap(s, slice.s, slice.u) : s;
      // Both caps are equal here, so the height maps straight through and only the width is
      // sliced.
      const float v = slice.on ? sliceMap(t, kSliceCap, kSliceCap) : t;
      // +1 then -1 keeps the truncation a floor for the half texel left of the first centre.
      const float fx = u * fw + 0.5f, fy = v * fh + 0.5f;
      // With 4 texels and u = 0.5, fx is 2.5, so ix is 1 and ax is 0.5: texels 1 and 2 mix
      // equally. With u = 0.05, ix is -1 and the clamp repeats the edge texel.
      const int ix = static_cast<int>(fx) - 1, iy = static_cast<int>(fy) - 1;
      const float ax = fx - static_cast<float>(ix + 1), ay = fy - static_cast<float>(iy + 1);
      const int xa = std::clamp(ix, 0, sw - 1), xb = std::clamp(ix + 1, 0, sw - 1);
      const Uint32* ra = row(src, std::clamp(iy, 0, sh - 1));
      const Uint32* rb = row(src, std::clamp(iy + 1, 0, sh - 1));
      const Uint32 p0 = ra[xa], p1 = ra[xb], p2 = rb[xa], p3 = rb[xb];
      if (((p0 | p1 | p2 | p3) >> 24) == 0) continue;  // clear all round
      if (p0 == p1 && p0 == p2 && p0 == p3) {          // one colour all round
        dst[x - x0] = plainTint
                          ? p0
                          : tinted(static_cast<float>((p0 >> 16) & 0xffu),
                                   static_cast<float>((p0 >> 8) & 0xffu),
                                   static_cast<float>(p0 & 0xffu), static_cast<float>(p0 >> 24));
        continue;
      }
      const Uint32 taps[4] = {p0, p1, p2, p3};
      const float weights[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
      float a = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        const Uint32 p = taps[k];
        // Weighting colour by alpha keeps the hidden colour of clear texels out of the edges. Half
        // opaque red and half clear sums to alpha 127.5, and dividing by it restores red to 255.
        const float wa = weights[k] * static_cast<float>(p >> 24);
        a += wa;
        r += wa * static_cast<float>((p >> 16) & 0xffu);
        g += wa * static_cast<float>((p >> 8) & 0xffu);
        b += wa * static_cast<float>(p & 0xffu);
      }
      // Such a faint alpha would round to 0 before tinting, and skipping it also keeps the
      // division below away from zero.
      if (a < 0.5f) continue;
      const float inv = 1.0f / a;
      dst[x - x0] = tinted(r * inv, g * inv, b * inv, a);
    }
  }
}

}  // namespace bw::drawing
