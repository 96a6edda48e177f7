/*
 * Splits a window between banner strip and scene, turns window pixels back into scene pixels, and
 * finds the window size that needs no scaling. The functions keep no state. windowToScene undoes
 * the origin and scale that layoutScreen returned, so it needs the layout of the window's current
 * size.
 */
#include "platform/ScreenLayout.h"

#include <algorithm>
#include <cmath>

namespace bw {

int stripHeight(int windowW, int windowH) {
  const int shorter = std::min(windowW, windowH);
  if (shorter <= 0) return 0;
  // For 1280 x 720 this is 0.09 * 720 = 64.8, so 65.
  return std::max(1, static_cast<int>(std::lround(kStripShare * static_cast<float>(shorter))));
}

ScreenLayout layoutScreen(int windowW, int windowH, int sceneW, int sceneH,
                          const BannerStrip& banner) {
  ScreenLayout l;
  windowW = std::max(windowW, 0);
  windowH = std::max(windowH, 0);
  PixelRect area{0, 0, windowW, windowH};
  if (banner.shown) {
    const int s = std::min(stripHeight(windowW, windowH), windowH);
    const bool top = banner.edge == ScreenEdge::top;
    l.strip = {0, top ? 0 : windowH - s, windowW, s};
    area = {0, top ? s : 0, windowW, windowH - s};
  }
  // Leaves early with an empty scene and scale 1, which also keeps zero sizes out of the
  // divisions.
  if (sceneW <= 0 || sceneH <= 0 || area.w <= 0 || area.h <= 0) {
    l.scene = {area.x, area.y, 0, 0};
    return l;
  }
  const double sw = sceneW, sh = sceneH;
  // The tighter axis decides: 1280 x 720 in an area of 1280 x 655 scales by 655 / 720, leaving
  // bars of about 58 pixels at each side.
  const double scale = std::min(area.w / sw, area.h / sh);
  const double w = sw * scale, h = sh * scale;
  const double x = area.x + (area.w - w) / 2.0, y = area.y + (area.h - h) / 2.0;
  l.origin = {static_cast<float>(x), static_cast<float>(y)};
  l.scale = static_cast<float>(scale);
  // Rounded edges, so a picture of the area's own shape covers it exactly.
  const auto x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
  const int x1 = std::min(area.x + area.w, static_cast<int>(std::lround(x + w)));
  const int y1 = std::min(area.y + area.h, static_cast<int>(std::lround(y + h)));
  l.scene = {x0, y0, x1 - x0, y1 - y0};
  return l;
}

ScreenPoint windowToScene(const ScreenLayout& layout, Vec2 windowPixel) {
  ScreenPoint p;
  const float scale = layout.scale > 0.0f ? layout.scale : 1.0f;
  p.logical = {(windowPixel.x - layout.origin.x) / scale,
               (windowPixel.y - layout.origin.y) / scale};
  // Tested first; a pixel in neither rectangle is in the bars, and the default region is the
  // scene.
  if (layout.strip.contains(windowPixel)) {
    p.region = ScreenRegion::strip;
  } else if (!layout.scene.contains(windowPixel)) {
    p.region = ScreenRegion::bars;
  }
  return p;
}

WindowSize windowAround(int sceneW, int sceneH, const BannerStrip& banner) {
  if (!banner.shown) return {sceneW, sceneH};
  // The strip depends on the window it is part of: grow until it settles (two or three rounds).
  int s = stripHeight(sceneW, sceneH);
  for (int round = 0; round < 8; ++round) {
    const int next = stripHeight(sceneW, sceneH + s);
    if (next == s) break;
    // 1280 x 720 goes from 65 to 71 and settles, giving a window 791 high.
    s = next;
  }
  return {sceneW, sceneH + s};
}

}  // namespace bw
