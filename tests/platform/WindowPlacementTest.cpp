/*
 * Checks the arithmetic that sizes and places the game's window, from plain numbers and without
 * opening one. The first test covers the landscape picture by itself; the others pass a work area,
 * window borders and an optional banner strip to placeWindow. Its results are compared with worked
 * examples and then with general rules: the frame stays on the work area, and the picture laid out
 * in the window leaves almost nothing over. Sizes are those of the window's inside, so borders
 * come on top of them.
 */
#include "platform/WindowPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/World.h"

namespace bw {
namespace {

constexpr Orientation kPortrait = Orientation::portrait;
constexpr Orientation kLandscape = Orientation::landscapeLeft;

TEST(WindowPlacementTest, TheLandscapePictureIs1280x720WhereItFitsAndWholeUnitsBelow) {
  const struct {
    // The picture is made of whole units of 16 by 9, at most 80 of them, within 90% of the usable
    // area. For 1366 by 728, 90% of the height is 655.2, which holds 72 units of 9, and that gives
    // 1152 by 648.
    int usableW, usableH;
    int w, h;
  } cases[] = {
      {1920, 1050, 1280, 720},                 // the default fits
      {3840, 2100, 1280, 720},                 // a big display: still the default
      {1366, 728, 1152, 648},                  // a small laptop: 90% of its height
      {1024, 1300, 912, 513},                  // narrow: 90% of its width
      {100, 50, 80, 45},       {0, 0, 16, 9},  // nothing usable: one unit, never an empty window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH));
    const WindowSize s = landscapePicture(c.usableW, c.usableH);
    EXPECT_EQ(s.w, c.w);
    EXPECT_EQ(s.h, c.h);
    // Holds exactly because both sides are the same number of units.
    EXPECT_EQ(s.w * 9, s.h * 16);  // no letterbox bars
  }
}

// Screens as their window managers leave them: the work area is the display less its panels,
// the borders a title bar and a thin frame (or unknown, all 0).
TEST(WindowPlacementTest, APortraitWindowTakesTheWorkAreasHeightAndLandscapeKeepsItsSize) {
  const struct Case {
    const char* screen;
    PixelRect work;
    // The top border comes first. With the work area starting at y = 32 and a top border of 30, a
    // portrait window's inside begins at 62.
    WindowBorders borders;
    Orientation orientation;
    bool strip;
    // The order is x, y, then width and height. Portrait without the strip on 1280 by 768: 768
    // less borders of 30 and 1 leaves 737, and 737 * 9 / 16 = 414.6 becomes a width of 415. The
    // strip takes part of that same height, so the picture is smaller and the window narrows to
    // 395.
    WindowPlacement expected;
  } cases[] = {
      {"1280x800, panel above",
       {0, 32, 1280, 768},
       {30, 1, 1, 1},
       kPortrait,
       true,
       {442, 62, {395, 737}}},
      {"1280x800, panel above",
       {0, 32, 1280, 768},
       {30, 1, 1, 1},
       kPortrait,
       false,
       {432, 62, {415, 737}}},
      {"1280x800, panel above",
       {0, 32, 1280, 768},
       {30, 1, 1, 1},
       kLandscape,
       true,
       {88, 89, {1104, 682}}},
      {"1920x1080, panel below",
       {0, 0, 1920, 1040},
       {31, 2, 2, 2},
       kPortrait,
       true,
       {690, 31, {539, 1007}}},
      {"1920x1080, panel below",
       {0, 0, 1920, 1040},
       {31, 2, 2, 2},
       kLandscape,
       true,
       {320, 139, {1280, 791}}},
      {"1366x768, borders unknown", {0, 27, 1366, 741}, {}, kPortrait, true, {484, 27, {397, 741}}},
      {"1366x768, borders unknown",
       {0, 27, 1366, 741},
       {},
       kLandscape,
       true,
       {147, 66, {1072, 663}}},
      {"1366x768, borders unknown",
       {0, 27, 1366, 741},
       {},
       kLandscape,
       false,
       {91, 64, {1184, 666}}},
      {"1080x1920 portrait monitor",
       {0, 0, 1080, 1880},
       {30, 1, 1, 1},
       kPortrait,
       true,
       {45, 30, {990, 1849}}},
      {"1080x1920 portrait monitor",
       {0, 0, 1080, 1880},
       {30, 1, 1, 1},
       kLandscape,
       true,
       {60, 658, {960, 593}}},
      {"640x360", {0, 0, 640, 360}, {24, 1, 1, 1}, kPortrait, true, {230, 24, {180, 335}}},
      {"640x360", {0, 0, 640, 360}, {24, 1, 1, 1}, kLandscape, true, {64, 33, {512, 316}}},
      {"a second display to the right",
       {1920, 0, 1280, 800},
       {},
       kPortrait,
       false,
       {2335, 0, {450, 800}}},
  };
  for (const Case& c : cases) {
    const bool portrait = c.orientation == kPortrait;
    SCOPED_TRACE(std::string(c.screen) + (portrait ? " portrait" : " landscape") +
                 (c.strip ? " with the strip" : ""));
    const WindowPlacement p = placeWindow(c.orientation, c.work, c.borders, c.strip);
    EXPECT_EQ(p.size.w, c.expected.size.w);
    EXPECT_EQ(p.size.h, c.expected.size.h);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);

    // The frame stays on the work area.
    const WindowBorders& b = c.borders;
    // The position is that of the window's inside, so the borders are taken off or added to get
    // the frame's edges.
    EXPECT_GE(p.x - b.left, c.work.x);
    EXPECT_GE(p.y - b.top, c.work.y);
    EXPECT_LE(p.x + p.size.w + b.right, c.work.x + c.work.w);
    EXPECT_LE(p.y + p.size.h + b.bottom, c.work.y + c.work.h);
    if (portrait) {
      EXPECT_EQ(p.y + p.size.h + b.bottom, c.work.y + c.work.h);  // all of its height
    }

    // The scene's picture fills the window: less than a pixel left over at any side.
    const BannerStrip banner{.shown = c.strip};
    // Lays the scene out at its own size, 1280 by 720 or that turned upright, in the window just
    // placed.
    const ScreenLayout l =
        layoutScreen(p.size.w, p.size.h, portrait ? 720 : 1280, portrait ? 1280 : 720, banner);
    const double pictureW = (portrait ? 720 : 1280) * l.scale;
    const double pictureH = (portrait ? 1280 : 720) * l.scale;
    // The limit is 2 because the rest is split between two sides. At 415 by 737 the height sets
    // the scale, the picture is 414.6 wide and 0.4 is left over.
    EXPECT_LT(p.size.w - pictureW, 2.0);
    EXPECT_LT(p.size.h - l.strip.h - pictureH, 2.0);
  }
}

TEST(WindowPlacementTest, AWorkAreaTooNarrowForThePortraitHeightGetsTheWidestWholeUnitPicture) {
  const PixelRect work{0, 0, 300, 1900};
  const WindowPlacement plain = placeWindow(kPortrait, work, {}, false);
  // Here the width is the limit: 300 holds 33 units of 9, so 297 wide and 33 * 16 = 528 high.
  EXPECT_EQ(plain.size.w, 297);
  EXPECT_EQ(plain.size.h, 528);
  const WindowPlacement strip = placeWindow(kPortrait, work, {}, true);
  EXPECT_EQ(strip.size.w, 297);
  EXPECT_EQ(strip.size.h, 528 + stripHeight(297, 555));
  EXPECT_EQ(strip.x, 1);
  // The height is no longer used up, so the window is centred vertically too.
  EXPECT_EQ(strip.y, (1900 - strip.size.h) / 2);
}

TEST(WindowPlacementTest, BordersLargerThanTheWorkAreaStillGiveAWindowOnIt) {
  const PixelRect work{0, 0, 200, 120};
  const WindowBorders huge{200, 150, 200, 150};
  for (const Orientation o : {kPortrait, kLandscape}) {
    const WindowPlacement p = placeWindow(o, work, huge, true);
    // One unit is 16 by 9 or 9 by 16, so neither side may fall below 9.
    EXPECT_GE(p.size.w, 9);
    EXPECT_GE(p.size.h, 9);
    // Just the left and top edges are checked: two borders of at least 150 are already wider and
    // higher than the 200 by 120 area.
    EXPECT_GE(p.x - huge.left, work.x);
    EXPECT_GE(p.y - huge.top, work.y);
  }
}

}  // namespace
}  // namespace bw
