// Pictures on a budget: a PNG is kept at the size it is drawn (never above its own), made again
// when drawn larger for a while or, after a scene load, smaller; what it shows stays the same.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/run/DirectoryAssets.h"
#include "platform/OffscreenCanvas.h"
#include "platform/PictureScaling.h"
#include "platform/PngWriter.h"
#include "platform/SceneRenderer.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using drawing::keptSize;
using drawing::shrunk;

std::uint32_t pixelOf(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
}

SDL_Surface* surfaceOf(int w, int h, const std::vector<std::uint32_t>& argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                       static_cast<std::ptrdiff_t>(y) * s->pitch)[x] =
          argb[static_cast<std::size_t>(y * w + x)];
  }
  return s;
}

constexpr std::uint32_t kRed = 0xffff0000u, kBlue = 0xff0000ffu, kClearGreen = 0x0000ff00u;

TEST(PictureScaling, AveragesTheAreaEachPixelCoversWeightedByAlpha) {
  struct Case {
    const char* name;
    int w, h;
    std::vector<std::uint32_t> from;
    int toW, toH;
    std::vector<std::uint32_t> expected;
  } cases[] = {
      {"halved: each quadrant one pixel",
       4,
       2,
       {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue},
       2,
       1,
       {kRed, kBlue}},
      {"a third off: a pixel and a half each",
       3,
       1,
       {kRed, kBlue, kRed},
       2,
       1,
       {0xffaa0055u, 0xffaa0055u}},
      {"a clear pixel's colour does not bleed", 2, 1, {kClearGreen, kRed}, 1, 1, {0x80ff0000u}},
      {"all clear stays clear",
       2,
       2,
       {kClearGreen, kClearGreen, kClearGreen, kClearGreen},
       1,
       1,
       {0u}},
      {"its own size: the same pixels", 2, 1, {kRed, kBlue}, 2, 1, {kRed, kBlue}},
      {"larger is taken as its own size", 2, 1, {kRed, kBlue}, 4, 2, {kRed, kBlue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* src = surfaceOf(c.w, c.h, c.from);
    SDL_Surface* out = shrunk(src, c.toW, c.toH);
    ASSERT_NE(out, nullptr);
    std::vector<std::uint32_t> got;
    for (int y = 0; y < out->h; ++y) {
      for (int x = 0; x < out->w; ++x)
        got.push_back(pixelOf(out, x, y));
    }
    EXPECT_EQ(got, c.expected);
    SDL_FreeSurface(out);
    SDL_FreeSurface(src);
  }
}

TEST(PictureScaling, KeepsTheDrawnWidthInStepsNeverAboveThePicturesOwn) {
  struct Case {
    int naturalW, naturalH;
    float drawn;
    int w, h;
  } cases[] = {
      {1780, 1000, 1281.6f, 1312, 737},   // a background in the 1280x720 scene
      {1780, 1000, 1700.0f, 1728, 971},   // the same window grown
      {1780, 1000, 1900.0f, 1780, 1000},  // drawn larger than the file: its own size
      {720, 1280, 405.0f, 416, 740},      // upright
      {100, 50, 0.2f, 32, 16},            // tiny: one step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.naturalW) + " drawn " + std::to_string(c.drawn));
    const drawing::KeptSize k = keptSize(c.naturalW, c.naturalH, c.drawn);
    EXPECT_EQ(k.w, c.w);
    EXPECT_EQ(k.h, c.h);
  }
}

// A 200x100 PNG, left half red and right half blue, as the background of a 320x180 scene at 18
// pixels a unit, drawn on the textured-triangle path a hardware renderer gets.
class PictureBudget : public ::testing::Test {
protected:
  PictureBudget() {
    fs::create_directories(root / "sprites");
    std::vector<std::uint32_t> pixels(200 * 100);
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x)
        pixels[static_cast<std::size_t>(y * 200 + x)] = x < 100 ? kRed : kBlue;
    }
    std::string error;
    EXPECT_TRUE(writePng((root / "sprites" / "halves.png").string(), 200, 100, pixels.data(),
                         200 * 4, error))
        << error;
    scenes.add(0, [this](World& w) {
      w.setScreenSize(320, 180);
      test::addCamera(w);
      GameObject& o = w.createObject("back");
      o.sprite.emplace();
      o.sprite->set.push_back({"back", "halves.png"});
      o.sprite->size = {units, units / 2.0f};
    });
    world.setSceneProvider(&scenes);
    renderer.setTrianglesEverywhere(true);
  }
  ~PictureBudget() override { fs::remove_all(root); }

  void load() {
    if (booted) {
      world.requestLoad(0);
    } else {
      ASSERT_TRUE(world.boot(0));
      booted = true;
    }
    world.runFrame(test::kDt);
  }
  void resize(float u) {
    units = u;
    world.find("back")->sprite->size = {u, u / 2.0f};
  }
  std::size_t texture() const { return renderer.pictureMemory().textureBytes; }
  OffscreenCanvas::Pixel at(float x) const {
    const Vec2 s = world.worldToScreen({x, 0, 0});
    return canvas.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  fs::path root = fs::path(::testing::TempDir()) / ("bw_budget_" + std::to_string(::getpid()));
  DirectoryAssets assets{root.string()};
  test::CodeScenes scenes;
  World world;
  OffscreenCanvas canvas{320, 180};
  SceneRenderer renderer{canvas.renderer(), assets};
  float units = 4.0f;  // 72 pixels wide: kept 96x48
  bool booted = false;
};

constexpr std::size_t bytes(int w, int h) {
  return std::size_t{4} * static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
}

TEST_F(PictureBudget, KeepsAPngAtItsDrawnSizeAndMakesItAgainWhenDrawnLarger) {
  load();
  renderer.draw(world, {});
  EXPECT_EQ(texture(), bytes(96, 48));
  EXPECT_EQ(renderer.pictureMemory().pixelBytes, 0u);  // decoded pixels went with the texture
  EXPECT_GT(renderer.pictureMemory().fileBytes, 0u);   // the file's bytes, to decode it again
  EXPECT_EQ(at(-1.0f).r, 255);
  EXPECT_EQ(at(1.0f).b, 255);
  // Drawn larger: the smaller one until the new size has held, then the new size.
  resize(8.0f);  // 144 pixels: 160x80
  for (std::uint64_t i = 0; i < drawing::kRemakeAfterFrames; ++i) {
    renderer.draw(world, {});
    EXPECT_EQ(texture(), bytes(96, 48)) << "frame " << i;
  }
  renderer.draw(world, {});
  EXPECT_EQ(texture(), bytes(160, 80));
  EXPECT_EQ(at(-3.0f).r, 255);
  EXPECT_EQ(at(3.0f).b, 255);
  // Never above the file's own size, however large it is drawn.
  resize(17.0f);
  for (std::uint64_t i = 0; i <= drawing::kRemakeAfterFrames; ++i)
    renderer.draw(world, {});
  EXPECT_EQ(texture(), bytes(200, 100));
  // Drawn smaller within a scene: kept as it is.
  resize(4.0f);
  for (std::uint64_t i = 0; i <= drawing::kRemakeAfterFrames; ++i)
    renderer.draw(world, {});
  EXPECT_EQ(texture(), bytes(200, 100));
}

TEST_F(PictureBudget, ASceneLoadMakesAKeptPictureSmallerAndDropsWhatItDoesNotDraw) {
  units = 17.0f;
  load();
  renderer.draw(world, {});
  EXPECT_EQ(texture(), bytes(200, 100));
  // The next scene draws it smaller: made again at that size in its first frame.
  units = 4.0f;
  load();
  renderer.sceneChanged();
  renderer.draw(world, {});
  EXPECT_EQ(texture(), bytes(96, 48));
  EXPECT_EQ(at(-1.0f).r, 255);
  // One that does not draw it: gone after its first frame.
  load();
  renderer.sceneChanged();
  world.find("back")->setActive(false);
  renderer.draw(world, {});
  EXPECT_EQ(renderer.pictureMemory().total(), 0u);
}

}  // namespace
}  // namespace bw
