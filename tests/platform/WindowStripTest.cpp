// The window's pointer path through the layout, in this process on SDL's offscreen video driver
// with its software renderer (no display, no graphics library).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/run/DirectoryAssets.h"
#include "platform/GameWindow.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

class Counter : public Script<Counter> {
public:
  static constexpr std::string_view kClassName = "Counter";
  static const StepTable<Counter>& stepTable() {
    static const StepTable<Counter> t{{"hit", &Counter::hit}};
    return t;
  }
  void hit() { ++hits; }
  int hits = 0;
};

// A 1000 x 800 window with the banner below: the strip is its last 72 rows; the scene's
// 1280 x 720 pixels are drawn at 0.78125 from (0, 82.75) to (1000, 645.25), bars above and below
// it. A button runs along the view's lower edge and reaches far past it, as objects waiting off
// screen do: scene rows 648..936, window rows 589..814, so the strip is over part of it.
class WindowStripTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The software renderer straight into the window's memory: SDL would otherwise present
    // through the system's graphics library, which the sanitizers find fault with.
    for (const auto& [name, value] : kEnvironment) {
      const char* old = std::getenv(name);
      saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
      setenv(name, value, 1);
    }
    WindowSettings settings;
    settings.size = WindowSize{1000, 800};
    settings.diagnostics = nullptr;
    std::string why;
    window = GameWindow::open(settings, assets, why);
    ASSERT_NE(window, nullptr) << why;
    scenes.add(0, [this](World& w) {
      test::addCamera(w);
      GameObject& edge = w.createObject("edge");
      edge.setLocalPosition({0, -6, 0});
      edge.collider.emplace();
      edge.collider->size = {17.8f, 4, 1};
      edge.button.emplace();
      edge.button->tap = {"hit", "edge", false, 0};
      counter = &w.attach<Counter>(edge);
    });
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
    world.setBannerStrip({.shown = true, .edge = ScreenEdge::bottom});
    window->attach(world);
    frame();
  }
  void TearDown() override {
    window.reset();
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

  // A displayed frame of one step that takes every event polled.
  void frame() {
    ASSERT_TRUE(window->pollEvents());
    window->frameDelta();
    window->feedEvents(std::numeric_limits<double>::infinity());
    world.runFrame(test::kDt);
  }
  void click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.which = 0;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
      frame();
    }
  }
  void touch(float nx, float ny) {
    for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
      SDL_Event e{};
      e.type = type;
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 7;
      e.tfinger.x = nx;
      e.tfinger.y = ny;
      SDL_PushEvent(&e);
      frame();
    }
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
  Counter* counter = nullptr;
};

TEST_F(WindowStripTest, APressOnTheStripIsTheBannersAndOneOnThePictureReachesTheScene) {
  // The picture covers rows 83..645, the bars 0..83 and 645..728, the strip 728..800; the
  // button lies across the picture's lower edge and on under the bar below it.
  struct Case {
    const char* name;
    int x, y;
    int hits;  // after this click
  } cases[] = {
      {"on the button, at the picture's lower edge", 500, 640, 1},
      // What lies under a bar is off screen: a press there reaches nothing.
      {"on the bar between picture and strip", 500, 700, 1},
      {"on the strip's first row", 500, 728, 1},
      {"on the strip's last row", 20, 799, 1},
      {"on the button's top row", 990, 590, 2},
      {"on the bar above the picture", 500, 40, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    click(c.x, c.y);
    EXPECT_EQ(counter->hits, c.hits);
  }
  // A finger the same way: the strip and the bar take it, the picture gives it to the game.
  touch(0.5f, 760.0f / 800.0f);
  EXPECT_EQ(counter->hits, 2);
  touch(0.5f, 700.0f / 800.0f);
  EXPECT_EQ(counter->hits, 2);
  touch(0.5f, 640.0f / 800.0f);
  EXPECT_EQ(counter->hits, 3);
  // Without a strip the picture moves down (rows 119..681): rows of the old bar are the
  // picture's now, and those of the old strip a bar.
  world.setBannerStrip({});
  click(500, 760);
  EXPECT_EQ(counter->hits, 3);
  click(500, 670);
  EXPECT_EQ(counter->hits, 4);
}

TEST_F(WindowStripTest, APressOnThePictureThatIsLetGoOverABarEndsAtThePicturesEdge) {
  // Down on the button at the picture's lower edge, up over the bar below: the release is kept
  // at the edge, over the button still, so it is a tap.
  for (auto [type, y] : {std::pair{SDL_MOUSEBUTTONDOWN, 640}, std::pair{SDL_MOUSEBUTTONUP, 710}}) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 500;
    e.button.y = y;
    SDL_PushEvent(&e);
    frame();
  }
  EXPECT_EQ(counter->hits, 1);
  EXPECT_LT(world.input().position().y, 720.0f);
  EXPECT_GT(world.input().position().y, 719.0f);
}

// SDL stamps each event as it comes in; the window keeps that time, so the steps of one long
// displayed frame each take the events of their own time: a press 20 ms into a 100 ms frame and
// its release 80 ms in reach a step of the first half and one of the second.
TEST_F(WindowStripTest, EventsKeepTheirArrivalTimesForTheStepsOfALongFrame) {
  window->frameDelta();
  const Uint32 start = SDL_GetTicks();
  SDL_Delay(100);
  for (auto [type, ms] : {std::pair{SDL_MOUSEBUTTONDOWN, 20u}, std::pair{SDL_MOUSEBUTTONUP, 80u}}) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = start + ms;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 500;
    e.button.y = 400;
    ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_ADDEVENT, 0, 0), 1);  // keeps the time given
  }
  ASSERT_TRUE(window->pollEvents());
  const double real = window->frameDelta();
  ASSERT_GE(real, 0.09);
  window->feedEvents(0.05);
  world.runFrame(test::kDt);
  EXPECT_TRUE(world.input().pressedThisFrame());
  window->feedEvents(0.06);
  world.runFrame(test::kDt);
  EXPECT_TRUE(world.input().heldThisFrame()) << "the release came later";
  window->feedEvents(real);
  world.runFrame(test::kDt);
  EXPECT_TRUE(world.input().releasedThisFrame());
}

}  // namespace
}  // namespace bw
