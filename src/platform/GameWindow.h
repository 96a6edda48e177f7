#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/World.h"
#include "platform/AwayState.h"
#include "platform/Backend.h"
#include "platform/FrameMeter.h"
#include "platform/InputMapping.h"
#include "platform/SceneRenderer.h"
#include "platform/ScreenLayout.h"
#include "platform/TimedInput.h"

struct SDL_Window;
struct SDL_Renderer;

namespace bw {

class AssetSource;
class AudioMixer;

// The game's window: an SDL window and renderer laid out by layoutScreen, the scene's picture
// letterboxed (never stretched) beside the banner strip when the world shows one. It follows
// what the world asks for (the orientation, with a window of the matching shape; the banner
// strip; full screen; the cursor), turns mouse, touch and key events into the world's input
// through the same layout (a press on the strip goes to the banner, not the game), plays the
// world's sounds and draws each frame. One per process.
class GameWindow : public WorldObserver, public BackendWindow {
public:
  // The window, showing the start of a progress bar, or null with `why` set when there is no
  // display to show one on. A display is a real one: SDL's offscreen and dummy video drivers
  // count only when SDL_VIDEODRIVER names them (tests use that).
  static std::unique_ptr<GameWindow> open(const WindowSettings& settings, AssetSource& assets,
                                          std::string& why);
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Start-up progress, 0..1, as a bar on a plain background.
  void showLoading(float fraction) override;

  // From now on the window follows `world` (which must outlive it, or be detached first). The
  // world's full-screen flag starts as the window is.
  void attach(World& world) override;
  void detach() override;

  // Takes the events that arrived since the last call; the game's input among them is kept with
  // its arrival time (SDL's event time, no earlier than the previous poll) for feedEvents. False
  // once the window was closed.
  bool pollEvents() override;
  // Real seconds since the previous call (0 on the first). Without vsync it first waits out the
  // rest of 1 / maxFps.
  double frameDelta() override;
  // Feeds the world's input the kept events that arrived by `until` seconds after the previous
  // frame's clock reading.
  void feedEvents(double until) override;
  // After a frame of `steps` game steps: follows orientation, full screen and cursor, plays
  // sounds, draws, presents.
  void present(int steps) override;
  // While the world is away: sleeps until an event arrives (or a short while has passed), so the
  // loop neither spins nor draws.
  void waitWhileAway() override;

  const DrawOptions& drawOptions() const { return drawOptions_; }
  // The window's own size, in window coordinates (without the window manager's frame).
  WindowSize windowSize() const;
  bool vsync() const { return vsync_; }

  void sceneLoaded(int buildIndex) override;
  // Pauses the sound with the game, and on return restarts the frame clock, so the time spent
  // away never reaches a frame.
  void awayChanged(bool away) override;

private:
  GameWindow() = default;
  void followWorld();
  // Keeps a game input event of this poll with its arrival time (SDL's, in ms); feedEvents
  // applies it.
  void keep(const std::optional<PointerAction>& action, std::uint32_t timestamp);
  void keep(const InputEvent& event, std::uint32_t timestamp);
  void apply(const InputEvent& event);
  void flushMove();
  void fitWindow(Orientation orientation);
  // Where a window point (the mouse's, in window coordinates) or a finger (0..1 across the
  // window) falls, seen from the scene, through the layout of the last events poll.
  ScreenPoint mousePoint(float x, float y) const;
  ScreenPoint fingerPoint(float nx, float ny) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<AudioMixer> mixer_;
  WindowSettings settings_;
  World* world_ = nullptr;
  DrawOptions drawOptions_;
  PointerRouter pointer_;
  std::optional<Vec2> pendingMove_;  // mouse motion is coalesced to its last position
  std::uint32_t pendingMoveAt_ = 0;  // and arrived with the last of it
  TimedInput input_;

  void updateLayout();
  void noteAway(AwayCause cause, bool on, std::uint32_t timestamp);
  void releasePointers(std::uint32_t timestamp);

  ScreenLayout layout_;
  WindowSize output_;        // the window in output pixels
  float pointScale_ = 1.0f;  // output pixels per window coordinate (high-DPI displays)
  bool stripRoom_ = false;   // the window was sized with room for a banner strip
  Orientation orientation_{};
  bool fullScreen_ = false;
  bool cursorVisible_ = true;
  bool loaded_ = false;  // a scene load since the last present
  bool closed_ = false;
  bool shownFrame_ = false;  // a frame of the game has been presented
  bool vsync_ = false;
  std::uint64_t lastTick_ = 0;
  std::uint64_t frameStart_ = 0;  // the clock reading before lastTick_: feedEvents counts from it
  std::uint64_t lastPoll_ = 0;    // no event arrived before the poll before
  AwayState away_;
  std::uint64_t workStart_ = 0;  // when this frame's events poll began
  double lastInterval_ = 0.0;    // real seconds from the previous frame to this one
  FrameMeter meter_;
};

}  // namespace bw
