/*
 * Decides from hand-made bytes whether a picture may be decoded, without needing real files of the
 * sizes claimed. Small string helpers build PNG headers and SVG text, and two tables run them
 * through the checks. oversizedPicture judges the claimed size and lets unknown or cut data pass,
 * while pictureRefusal also wants the content to match the name and bounds an SVG's parts and a
 * PNG's inflated bytes. Both return a reason or nothing. The last test holds the shipped sprites
 * to the same rules.
 */
#include "platform/PictureHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/PngBytes.h"

namespace bw {
namespace {

// A PNG signature and IHDR chunk claiming w x h (the rest of the file does not matter here).
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  std::string out = "\x89PNG\r\n\x1a\n";
  // The explicit length keeps the zero bytes, which would otherwise end the C string. The 13 is
  // IHDR's data length: 4 bytes of width, 4 of height and the 5 added at the end.
  out += std::string("\x00\x00\x00\x0d", 4) + "IHDR";
  for (std::uint32_t v : {w, h}) {
    // PNG numbers go high byte first: 2800 becomes 00 00 0a f0.
    for (int shift = 24; shift >= 0; shift -= 8)
      out += static_cast<char>((v >> shift) & 0xff);
  }
  // Eight-bit RGBA without interlacing takes 4 bytes a pixel, so 8388608 pixels come to 33554432
  // decoded bytes.
  return out + std::string("\x08\x06\x00\x00\x00", 5);
}

// The limits are tried apart: 8193 x 1 breaks the side limit alone, 5000 x 5000 the pixel limit
// alone, and 4096 x 2048 is exactly 8388608 pixels, which one more row exceeds. The header cut to
// 20 bytes ends right after its width, leaving no height to judge.
TEST(PictureHeader, PicturesClaimingMoreThanTheLimitsAreRefusedFromTheirHeader) {
  // In an SVG a given width and height win over the viewBox, whose last two numbers count when
  // they are absent. At 96 pixels an inch, 100in is 9600 pixels, over the side limit.
  struct Case {
    const char* what;
    std::string bytes;
    bool refused;
  } cases[] = {
      {"the biggest shipped background", pngHeader(2800, 1000), false},
      {"a side at the limit", pngHeader(8192, 100), false},
      {"65535 square", pngHeader(65535, 65535), true},
      {"one side too long", pngHeader(8193, 1), true},
      {"too many pixels", pngHeader(5000, 5000), true},
      {"more decoded bytes than a picture may have", pngHeader(4096, 2049), true},
      {"decoded bytes at the limit", pngHeader(4096, 2048), false},
      {"a cut header is the decoder's to refuse", pngHeader(65535, 65535).substr(0, 20), false},
      {"an SVG of the shipped kind",
       "<svg xmlns='http://www.w3.org/2000/svg' width=\"160\" height=\"100\" "
       "viewBox=\"0 0 160 100\">",
       false},
      {"an SVG claiming 65535 square", "<svg width='65535' height='65535'>", true},
      {"an SVG in inches", "<svg width='100in' height='1in'>", true},
      {"an SVG sized by its viewBox", "<?xml version='1.0'?>\n<svg viewBox='0, 0, 70000, 10'>",
       true},
      {"a viewBox of commas only", "<svg viewBox='0,0,10,70000'>", true},
      {"a huge viewBox shown small", "<svg width='100' height='100' viewBox='0 0 1e9 1e9'>", false},
      {"an SVG with an endless width", "<svg width='1e999' height='10'>", true},
      {"a stroke-width is no width", "<svg stroke-width='99999' width='10' height='10'>", false},
      {"not a picture at all", "hello", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> why = oversizedPicture(c.bytes);
    EXPECT_EQ(why.has_value(), c.refused) << why.value_or("");
  }
  EXPECT_EQ(oversizedPicture(pngHeader(65535, 65535)).value_or(""),
            "the PNG header claims 65535 x 65535, more than the 8192 a side and 8388608 pixels "
            "(33554432 bytes decoded) a picture may have");
}

// A whole PNG header (signature, IHDR and its CRC's place) claiming w x h.
std::string png(std::uint32_t w, std::uint32_t h) {
  // The CRC is four zeros, yet such pictures are accepted below: the refusal check does not depend
  // on a correct CRC.
  return pngHeader(w, h) + std::string(4, '\0') + "IDAT";
}

// Without a width or height the size comes from the viewBox, so the fill cases are measured
// against an area of 100 x 100.
std::string svgOf(const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" + body + "</svg>";
}

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// The root counts as an element, so 399 rects make 400, and the opening M0 0 counts as a segment,
// so 3000 lines make 3001. The 1 x 1 rects cover too little to reach the fill limit first.
TEST(PictureRefusal, APictureIsDecodedOnlyInTheFormatItsNameSaysAndWithinTheLimits) {
  // A PNG row inflates to a filter byte plus 4 bytes a pixel: 200 x (1 + 300 x 4) = 240200.
  // Interlacing spreads the 200 rows over seven passes with 375 rows in all, hence 240000 + 375 =
  // 240375.
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    std::string refusal;  // empty: decoded
  } cases[] = {
      {"a PNG", "backgrounds/menu.png", png(1780, 1000), ""},
      {"a PNG named in capitals", "A.PNG", png(10, 10), ""},
      {"a GIF named .png", "a.png", "GIF89a\xff\xff\xff\xff", "named .png but holds no PNG header"},
      {"a PNM named .png", "a.png", "P6\n30000 30000\n255\n", "named .png but holds no PNG header"},
      {"an XPM named .png", "a.png", "/* XPM */\nstatic char *x[] = {\"20000 20000 1 1\"",
       "named .png but holds no PNG header"},
      {"a BMP named .png", "a.png", "BM" + std::string(52, '\0'),
       "named .png but holds no PNG header"},
      {"a JPEG named .png", "a.png", "\xff\xd8\xff\xe0" + std::string(40, '\0'),
       "named .png but holds no PNG header"},
      {"an SVG named .png", "a.png", svgOf(""), "named .png but holds no PNG header"},
      {"a PNG cut inside its IHDR", "a.png", pngHeader(10, 10).substr(0, 26),
       "named .png but holds no PNG header"},
      {"a PNG of no pixels", "a.png", png(0, 10), "the PNG header claims an empty picture"},
      {"a PNG inflating past the limit", "a.png", png(4096, 4096),
       "the PNG header claims 4096 x 4096, more than the 8192 a side and 8388608 pixels "
       "(33554432 bytes decoded) a picture may have"},
      {"an SVG", "ui/play.svg", svgOf("<rect width='10' height='10'/>"), ""},
      {"a PNG named .svg", "a.svg", png(10, 10), "named .svg but holds no <svg> root"},
      {"an SVG claiming too much", "a.svg", "<svg width='65535' height='65535'>",
       "the SVG's width and height claims 65535 x 65535, more than the 8192 a side and 8388608 "
       "pixels (33554432 bytes decoded) a picture may have"},
      {"an SVG of 400 elements in all", "a.svg",
       svgOf(repeated("<rect width='1' height='1'/>", 399)), ""},
      {"an SVG of 401 elements", "a.svg", svgOf(repeated("<rect width='1' height='1'/>", 400)),
       "the SVG holds 401 elements, more than the 400 a sprite may have"},
      {"an SVG of too many path segments", "a.svg",
       svgOf("<path d='M0 0" + repeated(" L1 1", 3000) + "'/>"),
       "the SVG holds 3001 path segments, more than the 3000 a sprite may have"},
      {"an SVG of too many gradient stops", "a.svg",
       svgOf("<linearGradient id='g'>" + repeated("<stop offset='0%'/>", 33) + "</linearGradient>"),
       "the SVG holds 33 gradient stops, more than the 32 a sprite may have"},
      {"an SVG filling its view 16 times", "a.svg",
       svgOf(repeated("<rect width='100' height='100'/>", 16)), ""},
      {"an SVG filling its view 17 times", "a.svg",
       svgOf(repeated("<rect width='100' height='100'/>", 17)),
       "the SVG's shapes fill 17.0 times its area, more than the 16 a sprite may fill"},
      {"a whole PNG", "a.png", test::zeroPng(300, 200, test::rgbaRows(300, 200)), ""},
      {"a whole interlaced PNG", "a.png", test::zeroPng(300, 200, 240375, true), ""},
      {"an interlaced PNG's stream one byte too long", "a.png",
       test::zeroPng(300, 200, 240376, true),
       "the PNG's image data inflates past the 240375 bytes its header claims"},
      {"a stream one byte too long", "a.png", test::zeroPng(300, 200, test::rgbaRows(300, 200) + 1),
       "the PNG's image data inflates past the 240200 bytes its header claims"},
      {"a small PNG whose stream inflates to 100 MB", "a.png",
       test::zeroPng(100, 100, std::uint64_t{100} << 20),
       "the PNG's image data inflates past the 40100 bytes its header claims"},
      {"a GIF", "a.gif", "GIF89a", "is neither a .png nor an .svg picture"},
      {"no name's ending", "picture", png(10, 10), "is neither a .png nor an .svg picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pictureRefusal(c.name, c.bytes).value_or(""), c.refusal);
  }
}

// The limits stand above every shipped picture.
TEST(PictureRefusal, EveryShippedPictureIsDecoded) {
  namespace fs = std::filesystem;
  int pictures = 0;
  for (const auto& e :
       fs::recursive_directory_iterator(std::string(BW_SOURCE_ASSETS) + "/sprites")) {
    // Any regular file under sprites that is neither .png nor .svg makes this test fail.
    if (!e.is_regular_file()) continue;
    SCOPED_TRACE(e.path().string());
    std::ifstream in(e.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(pictureRefusal(e.path().filename().string(), bytes).value_or(""), "");
    ++pictures;
  }
  // Without a minimum count, an empty folder would pass.
  EXPECT_GT(pictures, 100);
}

}  // namespace
}  // namespace bw
