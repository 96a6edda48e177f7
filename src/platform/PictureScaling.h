#pragma once

#include <SDL.h>

#include <cstdint>

// Making a decoded picture smaller before it becomes a texture, so a texture holds no more
// pixels than it is drawn with.
namespace bw::drawing {

// `src` (in any pixel format SDL converts) shrunk to `w` × `h` by averaging the area each new
// pixel covers, weighted by alpha, so a transparent pixel's colour never bleeds into its
// neighbours. A new ARGB8888 picture, or null; `src` is left as it is. Sizes above the
// picture's own are taken as its own.
SDL_Surface* shrunk(SDL_Surface* src, int w, int h);

// The size a picture of `naturalW` × `naturalH` pixels is kept at when drawn `drawnW` pixels
// wide: that width rounded up to a whole kKeptWidthStep (so a window a few pixels wider reuses
// it), never wider than the picture itself, and the height that keeps its shape.
constexpr int kKeptWidthStep = 32;
struct KeptSize {
  int w = 0, h = 0;
};
KeptSize keptSize(int naturalW, int naturalH, float drawnW);

// A PNG drawn wider than it is kept at is made again once it has been drawn at that new width
// for this many frames (a quarter second): a window dragged larger is not decoded every frame.
constexpr std::uint64_t kRemakeAfterFrames = 15;

}  // namespace bw::drawing
