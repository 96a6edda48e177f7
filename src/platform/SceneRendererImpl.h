#pragma once

// What the parts of SceneRenderer share: the picture and cache types and the renderer's state.
// Only the renderer's own files include this.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "platform/SceneRenderer.h"
#include "platform/SoftwareResampler.h"

namespace bw {

class World;
struct PixelRect;

namespace drawing {

// SVG rasters come in four widths an octave (8, 10, 12, 14, 16, 20, ...), so an object that
// grows or pulses reuses a few rasters instead of rasterising every frame.
constexpr int kSmallestRaster = 8;
constexpr int kLargestRaster = 4096;
constexpr std::size_t kRastersPerFile = 6;
// Text pictures unused for this many frames are dropped (changing labels would pile up).
constexpr std::uint64_t kTextKeepFrames = 240;
constexpr int kDebugTextPixels = 14;
constexpr SDL_Color kStripFill{214, 218, 224, 255};  // neutral grey under the banner's picture
// A button held down (World::buttonPressed) is drawn this much smaller about its centre and this
// much darker, and springs back when let go: the child sees the press in the frame it happens.
// Drawing only: the object's scale and colour stay what the steps and their tweens make them.
constexpr float kPressedScale = 0.9f;
constexpr float kPressedShade = 0.8f;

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

// The frame shrunk about its origin, and the colour darkened, as a held button is drawn.
inline Frame pressedFrame(Frame f) {
  return {f.ox,
          f.oy,
          f.xx * kPressedScale,
          f.xy * kPressedScale,
          f.yx * kPressedScale,
          f.yy * kPressedScale};
}
inline Color pressedColor(Color c) {
  return {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
}

inline Frame frameOf(const GameObject& o) {
  const Vec3 origin = o.localToWorld({0, 0, 0});
  const Vec3 x = o.localToWorld({1, 0, 0}) - origin;
  const Vec3 y = o.localToWorld({0, 1, 0}) - origin;
  return {origin.x, origin.y, x.x, x.y, y.x, y.y};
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

enum class Kind : unsigned char { sprite, text, particles };

struct Item {
  int order;
  float z;
  std::uint32_t index;  // place in World::objects()
  Kind kind;
};

}  // namespace drawing

// The renderer's own files (the only ones that include this) use these names unqualified.
using namespace drawing;

struct SceneRenderer::Impl {
  struct Raster {
    int width = 0;  // the raster width it was asked for
    Bitmap bitmap;
  };
  struct FileEntry {
    bool broken = false;
    bool svg = false;
    // SVG text, kept to rasterise at new sizes; on a hardware renderer a PNG's bytes too, to
    // decode it again when it is drawn larger than it was kept.
    std::string source;
    float aspect = 0.0f;  // SVG width / height, known after the first raster
    Bitmap image;         // PNG (and other bitmap) files
    std::vector<Raster> rasters;
    int naturalW = 0, naturalH = 0;  // a PNG's own size
    // A PNG drawn wider than it is kept at: that width and since when (it is made again once
    // the new width has held a while, not at every step of a window being dragged larger).
    int wantW = 0;
    std::uint64_t wantSince = 0;
    bool fromLastScene = false;  // kept over a scene load: may be made smaller for this one
  };

  Impl(SDL_Renderer* r, AssetSource& a);
  ~Impl();

  // --- pictures and textures (PictureCache.cpp) ---
  void clear();
  void sceneChanged();
  void dropSceneCaches();
  void dropBakes(bool all);
  void diagnose(const std::string& line);
  void reportFile(std::string_view file, const char* what);
  Bitmap bitmapOf(SDL_Surface* s);
  SDL_Texture* textureOf(Bitmap& b);
  SDL_Texture* textureInBands(SDL_Surface* s);
  FileEntry& entryFor(std::string_view file);
  SDL_Surface* rasterise(const FileEntry& e, int w, int h);
  Bitmap decodePng(std::string_view bytes);
  // A hardware renderer's PNG at the size it is drawn `drawnW` pixels wide (PictureScaling).
  void keepAtDrawnSize(FileEntry& e, float drawnW);
  // The picture of a sprite file for a quad of `pw` x `ph` output pixels, or null (placeholder).
  // Sliced sprites keep the raster's height to the quad's, since their width stretches.
  Bitmap* picture(std::string_view file, float pw, float ph, bool sliced);
  Bitmap& placeholderBitmap();
  Bitmap& dotBitmap();
  PictureMemory memory() const;

  // --- text (TextPictures.cpp) ---
  bool openFont();
  // White text `pixels` high; an empty bitmap when it cannot be drawn.
  Bitmap& textBitmap(std::string_view text, int pixels);
  void forgetOldTexts();

  // --- drawing, on both paths (SceneDrawing.cpp) ---
  void addQuad(const Quad& q, float s0, float t0, float s1, float t1, float u0, float v0, float u1,
               float v1, SDL_Color c);
  void flush(SDL_Texture* t);
  Quad quadOf(const Frame& f, float hw, float hh) const;
  bool onScreen(const Quad& q) const;
  // Puts `b` on the quad, tinted.
  void drawPicture(Bitmap& b, const Quad& q, const Slice& slice, SDL_Color tint);
  // `pressed`: the object is a button held down, drawn smaller and darker.
  void drawSprite(const GameObject& o, bool pressed);
  void drawWrapped(Bitmap& b, const Quad& q, Vec2 offset, SDL_Color tint);
  static Slice sliceFor(const Bitmap& b, float w, float h);
  void drawStrip(const PixelRect& strip, std::string_view file);
  void drawText(const GameObject& o, bool pressed);
  void drawParticles(const GameObject& o);

  // --- debug view (DebugView.cpp) ---
  void outline(const Frame& f, float x0, float y0, float x1, float y1);
  void label(std::string_view text, SDL_FPoint at, bool centred);
  void drawDebug(const World& world);
  void drawFrameTime(const DrawOptions& options, const PixelRect& scene);

  // --- the frame and its draw list (SceneRenderer.cpp, DrawList.cpp) ---
  void draw(const World& world, const DrawOptions& options);
  const SpriteFrame* shownFrame(const GameObject& o) const;
  void dropKeptNotShown(const World& world);
  void drawScene(const World& world);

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

}  // namespace bw
