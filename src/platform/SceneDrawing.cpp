#include "platform/SceneRendererImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ParticleSystem.h"
#include "platform/ScreenLayout.h"

// Two ways to put a picture on screen:
//  - hardware renderers get textured triangles (SDL_RenderGeometry) with the tint as vertex
//    colour, which the GPU scales, turns and tints for free;
//  - SDL's software renderer turns, scales and tints slowly (several times the cost of a plain
//    copy), so there each sprite is resampled once into a picture of exactly its screen shape
//    and colour (bilinear, in memory), kept while it keeps that shape, and copied unscaled.
//    Moving an object does not resample it; turning, scaling or tinting it does.
namespace bw {
namespace {

std::int32_t sixtyFourths(float v) {
  return static_cast<std::int32_t>(std::lround(v * 64.0f));
}

}  // namespace

void SceneRenderer::Impl::addQuad(const Quad& q, float s0, float t0, float s1, float t1, float u0,
                                  float v0, float u1, float v1, SDL_Color c) {
  const auto base = static_cast<int>(vertices.size());
  vertices.push_back({q.at(s0, t0), c, {u0, v0}});
  vertices.push_back({q.at(s1, t0), c, {u1, v0}});
  vertices.push_back({q.at(s1, t1), c, {u1, v1}});
  vertices.push_back({q.at(s0, t1), c, {u0, v1}});
  for (int i : {0, 1, 2, 0, 2, 3})
    indices.push_back(base + i);
}

void SceneRenderer::Impl::flush(SDL_Texture* t) {
  if (!vertices.empty() && t != nullptr) {
    SDL_RenderGeometry(renderer, t, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  }
  vertices.clear();
  indices.clear();
}

Quad SceneRenderer::Impl::quadOf(const Frame& f, float hw, float hh) const {
  float ax, ay, bx, by, cx, cy;
  f.at(-hw, hh, ax, ay);
  f.at(hw, hh, bx, by);
  f.at(-hw, -hh, cx, cy);
  const SDL_FPoint o = view.map(ax, ay), u = view.map(bx, by), v = view.map(cx, cy);
  return {o, {u.x - o.x, u.y - o.y}, {v.x - o.x, v.y - o.y}};
}

bool SceneRenderer::Impl::onScreen(const Quad& q) const {
  const SDL_FPoint c[4] = {q.at(0, 0), q.at(1, 0), q.at(0, 1), q.at(1, 1)};
  float lox = c[0].x, hix = c[0].x, loy = c[0].y, hiy = c[0].y;
  for (const SDL_FPoint& p : c) {
    lox = std::min(lox, p.x), hix = std::max(hix, p.x);
    loy = std::min(loy, p.y), hiy = std::max(hiy, p.y);
  }
  return hix >= view.x && lox <= view.x + view.w && hiy >= view.y && loy <= view.y + view.h;
}

void SceneRenderer::Impl::drawPicture(Bitmap& b, const Quad& q, const Slice& slice,
                                      SDL_Color tint) {
  // (A picture whose texture a hardware path made has no pixels left to resample.)
  if (!software || b.surface == nullptr) {
    if (!slice.on) {
      addQuad(q, 0, 0, 1, 1, 0, 0, 1, 1, tint);
    } else {
      const float ss[4] = {0.0f, slice.s, 1.0f - slice.s, 1.0f};
      const float us[4] = {0.0f, slice.u, 1.0f - slice.u, 1.0f};
      const float ts[4] = {0.0f, kSliceCap, 1.0f - kSliceCap, 1.0f};
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
          addQuad(q, ss[c], ts[r], ss[c + 1], ts[r + 1], us[c], ts[r], us[c + 1], ts[r + 1], tint);
        }
      }
    }
    flush(textureOf(b));
    return;
  }
  const BakeKey key{b.id,
                    sixtyFourths(q.u.x),
                    sixtyFourths(q.u.y),
                    sixtyFourths(q.v.x),
                    sixtyFourths(q.v.y),
                    packArgb(tint.r, tint.g, tint.b, tint.a),
                    slice.on ? static_cast<std::int32_t>(std::lround(slice.s * 4096.0f)) : -1,
                    slice.on ? static_cast<std::int32_t>(std::lround(slice.u * 4096.0f)) : -1};
  auto it = bakes.find(key);
  if (it == bakes.end()) {
    // Very large quads (an object blown up far past the screen) are not worth keeping.
    if (std::abs(q.u.x * q.v.y - q.u.y * q.v.x) > 4.0f * view.w * view.h) {
      addQuad(q, 0, 0, 1, 1, 0, 0, 1, 1, tint);
      flush(textureOf(b));
      return;
    }
    Baked baked;
    Box box;
    if (boxOf(q, box)) {
      baked.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, box.w(), box.h());
      void* pixels = nullptr;
      int pitch = 0;
      if (baked.texture != nullptr &&
          SDL_LockTexture(baked.texture, nullptr, &pixels, &pitch) == 0) {
        SDL_memset(pixels, 0, static_cast<std::size_t>(pitch) * box.h());
        resample(b.surface, q, slice, tint, box, pixels, pitch);
        SDL_UnlockTexture(baked.texture);
        SDL_SetTextureBlendMode(baked.texture, SDL_BLENDMODE_BLEND);
        baked = {baked.texture, box.x0, box.y0, box.w(), box.h(), 0};
      } else if (baked.texture != nullptr) {
        SDL_DestroyTexture(baked.texture);
        baked.texture = nullptr;
      }
    }
    it = bakes.emplace(key, baked).first;
  }
  it->second.lastUsed = frame;
  if (it->second.texture == nullptr) return;
  const SDL_Rect at{static_cast<int>(std::lround(q.origin.x)) + it->second.x,
                    static_cast<int>(std::lround(q.origin.y)) + it->second.y, it->second.w,
                    it->second.h};
  SDL_RenderCopy(renderer, it->second.texture, nullptr, &at);
}

void SceneRenderer::Impl::drawSprite(const GameObject& o, bool pressed) {
  const Sprite& s = *o.sprite;
  if (s.set.empty() || s.color.a <= 0.0f) return;  // nothing chosen, or invisible
  const Frame f = pressed ? pressedFrame(frameOf(o)) : frameOf(o);
  const Color color = pressed ? pressedColor(s.color) : s.color;
  const Quad q = quadOf(f, s.size.x * 0.5f, s.size.y * 0.5f);
  if (!onScreen(q)) return;
  const float pw = std::hypot(q.u.x, q.u.y);
  const float ph = std::hypot(q.v.x, q.v.y);
  const SpriteFrame* shown = shownFrame(o);
  Bitmap* b = shown != nullptr ? picture(shown->file, pw, ph, s.sliced) : nullptr;
  if (b == nullptr) {
    // Tint is left out so the placeholder stays recognisable; alpha still fades it.
    Bitmap& p = placeholderBitmap();
    if (p.ok()) drawPicture(p, q, {}, {255, 255, 255, channel(s.color.a)});
    return;
  }
  const Slice slice = s.sliced ? sliceFor(*b, std::abs(s.size.x), std::abs(s.size.y)) : Slice{};
  if (!s.sliced && (s.textureOffset.x != 0.0f || s.textureOffset.y != 0.0f)) {
    drawWrapped(*b, q, s.textureOffset, sdlColor(color));
    return;
  }
  drawPicture(*b, q, slice, sdlColor(color));
}

// A picture that repeats and slides by `offset` (x across, y down the picture, in picture
// sizes): the whole picture is drawn at up to four shifted places, clipped to the sprite's
// box. Both paths draw it this way, and the software path's resampled picture is reused
// however far it has slid. The clip is the box around the sprite, so this is exact for
// sprites that are not turned (or turned by quarter turns).
void SceneRenderer::Impl::drawWrapped(Bitmap& b, const Quad& q, Vec2 offset, SDL_Color tint) {
  const float ox = offset.x - std::floor(offset.x);
  const float oy = offset.y - std::floor(offset.y);
  const SDL_FPoint c[4] = {q.at(0, 0), q.at(1, 0), q.at(0, 1), q.at(1, 1)};
  float lox = c[0].x, hix = c[0].x, loy = c[0].y, hiy = c[0].y;
  for (const SDL_FPoint& p : c) {
    lox = std::min(lox, p.x), hix = std::max(hix, p.x);
    loy = std::min(loy, p.y), hiy = std::max(hiy, p.y);
  }
  const SDL_Rect box{static_cast<int>(std::lround(lox)), static_cast<int>(std::lround(loy)),
                     static_cast<int>(std::lround(hix) - std::lround(lox)),
                     static_cast<int>(std::lround(hiy) - std::lround(loy))};
  SDL_Rect outer{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(renderer, &outer);
  SDL_Rect inner = box;
  if (clipped && SDL_IntersectRect(&outer, &box, &inner) == SDL_FALSE) return;
  SDL_RenderSetClipRect(renderer, &inner);
  // At sprite place s the picture shows s + ox (wrapped): one copy starts at -ox, the next at
  // 1 - ox; without an offset on an axis only the first is needed.
  const float ss[2] = {-ox, 1.0f - ox};
  const float ts[2] = {-oy, 1.0f - oy};
  for (int i = 0; i < (ox > 0.0f ? 2 : 1); ++i) {
    for (int j = 0; j < (oy > 0.0f ? 2 : 1); ++j)
      drawPicture(b, {q.at(ss[i], ts[j]), q.u, q.v}, {}, tint);
  }
  SDL_RenderSetClipRect(renderer, clipped ? &outer : nullptr);
}

// Square caps a quarter of the height; too narrow a quad shares its width between them.
Slice SceneRenderer::Impl::sliceFor(const Bitmap& b, float w, float h) {
  Slice slice;
  const float capY = h * kSliceCap;
  const float capX = std::min(capY, w * 0.5f);
  const float pictureCap = kSliceCap * static_cast<float>(b.h()) / static_cast<float>(b.w());
  slice.on = w > 0.0f && capY > 0.0f;
  if (slice.on) {
    slice.s = capX / w;
    slice.u = std::min(0.5f, pictureCap * capX / capY);
  }
  return slice;
}

// The banner's strip: a plain panel (a real banner is opaque edge to edge) with the strip's
// picture over it, stretched across the whole width between its end caps.
void SceneRenderer::Impl::drawStrip(const PixelRect& strip, std::string_view file) {
  if (strip.w <= 0 || strip.h <= 0) return;
  const SDL_Rect r{strip.x, strip.y, strip.w, strip.h};
  SDL_SetRenderDrawColor(renderer, kStripFill.r, kStripFill.g, kStripFill.b, 255);
  SDL_RenderFillRect(renderer, &r);
  if (file.empty()) return;
  const auto w = static_cast<float>(strip.w), h = static_cast<float>(strip.h);
  const Quad q{{static_cast<float>(strip.x), static_cast<float>(strip.y)}, {w, 0.0f}, {0.0f, h}};
  Bitmap* b = picture(file, w, h, true);
  if (b == nullptr) {
    Bitmap& p = placeholderBitmap();
    if (p.ok()) drawPicture(p, q, {}, {255, 255, 255, 255});
    return;
  }
  // Square caps the strip's height, so the tag in the picture's corner keeps its shape.
  const Slice slice{.on = true,
                    .s = std::min(0.5f, h / w),
                    .u = std::min(0.5f, static_cast<float>(b->h()) / static_cast<float>(b->w()))};
  drawPicture(*b, q, slice, {255, 255, 255, 255});
}

void SceneRenderer::Impl::drawText(const GameObject& o, bool pressed) {
  const Text& t = *o.text;
  if (t.text.empty() || t.color.a <= 0.0f || t.size <= 0.0f) return;
  const Frame f = pressed ? pressedFrame(frameOf(o)) : frameOf(o);
  const float pixels = t.size * f.yLength() * view.ppu;
  if (pixels < 1.0f) return;
  const int px = std::clamp(static_cast<int>(std::lround(pixels)), 4, 512);
  Bitmap& b = textBitmap(t.text, px);
  if (!b.ok()) return;
  // `px` picture pixels to the glyph height `size`, in the object's local units; centred.
  const float unit = t.size / static_cast<float>(px);
  const Quad q =
      quadOf(f, static_cast<float>(b.w()) * unit * 0.5f, static_cast<float>(b.h()) * unit * 0.5f);
  if (onScreen(q)) drawPicture(b, q, {}, sdlColor(pressed ? pressedColor(t.color) : t.color));
}

void SceneRenderer::Impl::drawParticles(const GameObject& o) {
  const ParticleEffect& e = *o.particles;
  SDL_Texture* t = textureOf(dotBitmap());
  for (const Particle& p : e.live) {
    const float size = ParticleSystem::sizeAt(e.settings, p.age);
    const Color c = ParticleSystem::colorAt(e.settings, p.age);
    if (size <= 0.0f || c.a <= 0.0f) continue;
    const float h = size * 0.5f;
    const Quad q = quadOf({p.position.x, p.position.y, 1, 0, 0, 1}, h, h);
    if (onScreen(q)) addQuad(q, 0, 0, 1, 1, 0, 0, 1, 1, sdlColor(c));
  }
  flush(t);
}

}  // namespace bw
