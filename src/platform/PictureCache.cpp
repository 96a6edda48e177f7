#include "platform/SceneRendererImpl.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/AssetSource.h"
#include "engine/QuotedText.h"
#include "platform/PictureHeader.h"
#include "platform/PictureScaling.h"

namespace bw {
namespace {

// Rounds a wanted size up to a coarse step, so a sprite that grows smoothly shares a few rasters
// instead of needing one per pixel. The step is a quarter of the largest doubling of the smallest
// raster that fits: with base 256 the step is 64, and 300 becomes 320.
int rasterWidth(float pixels) {
  const int need = std::clamp(static_cast<int>(std::ceil(pixels)), kSmallestRaster, kLargestRaster);
  int base = kSmallestRaster;
  while (base * 2 <= need)
    base *= 2;
  const int step = base / 4;
  return std::min(kLargestRaster, (need + step - 1) / step * step);
}

}  // namespace

void SceneRenderer::Impl::clear() {
  dropSceneCaches();
  kept.clear();
}

void SceneRenderer::Impl::sceneChanged() {
  kept.clear();
  for (auto& [name, e] : files) {
    if (e.broken || (!e.image.ok() && e.rasters.empty())) continue;
    e.fromLastScene = true;
    kept.emplace(name, std::move(e));
  }
  dropSceneCaches();
  keptUntilDrawn = true;
}

void SceneRenderer::Impl::dropSceneCaches() {
  dropBakes(true);
  files.clear();
  texts.clear();
  placeholder.reset();
  dot.reset();
}

void SceneRenderer::Impl::dropBakes(bool all) {
  for (auto it = bakes.begin(); it != bakes.end();) {
    // Without `all`, a bake survives only if it was used in the current frame. The texture is
    // destroyed by hand because erasing the entry does not do it here.
    if (all || it->second.lastUsed != frame) {
      SDL_DestroyTexture(it->second.texture);
      it = bakes.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneRenderer::Impl::diagnose(const std::string& line) {
  if (diagnostics != nullptr) std::fprintf(diagnostics, "busworkshop: %s\n", line.c_str());
}

void SceneRenderer::Impl::reportFile(std::string_view file, const char* what) {
  // The set lets each file name be reported once, however often its entry is dropped and loaded
  // again.
  if (reported.insert(std::string(file)).second) {
    diagnose("sprite " + escaped(assets.describe("sprites/" + std::string(file))) + ": " + what +
             "; drawn as a placeholder");
  }
}

Bitmap SceneRenderer::Impl::bitmapOf(SDL_Surface* s) {
  s = argb(s);
  // Each bitmap made gets a new serial number; a null surface gives an empty bitmap, so callers
  // can pass a decoder's result straight in.
  return s != nullptr ? Bitmap(s, ++serial) : Bitmap{};
}

SDL_Texture* SceneRenderer::Impl::textureOf(Bitmap& b) {
  if (b.texture == nullptr && b.surface != nullptr) {
    b.texture = b.surface->format->format == SDL_PIXELFORMAT_ARGB8888
                    ? SDL_CreateTextureFromSurface(renderer, b.surface)
                    : textureInBands(b.surface);
    if (b.texture != nullptr) {
      SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
      // The software renderer only scales particle dots: exact and quick beats smooth there.
      SDL_SetTextureScaleMode(b.texture, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      // Only the software path resamples from the picture itself.
      if (!software) {
        SDL_FreeSurface(b.surface);
        b.surface = nullptr;
      }
    }
  }
  return b.texture;
}

// A texture made from a picture in another format (a PNG as decoded) without a whole copy of it
// in between: it is converted and sent a band of rows at a time.
SDL_Texture* SceneRenderer::Impl::textureInBands(SDL_Surface* s) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
  if (t == nullptr) return nullptr;
  constexpr int kRows = 32;
  std::vector<Uint32> band(static_cast<std::size_t>(s->w) * kRows);
  for (int y = 0; y < s->h; y += kRows) {
    const int rows = std::min(kRows, s->h - y);
    const SDL_Rect area{0, y, s->w, rows};
    const auto* from =
        static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    if (SDL_ConvertPixels(s->w, rows, s->format->format, from, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                          band.data(), s->w * 4) != 0 ||
        SDL_UpdateTexture(t, &area, band.data(), s->w * 4) != 0) {
      SDL_DestroyTexture(t);
      return SDL_CreateTextureFromSurface(renderer, s);  // SDL's own way, copy and all
    }
  }
  return t;
}

SceneRenderer::Impl::FileEntry& SceneRenderer::Impl::entryFor(std::string_view file) {
  auto it = files.find(file);
  if (it != files.end()) return it->second;
  if (auto k = kept.find(file); k != kept.end()) {
    FileEntry& again = files.emplace(k->first, std::move(k->second)).first->second;
    kept.erase(k);
    return again;
  }
  FileEntry& e = files.emplace(std::string(file), FileEntry{}).first->second;
  std::string refusal;
  std::optional<std::string> bytes = assets.read("sprites/" + std::string(file), refusal);
  if (!bytes) {
    e.broken = true;
    reportFile(file, refusal.empty() ? "missing or unreadable" : refusal.c_str());
  } else if (const std::optional<std::string> refused = pictureRefusal(file, *bytes)) {
    e.broken = true;
    reportFile(file, refused->c_str());
  } else if (hasExtension(file, ".svg")) {
    e.svg = true;
    e.source = std::move(*bytes);
  } else {
    e.image = decodePng(*bytes);
    if (e.image.surface == nullptr) {
      e.broken = true;
      reportFile(file, "not a readable image");
    } else {
      e.naturalW = e.image.w();
      e.naturalH = e.image.h();
      // The software path resamples from the whole picture; a texture is kept at the size it is
      // drawn, and made again from the file's bytes when drawn larger.
      if (!software) e.source = std::move(*bytes);
    }
  }
  return e;
}

Bitmap SceneRenderer::Impl::decodePng(std::string_view bytes) {
  // Only as the PNG its name and header say: the general loader would also take any other
  // format it recognises by content, whatever that format claims.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = rw != nullptr ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw != nullptr) SDL_RWclose(rw);
  // The resampler reads ARGB8888; a texture is made from the decoder's own format, or from
  // the smaller picture made from it, without a whole copy at the file's size in between.
  return software ? bitmapOf(s) : Bitmap(s, ++serial);
}

void SceneRenderer::Impl::keepAtDrawnSize(FileEntry& e, float drawnW) {
  const KeptSize want = keptSize(e.naturalW, e.naturalH, drawnW);
  const bool fromLastScene = std::exchange(e.fromLastScene, false);
  if (want.w <= 0 || e.source.empty()) return;
  if (e.image.surface != nullptr && e.image.texture == nullptr) {
    // Just decoded, at the file's own size: made smaller before it becomes a texture.
    if (want.w < e.image.w()) {
      if (SDL_Surface* s = shrunk(e.image.surface, want.w, want.h)) e.image = bitmapOf(s);
    }
    return;
  }
  const int have = e.image.w();
  // Larger: once the new width has held (a window being dragged larger passes many widths).
  // Smaller: only for a picture the last scene kept, at this scene's first draw of it.
  bool remake = false;
  if (want.w > have) {
    if (want.w != e.wantW) {
      e.wantW = want.w;
      e.wantSince = frame;
    }
    remake = frame - e.wantSince >= kRemakeAfterFrames;
  } else {
    e.wantW = 0;
    remake = fromLastScene && want.w < have;
  }
  if (!remake) return;
  Bitmap fresh = decodePng(e.source);
  if (fresh.surface == nullptr) return;  // the old one stays
  if (want.w < fresh.w()) {
    if (SDL_Surface* s = shrunk(fresh.surface, want.w, want.h)) fresh = bitmapOf(s);
  }
  e.image = std::move(fresh);
  e.wantW = 0;
}

SDL_Surface* SceneRenderer::Impl::rasterise(const FileEntry& e, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(e.source.data(), static_cast<int>(e.source.size()));
  if (rw == nullptr) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  // The sized SVG loader leaves the stream open, so it is closed here on success and failure
  // alike.
  SDL_RWclose(rw);
  if (s != nullptr && (s->w <= 0 || s->h <= 0)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

Bitmap* SceneRenderer::Impl::picture(std::string_view file, float pw, float ph, bool sliced) {
  FileEntry& e = entryFor(file);
  if (e.broken) return nullptr;
  if (!e.svg) {
    if (!software && e.naturalH > 0) {
      const float aspect = static_cast<float>(e.naturalW) / static_cast<float>(e.naturalH);
      keepAtDrawnSize(e, sliced ? ph * aspect : std::max(pw, ph * aspect));
    }
    e.image.lastUsed = frame;
    return &e.image;
  }
  e.fromLastScene = false;
  if (e.aspect <= 0.0f) {
    // The first raster only tells the picture's shape; rasters are then made by width.
    SDL_Surface* s = rasterise(e, rasterWidth(pw), rasterWidth(ph));
    if (s == nullptr) {
      e.broken = true;
      reportFile(file, "not a readable SVG");
      return nullptr;
    }
    e.aspect = static_cast<float>(s->w) / static_cast<float>(s->h);
    SDL_FreeSurface(s);
  }
  const int width = rasterWidth(sliced ? ph * e.aspect : std::max(pw, ph * e.aspect));
  for (Raster& r : e.rasters) {
    if (r.width == width) {
      r.bitmap.lastUsed = frame;
      return &r.bitmap;
    }
  }
  Bitmap made = bitmapOf(rasterise(e, width, 0));
  if (made.surface == nullptr) return nullptr;
  made.lastUsed = frame;
  if (e.rasters.size() >= kRastersPerFile) {
    auto oldest = std::min_element(
        e.rasters.begin(), e.rasters.end(),
        [](const Raster& a, const Raster& b) { return a.bitmap.lastUsed < b.bitmap.lastUsed; });
    *oldest = Raster{width, std::move(made)};
    return &oldest->bitmap;
  }
  e.rasters.push_back(Raster{width, std::move(made)});
  return &e.rasters.back().bitmap;
}

Bitmap& SceneRenderer::Impl::placeholderBitmap() {
  if (placeholder.ok()) return placeholder;
  constexpr int kSize = 64;
  placeholder = bitmapOf(makeSurface(kSize, kSize));
  if (placeholder.surface == nullptr) return placeholder;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Squares of 16 pixels alternate: (20, 5) gives 1 + 0, odd, so white; (20, 20) gives 1 + 1,
      // even, so magenta.
      const bool magenta = ((x / 16) + (y / 16)) % 2 == 0;
      const Uint8 a = channel(roundedCoverage(x, y, kSize, 12.0f));
      row(placeholder.surface, y)[x] = packArgb(255, magenta ? 0 : 255, 255, a);
    }
  }
  return placeholder;
}

Bitmap& SceneRenderer::Impl::dotBitmap() {
  if (dot.ok()) return dot;
  constexpr int kSize = 32;
  dot = bitmapOf(makeSurface(kSize, kSize));
  if (dot.surface == nullptr) return dot;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // A corner radius of half the side leaves no straight edge, which makes the square a disc.
      const Uint8 a = channel(roundedCoverage(x, y, kSize, kSize * 0.5f));
      row(dot.surface, y)[x] = packArgb(255, 255, 255, a);
    }
  }
  return dot;
}

SceneRenderer::PictureMemory SceneRenderer::Impl::memory() const {
  PictureMemory m;
  const auto add = [&m](const Bitmap& b) {
    if (b.texture != nullptr) m.textureBytes += std::size_t{4} * b.w() * b.h();
    if (b.surface != nullptr) m.pixelBytes += static_cast<std::size_t>(b.surface->pitch) * b.h();
  };
  for (const auto* map : {&files, &kept}) {
    for (const auto& [name, e] : *map) {
      add(e.image);
      for (const Raster& r : e.rasters)
        add(r.bitmap);
      m.fileBytes += e.source.size();
    }
  }
  for (const auto& [key, b] : texts)
    add(b);
  add(placeholder);
  add(dot);
  for (const auto& [key, b] : bakes)
    m.textureBytes += std::size_t{4} * b.w * b.h;
  return m;
}

}  // namespace bw
