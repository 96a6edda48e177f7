#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/World.h"
#include "platform/InputMapping.h"
#include "platform/SceneRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace bw {

class AssetSource;
class AudioMixer;

struct WindowSettings {
  bool fullScreen = false;
  // Most frames per second when the display gives no vsync (a software renderer), so the loop
  // does not spin.
  int maxFps = 60;
  std::FILE* diagnostics = stderr;  // one line per problem (no audio device, a bad sound file)
};

// The game's window: an SDL window and renderer whose logical size is the world's screen size,
// so the picture is letterboxed, never stretched. It follows what the world asks for (the
// orientation, with a window of the matching shape; full screen; the cursor), turns mouse,
// touch and key events into the world's input, plays the world's sounds and draws each frame.
// One per process.
class GameWindow : public WorldObserver {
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
  void showLoading(float fraction);

  // From now on the window follows `world` (which must outlive it, or be detached first). The
  // world's full-screen flag starts as the window is.
  void attach(World& world);
  void detach();

  // Feeds the events that arrived since the last call into the world's input; false once the
  // window was closed.
  bool pollEvents();
  // Real seconds since the previous call (0 on the first), at most kMaxFrameSeconds. Without
  // vsync it first waits out the rest of 1 / maxFps.
  double frameDelta();
  // After a frame: follows orientation, full screen and cursor, plays sounds, draws, presents.
  void present();

  const DrawOptions& drawOptions() const { return drawOptions_; }
  bool vsync() const { return vsync_; }

  void sceneLoaded(int buildIndex) override;

private:
  GameWindow() = default;
  void followWorld();
  void applyPointer(const std::optional<PointerAction>& action);
  void flushMove();
  void fitWindow(Orientation orientation);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<AudioMixer> mixer_;
  WindowSettings settings_;
  World* world_ = nullptr;
  DrawOptions drawOptions_;
  PointerRouter pointer_;
  std::optional<Vec2> pendingMove_;  // mouse motion is coalesced to its last position

  int logicalW_ = 0;
  int logicalH_ = 0;
  Orientation orientation_{};
  bool fullScreen_ = false;
  bool cursorVisible_ = true;
  bool loaded_ = false;  // a scene load since the last present
  bool closed_ = false;
  bool vsync_ = false;
  std::uint64_t lastTick_ = 0;
};

}  // namespace bw
