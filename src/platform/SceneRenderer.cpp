/*
 * Draws one frame of a world: fits the scene to the output, sets up the camera view, paints the
 * clipped scene, then the banner strip, and last drops cached pictures that are no longer needed.
 * The public class only forwards to its Impl, which holds the caches and the per-frame state.
 * `draw` sets the frame number, the drawing path and the view first, because the drawing methods
 * read them.
 */
#include "platform/SceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/World.h"
#include "platform/SceneRendererImpl.h"
#include "platform/ScreenLayout.h"

namespace bw {

SceneRenderer::Impl::Impl(SDL_Renderer* r, AssetSource& a) : renderer(r), assets(a) {
  // Remembered so that the destructor calls TTF_Quit only after a successful start.
  ttfStarted = TTF_Init() == 0;
  items.reserve(1024);
  // Room for 1024 quads, at four vertices and six indices each.
  vertices.reserve(4096);
  indices.reserve(6144);
}

SceneRenderer::Impl::~Impl() {
  clear();
  // The font has to be closed while SDL_ttf is still running.
  if (font != nullptr) TTF_CloseFont(font);
  if (ttfStarted) TTF_Quit();
}

void SceneRenderer::Impl::draw(const World& world, const DrawOptions& options) {
  // Counted up before drawing, since each baked picture used is stamped with this number.
  ++frame;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  const ScreenLayout layout =
      layoutScreen(outW, outH, world.screenWidth(), world.screenHeight(), world.bannerStrip());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && !trianglesEverywhere;

  const GameObject* cam = world.camera();
  const Camera lens = cam != nullptr ? *cam->camera : Camera{};
  const Vec3 c = cam != nullptr ? cam->worldPosition() : Vec3{0, 0, -10};
  const PixelRect& sr = layout.scene;
  const float pictureH = static_cast<float>(world.screenHeight()) * layout.scale;
  // Twice `halfHeight` world units fill the picture's height: at 720 pixels and a half height of
  // 5, one unit is 72 pixels.
  view = {c.x,
          c.y,
          pictureH / (2.0f * lens.halfHeight),
          layout.origin.x,
          layout.origin.y,
          static_cast<float>(world.screenWidth()) * layout.scale,
          pictureH};
  // The letterbox bars take the camera's background, as the scene's own edges do.
  const SDL_Color bg = cam != nullptr ? sdlColor(lens.background) : SDL_Color{0, 0, 0, 255};
  SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer);
  if (cam != nullptr && sr.w > 0 && sr.h > 0) {
    // Whatever reaches past the view stays inside the scene's picture.
    const SDL_Rect clip{sr.x, sr.y, sr.w, sr.h};
    // Sliding sprites narrow this clip for themselves and then put it back.
    SDL_RenderSetClipRect(renderer, &clip);
    drawScene(world);
    if (options.debugView) drawDebug(world);
    // Lifted before the strip, which would otherwise be cut to the scene's rectangle.
    SDL_RenderSetClipRect(renderer, nullptr);
    if (options.debugView) drawFrameTime(options, sr);
  }
  drawStrip(layout.strip, world.bannerStrip().picture);
  // Comes after the strip, as that may use baked pictures too.
  dropBakes(false);  // pictures of a shape not drawn this frame
  if (keptUntilDrawn) {
    kept.clear();  // the old scene's pictures this scene did not draw at once
    keptUntilDrawn = false;
  }
  if (frame % 60 == 0) forgetOldTexts();
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, AssetSource& assets)
    : impl_(std::make_unique<Impl>(renderer, assets)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::draw(const World& world, const DrawOptions& options) {
  impl_->draw(world, options);
}

void SceneRenderer::clearCache() {
  impl_->clear();
}

void SceneRenderer::sceneChanged() {
  impl_->sceneChanged();
}

void SceneRenderer::setDiagnostics(std::FILE* out) {
  impl_->diagnostics = out;
}

// Takes effect at the next `draw`, which chooses the path anew each frame.
void SceneRenderer::setTrianglesEverywhere(bool on) {
  impl_->trianglesEverywhere = on;
}

SceneRenderer::PictureMemory SceneRenderer::pictureMemory() const {
  return impl_->memory();
}

}  // namespace bw
