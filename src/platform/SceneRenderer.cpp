#include "platform/SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/AssetSource.h"
#include "engine/QuotedText.h"
#include "engine/World.h"
#include "platform/PictureHeader.h"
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

// SVG rasters come in four widths an octave (8, 10, 12, 14, 16, 20, ...), so an object that
// grows or pulses reuses a few rasters instead of rasterising every frame.
constexpr int kSmallestRaster = 8;
constexpr int kLargestRaster = 4096;
constexpr std::size_t kRastersPerFile = 6;
// Text pictures unused for this many frames are dropped (changing labels would pile up).
constexpr std::uint64_t kTextKeepFrames = 240;
constexpr int kDebugTextPixels = 14;
constexpr float kSliceCap = 0.25f;  // caps of sliced sprites: a quarter of the height
constexpr SDL_Color kStripFill{214, 218, 224, 255};  // neutral grey under the banner's picture

int rasterWidth(float pixels) {
  const int need = std::clamp(static_cast<int>(std::ceil(pixels)), kSmallestRaster, kLargestRaster);
  int base = kSmallestRaster;
  while (base * 2 <= need)
    base *= 2;
  const int step = base / 4;
  return std::min(kLargestRaster, (need + step - 1) / step * step);
}

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color sdlColor(Color c) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool endsWith(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char a = s[s.size() - tail.size() + i];
    const char lower = a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a;
    if (lower != tail[i]) return false;
  }
  return true;
}

// Takes ownership of `s` and returns it as ARGB8888 (what the software renderer copies fastest
// and what the resampler reads), or null.
SDL_Surface* argb(SDL_Surface* s) {
  if (s == nullptr || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

SDL_Surface* makeSurface(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s != nullptr) SDL_memset(s->pixels, 0, static_cast<std::size_t>(s->pitch) * s->h);
  return s;
}

Uint32* row(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
}

Uint32 packArgb(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return (Uint32{a} << 24) | (Uint32{r} << 16) | (Uint32{g} << 8) | Uint32{b};
}

// Coverage of a pixel centre by a rounded square of the given size, with a soft edge.
float roundedCoverage(int x, int y, int size, float radius) {
  const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
  const float lo = radius, hi = static_cast<float>(size) - radius;
  const float dx = px < lo ? lo - px : (px > hi ? px - hi : 0.0f);
  const float dy = py < lo ? lo - py : (py > hi ? py - hi : 0.0f);
  return std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Text pictures are white and tinted when drawn, so a colour change or a fade reuses them.
struct TextKeyView {
  std::string_view text;
  int pixels;
};
struct TextKey {
  std::string text;
  int pixels;
};
struct TextKeyHash {
  using is_transparent = void;
  std::size_t operator()(const TextKeyView& k) const {
    return std::hash<std::string_view>{}(k.text) * 31u + static_cast<std::size_t>(k.pixels);
  }
  std::size_t operator()(const TextKey& k) const { return (*this)(TextKeyView{k.text, k.pixels}); }
};
struct TextKeyEq {
  using is_transparent = void;
  static TextKeyView view(const TextKeyView& k) { return k; }
  static TextKeyView view(const TextKey& k) { return {k.text, k.pixels}; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    const TextKeyView x = view(a), y = view(b);
    return x.pixels == y.pixels && x.text == y.text;
  }
};

// A picture in memory and, once drawn by a hardware renderer, its texture; a hardware renderer
// then needs the picture no more, so only the texture is kept. `id` tells pictures apart for the
// resampled-picture cache (addresses are reused).
struct Bitmap {
  SDL_Surface* surface = nullptr;
  SDL_Texture* texture = nullptr;
  std::uint64_t id = 0;
  std::uint64_t lastUsed = 0;
  int width = 0, height = 0;

  Bitmap() = default;
  Bitmap(SDL_Surface* s, std::uint64_t i)
      : surface(s), id(i), width(s != nullptr ? s->w : 0), height(s != nullptr ? s->h : 0) {}
  Bitmap(Bitmap&& o) noexcept { *this = std::move(o); }
  Bitmap& operator=(Bitmap&& o) noexcept {
    if (this != &o) {
      reset();
      surface = std::exchange(o.surface, nullptr);
      texture = std::exchange(o.texture, nullptr);
      id = o.id;
      lastUsed = o.lastUsed;
      width = o.width;
      height = o.height;
    }
    return *this;
  }
  ~Bitmap() { reset(); }
  void reset() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (surface != nullptr) SDL_FreeSurface(surface);
    texture = nullptr;
    surface = nullptr;
  }
  bool ok() const { return surface != nullptr || texture != nullptr; }
  int w() const { return width; }
  int h() const { return height; }
};

// World to output pixels through the camera, into the scene's part of the window.
struct View {
  float cx = 0.0f, cy = 0.0f;
  float ppu = 72.0f;         // output pixels per world unit
  float x = 0.0f, y = 0.0f;  // the scene picture's top-left corner
  float w = 0.0f, h = 0.0f;  // and its size
  SDL_FPoint map(float wx, float wy) const {
    return {x + w * 0.5f + (wx - cx) * ppu, y + h * 0.5f - (wy - cy) * ppu};
  }
};

// An object's local frame in world units: origin and where its unit x and y axes go.
struct Frame {
  float ox, oy;
  float xx, xy;  // local x axis
  float yx, yy;  // local y axis
  void at(float lx, float ly, float& wx, float& wy) const {
    wx = ox + xx * lx + yx * ly;
    wy = oy + xy * lx + yy * ly;
  }
  float xLength() const { return std::hypot(xx, xy); }
  float yLength() const { return std::hypot(yx, yy); }
};

constexpr Frame kFlat{0, 0, 1, 0, 0, 1};

Frame frameOf(const GameObject& o) {
  const Vec3 origin = o.localToWorld({0, 0, 0});
  const Vec3 x = o.localToWorld({1, 0, 0}) - origin;
  const Vec3 y = o.localToWorld({0, 1, 0}) - origin;
  return {origin.x, origin.y, x.x, x.y, y.x, y.y};
}

// A quad on screen: its top-left corner and the screen vectors along its top edge (picture u)
// and down its left edge (picture v).
struct Quad {
  SDL_FPoint origin, u, v;
  SDL_FPoint at(float s, float t) const {
    return {origin.x + u.x * s + v.x * t, origin.y + u.y * s + v.y * t};
  }
};

// Nine-slice mapping: across the quad, [0, s] shows the picture's [0, u] and the middle the
// middle; down it, caps are kSliceCap of both. `on` false: the picture stretched whole.
struct Slice {
  bool on = false;
  float s = 0.0f;
  float u = 0.0f;
};

float sliceMap(float x, float cap, float capPicture) {
  if (x < cap) return cap > 0.0f ? x / cap * capPicture : capPicture;
  if (x > 1.0f - cap) return 1.0f - (1.0f - x) / cap * capPicture;
  const float middle = 1.0f - 2.0f * cap;
  return middle > 0.0f ? capPicture + (x - cap) / middle * (1.0f - 2.0f * capPicture) : 0.5f;
}

// The resampled picture cache of the software path.
struct BakeKey {
  std::uint64_t id;
  std::int32_t ux, uy, vx, vy;  // quad edges, 1/64 pixel
  std::uint32_t tint;
  std::int32_t sliceS, sliceU;  // 1/4096
  friend bool operator==(const BakeKey&, const BakeKey&) = default;
};
struct BakeKeyHash {
  std::size_t operator()(const BakeKey& k) const {
    std::uint64_t h = k.id * 0x9e3779b97f4a7c15ull;
    for (std::int64_t v :
         {std::int64_t{k.ux}, std::int64_t{k.uy}, std::int64_t{k.vx}, std::int64_t{k.vy},
          std::int64_t{k.tint}, std::int64_t{k.sliceS}, std::int64_t{k.sliceU}}) {
      h = (h ^ static_cast<std::uint64_t>(v)) * 0x100000001b3ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};
struct Baked {
  SDL_Texture* texture = nullptr;
  int x = 0, y = 0, w = 0, h = 0;  // placement relative to the quad's rounded origin
  std::uint64_t lastUsed = 0;
};

std::int32_t sixtyFourths(float v) {
  return static_cast<std::int32_t>(std::lround(v * 64.0f));
}

// Resamples `src` onto the quad (origin at 0, 0), bilinear on premultiplied colour, tinted.
// Returns null when the quad has no area.
// The whole pixels a quad (origin at 0, 0) touches; false when it has no area.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int w() const { return x1 - x0; }
  int h() const { return y1 - y0; }
};
bool boxOf(const Quad& q, Box& box) {
  const float xs[4] = {0.0f, q.u.x, q.v.x, q.u.x + q.v.x};
  const float ys[4] = {0.0f, q.u.y, q.v.y, q.u.y + q.v.y};
  box.x0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
  box.x1 = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
  box.y0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
  box.y1 = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
  return box.x1 > box.x0 && box.y1 > box.y0 && std::abs(q.u.x * q.v.y - q.u.y * q.v.x) >= 1e-4f;
}

// Resamples `src` onto the quad (origin at 0, 0) into `pixels` (ARGB8888, cleared, covering
// `box`): bilinear on premultiplied colour, tinted.
void resample(SDL_Surface* src, const Quad& q, const Slice& slice, SDL_Color tint, const Box& box,
              void* pixels, int pitch) {
  const int x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
  const float det = q.u.x * q.v.y - q.u.y * q.v.x;
  // (s, t) across and down the quad, from a pixel centre.
  const float sdx = q.v.y / det, sdy = -q.v.x / det;
  const float tdx = -q.u.y / det, tdy = q.u.x / det;
  const int sw = src->w, sh = src->h;
  const float fw = static_cast<float>(sw), fh = static_cast<float>(sh);
  const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f;
  const float ta = tint.a / 255.0f;
  const bool plainTint = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  auto tinted = [&](float r, float g, float b, float a) {
    return packArgb(static_cast<Uint8>(std::min(255.0f, r * tr + 0.5f)),
                    static_cast<Uint8>(std::min(255.0f, g * tg + 0.5f)),
                    static_cast<Uint8>(std::min(255.0f, b * tb + 0.5f)),
                    static_cast<Uint8>(std::min(255.0f, a * ta + 0.5f)));
  };
  for (int y = y0; y < y1; ++y) {
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) +
                                          static_cast<std::ptrdiff_t>(y - y0) * pitch);
    const float py = static_cast<float>(y) + 0.5f;
    // The pixels of this row inside the quad: where 0 <= s <= 1 and 0 <= t <= 1.
    float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
    for (const auto& [k, c] : {std::pair{sdx, sdy * py}, std::pair{tdx, tdy * py}}) {
      if (std::abs(k) < 1e-9f) {
        if (c < 0.0f || c > 1.0f) hi = lo;
        continue;
      }
      const float e0 = (0.0f - c) / k, e1 = (1.0f - c) / k;
      lo = std::max(lo, std::min(e0, e1) - 0.5f);
      hi = std::min(hi, std::max(e0, e1) - 0.5f);
    }
    const int from = std::max(x0, static_cast<int>(std::floor(lo)));
    const int to = std::min(x1 - 1, static_cast<int>(std::ceil(hi)));
    for (int x = from; x <= to; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float s = sdx * px + sdy * py;
      const float t = tdx * px + tdy * py;
      if (s < 0.0f || s > 1.0f || t < 0.0f || t > 1.0f) continue;
      const float u = slice.on ? sliceMap(s, slice.s, slice.u) : s;
      const float v = slice.on ? sliceMap(t, kSliceCap, kSliceCap) : t;
      // +1 then -1 keeps the truncation a floor for the half texel left of the first centre.
      const float fx = u * fw + 0.5f, fy = v * fh + 0.5f;
      const int ix = static_cast<int>(fx) - 1, iy = static_cast<int>(fy) - 1;
      const float ax = fx - static_cast<float>(ix + 1), ay = fy - static_cast<float>(iy + 1);
      const int xa = std::clamp(ix, 0, sw - 1), xb = std::clamp(ix + 1, 0, sw - 1);
      const Uint32* ra = row(src, std::clamp(iy, 0, sh - 1));
      const Uint32* rb = row(src, std::clamp(iy + 1, 0, sh - 1));
      const Uint32 p0 = ra[xa], p1 = ra[xb], p2 = rb[xa], p3 = rb[xb];
      if (((p0 | p1 | p2 | p3) >> 24) == 0) continue;  // clear all round
      if (p0 == p1 && p0 == p2 && p0 == p3) {          // one colour all round
        dst[x - x0] = plainTint
                          ? p0
                          : tinted(static_cast<float>((p0 >> 16) & 0xffu),
                                   static_cast<float>((p0 >> 8) & 0xffu),
                                   static_cast<float>(p0 & 0xffu), static_cast<float>(p0 >> 24));
        continue;
      }
      const Uint32 taps[4] = {p0, p1, p2, p3};
      const float weights[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
      float a = 0, r = 0, g = 0, b = 0;
      for (int k = 0; k < 4; ++k) {
        const Uint32 p = taps[k];
        const float wa = weights[k] * static_cast<float>(p >> 24);
        a += wa;
        r += wa * static_cast<float>((p >> 16) & 0xffu);
        g += wa * static_cast<float>((p >> 8) & 0xffu);
        b += wa * static_cast<float>(p & 0xffu);
      }
      if (a < 0.5f) continue;
      const float inv = 1.0f / a;
      dst[x - x0] = tinted(r * inv, g * inv, b * inv, a);
    }
  }
}

enum class Kind : unsigned char { sprite, text, particles };

struct Item {
  int order;
  float z;
  std::uint32_t index;  // place in World::objects()
  Kind kind;
};

bool drawnBefore(const Item& a, const Item& b) {
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther from the camera first
  if (a.index != b.index) return a.index < b.index;
  return a.kind < b.kind;
}

}  // namespace

struct SceneRenderer::Impl {
  struct Raster {
    int width = 0;  // the raster width it was asked for
    Bitmap bitmap;
  };
  struct FileEntry {
    bool broken = false;
    bool svg = false;
    std::string source;   // SVG text, kept to rasterise at new sizes
    float aspect = 0.0f;  // SVG width / height, known after the first raster
    Bitmap image;         // PNG (and other bitmap) files
    std::vector<Raster> rasters;
  };

  Impl(SDL_Renderer* r, AssetSource& a) : renderer(r), assets(a) {
    ttfStarted = TTF_Init() == 0;
    items.reserve(1024);
    vertices.reserve(4096);
    indices.reserve(6144);
  }
  ~Impl() {
    clear();
    if (font != nullptr) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
  }

  void clear() {
    dropSceneCaches();
    kept.clear();
  }

  void sceneChanged() {
    kept.clear();
    for (auto& [name, e] : files) {
      if (!e.svg && !e.broken && e.image.ok()) kept.emplace(name, std::move(e));
    }
    dropSceneCaches();
    keptUntilDrawn = true;
  }

  void dropSceneCaches() {
    dropBakes(true);
    files.clear();
    texts.clear();
    placeholder.reset();
    dot.reset();
  }

  void dropBakes(bool all) {
    for (auto it = bakes.begin(); it != bakes.end();) {
      if (all || it->second.lastUsed != frame) {
        SDL_DestroyTexture(it->second.texture);
        it = bakes.erase(it);
      } else {
        ++it;
      }
    }
  }

  void diagnose(const std::string& line) {
    if (diagnostics != nullptr) std::fprintf(diagnostics, "busworkshop: %s\n", line.c_str());
  }

  void reportFile(std::string_view file, const char* what) {
    if (reported.insert(std::string(file)).second) {
      diagnose("sprite " + escaped(assets.describe("sprites/" + std::string(file))) + ": " + what +
               "; drawn as a placeholder");
    }
  }

  Bitmap bitmapOf(SDL_Surface* s) {
    s = argb(s);
    return s != nullptr ? Bitmap(s, ++serial) : Bitmap{};
  }

  SDL_Texture* textureOf(Bitmap& b) {
    if (b.texture == nullptr && b.surface != nullptr) {
      b.texture = SDL_CreateTextureFromSurface(renderer, b.surface);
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

  // --- sprite files ---

  FileEntry& entryFor(std::string_view file) {
    auto it = files.find(file);
    if (it != files.end()) return it->second;
    if (auto k = kept.find(file); k != kept.end()) {
      FileEntry& again = files.emplace(k->first, std::move(k->second)).first->second;
      kept.erase(k);
      return again;
    }
    FileEntry& e = files.emplace(std::string(file), FileEntry{}).first->second;
    std::optional<std::string> bytes = assets.read("sprites/" + std::string(file));
    if (!bytes) {
      e.broken = true;
      reportFile(file, "missing or unreadable");
    } else if (const std::optional<std::string> refused = oversizedPicture(*bytes)) {
      e.broken = true;
      reportFile(file, refused->c_str());
    } else if (endsWith(file, ".svg")) {
      e.svg = true;
      e.source = std::move(*bytes);
    } else {
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      e.image = bitmapOf(rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr);
      if (e.image.surface == nullptr) {
        e.broken = true;
        reportFile(file, "not a readable image");
      }
    }
    return e;
  }

  SDL_Surface* rasterise(const FileEntry& e, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(e.source.data(), static_cast<int>(e.source.size()));
    if (rw == nullptr) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (s != nullptr && (s->w <= 0 || s->h <= 0)) {
      SDL_FreeSurface(s);
      return nullptr;
    }
    return s;
  }

  // The picture of a sprite file for a quad of `pw` x `ph` output pixels, or null (placeholder).
  // Sliced sprites keep the raster's height to the quad's, since their width stretches.
  Bitmap* picture(std::string_view file, float pw, float ph, bool sliced) {
    FileEntry& e = entryFor(file);
    if (e.broken) return nullptr;
    if (!e.svg) {
      e.image.lastUsed = frame;
      return &e.image;
    }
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

  Bitmap& placeholderBitmap() {
    if (placeholder.ok()) return placeholder;
    constexpr int kSize = 64;
    placeholder = bitmapOf(makeSurface(kSize, kSize));
    if (placeholder.surface == nullptr) return placeholder;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const bool magenta = ((x / 16) + (y / 16)) % 2 == 0;
        const Uint8 a = channel(roundedCoverage(x, y, kSize, 12.0f));
        row(placeholder.surface, y)[x] = packArgb(255, magenta ? 0 : 255, 255, a);
      }
    }
    return placeholder;
  }

  Bitmap& dotBitmap() {
    if (dot.ok()) return dot;
    constexpr int kSize = 32;
    dot = bitmapOf(makeSurface(kSize, kSize));
    if (dot.surface == nullptr) return dot;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const Uint8 a = channel(roundedCoverage(x, y, kSize, kSize * 0.5f));
        row(dot.surface, y)[x] = packArgb(255, 255, 255, a);
      }
    }
    return dot;
  }

  // --- text ---

  bool openFont() {
    if (fontTried) return font != nullptr;
    fontTried = true;
    if (!ttfStarted) {
      diagnose(std::string("text is not drawn: the font library did not start: ") + TTF_GetError());
      return false;
    }
    namespace fs = std::filesystem;
    const std::array<const char*, 2> wanted = {"Comfortaa-Bold.ttf", "DejaVuSans-Bold.ttf"};
    const std::array<const char*, 2> usual = {
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    for (std::size_t i = 0; i < wanted.size() && font == nullptr; ++i) {
      std::error_code ec;
      std::string path = fs::is_regular_file(usual[i], ec) ? usual[i] : "";
      if (path.empty()) {
        for (auto it = fs::recursive_directory_iterator(
                 "/usr/share/fonts", fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
          if (it->path().filename() == wanted[i]) {
            path = it->path().string();
            break;
          }
        }
      }
      if (!path.empty()) font = TTF_OpenFont(path.c_str(), 32);
    }
    if (font == nullptr) {
      diagnose(
          "text is not drawn: no Comfortaa Bold or DejaVu Sans Bold font under /usr/share/fonts");
    }
    return font != nullptr;
  }

  // White text `pixels` high; an empty bitmap when it cannot be drawn.
  Bitmap& textBitmap(std::string_view text, int pixels) {
    auto it = texts.find(TextKeyView{text, pixels});
    if (it == texts.end()) {
      Bitmap made;
      if (openFont()) {
        TTF_SetFontSize(font, pixels);
        const std::string copy(text);
        made =
            bitmapOf(TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), {255, 255, 255, 255}, 0));
      }
      // Kept even when it failed, so a text the font cannot draw is not retried every frame.
      it = texts.emplace(TextKey{std::string(text), pixels}, std::move(made)).first;
    }
    it->second.lastUsed = frame;
    return it->second;
  }

  void forgetOldTexts() {
    std::erase_if(texts,
                  [this](const auto& kv) { return frame - kv.second.lastUsed > kTextKeepFrames; });
  }

  // --- drawing ---

  void addQuad(const Quad& q, float s0, float t0, float s1, float t1, float u0, float v0, float u1,
               float v1, SDL_Color c) {
    const auto base = static_cast<int>(vertices.size());
    vertices.push_back({q.at(s0, t0), c, {u0, v0}});
    vertices.push_back({q.at(s1, t0), c, {u1, v0}});
    vertices.push_back({q.at(s1, t1), c, {u1, v1}});
    vertices.push_back({q.at(s0, t1), c, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3})
      indices.push_back(base + i);
  }

  void flush(SDL_Texture* t) {
    if (!vertices.empty() && t != nullptr) {
      SDL_RenderGeometry(renderer, t, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
  }

  Quad quadOf(const Frame& f, float hw, float hh) const {
    float ax, ay, bx, by, cx, cy;
    f.at(-hw, hh, ax, ay);
    f.at(hw, hh, bx, by);
    f.at(-hw, -hh, cx, cy);
    const SDL_FPoint o = view.map(ax, ay), u = view.map(bx, by), v = view.map(cx, cy);
    return {o, {u.x - o.x, u.y - o.y}, {v.x - o.x, v.y - o.y}};
  }

  bool onScreen(const Quad& q) const {
    const SDL_FPoint c[4] = {q.at(0, 0), q.at(1, 0), q.at(0, 1), q.at(1, 1)};
    float lox = c[0].x, hix = c[0].x, loy = c[0].y, hiy = c[0].y;
    for (const SDL_FPoint& p : c) {
      lox = std::min(lox, p.x), hix = std::max(hix, p.x);
      loy = std::min(loy, p.y), hiy = std::max(hiy, p.y);
    }
    return hix >= view.x && lox <= view.x + view.w && hiy >= view.y && loy <= view.y + view.h;
  }

  // Puts `b` on the quad, tinted.
  void drawPicture(Bitmap& b, const Quad& q, const Slice& slice, SDL_Color tint) {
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
            addQuad(q, ss[c], ts[r], ss[c + 1], ts[r + 1], us[c], ts[r], us[c + 1], ts[r + 1],
                    tint);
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

  const SpriteFrame* shownFrame(const GameObject& o) const {
    const Sprite& s = *o.sprite;
    if (o.animation && o.animation->playing && !o.animation->frames.empty() &&
        o.animation->fps > 0.0f) {
      const SpriteAnimation& a = *o.animation;
      const auto n = static_cast<long long>(a.frames.size());
      auto i = static_cast<long long>(std::floor(a.elapsed * static_cast<double>(a.fps)));
      i = a.loop ? ((i % n) + n) % n : std::clamp(i, 0LL, n - 1);
      const std::string& name = a.frames[static_cast<std::size_t>(i)];
      for (const SpriteFrame& f : s.set) {
        if (f.name == name) return &f;
      }
      return nullptr;
    }
    return s.frame();
  }

  void drawSprite(const GameObject& o) {
    const Sprite& s = *o.sprite;
    if (s.set.empty() || s.color.a <= 0.0f) return;  // nothing chosen, or invisible
    const Frame f = frameOf(o);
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
      drawWrapped(*b, q, s.textureOffset, sdlColor(s.color));
      return;
    }
    drawPicture(*b, q, slice, sdlColor(s.color));
  }

  // A picture that repeats and slides by `offset` (x across, y down the picture, in picture
  // sizes): the whole picture is drawn at up to four shifted places, clipped to the sprite's
  // box. Both paths draw it this way, and the software path's resampled picture is reused
  // however far it has slid. The clip is the box around the sprite, so this is exact for
  // sprites that are not turned (or turned by quarter turns).
  void drawWrapped(Bitmap& b, const Quad& q, Vec2 offset, SDL_Color tint) {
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
  static Slice sliceFor(const Bitmap& b, float w, float h) {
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
  void drawStrip(const PixelRect& strip, std::string_view file) {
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

  void drawText(const GameObject& o) {
    const Text& t = *o.text;
    if (t.text.empty() || t.color.a <= 0.0f || t.size <= 0.0f) return;
    const Frame f = frameOf(o);
    const float pixels = t.size * f.yLength() * view.ppu;
    if (pixels < 1.0f) return;
    const int px = std::clamp(static_cast<int>(std::lround(pixels)), 4, 512);
    Bitmap& b = textBitmap(t.text, px);
    if (!b.ok()) return;
    // `px` picture pixels to the glyph height `size`, in the object's local units; centred.
    const float unit = t.size / static_cast<float>(px);
    const Quad q =
        quadOf(f, static_cast<float>(b.w()) * unit * 0.5f, static_cast<float>(b.h()) * unit * 0.5f);
    if (onScreen(q)) drawPicture(b, q, {}, sdlColor(t.color));
  }

  void drawParticles(const GameObject& o) {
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

  // --- debug view ---

  void outline(const Frame& f, float x0, float y0, float x1, float y1) {
    std::array<SDL_FPoint, 5> pts;
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (std::size_t i = 0; i < 4; ++i) {
      float wx, wy;
      f.at(xs[i], ys[i], wx, wy);
      pts[i] = view.map(wx, wy);
    }
    pts[4] = pts[0];
    SDL_RenderDrawLinesF(renderer, pts.data(), static_cast<int>(pts.size()));
  }

  void label(std::string_view text, SDL_FPoint at, bool centred) {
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

  void drawDebug(const World& world) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const DebugArea& a : world.debugAreas()) {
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
      if (!c.enabled) {
        SDL_SetRenderDrawColor(renderer, 150, 150, 150, 200);
      } else if (c.trigger) {
        SDL_SetRenderDrawColor(renderer, 255, 210, 0, 255);
      } else {
        SDL_SetRenderDrawColor(renderer, 0, 230, 80, 255);
      }
      const float hx = c.size.x * 0.5f, hy = c.size.y * 0.5f;
      outline(frameOf(o), c.center.x - hx, c.center.y - hy, c.center.x + hx, c.center.y + hy);
    }
    for (const auto& op : world.objects()) {
      const GameObject& o = *op;
      if (o.destroyPending() || !o.activeInHierarchy()) continue;
      const Vec3 p = o.worldPosition();
      const SDL_FPoint at = view.map(p.x, p.y);
      if (at.x < view.x - 200.0f || at.x > view.x + view.w + 200.0f || at.y < view.y - 50.0f ||
          at.y > view.y + view.h + 50.0f) {
        continue;
      }
      label(o.name(), at, true);
    }
  }

  // The figures change twice a second at most (the window averages them), so their text
  // pictures are not made anew each frame.
  void drawFrameTime(const DrawOptions& options, const PixelRect& scene) {
    if (options.frameIntervalMs <= 0.0) return;
    char text[64];
    std::snprintf(text, sizeof text, "frame %.1f ms  every %.1f ms", options.frameWorkMs,
                  options.frameIntervalMs);
    label(text, {static_cast<float>(scene.x) + 6.0f, static_cast<float>(scene.y) + 6.0f}, false);
  }

  void draw(const World& world, const DrawOptions& options) {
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
      SDL_RenderSetClipRect(renderer, &clip);
      drawScene(world);
      if (options.debugView) drawDebug(world);
      SDL_RenderSetClipRect(renderer, nullptr);
      if (options.debugView) drawFrameTime(options, sr);
    }
    drawStrip(layout.strip, world.bannerStrip().picture);
    dropBakes(false);  // pictures of a shape not drawn this frame
    if (keptUntilDrawn) {
      kept.clear();  // the old scene's pictures this scene did not draw at once
      keptUntilDrawn = false;
    }
    if (frame % 60 == 0) forgetOldTexts();
  }

  // In the first frame after a scene change, before it draws anything: the old scene's
  // pictures that this frame does not show go now, before it decodes its own.
  void dropKeptNotShown(const World& world) {
    std::erase_if(kept, [&](const auto& entry) {
      for (const Item& it : items) {
        if (it.kind != Kind::sprite) continue;
        const SpriteFrame* f = shownFrame(*world.objects()[it.index]);
        if (f != nullptr && f->file == entry.first) return false;
      }
      return true;
    });
  }

  void drawScene(const World& world) {
    items.clear();
    const auto& objects = world.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const GameObject& o = *objects[i];
      const bool particles = o.particles && !o.particles->live.empty();
      if ((!o.sprite && !o.text && !particles) || o.destroyPending() || !o.activeInHierarchy()) {
        continue;
      }
      const float z = o.worldPosition().z;
      const auto index = static_cast<std::uint32_t>(i);
      if (o.sprite) items.push_back({o.sprite->order, z, index, Kind::sprite});
      if (o.text) items.push_back({o.text->order, z, index, Kind::text});
      if (particles) items.push_back({o.particles->order, z, index, Kind::particles});
    }
    std::sort(items.begin(), items.end(), drawnBefore);
    if (keptUntilDrawn) dropKeptNotShown(world);
    for (const Item& it : items) {
      const GameObject& o = *objects[it.index];
      switch (it.kind) {
        case Kind::sprite:
          drawSprite(o);
          break;
        case Kind::text:
          drawText(o);
          break;
        case Kind::particles:
          drawParticles(o);
          break;
      }
    }
  }

  SDL_Renderer* renderer;
  AssetSource& assets;
  std::FILE* diagnostics = stderr;
  bool ttfStarted = false;
  bool fontTried = false;
  bool software = false;
  bool trianglesEverywhere = false;
  TTF_Font* font = nullptr;
  std::unordered_map<std::string, FileEntry, StringHash, std::equal_to<>> files;
  // Decoded pictures of the scene before the last load, until the first frame after it.
  std::unordered_map<std::string, FileEntry, StringHash, std::equal_to<>> kept;
  bool keptUntilDrawn = false;
  std::unordered_map<TextKey, Bitmap, TextKeyHash, TextKeyEq> texts;
  std::unordered_map<BakeKey, Baked, BakeKeyHash> bakes;
  std::set<std::string, std::less<>> reported;  // files already named
  Bitmap placeholder;
  Bitmap dot;
  std::uint64_t serial = 0;
  std::uint64_t frame = 0;
  View view;
  std::vector<Item> items;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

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

void SceneRenderer::setTrianglesEverywhere(bool on) {
  impl_->trianglesEverywhere = on;
}

}  // namespace bw
