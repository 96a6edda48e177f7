#pragma once

#include "platform/InputMapping.h"
#include "platform/ScreenLayout.h"

// Where a desktop window goes and how big it is for the scene's orientation, as plain functions
// so they are tested without a window. Nothing here includes SDL.
namespace bw {

enum class Orientation : unsigned char;

// What the window manager adds around the window's own area (its title bar and frame), in
// window coordinates; all 0 when it cannot be told.
struct WindowBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The window's own area (what SDL sizes and places), in the display's window coordinates.
struct WindowPlacement {
  int x = 0, y = 0;
  WindowSize size;
};

// The landscape window's picture on a display whose usable area is usableW × usableH: 1280×720
// when it fits in 90% of it, else shrunk to 90%; in whole multiples of 16×9 so the picture fills
// the window exactly.
WindowSize landscapePicture(int usableW, int usableH);

// The window for `orientation` on the work area `work` (the display less its panels), with the
// banner strip added on its edge when `strip`:
// - landscape: landscapePicture, the strip's room taken off the work area first;
// - portrait: as tall as the work area less the borders, at the upright picture's shape plus the
//   strip; narrowed (whole 9×16 units) only where the work area is too narrow for that.
// Centred across the work area with its borders, never above or left of it; a portrait window
// sits at its top.
WindowPlacement placeWindow(Orientation orientation, const PixelRect& work,
                            const WindowBorders& borders, bool strip);

}  // namespace bw
