#include "platform/WindowPlacement.h"

#include <algorithm>

#include "engine/World.h"

namespace bw {
namespace {

constexpr BannerStrip kAnyStrip{.shown = true};  // its edge does not change the size

WindowSize withStrip(WindowSize picture, bool strip) {
  return strip ? windowAround(picture.w, picture.h, kAnyStrip) : picture;
}

WindowSize landscapeWindow(const PixelRect& work, bool strip) {
  // The strip's room comes off the work area first (at least any fitting window's strip), so
  // the whole window still fits.
  const int room = strip ? stripHeight(work.w, work.h) : 0;
  return withStrip(landscapePicture(work.w, work.h - room), strip);
}

WindowSize portraitWindow(int roomW, int roomH, bool strip) {
  roomW = std::max(roomW, 9);
  roomH = std::max(roomH, 16);
  // The picture takes the height the strip leaves, and the strip is a share of the width: the
  // narrowest width that the picture at that height fits across (so what is left over is less
  // than a pixel at each side). Narrower widths leave more height, so the test only turns once.
  const auto fitsAcross = [&](int w) {
    const int s = strip ? stripHeight(w, roomH) : 0;
    return w * 16 >= (roomH - s) * 9;
  };
  int w = (roomH * 9 + 15) / 16;  // fits even without a strip
  while (w > 1 && fitsAcross(w - 1))
    --w;
  if (w <= roomW) return {w, roomH};
  // A work area too narrow for that: the widest picture in whole units, as tall as it comes.
  const int units = std::max(1, roomW / 9);
  return withStrip({9 * units, 16 * units}, strip);
}

}  // namespace

WindowSize landscapePicture(int usableW, int usableH) {
  // Units of 16×9 pixels: the most that fit in 90% of the usable area, 80 (1280×720) at most.
  const int fitUnits = std::min(usableW * 9 / 10 / 16, usableH * 9 / 10 / 9);
  const int units = std::clamp(fitUnits, 1, 80);
  return {units * 16, units * 9};
}

WindowPlacement placeWindow(Orientation orientation, const PixelRect& work,
                            const WindowBorders& borders, bool strip) {
  const int top = borders.top, left = borders.left, bottom = borders.bottom, right = borders.right;
  WindowPlacement p;
  p.size = orientation == Orientation::portrait
               ? portraitWindow(work.w - left - right, work.h - top - bottom, strip)
               : landscapeWindow(work, strip);
  const int frameW = p.size.w + left + right, frameH = p.size.h + top + bottom;
  p.x = work.x + std::max(0, (work.w - frameW) / 2) + left;
  p.y = work.y + std::max(0, (work.h - frameH) / 2) + top;
  return p;
}

}  // namespace bw
