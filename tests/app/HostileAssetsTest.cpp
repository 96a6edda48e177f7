// Asset files written or placed to block, flood or stall the game, replayed through the
// program on a copy of the shipped assets with one file replaced: each is refused in one line
// and the run goes on, with the magenta placeholder where a picture was.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/PngBytes.h"
#include "support/RunProgram.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// The old entry goes first because it may be a link or a FIFO: opening it in place would write
// through the link to its target, or block until something reads the FIFO. The unnamed stream
// closes at the end of its statement, so the file is complete before the game starts.
void write(const fs::path& p, const std::string& bytes) {
  fs::remove(p);
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string littleEndian16(std::uint16_t v) {
  return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
}

// Formats the image loader would recognise by their content, each claiming gigabytes.
std::string gif() {
  // 65535 x 65535 is over four billion pixels, claimed by 29 bytes. The last piece is given its
  // length, 7, since it begins with a zero byte and would otherwise be taken as an empty C string.
  return "GIF89a" + littleEndian16(65535) + littleEndian16(65535) + std::string(3, '\0') + "," +
         std::string(4, '\0') + littleEndian16(65535) + littleEndian16(65535) +
         std::string("\x00\x02\x02\x44\x01\x00;", 7);
}
const std::string kPnm = "P6\n30000 30000\n255\n" + std::string(64, '\0');
const std::string kXpm =
    "/* XPM */\nstatic char *x[] = {\n\"20000 20000 1 1\",\n\". c #ffffff\",\n};\n";
std::string bmp() {
  std::string b = "BM" + std::string(12, '\0');
  b[10] = 54;
  std::string info(40, '\0');
  info[0] = 40;
  info[4] = info[8] = 0x20;  // 20000 = 0x4e20 wide and high
  info[5] = info[9] = 0x4e;
  info[12] = 1;
  info[14] = 32;
  return b + info;
}

// An SVG of the bus's size drawing the bus box `n` times over.
std::string manyRects(int n) {
  // The svg element counts too, so n rects make n + 1 elements: 1000 give the 1001 of the expected
  // line, while 399 make exactly the 400 allowed and leave the refusal to the fill limit.
  std::string s = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 420 224'>\n";
  for (int i = 0; i < n; ++i)
    s += "<rect x='0' y='0' width='420' height='224' fill='#8d6e63'/>\n";
  return s + "</svg>\n";
}

// Share of pure magenta pixels in a PNG picture.
double magentaShare(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  // -1 passes neither check made on the result: it is not above 0.01 and does not equal 0. A
  // missing or unreadable screenshot therefore fails the test.
  if (loaded == nullptr) return -1.0;
  // RGBA32 puts the bytes in memory as red, green, blue, alpha on either byte order, so p[0] to
  // p[2] below can be read whatever format the file was loaded in.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (s == nullptr) return -1.0;
  std::size_t magenta = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* p =
        static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x, p += 4)
      magenta += p[0] == 255 && p[1] == 0 && p[2] == 255;
  }
  const double share = static_cast<double>(magenta) / (static_cast<double>(s->w) * s->h);
  SDL_FreeSurface(s);
  return share;
}

// Every test works on its own copy of the assets, which the constructor first clears of leftovers
// from an interrupted run and the destructor removes.
class HostileAssets : public ::testing::Test {
protected:
  HostileAssets() {
    root = test::tempPath("bw_hostile_assets_", "assets");
    fs::remove_all(root);
    fs::copy(BW_SOURCE_ASSETS, root, fs::copy_options::recursive);
  }
  ~HostileAssets() override { fs::remove_all(root); }
  test::Outcome run(const std::string& args) {
    return test::runCommand(
        std::string(BW_BINARY) + " --assets " + root.string() + " " + args + " </dev/null",
        test::tempPath("bw_hostile_assets_", "stderr.txt"));
  }
  fs::path root;
};

const std::string kMenuBackground = "sprites/backgrounds/menu.png";
const std::string kMenuBus = "sprites/bus/bus-1.svg";
const std::string kMenuFile = "scenes/00-mainmenu.yaml";
const std::string kClick = "sounds/click.ogg";

TEST_F(HostileAssets, EachIsRefusedInOneLineAndTheRunGoesOnWithThePlaceholder) {
  struct Case {
    const char* what;
    std::string file;  // under the assets
    std::function<void(const fs::path&)> make;
    std::string line;  // all the run writes on stderr
  };
  // mkfifo fails on a path that exists, hence the removal. Nothing ever writes to the FIFO, so a
  // plain blocking open for reading would hang the run.
  const auto fifo = [](const fs::path& p) {
    fs::remove(p);
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
  };
  // Reading the link's target never reaches an end, so the file type has to be looked at before
  // the contents.
  const auto zero = [](const fs::path& p) {
    fs::remove(p);
    fs::create_symlink("/dev/zero", p);
  };
  const auto folder = [](const fs::path& p) {
    fs::remove(p);
    fs::create_directory(p);
  };
  // Lengthens the shipped file without writing the new part. Its own first bytes stay, so the PNG
  // header is still good and the size alone gets it refused.
  const auto sparse = [](std::uintmax_t size) {
    return [size](const fs::path& p) { fs::resize_file(p, size); };
  };
  const auto bytes = [](std::string b) { return [b](const fs::path& p) { write(p, b); }; };
  const std::string background = "busworkshop: sprite assets/" + kMenuBackground + ": ";
  const std::string placeholder = "; drawn as a placeholder\n";
  // 4096 x 4096 is 16777216 pixels, twice the limit, though each side is within 8192: the case is
  // about the area, not the side.
  const std::string claims =
      "the PNG header claims 4096 x 4096, more than the 8192 a side and "
      "8388608 pixels (33554432 bytes decoded) a picture may have";
  // Each line is the whole of stderr, so a second complaint fails the case. In the 1 GB stream
  // case the 40100 bytes are 100 rows of one filter byte and 100 pixels of four bytes: 100 x 401.
  const Case cases[] = {
      {"a FIFO picture", kMenuBackground, fifo,
       background + "is a FIFO, not a regular file" + placeholder},
      {"a picture linked to /dev/zero", kMenuBackground, zero,
       background + "is a device, not a regular file" + placeholder},
      {"a directory picture", kMenuBackground, folder,
       background + "is a directory, not a regular file" + placeholder},
      {"a 1 GB sparse picture", kMenuBackground, sparse(std::uintmax_t{1} << 30),
       background + "is 1073741824 bytes, more than the 16777216 bytes a picture may have" +
           placeholder},
      {"a GIF named .png", kMenuBackground, bytes(gif()),
       background + "named .png but holds no PNG header" + placeholder},
      {"a PNM named .png", kMenuBackground, bytes(kPnm),
       background + "named .png but holds no PNG header" + placeholder},
      {"an XPM named .png", kMenuBackground, bytes(kXpm),
       background + "named .png but holds no PNG header" + placeholder},
      {"a BMP named .png", kMenuBackground, bytes(bmp()),
       background + "named .png but holds no PNG header" + placeholder},
      {"a PNG inflating past the limit", kMenuBackground,
       bytes(test::zeroPng(4096, 4096, test::rgbaRows(4096, 4096))),
       background + claims + placeholder},
      {"a small PNG whose stream inflates to 1 GB", kMenuBackground,
       bytes(test::zeroPng(100, 100, std::uint64_t{1} << 30)),
       background + "the PNG's image data inflates past the 40100 bytes its header claims" +
           placeholder},
      {"an SVG over the drawing limit", kMenuBus, bytes(manyRects(1000)),
       "busworkshop: sprite assets/" + kMenuBus +
           ": the SVG holds 1001 elements, more than the 400 a sprite may have" + placeholder},
      // Few enough shapes, but each fills the whole picture: 399 passes over it.
      {"an SVG under the element limit filling its area 399 times", kMenuBus, bytes(manyRects(399)),
       "busworkshop: sprite assets/" + kMenuBus +
           ": the SVG's shapes fill 399.0 times its area, more than the 16 a sprite may fill" +
           placeholder},
      {"a FIFO sound", kClick, fifo,
       "assets/" + kMenuFile + ": sound assets/" + kClick +
           " is a FIFO, not a regular file; \"click\" stays silent\n"},
      {"a sound linked to /dev/zero", kClick, zero,
       "assets/" + kMenuFile + ": sound assets/" + kClick +
           " is a device, not a regular file; \"click\" stays silent\n"},
  };
  const std::string shot = test::tempPath("bw_hostile_assets_", "shot.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = root / c.file;
    const std::string kept = test::slurp(file.string());
    c.make(file);
    // Otherwise a run that took no screenshot would be judged by the picture of the case before.
    fs::remove(shot);
    // The bus has driven in by 3 s.
    const test::Outcome r = run("--headless --scene 0 --seconds 3.5 --screenshot 3:" + shot);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, c.line);
    if (c.file.starts_with("sprites/")) {
      EXPECT_GT(magentaShare(shot), 0.01);
    }
    fs::remove(file);
    // Each case must start from the shipped assets with one file changed, or the next run would
    // print this case's line as well.
    write(file, kept);
  }
  // The shipped files draw no magenta.
  const test::Outcome r = run("--headless --scene 0 --seconds 3.5 --screenshot 3:" + shot);
  // The control run: it shows that the magenta counted above came from the placeholders, and that
  // the files were put back whole.
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(magentaShare(shot), 0.0);
  fs::remove(shot);
}

// A scene file or an input script refused stops the run before it starts, in one line.
TEST_F(HostileAssets, ASceneFileOrScriptRefusedStopsTheRunInOneLine) {
  const fs::path scene = root / kMenuFile;
  const fs::path script = root / "hostile-script.txt";
  struct Case {
    const char* what;
    fs::path file;
    std::function<void(const fs::path&)> make;
    std::string line;
  } cases[] = {
      {"a FIFO scene file", scene, [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
       "assets/" + kMenuFile + ":1: is a FIFO, not a regular file\n"},
      {"a scene file linked to /dev/zero", scene,
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "assets/" + kMenuFile + ":1: is a device, not a regular file\n"},
      {"a 1 GB sparse scene file", scene,
       [](const fs::path& p) {
         // resize_file needs an existing file, and the loop has just removed the old one.
         std::ofstream{p};
         fs::resize_file(p, std::uintmax_t{1} << 30);
       },
       "assets/" + kMenuFile +
           ":1: is 1073741824 bytes, more than the 1048576 bytes a scene file may have\n"},
      {"a FIFO script", script, [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
       "busworkshop: --input: '" + script.string() + "' is a FIFO, not a regular file\n"},
      {"a script linked to /dev/zero", script,
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "busworkshop: --input: '" + script.string() + "' is a device, not a regular file\n"},
      {"a 1 GB sparse script", script,
       [](const fs::path& p) {
         std::ofstream{p};
         fs::resize_file(p, std::uintmax_t{1} << 30);
       },
       "busworkshop: --input: '" + script.string() +
           "' is 1073741824 bytes, more than the 8388608 bytes an input script may have\n"},
      {"a script that is a directory", script, [](const fs::path& p) { fs::create_directory(p); },
       "busworkshop: --input: '" + script.string() + "' is a directory, not a regular file\n"},
  };
  const std::string kept = test::slurp(scene.string());
  // The scene cases pass this script as well, so a good one must be there for the scene file to be
  // the only thing refused.
  write(script, "wait 1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(c.file);
    c.make(c.file);
    const test::Outcome r =
        run("--headless --scene 0 --seconds 1 --trace --input " + script.string());
    // 2 is the exit code of a refusal, against 0 in the test above where the run goes on. With
    // --trace given, an empty stdout shows that nothing was traced.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, c.line);
    EXPECT_EQ(r.out, "");
    fs::remove_all(c.file);
    write(scene, kept);
    write(script, "wait 1\n");
  }
}

}  // namespace
}  // namespace bw
