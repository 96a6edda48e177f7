/*
 * Checks the arithmetic that splits a window between a scene's picture and a banner strip, and the
 * way back from a window point to a scene pixel. layoutScreen takes the strip off the top or
 * bottom and centres the largest picture of the scene's shape in what is left. windowToScene uses
 * that layout to give a point's region and scene position, and pressReachesScene judges the
 * result. windowAround goes the other way, from a scene to the window that shows it at scale 1.
 */
#include "platform/ScreenLayout.h"

#include "engine/TouchPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace bw {
namespace {

constexpr BannerStrip kNone{};
constexpr BannerStrip kTop{.shown = true, .edge = ScreenEdge::top};
constexpr BannerStrip kBottom{.shown = true, .edge = ScreenEdge::bottom};

std::string show(const PixelRect& r) {
  return "{" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         ", " + std::to_string(r.h) + "}";
}

// Edges are half open, so rectangles that merely touch do not overlap: a scene ending at y = 720
// and a strip starting there fail 720 < 720. An empty strip at the origin overlaps nothing either,
// which the case without a banner relies on.
bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ScreenLayoutTest, TheSceneIsLetterboxedBesideAStripOnTheBannersEdge) {
  struct Case {
    const char* name;
    int windowW, windowH, sceneW, sceneH;
    BannerStrip banner;
    // Whole window pixels, rounded from the exact layout. For 1024 x 768 the strip is 9% of the
    // shorter side, 69.12, so 69 rows, leaving 699. The scale is the smaller of 1024 / 1280 = 0.8
    // and 699 / 720, so the picture is 1024 x 576 and starts at (699 - 576) / 2 = 61.5, expected
    // as 62.
    PixelRect scene, strip;
  } cases[] = {
      {.name = "no banner: the scene fills its own shape",
       .windowW = 1280,
       .windowH = 720,
       .sceneW = 1280,
       .sceneH = 720,
       .banner = kNone,
       .scene = {0, 0, 1280, 720},
       .strip = {}},
      {.name = "the default picture, banner below",
       .windowW = 1280,
       .windowH = 791,
       .sceneW = 1280,
       .sceneH = 720,
       .banner = kBottom,
       .scene = {0, 0, 1280, 720},
       .strip = {0, 720, 1280, 71}},
      {.name = "the default picture, banner above",
       .windowW = 1280,
       .windowH = 791,
       .sceneW = 1280,
       .sceneH = 720,
       .banner = kTop,
       .scene = {0, 71, 1280, 720},
       .strip = {0, 0, 1280, 71}},
      {.name = "4:3: bars above and below the scene",
       .windowW = 1024,
       .windowH = 768,
       .sceneW = 1280,
       .sceneH = 720,
       .banner = kBottom,
       .scene = {0, 62, 1024, 576},
       .strip = {0, 699, 1024, 69}},
      {.name = "16:9: the strip leaves a wider space, bars at the sides",
       .windowW = 1920,
       .windowH = 1080,
       .sceneW = 1280,
       .sceneH = 720,
       .banner = kTop,
       .scene = {86, 97, 1748, 983},
       .strip = {0, 0, 1920, 97}},
      {.name = "20:9 phone",
       .windowW = 2400,
       .windowH = 1080,
       .sceneW = 1280,
       .sceneH = 720,
       .banner = kBottom,
       .scene = {326, 0, 1748, 983},
       .strip = {0, 983, 2400, 97}},
      {.name = "20:9 phone upright, portrait scene",
       .windowW = 1080,
       .windowH = 2400,
       .sceneW = 720,
       .sceneH = 1280,
       .banner = kBottom,
       .scene = {0, 192, 1080, 1920},
       .strip = {0, 2303, 1080, 97}},
      {.name = "portrait scene in a landscape window",
       .windowW = 1280,
       .windowH = 720,
       .sceneW = 720,
       .sceneH = 1280,
       .banner = kTop,
       .scene = {456, 65, 368, 655},
       .strip = {0, 0, 1280, 65}},
      {.name = "no window yet",
       .windowW = 0,
       .windowH = 0,
       .sceneW = 1280,
       .sceneH = 720,
       .banner = kBottom,
       .scene = {0, 0, 0, 0},
       .strip = {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenLayout l = layoutScreen(c.windowW, c.windowH, c.sceneW, c.sceneH, c.banner);
    EXPECT_EQ(l.scene, c.scene) << show(l.scene);
    EXPECT_EQ(l.strip, c.strip) << show(l.strip);
    if (l.scene.w == 0) continue;
    EXPECT_FALSE(overlap(l.scene, l.strip));
    // One scale across and down: the picture keeps the scene's shape to within a pixel.
    EXPECT_NEAR(static_cast<float>(l.scene.w), static_cast<float>(c.sceneW) * l.scale, 0.5f);
    // Half a pixel is what rounding to whole pixels can add or take, as for the width: 1280 at a
    // scale of 983 / 720 comes to 1747.56 and is expected as 1748.
    EXPECT_NEAR(static_cast<float>(l.scene.h), static_cast<float>(c.sceneH) * l.scale, 0.5f);
  }
}

TEST(ScreenLayoutTest, WindowPointsMapToScenePixelsAndTheStripIsTheBanners) {
  // Banner above (89 pixels), then the scene at 1.25 window pixels a scene pixel, 1600 x 900
  // from (200, 89), bars of 200 at its sides.
  const ScreenLayout wide = layoutScreen(2000, 989, 1280, 720, kTop);
  // Upright 20:9, banner below (97): the scene at 1.5, 1080 x 1920 from (0, 191.5).
  const ScreenLayout tall = layoutScreen(1080, 2400, 720, 1280, kBottom);
  // Both scales are exact in binary, (989 - 89) / 720 and 1080 / 720, so they are compared without
  // a tolerance. The expected points are worked out from them, hence the stop here if one is off.
  ASSERT_EQ(wide.scale, 1.25f);
  ASSERT_EQ(tall.scale, 1.5f);
  struct Case {
    const char* name;
    const ScreenLayout& layout;
    Vec2 window;
    ScreenRegion region;
    Vec2 logical;
  } cases[] = {
      {"the scene's top-left corner", wide, {200, 89}, ScreenRegion::scene, {0, 0}},
      {"the scene's centre", wide, {1000, 539}, ScreenRegion::scene, {640, 360}},
      {"its far corner", wide, {1799, 988}, ScreenRegion::scene, {1279.2f, 719.2f}},
      {"a side bar", wide, {100, 500}, ScreenRegion::bars, {-80, 328.8f}},
      {"the strip", wide, {1000, 40}, ScreenRegion::strip, {640, -39.2f}},
      {"the strip's last row", wide, {5, 88.5f}, ScreenRegion::strip, {-156, -0.4f}},
      {"upright: the middle", tall, {540, 1151.5f}, ScreenRegion::scene, {360, 640}},
      {"upright: the bar above", tall, {540, 100}, ScreenRegion::bars, {360, -61}},
      {"upright: the bar between scene and strip",
       tall,
       {540, 2200},
       ScreenRegion::bars,
       {360, 1339}},
      {"upright: the strip", tall, {540, 2350}, ScreenRegion::strip, {360, 1439}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A point maps back as (window - picture origin) / scale, with the origin not rounded. For the
    // upright middle that is (1151.5 - 191.5) / 1.5 = 640; from the rounded row 192 it would be
    // 639.67, outside the tolerance below.
    const ScreenPoint p = windowToScene(c.layout, c.window);
    EXPECT_EQ(p.region, c.region);
    EXPECT_NEAR(p.logical.x, c.logical.x, 0.01f);
    EXPECT_NEAR(p.logical.y, c.logical.y, 0.01f);
  }
}

TEST(ScreenLayoutTest, APressInTheBarsOrTheStripNeverReachesTheGame) {
  // A 2400 x 1080 window, banner above: the scene at 1.37 from (326, 97), bars of 326 beside
  // it; upright, bars above and below. What waits just off screen lies under the bars.
  const ScreenLayout wide = layoutScreen(2400, 1080, 1280, 720, kTop);
  const ScreenLayout tall = layoutScreen(1080, 2400, 720, 1280, kBottom);
  struct Case {
    const char* name;
    // A reference, not a copy: the loop finds the scene's size by comparing this layout's address
    // with that of wide.
    const ScreenLayout& layout;
    Vec2 window;
    bool reaches;
  } cases[] = {
      {.name = "the picture's middle", .layout = wide, .window = {1200, 590}, .reaches = true},
      {.name = "its first column", .layout = wide, .window = {326.5f, 590}, .reaches = true},
      {.name = "the left bar", .layout = wide, .window = {100, 590}, .reaches = false},
      {.name = "the right bar", .layout = wide, .window = {2300, 590}, .reaches = false},
      {.name = "the strip", .layout = wide, .window = {1200, 40}, .reaches = false},
      {.name = "upright: the bar above", .layout = tall, .window = {540, 100}, .reaches = false},
      {.name = "upright: the middle", .layout = tall, .window = {540, 1150}, .reaches = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wide picture starts at (2400 - 1747.56) / 2 = 326.22, which is why its first column is
    // tried at 326.5: 326 itself would still map to a scene x just below 0.
    const ScreenPoint p = windowToScene(c.layout, c.window);
    EXPECT_EQ(pressReachesScene(p), c.reaches);
    // The bars' points lie off the scene's own pixels, where the engine drops a press too.
    const Vec2 size = &c.layout == &wide ? Vec2{1280, 720} : Vec2{720, 1280};
    EXPECT_EQ(insidePicture(p.logical, size), c.reaches);
  }
}

TEST(ScreenLayoutTest, TheWindowAroundASceneShowsItUnscaledWithNoBars) {
  for (const PixelRect& scene : {PixelRect{0, 0, 1280, 720}, PixelRect{0, 0, 720, 1280}}) {
    for (const BannerStrip& banner : {kNone, kTop, kBottom}) {
      SCOPED_TRACE(show(scene) + (banner.shown ? " with a strip" : ""));
      // The two functions have to agree on the strip to the pixel. Were the window for the 1280 x
      // 720 scene one row short, layoutScreen would fit 720 rows into 719 and the scale would drop
      // below 1.
      const WindowSize w = windowAround(scene.w, scene.h, banner);
      const ScreenLayout l = layoutScreen(w.w, w.h, scene.w, scene.h, banner);
      EXPECT_EQ(l.scale, 1.0f);
      EXPECT_EQ(l.scene.w, scene.w);
      EXPECT_EQ(l.scene.h, scene.h);
      EXPECT_EQ(w.w, scene.w);
      EXPECT_EQ(w.h, scene.h + l.strip.h);
      EXPECT_EQ(l.strip.h > 0, banner.shown);
    }
  }
  // 71 is 9% of 791, not of the scene's 720 rows, which would give 65 and a window too low for its
  // own strip.
  EXPECT_EQ(windowAround(1280, 720, kBottom).h, 791);  // a strip of 9% of the whole window
}

}  // namespace
}  // namespace bw
