// The window leaving the screen and coming back, in this process on SDL's offscreen video driver
// with its software renderer and the dummy audio driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/run/DirectoryAssets.h"
#include "app/run/StepPacer.h"
#include "app/run/WindowedRun.h"
#include "app/script/InputDriver.h"
#include "platform/GameWindow.h"
#include "support/CodeScene.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

// Writes down every step's delta and the real time it ran at.
class Deltas : public Script<Deltas> {
public:
  static constexpr std::string_view kClassName = "Deltas";
  // Both lists grow by one entry a step, so the same index in each means the same step. The real
  // time is needed because the game clock's delta cannot show how long the process really waited
  // between steps.
  void update() override {
    seen.push_back(world().clock().delta);
    at.push_back(static_cast<double>(SDL_GetPerformanceCounter()) /
                 static_cast<double>(SDL_GetPerformanceFrequency()));
  }
  std::vector<double> seen;
  std::vector<double> at;
};

class WindowAwayTest : public ::testing::Test {
protected:
  // The environment must be set before the window opens, since SDL picks its drivers when it
  // starts up.
  void SetUp() override {
    for (const auto& [name, value] : kEnvironment) {
      const char* old = std::getenv(name);
      // An empty optional records that the variable was not set, which differs from being set to
      // an empty string. The value is copied because setenv may invalidate the pointer from
      // getenv.
      saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
      setenv(name, value, 1);
    }
    WindowSettings settings;
    settings.size = WindowSize{640, 360};
    settings.diagnostics = nullptr;
    std::string why;
    window = GameWindow::open(settings, assets, why);
    ASSERT_NE(window, nullptr) << why;
    scenes.add(0, [this](World& w) {
      test::addCamera(w);
      // Set when scene 0 is built, so the pointer is null until the world has loaded it.
      deltas = &w.attach<Deltas>(w.createObject("clock"));
    });
    world.setSceneProvider(&scenes);
  }
  void TearDown() override {
    // The window goes first, while the variables it was opened under are still in place.
    window.reset();
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

  // SDL copies the event into its queue, so a local one will do. The window event code matters
  // only when the type is SDL_WINDOWEVENT.
  static void push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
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
  Deltas* deltas = nullptr;
};

TEST_F(WindowAwayTest, PlatformEventsTakeTheGameAwayAndBackAndTraceIt) {
  // Listens from before the boot, so that the trace begins with the load of scene 0.
  test::TraceCapture trace(world);
  ASSERT_TRUE(world.boot(0));
  window->attach(world);
  struct Case {
    const char* name;
    Uint32 type;
    Uint8 windowEvent;
    bool away;
  } cases[] = {
      {"the app goes to the background", SDL_APP_DIDENTERBACKGROUND, 0, true},
      {"it comes back", SDL_APP_DIDENTERFOREGROUND, 0, false},
      {"the window is minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
      {"and restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
      {"the window is hidden", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
      {"and shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false},
      {"minimised once more", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
      {"focus back without a restore event", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {"the platform warns it is about to go", SDL_APP_WILLENTERBACKGROUND, 0, true},
  };
  // The cases share one world and must run in this order: each "back" event undoes the "away"
  // before it, and the last leaves the game away.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    push(c.type, c.windowEvent);
    ASSERT_TRUE(window->pollEvents());
    EXPECT_EQ(world.away(), c.away);
  }
  // No frame is run in this test, so each line is stamped 0.000 and frame 0.
  EXPECT_EQ(trace.text(),
            "0.000 0 load 0\n"
            "0.000 0 pause background\n"
            "0.000 0 resume\n"
            "0.000 0 pause minimised\n"
            "0.000 0 resume\n"
            "0.000 0 pause hidden\n"
            "0.000 0 resume\n"
            "0.000 0 pause minimised\n"
            "0.000 0 resume\n"
            "0.000 0 pause background\n");
}

TEST_F(WindowAwayTest, TheTimeAwayNeverReachesAStep) {
  // Half a second away would be a burst of the most steps a displayed frame runs, one right
  // after the other, were it counted.
  InputDriver driver(
      world, {InputAction::waitFor(0.1), InputAction::pauseFor(0.5), InputAction::waitFor(0.1)},
      kStepSeconds);
  // The script waits, pauses the run for half a second and waits again, so steps are recorded on
  // both sides of the gap.
  const RunResult r = runWindowed(world, *window, 0, std::nullopt, &driver);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_FALSE(deltas->seen.empty());
  // Compared exactly, since a step's delta is the fixed constant and not a measured time. The
  // first step is left out.
  for (std::size_t i = 1; i < deltas->seen.size(); ++i)
    EXPECT_EQ(deltas->seen[i], kStepSeconds) << "step " << i + 1;
  std::size_t back = 1;  // the first step after the pause
  // Looks for a real gap of 0.4 s or more, a little under the 0.5 s pause and far above the usual
  // gap between steps.
  while (back < deltas->at.size() && deltas->at[back] - deltas->at[back - 1] < 0.4)
    ++back;
  ASSERT_LT(back, deltas->at.size()) << "no pause seen";
  // The steps of one displayed frame run within a few milliseconds of each other.
  std::size_t burst = 0;
  // Tries the first four steps after the pause as the start of a burst, as it need not begin with
  // the very first one.
  for (std::size_t j = back; j < std::min(back + 4, deltas->at.size()); ++j) {
    std::size_t n = 1;
    // Counts the steps within 5 ms of step j, itself included: steps at 0, 1, 2 and 17 ms give 3.
    while (j + n < deltas->at.size() && deltas->at[j + n] - deltas->at[j] < 0.005)
      ++n;
    burst = std::max(burst, n);
  }
  EXPECT_LT(burst, static_cast<std::size_t>(kMaxStepsPerFrame));
}

}  // namespace
}  // namespace bw
