/*
 * Draws a world into a memory surface through SDL's software renderer and reads the result back as
 * single pixels or a PNG file. A screenshot picks its size, reuses or rebuilds the canvas and its
 * scene renderer, draws, presents, then saves. The scene renderer's textures depend on the canvas,
 * so it is always torn down first.
 */
#include "platform/OffscreenCanvas.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/QuotedText.h"
#include "engine/World.h"
#include "platform/PngWriter.h"
#include "platform/SceneRenderer.h"
#include "platform/ScreenLayout.h"

namespace bw {

OffscreenCanvas::OffscreenCanvas(int width, int height) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ == nullptr) {
    error_ = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
             " picture: " + SDL_GetError();
    return;
  }
  // The renderer draws straight into the surface's memory, which is why pixels and PNG files can
  // be read from the surface without a copy.
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (renderer_ == nullptr) error_ = std::string("no software renderer: ") + SDL_GetError();
}

OffscreenCanvas::~OffscreenCanvas() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

OffscreenCanvas::Pixel OffscreenCanvas::pixel(int x, int y) const {
  if (surface_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Rows are stepped by pitch, since SDL may pad them beyond four bytes a pixel.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface_->pitch;
  Uint32 value;
  SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
  Pixel p;
  SDL_GetRGBA(value, surface_->format, &p.r, &p.g, &p.b, &p.a);
  return p;
}

bool OffscreenCanvas::savePng(const std::string& file, std::string& error) const {
  if (surface_ == nullptr) {
    error = error_;
    return false;
  }
  return writePng(file, surface_->w, surface_->h, surface_->pixels, surface_->pitch, error);
}

Screenshots::Screenshots(AssetSource& assets, std::optional<WindowSize> window)
    : assets_(assets), window_(window) {}

Screenshots::~Screenshots() {
  renderer_.reset();  // its textures belong to the canvas's renderer
  canvas_.reset();
}

bool Screenshots::take(const World& world, const std::string& file, std::string& error) {
  const WindowSize size =
      window_ ? *window_
              : windowAround(world.screenWidth(), world.screenHeight(), world.bannerStrip());
  const int w = size.w, h = size.h;
  // Shots of an unchanged size keep both objects, and with them the loaded textures.
  if (!canvas_ || canvas_->width() != w || canvas_->height() != h) {
    renderer_.reset();
    canvas_ = std::make_unique<OffscreenCanvas>(w, h);
    if (!canvas_->ok()) {
      error = canvas_->error();
      // A failed canvas is not kept, so the next shot tries to make one again.
      canvas_.reset();
      return false;
    }
    renderer_ = std::make_unique<SceneRenderer>(canvas_->renderer(), assets_);
  }
  renderer_->draw(world, DrawOptions{});
  // SDL may queue drawing commands; presenting carries them out before the surface is read.
  SDL_RenderPresent(canvas_->renderer());
  return canvas_->savePng(file, error);
}

}  // namespace bw
