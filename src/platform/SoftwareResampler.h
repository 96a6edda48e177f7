#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Vec.h"

// The software path's picture work: plain ARGB8888 pixel helpers and the resampler that turns,
// scales and tints a picture into one of exactly its screen shape.
namespace bw::drawing {

constexpr float kSliceCap = 0.25f;  // caps of sliced sprites: a quarter of the height

inline Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color sdlColor(Color c) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

inline Uint32* row(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
}

inline Uint32 packArgb(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return (Uint32{a} << 24) | (Uint32{r} << 16) | (Uint32{g} << 8) | Uint32{b};
}

// Takes ownership of `s` and returns it as ARGB8888 (what the software renderer copies fastest
// and what the resampler reads), or null.
SDL_Surface* argb(SDL_Surface* s);

// A cleared ARGB8888 picture, or null.
SDL_Surface* makeSurface(int w, int h);

// Coverage of a pixel centre by a rounded square of the given size, with a soft edge.
float roundedCoverage(int x, int y, int size, float radius);

// A quad on screen: its top-left corner and the screen vectors along its top edge (picture u)
// and down its left edge (picture v).
struct Quad {
  SDL_FPoint origin, u, v;
  SDL_FPoint at(float s, float t) const {
    return {origin.x + u.x * s + v.x * t, origin.y + u.y * s + v.y * t};
  }
};

// Nine-slice mapping: across the quad, [0, s] shows the picture's [0, u] and the middle the
// middle; down it, caps are kSliceCap of both. `on` false: the picture stretched whole.
struct Slice {
  bool on = false;
  float s = 0.0f;
  float u = 0.0f;
};

// The whole pixels a quad (origin at 0, 0) touches; false when it has no area.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int w() const { return x1 - x0; }
  int h() const { return y1 - y0; }
};
bool boxOf(const Quad& q, Box& box);

// Resamples `src` onto the quad (origin at 0, 0) into `pixels` (ARGB8888, cleared, covering
// `box`): bilinear on premultiplied colour, tinted.
void resample(SDL_Surface* src, const Quad& q, const Slice& slice, SDL_Color tint, const Box& box,
              void* pixels, int pitch);

}  // namespace bw::drawing
