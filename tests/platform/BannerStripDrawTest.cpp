// The window's layout as drawn: the scene's picture letterboxed beside the banner strip in
// window shapes from 4:3 to 20:9 and upright, for a scene built here and for the game's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/run/DirectoryAssets.h"
#include "core/DesktopAds.h"
#include "core/Services.h"
#include "core/TraceUrlOpener.h"
#include "platform/OffscreenCanvas.h"
#include "platform/SceneRenderer.h"
#include "platform/ScreenLayout.h"
#include "support/CodeScene.h"
#include "support/RealScenes.h"

namespace bw {
namespace {

using Pixel = OffscreenCanvas::Pixel;
namespace fs = std::filesystem;

struct Shape {
  const char* name;
  int w, h;
};

// Small windows of the shapes that matter, so the tests stay quick.
constexpr Shape kLandscape[] = {{"4:3", 400, 300}, {"16:9", 480, 270}, {"20:9", 600, 270}};
constexpr Shape kUpright{"upright 20:9", 270, 600};

bool near(Pixel p, Pixel q, int tolerance = 3) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
         std::abs(p.b - q.b) <= tolerance;
}

// Every pixel of the canvas, by where the layout puts it.
void forEachPixel(const OffscreenCanvas& c, const ScreenLayout& l,
                  const std::function<void(ScreenRegion, int, int, Pixel)>& f) {
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      const Vec2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      f(windowToScene(l, at).region, x, y, c.pixel(x, y));
    }
  }
}

// --- a scene built here -----------------------------------------------------------------------

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Pixel kYellow{255, 255, 0, 255};
constexpr Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Pixel kBackgroundPixel{51, 102, 153, 255};

std::string solidSvg(const char* fill) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>") +
         "<rect width='40' height='40' fill='" + fill + "'/></svg>";
}

// A red wall far larger than the view (so anything not clipped would show in the bars and the
// strip) and a blue 2 x 2 box on it; the strip's picture is plain yellow. Every case runs with
// the software path and with the textured triangles of hardware renderers.
class StripDrawing : public ::testing::TestWithParam<bool> {
protected:
  StripDrawing() {
    fs::create_directories(root / "sprites");
    std::ofstream(root / "sprites" / "wall.svg") << solidSvg("#ff0000");
    std::ofstream(root / "sprites" / "box.svg") << solidSvg("#0000ff");
    // As wide as a banner, so the picture has a middle to stretch between its caps.
    std::ofstream(root / "sprites" / "strip.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='125'>"
           "<rect width='800' height='125' fill='#ffff00'/></svg>";
  }
  ~StripDrawing() override { fs::remove_all(root); }

  void boot(Orientation orientation) {
    scenes.add(0, [orientation](World& w) {
      w.setOrientation(orientation);
      if (orientation == Orientation::portrait) {
        w.setScreenSize(180, 320);
      } else {
        w.setScreenSize(320, 180);
      }
      test::addCamera(w).camera->background = kBackground;
      for (auto [name, file, order, size, at] :
           {std::tuple{"wall", "wall.svg", 0, Vec2{40, 40}, Vec3{}},
            std::tuple{"box", "box.svg", 1, Vec2{2, 2}, Vec3{1, 1, 0}}}) {
        GameObject& o = w.createObject(name);
        o.setLocalPosition(at);
        o.sprite.emplace();
        o.sprite->set.push_back({name, file});
        o.sprite->order = order;
        o.sprite->size = size;
      }
    });
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
    world.runFrame(test::kDt);
  }

  // Draws into a window of that shape and checks every pixel against the layout.
  void check(const Shape& shape, const BannerStrip& banner) {
    SCOPED_TRACE(std::string(shape.name) + (!banner.shown                    ? ", no banner"
                                            : banner.edge == ScreenEdge::top ? ", banner above"
                                                                             : ", banner below"));
    world.setBannerStrip(banner);
    OffscreenCanvas canvas(shape.w, shape.h);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    SceneRenderer renderer(canvas.renderer(), assets);
    renderer.setTrianglesEverywhere(GetParam());
    renderer.draw(world, {});
    const ScreenLayout l =
        layoutScreen(shape.w, shape.h, world.screenWidth(), world.screenHeight(), banner);
    int sceneInStrip = 0, stripPixels = 0, notBars = 0, notScene = 0;
    int x0 = shape.w, y0 = shape.h, x1 = -1, y1 = -1;  // the box's extent
    forEachPixel(canvas, l, [&](ScreenRegion region, int x, int y, Pixel p) {
      const bool scene = near(p, kRed) || near(p, kBlue);
      if (near(p, kBlue)) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
      switch (region) {
        case ScreenRegion::strip:
          ++stripPixels;
          sceneInStrip += scene || near(p, kBackgroundPixel) ? 1 : 0;
          break;
        case ScreenRegion::bars:
          notBars += near(p, kBackgroundPixel) ? 0 : 1;
          break;
        case ScreenRegion::scene:
          notScene += scene ? 0 : 1;
          break;
      }
    });
    EXPECT_EQ(sceneInStrip, 0) << "pixels of the scene under the banner";
    EXPECT_EQ(notBars, 0) << "letterbox pixels not in the camera's background";
    EXPECT_EQ(notScene, 0) << "pixels of the scene's picture not drawn by the scene";
    EXPECT_EQ(stripPixels, banner.shown ? l.strip.w * l.strip.h : 0);
    if (banner.shown) {
      EXPECT_TRUE(near(canvas.pixel(l.strip.x + l.strip.w / 2, l.strip.y + l.strip.h / 2), kYellow))
          << "the strip's picture";
    }
    // The box stays square, two units of the picture's height / 10 each way, where the scene
    // puts it (SDL's software triangles may land a pixel off).
    const float side = 2.0f * static_cast<float>(world.screenHeight()) * l.scale / 10.0f;
    EXPECT_NEAR(static_cast<float>(x1 - x0 + 1), side, 1.5f);
    EXPECT_NEAR(static_cast<float>(y1 - y0 + 1), side, 1.5f);
    const Vec2 centre = world.worldToScreen({1, 1, 0});
    EXPECT_NEAR(static_cast<float>(x0 + x1 + 1) / 2.0f, l.origin.x + centre.x * l.scale, 1.5f);
    EXPECT_NEAR(static_cast<float>(y0 + y1 + 1) / 2.0f, l.origin.y + centre.y * l.scale, 1.5f);
  }

  fs::path root = fs::path(::testing::TempDir()) / ("bw_strip_" + std::to_string(::getpid()));
  DirectoryAssets assets{root.string()};
  test::CodeScenes scenes;
  World world;
};

TEST_P(StripDrawing, NoScenePixelIsUnderTheStripAndThePictureKeepsItsShape) {
  boot(Orientation::landscapeLeft);
  for (const Shape& shape : kLandscape) {
    for (ScreenEdge edge : {ScreenEdge::top, ScreenEdge::bottom}) {
      check(shape, {.shown = true, .edge = edge, .picture = "strip.svg"});
    }
  }
  check(kLandscape[1], {});
  check(kUpright, {.shown = true, .edge = ScreenEdge::bottom, .picture = "strip.svg"});
}

TEST_P(StripDrawing, AnUprightSceneToo) {
  boot(Orientation::portrait);
  for (const Shape& shape : {kUpright, Shape{"9:16", 270, 480}, kLandscape[0]}) {
    for (ScreenEdge edge : {ScreenEdge::top, ScreenEdge::bottom}) {
      check(shape, {.shown = true, .edge = edge, .picture = "strip.svg"});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, StripDrawing, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "Triangles" : "Resampled";
                         });

// --- the game's own scenes --------------------------------------------------------------------

// The real scene files with the desktop ads, so the menu's ads manager shows the banner where
// its setting says. A scene's pixels are found by drawing it again with its objects hidden:
// whatever changes is the scene's.
class GameStrip : public test::RealScenes {
protected:
  struct Picture {
    ScreenLayout layout;
    std::vector<Pixel> pixels;
    int w = 0;
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y * w + x)]; }
  };
  struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    float w() const { return static_cast<float>(x1 - x0 + 1); }
    float h() const { return static_cast<float>(y1 - y0 + 1); }
  };

  Picture draw(const Shape& shape) {
    OffscreenCanvas canvas(shape.w, shape.h);
    SceneRenderer renderer(canvas.renderer(), assets);
    renderer.setDiagnostics(nullptr);
    renderer.draw(world, {});
    Picture p{layoutScreen(shape.w, shape.h, world.screenWidth(), world.screenHeight(),
                           world.bannerStrip()),
              {},
              shape.w};
    for (int y = 0; y < shape.h; ++y) {
      for (int x = 0; x < shape.w; ++x)
        p.pixels.push_back(canvas.pixel(x, y));
    }
    return p;
  }

  // The picture again with these objects hidden (all but the camera when empty).
  Picture drawWithout(const Shape& shape, const std::vector<std::string>& names) {
    std::vector<GameObject*> hidden;
    for (const auto& o : world.objects()) {
      const bool chosen = names.empty()
                              ? !o->camera && o->parent() == nullptr
                              : std::find(names.begin(), names.end(), o->name()) != names.end();
      if (chosen && o->activeSelf()) hidden.push_back(o.get());
    }
    for (GameObject* o : hidden)
      o->setActive(false);
    Picture p = draw(shape);
    for (GameObject* o : hidden)
      o->setActive(true);
    return p;
  }

  // Where two pictures differ, and whether any of it is outside the scene's rectangle.
  static Box differences(const Picture& a, const Picture& b, int& outside, int& nextToStrip) {
    Box box;
    outside = nextToStrip = 0;
    const ScreenLayout& l = a.layout;
    const int edgeRow = l.strip.y == 0 ? l.scene.y : l.scene.y + l.scene.h - 1;
    for (int y = 0; y < static_cast<int>(a.pixels.size()) / a.w; ++y) {
      for (int x = 0; x < a.w; ++x) {
        if (near(a.at(x, y), b.at(x, y), 0)) continue;
        const ScreenRegion r =
            windowToScene(l, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}).region;
        outside += r == ScreenRegion::scene ? 0 : 1;
        nextToStrip += y == edgeRow ? 1 : 0;
        box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
      }
    }
    return box;
  }

  // In every shape: the scene draws only inside its rectangle (right up to the strip's side when
  // `toTheEdge`), and `object` (if named) keeps its shape (width over height) and its size in
  // scene pixels.
  void checkScene(const std::vector<Shape>& shapes, bool toTheEdge, const std::string& object) {
    ASSERT_TRUE(world.bannerStrip().shown);
    float shape = 0.0f, width = 0.0f;
    for (const Shape& s : shapes) {
      SCOPED_TRACE(s.name);
      const Picture all = draw(s);
      int outside = 0, nextToStrip = 0;
      differences(all, drawWithout(s, {}), outside, nextToStrip);
      EXPECT_EQ(outside, 0) << "scene pixels in the strip or the bars";
      if (toTheEdge) {
        EXPECT_GT(nextToStrip, all.layout.scene.w / 2) << "the view's edge by the strip not shown";
      }
      if (object.empty()) continue;
      const Box b = differences(all, drawWithout(s, {object}), outside, nextToStrip);
      ASSERT_GE(b.x1, 0) << object << " not drawn";
      EXPECT_EQ(outside, 0);
      if (shape == 0.0f) {
        shape = b.w() / b.h();
        width = b.w() / all.layout.scale;
      }
      EXPECT_NEAR(b.w() / b.h(), shape, 0.06f) << object << " stretched";
      EXPECT_NEAR(b.w() / all.layout.scale / width, 1.0f, 0.06f) << object << " resized";
    }
  }

  DesktopAds ads{world, true};
  TraceUrlOpener urls{world.trace()};
  ServicesScope services{&ads, &urls};
};

TEST_F(GameStrip, TheMenuAndTheCuttingSceneShowWholeBesideTheBanner) {
  const std::vector<Shape> landscape(std::begin(kLandscape), std::end(kLandscape));
  ASSERT_TRUE(world.boot(0));
  test::runSeconds(world, 7.0);  // the play button is in place
  EXPECT_EQ(world.bannerStrip().edge, ScreenEdge::bottom) << "the menu's setting";
  checkScene(landscape, true, "play");
  world.requestLoad(2);
  test::runSeconds(world, 1.0);
  checkScene(landscape, true, {});
}

TEST_F(GameStrip, TheUprightRoadSceneToo) {
  ASSERT_TRUE(world.boot(0));
  test::runFrames(world, 2);
  world.requestLoad(10);
  test::runFrames(world, 2);
  ASSERT_EQ(world.orientation(), Orientation::portrait);
  // The lane button in its corner keeps its shape and size in every window.
  checkScene({kUpright, Shape{"9:16", 270, 480}, kLandscape[0]}, false, "left");
}

}  // namespace
}  // namespace bw
