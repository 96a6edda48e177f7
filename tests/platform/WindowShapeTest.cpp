// The window taking the scene's shape as the orientation changes, in this process on SDL's
// offscreen video driver with its software renderer (no display, no graphics library).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/run/DirectoryAssets.h"
#include "platform/GameWindow.h"
#include "platform/WindowPlacement.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

class WindowShapeTest : public ::testing::Test {
protected:
  // Boots the world but opens no window: each test does that through open(), with settings of its
  // own.
  void SetUp() override {
    for (const auto& [name, value] : kEnvironment) {
      const char* old = std::getenv(name);
      saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
      setenv(name, value, 1);
    }
    scenes.add(0, [](World& w) { test::addCamera(w); });
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
  }
  void TearDown() override {
    // Closed before the variables are put back, as it was opened under them.
    window.reset();
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

  // Takes the settings by value, so it can change them without touching the caller's.
  void open(WindowSettings settings) {
    settings.diagnostics = nullptr;
    std::string why;
    window = GameWindow::open(settings, assets, why);
    ASSERT_NE(window, nullptr) << why;
    window->attach(world);
    SDL_Rect usable{};
    // Asked for after the window is open, because SDL answers only once its video driver is
    // running. The expected sizes are worked out from this area and not from fixed numbers.
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    work = {usable.x, usable.y, usable.w, usable.h};
  }
  // The size is read after both a frame and a present, so the window has had the chance to follow
  // the new orientation.
  WindowSize after(Orientation o) {
    world.setOrientation(o);
    world.runFrame(test::kDt);
    window->present(1);
    return window->windowSize();
  }

  static constexpr std::pair<const char*, const char*> kEnvironment[] = {
      {"SDL_VIDEODRIVER", "offscreen"},
      {"SDL_RENDER_DRIVER", "software"},
      {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
      {"SDL_AUDIODRIVER", "dummy"}};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  DirectoryAssets assets{BW_SOURCE_ASSETS};
  std::unique_ptr<GameWindow> window;
  test::CodeScenes scenes;
  World world;
  PixelRect work;
};

TEST_F(WindowShapeTest, TheRoadRunsWindowIsAsTallAsTheWorkAreaAndTheLandscapeSizeComesBack) {
  // The window is opened with room for a banner before the world shows one, so its first size
  // already includes the strip.
  open({.expectBanner = true});
  world.setBannerStrip({.shown = true, .edge = ScreenEdge::bottom});
  // The offscreen driver tells no borders.
  const WindowSize landscape = placeWindow(Orientation::landscapeLeft, work, {}, true).size;
  const WindowSize portrait = placeWindow(Orientation::portrait, work, {}, true).size;
  // Checks the expectation itself: without borders, a portrait window must take the full height of
  // the work area.
  ASSERT_EQ(portrait.h, work.h);

  const WindowSize opened = window->windowSize();
  EXPECT_EQ(opened.w, landscape.w);
  EXPECT_EQ(opened.h, landscape.h);
  const WindowSize upright = after(Orientation::portrait);
  EXPECT_EQ(upright.w, portrait.w);
  EXPECT_EQ(upright.h, portrait.h);
  // Turning back must give the first size again, not one derived from the tall window.
  const WindowSize back = after(Orientation::landscapeLeft);
  EXPECT_EQ(back.w, landscape.w);
  EXPECT_EQ(back.h, landscape.h);
}

TEST_F(WindowShapeTest, ASizeAskedForIsKeptWhicheverWayTheSceneIs) {
  // 900 by 700 is neither 16:9 nor 9:16, so reshaping the window to fit either orientation would
  // change it and fail the test.
  open({.size = WindowSize{900, 700}});
  for (const Orientation o : {Orientation::portrait, Orientation::landscapeLeft}) {
    const WindowSize s = after(o);
    EXPECT_EQ(s.w, 900);
    EXPECT_EQ(s.h, 700);
  }
}

}  // namespace
}  // namespace bw
