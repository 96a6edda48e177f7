/*
 * Draws the debug overlay: shaded areas, collider boxes coloured by state, object names and a line
 * of frame figures. Positions in the world are turned into pixels by view, and all text goes
 * through label. The renderer's draw colour is shared state: outline uses whatever is set, while
 * label leaves its own behind, so a colour has to be set again before the next outline.
 */
#include "platform/SceneRendererImpl.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/World.h"
#include "platform/ScreenLayout.h"

namespace bw {

void SceneRenderer::Impl::outline(const Frame& f, float x0, float y0, float x1, float y1) {
  std::array<SDL_FPoint, 5> pts;
  const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  for (std::size_t i = 0; i < 4; ++i) {
    float wx, wy;
    f.at(xs[i], ys[i], wx, wy);
    pts[i] = view.map(wx, wy);
  }
  // Four corners need five points, because the line call joins neighbours only and does not close
  // the shape.
  pts[4] = pts[0];
  SDL_RenderDrawLinesF(renderer, pts.data(), static_cast<int>(pts.size()));
}

void SceneRenderer::Impl::label(std::string_view text, SDL_FPoint at, bool centred) {
  Bitmap& b = textBitmap(text, kDebugTextPixels);
  SDL_Texture* t = textureOf(b);
  if (t == nullptr) return;
  const auto w = static_cast<float>(b.w());
  const auto h = static_cast<float>(b.h());
  const SDL_FRect box{centred ? at.x - w * 0.5f : at.x, centred ? at.y - h * 0.5f : at.y, w, h};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 150);
  SDL_RenderFillRectF(renderer, &box);
  SDL_RenderCopyF(renderer, t, nullptr, &box);
}

void SceneRenderer::Impl::drawDebug(const World& world) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (const DebugArea& a : world.debugAreas()) {
    // World y grows upwards and pixel y downwards, so the smallest x with the largest y gives the
    // top left pixel. Sorting the corners keeps the width and height positive whichever way round
    // the area was given.
    const SDL_FPoint p = view.map(std::min(a.x0, a.x1), std::max(a.y0, a.y1));
    const SDL_FPoint q = view.map(std::max(a.x0, a.x1), std::min(a.y0, a.y1));
    const SDL_FRect r{p.x, p.y, q.x - p.x, q.y - p.y};
    SDL_SetRenderDrawColor(renderer, 40, 140, 255, 70);
    SDL_RenderFillRectF(renderer, &r);
    SDL_SetRenderDrawColor(renderer, 40, 140, 255, 220);
    outline(kFlat, a.x0, a.y0, a.x1, a.y1);
    if (!a.label.empty()) label(a.label, {p.x + 3.0f, p.y + 3.0f}, false);
  }
  for (const auto& op : world.objects()) {
    const GameObject& o = *op;
    if (o.destroyPending() || !o.activeInHierarchy() || !o.collider) continue;
    const Collider& c = *o.collider;
    // Tested before trigger, so a disabled trigger shows grey, not yellow.
    if (!c.enabled) {
      SDL_SetRenderDrawColor(renderer, 150, 150, 150, 200);
    } else if (c.trigger) {
      SDL_SetRenderDrawColor(renderer, 255, 210, 0, 255);
    } else {
      SDL_SetRenderDrawColor(renderer, 0, 230, 80, 255);
    }
    // The box is built in the object's own coordinates and frameOf places it: centre 1 with size 4
    // spans -1 to 3.
    const float hx = c.size.x * 0.5f, hy = c.size.y * 0.5f;
    outline(frameOf(o), c.center.x - hx, c.center.y - hy, c.center.x + hx, c.center.y + hy);
  }
  // A second pass, so that no collider outline is drawn over a name.
  for (const auto& op : world.objects()) {
    const GameObject& o = *op;
    if (o.destroyPending() || !o.activeInHierarchy()) continue;
    const Vec3 p = o.worldPosition();
    const SDL_FPoint at = view.map(p.x, p.y);
    // Names are centred on their object, so one just outside the view can still reach into it; the
    // margin keeps those. Objects farther out are skipped before a text picture is asked for.
    if (at.x < view.x - 200.0f || at.x > view.x + view.w + 200.0f || at.y < view.y - 50.0f ||
        at.y > view.y + view.h + 50.0f) {
      continue;
    }
    label(o.name(), at, true);
  }
}

// The figures change twice a second at most (the window averages them), so their text
// pictures are not made anew each frame.
void SceneRenderer::Impl::drawFrameTime(const DrawOptions& options, const PixelRect& scene) {
  // The interval stays 0 until FrameMeter has filled its first window of 30 frames, so no line of
  // zeros appears.
  if (options.frameIntervalMs <= 0.0) return;
  char text[128];
  std::snprintf(text, sizeof text, "frame %.1f ms  every %.1f ms  longest %.1f ms  steps %.2f",
                options.frameWorkMs, options.frameIntervalMs, options.frameLongestMs,
                options.stepsPerFrame);
  label(text, {static_cast<float>(scene.x) + 6.0f, static_cast<float>(scene.y) + 6.0f}, false);
}

}  // namespace bw
