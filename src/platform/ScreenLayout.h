#pragma once

#include "engine/BannerStrip.h"
#include "engine/Vec.h"
#include "platform/InputMapping.h"

// How a window is shared between the scene's picture and the banner strip, as plain functions
// so they are tested without a window. Nothing here includes SDL.
namespace bw {

// Whole window pixels; x and y from the top-left corner.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const {
    return p.x >= static_cast<float>(x) && p.x < static_cast<float>(x + w) &&
           p.y >= static_cast<float>(y) && p.y < static_cast<float>(y + h);
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The banner strip is 9% of the window's shorter side: about what a full-width adaptive banner
// takes of a landscape phone's height.
inline constexpr float kStripShare = 0.09f;
int stripHeight(int windowW, int windowH);

struct ScreenLayout {
  // The scene's picture: its logical pixel (0, 0) is at `origin` and every logical pixel is
  // `scale` window pixels across and down, centred in what the strip leaves. `scene` is the
  // whole window pixels it covers (drawing is clipped to them).
  Vec2 origin;
  float scale = 1.0f;
  PixelRect scene;
  PixelRect strip;  // across the whole window on the banner's edge; empty without a banner
};

// The layout of a windowW × windowH window for a scene of sceneW × sceneH logical pixels. The
// scene is letterboxed into what the strip leaves: as large as fits, never stretched.
ScreenLayout layoutScreen(int windowW, int windowH, int sceneW, int sceneH,
                          const BannerStrip& banner);

enum class ScreenRegion : unsigned char { scene, bars, strip };

// A window pixel seen from the scene: in its logical pixels (outside 0..size in the letterbox
// bars and the strip), and which part of the window it is in.
struct ScreenPoint {
  ScreenRegion region = ScreenRegion::scene;
  Vec2 logical;
};
ScreenPoint windowToScene(const ScreenLayout& layout, Vec2 windowPixel);

// Whether a press there reaches the game: on the picture only. A press on the strip is the
// banner's, and one in the bars would otherwise find what waits just off screen. The moves and
// release of a press that did reach it are passed on wherever they are; the engine keeps them
// at the picture's edge.
inline bool pressReachesScene(const ScreenPoint& p) {
  return p.region == ScreenRegion::scene;
}

// The smallest window whose layout shows the scene at exactly sceneW × sceneH pixels, with the
// strip added on its edge when a banner is shown: no bars, nothing scaled.
WindowSize windowAround(int sceneW, int sceneH, const BannerStrip& banner);

}  // namespace bw
