/*
 * Draws small scenes built in code onto an offscreen canvas and checks single pixels at chosen
 * world points. The first helpers write real PNG and SVG fixtures to a temporary folder, so
 * loading and decoding are exercised too. The Drawing fixture keeps one world and renderer across
 * frames, for tests about caching and change, while Shot draws an independent scene per table row.
 * In Drawing, scene() has to come before draw(), and draw() before pixels or diagnostics are read.
 * The suite is instantiated for both drawing paths, which must give the same expected colours.
 */
#include "platform/SceneRenderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/run/DirectoryAssets.h"
#include "platform/OffscreenCanvas.h"
#include "support/CodeScene.h"

namespace bw {
namespace {

using Pixel = OffscreenCanvas::Pixel;
namespace fs = std::filesystem;

// --- fixture files ---------------------------------------------------------------------------

void bigEndian(std::string& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0})
    out.push_back(static_cast<char>((v >> shift) & 0xffu));
}

// The usual reflected CRC-32, one bit at a time. The subtraction turns the low bit into a mask of
// all ones or all zeros, so the polynomial is applied exactly when a set bit is shifted out.
std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k)
      c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// An RGBA PNG with stored (uncompressed) deflate blocks: enough for tiny fixtures.
std::string png(int w, int h, const std::function<Pixel(int, int)>& at) {
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back('\0');  // no filter
    for (int x = 0; x < w; ++x) {
      const Pixel p = at(x, y);
      raw += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
              static_cast<char>(p.a)};
    }
  }
  // The two-byte zlib header; a decoder expects it before the first deflate block.
  std::string z = "\x78\x01";
  // A stored block's length has 16 bits, so longer data is split every 65535 bytes. The test for i
  // == 0 makes the loop run once even for no data, because a deflate stream needs a final block.
  for (std::size_t i = 0; i < raw.size() || i == 0; i += 65535) {
    const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(65535, raw.size() - i));
    // The lowest bit marks the last block, and the two zero bits above it say stored.
    z.push_back(i + n >= raw.size() ? '\1' : '\0');
    // The length is followed by its complement, both low byte first, unlike the numbers in PNG
    // chunks. The cast is needed because ~n is computed as an int.
    for (std::uint16_t v : {n, static_cast<std::uint16_t>(~n)}) {
      z.push_back(static_cast<char>(v & 0xff));
      z.push_back(static_cast<char>(v >> 8));
    }
    z += raw.substr(i, n);
  }
  // Adler-32 over the uncompressed bytes, filter bytes included. It closes the zlib stream, high
  // byte first, and is separate from the CRC of the chunk around it.
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  bigEndian(z, (b << 16) | a);

  std::string out = "\x89PNG\r\n\x1a\n";
  // The length counts the data alone, while the CRC covers type and data. An empty IEND therefore
  // has length 0 but still a CRC over its four letters.
  auto chunk = [&out](const char* type, const std::string& data) {
    bigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    bigEndian(out, crc32(body));
  };
  std::string header;
  bigEndian(header, static_cast<std::uint32_t>(w));
  bigEndian(header, static_cast<std::uint32_t>(h));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
  chunk("IHDR", header);
  chunk("IDAT", z);
  chunk("IEND", "");
  return out;
}

// One colour throughout, so resampling cannot change what a test reads inside the sprite.
std::string solidPng(Pixel p) {
  return png(4, 4, [p](int, int) { return p; });
}

std::string solidSvg(const char* fill) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>") +
         "<rect width='40' height='40' fill='" + fill + "'/></svg>";
}

constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kBlue{0, 0, 255, 255};
constexpr Color kBackground{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Pixel kBackgroundPixel{51, 102, 153, 255};

// A temporary asset folder with the fixture sprites, a scene built in code, a canvas of the
// world's screen size and a renderer on it. Every case runs twice: with the software path
// (pictures resampled to their screen shape) and with the textured triangles that hardware
// renderers get.
class Drawing : public ::testing::TestWithParam<bool> {
protected:
  // Static because it runs while the members are still being initialised. Slashes in a
  // parameterised test's name would make nested folders, so they become underscores; the process
  // id keeps test processes running side by side out of each other's files.
  static fs::path makeRoot() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path root =
        fs::path(::testing::TempDir()) / ("bw_draw_" + std::to_string(::getpid()) + "_" + name);
    fs::create_directories(root / "sprites");
    return root;
  }

  Drawing() {
    write("red.png", solidPng(kRed));
    write("green.svg", solidSvg("#00ff00"));
    write("white.svg", solidSvg("#ffffff"));
    write("blue.png", solidPng(kBlue));
    // Top-left quadrant red, the rest white: shows where a corner went.
    write("corner.png", png(8, 8, [](int x, int y) { return x < 4 && y < 4 ? kRed : kWhite; }));
    // Left cap (a quarter of the height) red, right cap blue, the middle white.
    write("capped.png",
          png(16, 16, [](int x, int) { return x < 4 ? kRed : (x >= 12 ? kBlue : kWhite); }));
    write("broken.png", "not a picture at all");
    write("broken.svg", "<svg nonsense");
  }
  ~Drawing() override {
    if (diagnostics != nullptr) std::fclose(diagnostics);
    fs::remove_all(root);
  }

  // Replaces a file of the same name. The stream is a temporary, so it is closed by the end of the
  // statement and the next draw can read the new bytes.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(root / "sprites" / name, std::ios::binary) << bytes;
  }

  // Builds the scene: a camera at z -10 with half-height 5 and the fixture background, then
  // whatever `build` adds. The screen is small to keep the tests quick (18 pixels a unit).
  void scene(const std::function<void(World&)>& build, int w = 320, int h = 180) {
    // Captures by value because the scene can be loaded again after this call has returned, as the
    // debug view test does. The size is set before build runs, so build can override it.
    scenes.add(0, [build, w, h](World& into) {
      into.setScreenSize(w, h);
      test::addCamera(into).camera->background = kBackground;
      build(into);
    });
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
    world.runFrame(test::kDt);
  }

  // Draws the world into a fresh canvas of its screen size.
  void draw(DrawOptions options = {}) {
    // The renderer is kept while the screen size stays the same, so its cache and diagnostics
    // carry over from one draw to the next. On a size change it is destroyed before the canvas it
    // draws on.
    if (!canvas || canvas->width() != world.screenWidth() ||
        canvas->height() != world.screenHeight()) {
      renderer.reset();
      canvas = std::make_unique<OffscreenCanvas>(world.screenWidth(), world.screenHeight());
      ASSERT_TRUE(canvas->ok()) << canvas->error();
      renderer = std::make_unique<SceneRenderer>(canvas->renderer(), assets);
      renderer->setTrianglesEverywhere(GetParam());
      diagnostics = std::tmpfile();
      renderer->setDiagnostics(diagnostics);
    }
    renderer->draw(world, options);
  }

  // The pixel where a world point lands.
  Pixel at(float x, float y) const {
    // Truncating picks the pixel that contains the point. At 18 pixels a unit a test point needs
    // to stay a little inside the shape it checks, or edge blending shows.
    const Vec2 s = world.worldToScreen({x, y, 0});
    return canvas->pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  // Valid only after a draw, which opens the file. Flushing and rewinding are needed to switch the
  // stream from writing to reading, and the text covers all messages since the renderer was made.
  std::string diagnosticText() {
    std::fflush(diagnostics);
    std::rewind(diagnostics);
    std::string text;
    for (int c; (c = std::fgetc(diagnostics)) != EOF;)
      text.push_back(static_cast<char>(c));
    return text;
  }

  // Declaration order matters: root has to exist before assets takes its path, and members are
  // destroyed in reverse, so the renderer goes before its canvas and the world before its scenes.
  fs::path root = makeRoot();
  DirectoryAssets assets{root.string()};
  test::CodeScenes scenes;
  World world;
  std::unique_ptr<OffscreenCanvas> canvas;
  std::unique_ptr<SceneRenderer> renderer;
  std::FILE* diagnostics = nullptr;
};

// One scene drawn once on its own, for tables of cases.
struct Shot {
  Shot(AssetSource& assets, bool triangles, const std::function<void(World&)>& build) {
    // build is held by reference, which is enough because the scene is loaded inside this
    // constructor. Loading it again later would use a dangling reference.
    scenes.add(0, [&build](World& w) {
      w.setScreenSize(320, 180);
      test::addCamera(w).camera->background = kBackground;
      build(w);
    });
    world.setSceneProvider(&scenes);
    world.boot(0);
    // The renderer ends with the constructor; the drawn pixels stay in the canvas for at().
    SceneRenderer r(canvas.renderer(), assets);
    r.setTrianglesEverywhere(triangles);
    r.draw(world, {});
  }
  Pixel at(Vec2 p) const {
    const Vec2 s = world.worldToScreen({p.x, p.y, 0});
    return canvas.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  test::CodeScenes scenes;
  World world;
  OffscreenCanvas canvas{320, 180};
};

// The name serves both the object and its first sprite, which is the one shown until choose()
// picks another. The returned reference lets a caller go on to set a tint, slicing or parent.
GameObject& addSprite(World& w, const char* name, const char* file, Vec3 pos, int order,
                      Vec2 size = {2, 2}) {
  GameObject& o = w.createObject(name);
  o.setLocalPosition(pos);
  o.sprite.emplace();
  o.sprite->set.push_back({name, file});
  o.sprite->order = order;
  o.sprite->size = size;
  return o;
}

// Compares colour and ignores alpha. The small tolerance absorbs rounding, which can differ
// between the two drawing paths.
bool near(Pixel p, Pixel q, int tolerance = 3) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
         std::abs(p.b - q.b) <= tolerance;
}

std::string show(Pixel p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// A macro so that a failure reports the calling line. A braced Pixel passed to it needs its own
// parentheses, because the preprocessor splits arguments at commas inside braces.
#define EXPECT_PIXEL(actual, expected) \
  EXPECT_TRUE(near(actual, expected)) << show(actual) << " instead of " << show(expected)

// Red spans x from -3 to -1 and green from -2 to 0, so x = -1.5 lies in both. A tint multiplies:
// 0.5 x 255 rounds to 128. At alpha 0.5 blue over the background is the mean of both, (26, 51,
// 204).
TEST_P(Drawing, SpritesBackgroundOverlapAlphaAndTint) {
  scene([](World& w) {
    addSprite(w, "red", "red.png", {-2, 0, 0}, 1);
    addSprite(w, "green", "green.svg", {-1, 0, 0}, 2);
    addSprite(w, "hidden", "blue.png", {3, 2, 0}, 10).sprite->color = {1, 1, 1, 0};
    addSprite(w, "tinted", "white.svg", {3, -2, 0}, 0).sprite->color = {1.0f, 0.5f, 0.0f, 1};
    addSprite(w, "half", "blue.png", {-5, 3, 0}, 0).sprite->color = {1, 1, 1, 0.5f};
  });
  draw();
  EXPECT_PIXEL(at(6, 4), kBackgroundPixel);
  EXPECT_PIXEL(at(-2.7f, 0), kRed);
  EXPECT_PIXEL(at(-1.5f, 0.5f), kGreen);  // both here: the higher order is on top
  EXPECT_PIXEL(at(-0.3f, -0.5f), kGreen);
  EXPECT_PIXEL(at(3, 2), kBackgroundPixel);  // alpha 0
  EXPECT_PIXEL(at(3, -2), (Pixel{255, 128, 0, 255}));
  EXPECT_PIXEL(at(-5, 3), (Pixel{26, 51, 204, 255}));  // half blue over the background
}

// The probes are quadrant centres. Scale comes before rotation: flipped across, the red centre
// (-1, 1) moves to (1, 1), and a quarter turn anticlockwise then takes it to (-1, 1). Stretched to
// 8 x 4 and turned, the red quadrant spans x from -2 to 0 and y from -4 to 0, which holds (-1,
// -3).
TEST_P(Drawing, RotationAndNegativeScaleMoveTheMarkedCorner) {
  struct Case {
    const char* name;
    float angle;
    Vec2 scale;
    Vec2 red;  // world point that must be red; the other corners' points stay white
  } cases[] = {
      {"as drawn", 0, {1, 1}, {-1, 1}},
      {"turned a quarter anticlockwise", 90, {1, 1}, {-1, -1}},
      {"turned a quarter clockwise", -90, {1, 1}, {1, 1}},
      {"flipped across", 0, {-1, 1}, {1, 1}},
      {"flipped upside down", 0, {1, -1}, {-1, -1}},
      {"flipped both ways", 0, {-1, -1}, {1, -1}},
      {"flipped then turned", 90, {-1, 1}, {-1, 1}},
      {"stretched then turned", 90, {2, 1}, {-1, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Shot shot(assets, GetParam(), [&c](World& w) {
      GameObject& o = addSprite(w, "marked", "corner.png", {0, 0, 0}, 0, {4, 4});
      o.setLocalEuler({0, 0, c.angle});
      o.setLocalScale({c.scale.x, c.scale.y, 1});
    });
    EXPECT_PIXEL(shot.at(c.red), kRed);
    for (Vec2 other :
         {Vec2{c.red.x, -c.red.y}, Vec2{-c.red.x, c.red.y}, Vec2{-c.red.x, -c.red.y}}) {
      EXPECT_PIXEL(shot.at(other), kWhite);
    }
  }
}

// One renderer across frames: whatever it keeps between them must follow the object.
TEST_P(Drawing, ChangesBetweenFramesShowInTheNextFrame) {
  scene([](World& w) {
    GameObject& o = addSprite(w, "marked", "corner.png", {0, 0, 0}, 0, {4, 4});
    o.sprite->set.push_back({"plain", "green.svg"});
  });
  GameObject& o = *world.find("marked");
  draw();
  EXPECT_PIXEL(at(-1, 1), kRed);
  // Steps build on each other, so their order matters. After the move to x = 3 the red centre is
  // (2, 1), after the turn (2, -1), and at half scale (2.5, -0.5). Steps with an empty change look
  // at a second point, one the sprite covered before and has now left.
  struct Step {
    const char* name;
    std::function<void()> change;
    Vec2 point;
    Pixel expected;
  } steps[] = {
      {"moved",
       [&] {
         o.setLocalPosition({3, 0, 0});
       },
       {2, 1},
       kRed},
      {"moved: gone from the old place", [] {}, {-1.5f, 1.5f}, kBackgroundPixel},
      {"turned",
       [&] {
         o.setLocalEuler({0, 0, 90});
       },
       {2, -1},
       kRed},
      {"scaled",
       [&] {
         o.setLocalScale({0.5f, 0.5f, 1});
       },
       {2.5f, -0.5f},
       kRed},
      {"scaled: smaller", [] {}, {1.5f, 1.5f}, kBackgroundPixel},
      {"tinted",
       [&] {
         o.sprite->color = {0, 0, 1, 1};
       },
       {3.5f, 0.5f},
       kBlue},
      {"another sprite (green, tinted blue: black)",
       [&] { o.sprite->choose("plain"); },
       {2.5f, -0.5f},
       (Pixel{0, 0, 0, 255})},
      {"untinted",
       [&] {
         o.sprite->color = {1, 1, 1, 1};
       },
       {2.5f, -0.5f},
       kGreen},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // No world frame runs between change and draw, so the renderer has to take the new state
    // straight from the objects.
    step.change();
    draw();
    EXPECT_PIXEL(at(step.point.x, step.point.y), step.expected);
  }
}

// A bitmap picture the first frame after a scene change draws again is not read and decoded
// again; one it does not draw is dropped then, and read afresh when next drawn. The file is
// changed on disk in between to tell a kept picture from a fresh one.
TEST_P(Drawing, ASceneChangeKeepsOnlyTheDecodedPicturesItsFirstFrameDraws) {
  scene([](World& w) { addSprite(w, "back", "red.png", {0, 0, 0}, 0, {4, 4}); });
  GameObject& back = *world.find("back");
  draw();
  EXPECT_PIXEL(at(0, 0), kRed);
  write("red.png", solidPng(kBlue));
  struct Step {
    const char* what;
    bool change;  // a scene change before the frame
    bool shown;
    Pixel expected;
  } steps[] = {
      {"drawn again after a change: kept", true, true, kRed},
      {"not drawn in the first frame after a change", true, false, kBackgroundPixel},
      {"so read afresh when drawn later", false, true, kBlue},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Has to come before the draw, since the next frame drawn decides which pictures stay.
    if (step.change) renderer->sceneChanged();
    back.setActive(step.shown);
    draw();
    EXPECT_PIXEL(at(0, 0), step.expected);
  }
  write("red.png", solidPng(kGreen));
  renderer->clearCache();  // drops everything
  draw();
  EXPECT_PIXEL(at(0, 0), kGreen);
}

// The camera looks from z = -10, so the smaller z is nearer. The probe at x = 0.25 lies in both
// sprites: red spans -1 to 1 and green -0.5 to 1.5.
TEST_P(Drawing, EqualOrdersGoFartherFirstThenByPlaceInTheObjectList) {
  struct Case {
    const char* name;
    int redOrder, greenOrder;
    float redZ, greenZ;
    Pixel onTop;  // red is created before green
  } cases[] = {
      {"higher order on top", 2, 1, 0, 0, kRed},
      {"order wins over nearness", 1, 0, 5, 0, kRed},
      {"equal order: the nearer on top", 0, 0, -1, 1, kRed},
      {"equal order: the nearer on top, later", 0, 0, 1, -1, kGreen},
      {"equal order and z: the later on top", 3, 3, 0, 0, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Shot shot(assets, GetParam(), [&c](World& w) {
      addSprite(w, "red", "red.png", {0, 0, c.redZ}, c.redOrder);
      addSprite(w, "green", "green.svg", {0.5f, 0, c.greenZ}, c.greenOrder);
    });
    EXPECT_PIXEL(shot.at({0.25f, 0}), c.onTop);
  }
}

TEST_P(Drawing, APortraitWorldGivesAPortraitPicture) {
  // build runs after the fixture has set 320 x 180, so the zero size here replaces it and the
  // orientation decides: 720 x 1280.
  scene([](World& w) {
    w.setScreenSize(0, 0);  // the orientation's own size
    w.setOrientation(Orientation::portrait);
    addSprite(w, "red", "red.png", {0, 4, 0}, 0);
  });
  Screenshots shots(assets);  // always the software path
  const std::string file = (root / "portrait.png").string();
  std::string error;
  ASSERT_TRUE(shots.take(world, file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  std::string header(24, '\0');
  in.read(header.data(), 24);
  // Reads a big-endian number from the PNG header. Width is at offset 16, after the 8-byte
  // signature and the chunk's length and type, and height follows at 20.
  auto word = [&header](int at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v = (v << 8) | static_cast<unsigned char>(header[static_cast<std::size_t>(at + i)]);
    return v;
  };
  EXPECT_EQ(header.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(word(16), 720u);
  EXPECT_EQ(word(20), 1280u);
  // And it is drawn for that shape: y = 4 is on screen in portrait (half-height 5).
  draw();
  EXPECT_EQ(canvas->width(), 720);
  EXPECT_PIXEL(at(0, 4), kRed);
  // The folder does not exist, so saving has to fail and the error has to name the path.
  EXPECT_FALSE(shots.take(world, (root / "no-such-folder" / "x.png").string(), error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

// Four sprites fail but three lines are expected: a sprite name that is not in its set draws the
// placeholder without a message, as no file is at fault.
TEST_P(Drawing, MissingOrBrokenFilesDrawAPlaceholderAndAreNamedOnce) {
  scene([](World& w) {
    addSprite(w, "gone", "nothere.svg", {-5, 0, 0}, 0);
    addSprite(w, "junk", "broken.png", {0, 0, 0}, 0);
    addSprite(w, "junk svg", "broken.svg", {5, 0, 0}, 0);
    addSprite(w, "unnamed", "red.png", {0, 3, 0}, 0).sprite->choose("no such sprite");
  });
  draw();
  test::runFrames(world, 3);
  renderer->clearCache();  // as on a scene load: the files are tried again, not named again
  draw();
  // The placeholder mixes magenta and white, so either colour counts. None of these four sprites
  // could show white if its own picture were drawn.
  auto isPlaceholder = [](Pixel p) { return near(p, Pixel{255, 0, 255, 255}) || near(p, kWhite); };
  for (Vec2 p : {Vec2{-5, 0}, Vec2{0, 0}, Vec2{5, 0}, Vec2{0, 3}}) {
    SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
    EXPECT_TRUE(isPlaceholder(at(p.x - 0.3f, p.y + 0.3f))) << show(at(p.x - 0.3f, p.y + 0.3f));
    EXPECT_TRUE(isPlaceholder(at(p.x + 0.3f, p.y - 0.3f)));
  }
  const std::string text = diagnosticText();
  for (const char* file : {"sprites/nothere.svg", "sprites/broken.png", "sprites/broken.svg"}) {
    const std::size_t first = text.find(file);
    EXPECT_NE(first, std::string::npos) << file << " not named in:\n" << text;
    EXPECT_EQ(text.find(file, first + 1), std::string::npos) << file << " named twice";
  }
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
}

TEST_P(Drawing, PicturesClaimingAHugeSizeAreRefusedBeforeDecodingAndDrawAPlaceholder) {
  // Real headers; decoding either would take gigabytes.
  std::string huge = png(1, 1, [](int, int) { return kRed; });
  // Offset 16 holds width and height, set here to 0x0000ffff = 65535 each. The IHDR CRC is left as
  // it was, so the message checked below also shows that the size was the reason given.
  huge.replace(16, 8, std::string("\x00\x00\xff\xff\x00\x00\xff\xff", 8));
  write("huge.png", huge);
  write("huge.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='65535' height='65535'>"
        "<rect width='65535' height='65535' fill='#ff0000'/></svg>");
  scene([](World& w) {
    addSprite(w, "huge", "huge.png", {-3, 0, 0}, 0);
    addSprite(w, "huge svg", "huge.svg", {3, 0, 0}, 0);
  });
  draw();
  for (Vec2 p : {Vec2{-3, 0}, Vec2{3, 0}}) {
    const Pixel got = at(p.x - 0.3f, p.y + 0.3f);
    EXPECT_TRUE(near(got, Pixel{255, 0, 255, 255}) || near(got, kWhite)) << show(got);
  }
  const std::string text = diagnosticText();
  EXPECT_NE(text.find("sprites/huge.png: the PNG header claims 65535 x 65535"), std::string::npos)
      << text;
  EXPECT_NE(text.find("sprites/huge.svg: the SVG's width and height claims 65535 x 65535"),
            std::string::npos)
      << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

TEST_P(Drawing, SlicedSpritesKeepTheirCapsUnstretched) {
  // Both sprites are 8 x 2. Sliced, the red cap ends at x = -3.5, so -3.0 is already white;
  // stretched, it ends at -2, so -3.0 is still red.
  scene([](World& w) {
    addSprite(w, "bar", "capped.png", {0, 2, 0}, 0, {8, 2}).sprite->sliced = true;
    addSprite(w, "plain", "capped.png", {0, -2, 0}, 0, {8, 2});
  });
  draw();
  // Caps are a quarter of the height: 0.5 units wide, at either end.
  EXPECT_PIXEL(at(-3.8f, 2), kRed);
  EXPECT_PIXEL(at(-3.0f, 2), kWhite);
  EXPECT_PIXEL(at(0.0f, 2), kWhite);
  EXPECT_PIXEL(at(3.0f, 2), kWhite);
  EXPECT_PIXEL(at(3.8f, 2), kBlue);
  // The same picture stretched whole has caps a quarter of its width.
  EXPECT_PIXEL(at(-3.0f, -2), kRed);
  EXPECT_PIXEL(at(3.0f, -2), kBlue);
}

// A texture offset slides the picture across its sprite, wrapping round, and never draws
// outside the sprite.
TEST_P(Drawing, ATextureOffsetSlidesThePictureRoundWithinItsSprite) {
  struct Case {
    float offset;
    std::array<Pixel, 4> quarters;  // what the sprite's four quarters show, left to right
  } cases[] = {
      {0.0f, {kRed, kWhite, kWhite, kBlue}},
      {0.25f, {kWhite, kWhite, kBlue, kRed}},
      {0.5f, {kWhite, kBlue, kRed, kWhite}},
      {1.75f, {kBlue, kRed, kWhite, kWhite}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    const Shot shot(assets, GetParam(), [&c](World& w) {
      addSprite(w, "road", "capped.png", {0, 0, 0}, 0, {8, 2}).sprite->textureOffset = {c.offset,
                                                                                        0.0f};
    });
    // The probes -3, -1, 1 and 3 are the centres of quarters 2 units wide.
    for (int q = 0; q < 4; ++q)
      EXPECT_PIXEL(shot.at({-3.0f + 2.0f * static_cast<float>(q), 0.0f}), c.quarters[q]) << q;
    EXPECT_PIXEL(shot.at({4.5f, 0.0f}), kBackgroundPixel);
    EXPECT_PIXEL(shot.at({-4.5f, 0.0f}), kBackgroundPixel);
    EXPECT_PIXEL(shot.at({0.0f, 1.5f}), kBackgroundPixel);
  }
}

// At 2 frames a second the frame is the whole part of elapsed x 2: 0.6 gives 1, and 1.6 gives 3,
// which wraps to 0 when looping. Without looping, 7.0 gives 14 and is held at the last frame, 2.
TEST_P(Drawing, APlayingAnimationShowsTheFrameForItsTime) {
  struct Case {
    const char* name;
    bool playing, loop;
    double elapsed;
    Pixel shown;
  } cases[] = {
      {"first frame", true, true, 0.2, kRed},
      {"second frame", true, true, 0.6, kGreen},
      {"third frame", true, true, 1.1, kBlue},
      {"wrapped round", true, true, 1.6, kRed},
      {"held on the last frame", true, false, 7.0, kBlue},
      {"stopped: the chosen sprite", false, true, 0.6, kWhite},
  };
  scene([](World& w) {
    GameObject& o = addSprite(w, "anim", "red.png", {0, 0, 0}, 0);
    o.sprite->set = {{"a", "red.png"}, {"b", "green.svg"}, {"c", "blue.png"}, {"d", "white.svg"}};
    o.sprite->choose("d");
    o.animation.emplace();
    o.animation->frames = {"a", "b", "c"};
    o.animation->fps = 2.0f;
  });
  SpriteAnimation& a = *world.find("anim")->animation;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a.playing = c.playing;
    a.loop = c.loop;
    // Set directly and drawn without running the world, so the time tested is exactly the one in
    // the table.
    a.elapsed = c.elapsed;
    draw();
    EXPECT_PIXEL(at(0, 0), c.shown);
  }
}

// Takes the blend from the red channel and checks that green and blue agree with it. A red of 153
// gives t = (153 - 51) / 204 = 0.5, so green should be near 51 and blue near 76.
bool betweenBackgroundAndRed(Pixel p) {
  const float t =
      static_cast<float>(p.r - kBackgroundPixel.r) / static_cast<float>(255 - kBackgroundPixel.r);
  auto mix = [t](int from, int to) {
    return static_cast<float>(from) + t * static_cast<float>(to - from);
  };
  return t >= -0.02f && t <= 1.02f &&
         std::abs(static_cast<float>(p.g) - mix(kBackgroundPixel.g, 0)) < 6.0f &&
         std::abs(static_cast<float>(p.b) - mix(kBackgroundPixel.b, 0)) < 6.0f;
}

TEST_P(Drawing, TextIsDrawnInItsColourAtItsPlace) {
  scene([](World& w) {
    GameObject& o = w.createObject("label");
    o.setLocalPosition({-4, 0, 0});
    o.text.emplace();
    o.text->text = "HHHH";
    o.text->size = 2.0f;
    o.text->color = {1, 0, 0, 1};
  });
  draw();
  int red = 0, other = 0;
  // The scanned area is the left half of the screen, 50 pixels above and below the middle. Glyph
  // edges are blended, so pixels are sorted into text colour, blends and anything else.
  for (int y = 40; y < 140; ++y) {
    for (int x = 0; x < 160; ++x) {
      const Pixel p = canvas->pixel(x, y);
      if (near(p, kRed, 10)) {
        ++red;
      } else if (!betweenBackgroundAndRed(p)) {
        ++other;  // neither text colour nor background, nor a blend of them at the edges
      }
    }
  }
  EXPECT_GT(red, 300) << "no red text left of centre";
  EXPECT_EQ(other, 0);
  EXPECT_PIXEL(at(4, 0), kBackgroundPixel);  // nothing right of centre
  EXPECT_EQ(diagnosticText(), "");           // a font was found
}

// Held down, a button is drawn a tenth smaller and a fifth darker, and springs back when let go;
// its scale and colour as the game keeps them stay as they were.
TEST_P(Drawing, AButtonHeldDownIsDrawnSmallerAndDarker) {
  scene([](World& w) {
    GameObject& b = addSprite(w, "button", "white.svg", {0, 0, 0}, 1, {4, 4});
    b.collider.emplace();
    b.collider->size = {4, 4, 1};
    b.button.emplace();
  });
  GameObject& b = *world.find("button");
  const Vec2 centre = world.worldToScreen({0, 0, 0});
  const Pixel kPressedWhite{204, 204, 204, 255};
  // Pressed, the half-size of 2 shrinks to 1.8, so a probe at 1.9 falls outside and shows
  // background. White at four fifths is 204.
  struct Step {
    const char* what;
    bool down;
    Pixel centre;
    Pixel nearEdge;  // inside the picture as drawn at rest, outside it as drawn pressed
  } steps[] = {
      {"at rest", false, kWhite, kWhite},
      {"held", true, kPressedWhite, kBackgroundPixel},
      {"let go", false, kWhite, kWhite},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.down) {
      world.input().press(centre.x, centre.y);
    } else {
      world.input().release(centre.x, centre.y);
    }
    // A world frame runs between the input and the draw, so the pressed state can take effect
    // before it is looked at.
    world.runFrame(test::kDt);
    draw();
    EXPECT_PIXEL(at(0, 0), s.centre);
    EXPECT_PIXEL(at(1.9f, 0), s.nearEdge);
    EXPECT_PIXEL(at(0, -1.9f), s.nearEdge);
    EXPECT_EQ(b.localScale().x, 1.0f);
    EXPECT_EQ(b.sprite->color.r, 1.0f);
  }
}

TEST_P(Drawing, ParticlesAreDrawnWhereTheyAreInTheirColour) {
  scene([](World& w) {
    GameObject& o = w.createObject("sparks");
    o.setLocalPosition({2, 1, 0});
    o.particles.emplace();
    // With no speed the ten particles stay at the emitter, and equal start and end values make
    // their age irrelevant. Size 1 reaches 0.5 from the centre, so the probe 0.7 away stays
    // background.
    o.particles->settings = {.burst = true,
                             .count = 10,
                             .lifetime = 5.0f,
                             .speed = 0.0f,
                             .startColor = {0, 1, 0, 1},
                             .endColor = {0, 1, 0, 1},
                             .startSize = 1.0f,
                             .endSize = 1.0f};
  });
  draw();
  EXPECT_PIXEL(at(2, 1), kBackgroundPixel);  // not played yet
  world.playParticles(*world.find("sparks"));
  world.runFrame(test::kDt);
  draw();
  EXPECT_PIXEL(at(2, 1), kGreen);
  EXPECT_PIXEL(at(2.7f, 1), kBackgroundPixel);  // a dot of the particle's size
  // Drawn again without a world frame: stopping removes the particles at once instead of letting
  // them live out their time.
  world.stopParticles(*world.find("sparks"));
  draw();
  EXPECT_PIXEL(at(2, 1), kBackgroundPixel);
}

// The child stays active itself and is hidden through its parent; the other sprite is switched off
// directly.
TEST_P(Drawing, InactiveObjectsAreNotDrawn) {
  scene([](World& w) {
    GameObject& parent = w.createObject("parent");
    GameObject& child = addSprite(w, "child", "red.png", {1, 1, 0}, 0);
    child.setParent(&parent);
    parent.setActive(false);
    addSprite(w, "off", "green.svg", {-3, 0, 0}, 0).setActive(false);
  });
  draw();
  EXPECT_PIXEL(at(1, 1), kBackgroundPixel);
  EXPECT_PIXEL(at(-3, 0), kBackgroundPixel);
  world.find("child");  // still there, just hidden
}

// Whether any pixel within `r` of the point has that colour.
bool anyNear(const OffscreenCanvas& c, Vec2 s, Pixel want, int r = 1) {
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      if (near(c.pixel(static_cast<int>(s.x) + dx, static_cast<int>(s.y) + dy), want, 10)) {
        return true;
      }
    }
  }
  return false;
}

TEST_P(Drawing, TheDebugViewOutlinesTurnedCollidersAndShadesWorkAreas) {
  scene([](World& w) {
    GameObject& o = w.createObject("turned");
    o.setLocalEuler({0, 0, 45});
    o.setLocalPosition({-3, 0, 0});
    o.collider.emplace();
    o.collider->size = {3, 3, 1};
  });
  // Added after the scene has loaded, since loading a scene clears the areas.
  world.debugAreas().push_back({"area", 2, -2, 6, 2});
  // A side's middle is 1.5 from the centre; turned by 45 degrees it lies 1.5 x 0.7071, about 1.06,
  // along both axes. An outline that ignored the turn would pass through (1.5, 0) instead, which
  // is inside the turned box.
  const float r = 1.5f * 0.70710678f;
  const Vec2 edge = world.worldToScreen({-3 + r, r, 0});         // middle of a turned side
  const Vec2 unturned = world.worldToScreen({-3 + 1.5f, 0, 0});  // inside the turned box
  const Pixel outline{0, 230, 80, 255};
  draw();
  EXPECT_FALSE(anyNear(*canvas, edge, outline));
  EXPECT_PIXEL(at(4, 0), kBackgroundPixel);
  draw({.debugView = true});
  EXPECT_TRUE(anyNear(*canvas, edge, outline));
  EXPECT_FALSE(anyNear(*canvas, unturned, outline));
  const Pixel shaded = at(4, -1);
  EXPECT_FALSE(near(shaded, kBackgroundPixel)) << show(shaded);
  // The background's red of 51 has to show through the shading.
  EXPECT_GT(shaded.r, 30) << "not translucent: " << show(shaded);
  // A new scene starts with no areas.
  world.requestLoad(0);
  // The requested load takes place in this frame and builds the scene again; the area was added
  // outside the build function, so it does not come back.
  world.runFrame(test::kDt);
  EXPECT_TRUE(world.debugAreas().empty());
}

// The generated names also end up in the temporary folder's name, which keeps the two runs of a
// test apart on disk.
INSTANTIATE_TEST_SUITE_P(Paths, Drawing, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "Triangles" : "Resampled";
                         });

}  // namespace
}  // namespace bw
