#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/InputMapping.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace bw {

class AssetSource;
class World;
class SceneRenderer;
struct DrawOptions;

// A picture in memory drawn with SDL's software renderer: what the window would show, without a
// display (screenshots, drawing tests and the drawing benchmark).
class OffscreenCanvas {
public:
  struct Pixel {
    std::uint8_t r, g, b, a;
    friend bool operator==(const Pixel&, const Pixel&) = default;
  };

  OffscreenCanvas(int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  // False when SDL could not make the surface or renderer; error() says why.
  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Renderer* renderer() const { return renderer_; }

  Pixel pixel(int x, int y) const;
  // Writes the picture as PNG; false with `error` set when it cannot.
  bool savePng(const std::string& file, std::string& error) const;

private:
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

// Takes screenshots of a world as a window would show it, keeping textures between shots. The
// window is `window` pixels when given; otherwise it is the scene's own size with the banner
// strip added on its edge while one is shown (windowAround), so the scene is drawn unscaled.
class Screenshots {
public:
  explicit Screenshots(AssetSource& assets, std::optional<WindowSize> window = std::nullopt);
  ~Screenshots();
  // Draws the world as the window would and saves it; false with `error` set when it cannot.
  bool take(const World& world, const std::string& file, std::string& error);

private:
  AssetSource& assets_;
  std::optional<WindowSize> window_;
  std::unique_ptr<OffscreenCanvas> canvas_;
  std::unique_ptr<SceneRenderer> renderer_;
};

}  // namespace bw
