#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/InputMapping.h"

// The one interface between the game and its SDL back end. The back end is built as a module of
// its own and opened at run time, only by runs that show a window or take screenshots, so a
// headless run maps no SDL library at all (see docs/architecture.md, "The back end module").
// Nothing here includes SDL.
namespace bw {

class AssetSource;
class Trace;
class UrlOpener;
class World;

struct WindowSettings {
  bool fullScreen = false;
  // Most frames per second when the display gives no vsync (a software renderer), so the loop
  // does not spin.
  int maxFps = 60;
  // A window of exactly this size, kept whatever the world asks (the picture is letterboxed into
  // it, as in full screen); none: a size that fits the display and the scene's orientation.
  std::optional<WindowSize> size;
  // Room for a banner strip from the start, so the window does not grow when the first scene
  // shows one.
  bool expectBanner = false;
  std::FILE* diagnostics = stderr;  // one line per problem (no audio device, a bad sound file)
};

// What the windowed run needs of the window (platform/GameWindow has the details).
class BackendWindow {
public:
  virtual ~BackendWindow() = default;
  // Start-up progress, 0..1, as a bar on a plain background.
  virtual void showLoading(float fraction) = 0;
  // From now on the window follows `world` (which must outlive it, or be detached first).
  virtual void attach(World& world) = 0;
  virtual void detach() = 0;
  // Takes the events since the last call and keeps each game input among them with the real
  // time it arrived, for feedEvents; false once the window closed.
  virtual bool pollEvents() = 0;
  // Real seconds since the previous call (0 on the first), the time away not counted.
  virtual double frameDelta() = 0;
  // Hands the world's input, in order, the kept events that arrived at most `until` real seconds
  // after the previous displayed frame (the moment the previous frameDelta call measured to);
  // later ones stay for a later step.
  virtual void feedEvents(double until) = 0;
  // After a displayed frame that ran `steps` game steps: follows the world, plays sounds, draws,
  // presents.
  virtual void present(int steps) = 0;
  // While the world is away (off the screen): waits a little for the next event, so the loop
  // neither spins nor draws.
  virtual void waitWhileAway() = 0;
};

// Draws what the window would show into a picture off screen and saves it as PNG.
class BackendCamera {
public:
  virtual ~BackendCamera() = default;
  // False with `error` set (one line) when the picture cannot be drawn or written.
  virtual bool take(const World& world, const std::string& file, std::string& error) = 0;
};

class Backend {
public:
  virtual ~Backend() = default;
  // Assets read through SDL's file access (as from an application package) under `root`.
  virtual std::unique_ptr<AssetSource> assets(std::string root) = 0;
  // The window, or null with `why` set when there is no display to show one on.
  virtual std::unique_ptr<BackendWindow> openWindow(const WindowSettings& settings,
                                                    AssetSource& assets, std::string& why) = 0;
  // Opens links through the desktop (never a shell), writing each to the trace first.
  virtual std::unique_ptr<UrlOpener> desktopUrls(Trace& trace) = 0;
  // Screenshots of `window` pixels, or by default the scene's size plus the banner strip.
  virtual std::unique_ptr<BackendCamera> camera(AssetSource& assets,
                                                std::optional<WindowSize> window) = 0;
};

// Bumped whenever anything above changes, so that a module left over from another build is
// refused with a clear line instead of crashing.
inline constexpr int kBackendInterfaceVersion = 4;

// The factory's fixed name, as looked up in the module.
inline constexpr const char* kBackendFactoryName = "bw_create_backend";

}  // namespace bw

// Makes the back end when `wanted` is the module's own interface version; otherwise null. Either
// way `*provided` is set to the module's version.
extern "C" bw::Backend* bw_create_backend(int wanted, int* provided);
using BwBackendFactory = bw::Backend* (*)(int wanted, int* provided);
