/*
 * Gives oversizedPicture the opening bytes of PNG and SVG pictures and checks which claimed sizes
 * it refuses, and with what words. It returns a reason when a picture is too big and nothing
 * otherwise, so input it cannot read as a picture header counts as not refused.
 */
#include "platform/PictureHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

// A PNG signature and IHDR chunk claiming w x h (the rest of the file does not matter here).
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
  std::string out = "\x89PNG\r\n\x1a\n";
  // The length is passed explicitly because the literal holds zero bytes, at which a plain
  // conversion to std::string would stop.
  out += std::string("\x00\x00\x00\x0d", 4) + "IHDR";
  for (std::uint32_t v : {w, h}) {
    // PNG stores numbers with the high byte first: 2800 becomes 00 00 0a f0.
    for (int shift = 24; shift >= 0; shift -= 8)
      out += static_cast<char>((v >> shift) & 0xff);
  }
  return out + std::string("\x08\x06\x00\x00\x00", 5);
}

// Sides and area are limited separately: 5000 x 5000 has legal sides but 25000000 pixels. Cutting
// a header to 20 bytes keeps the width, at bytes 16 to 19, and loses the height. At 96 pixels an
// inch 100in is 9600, over the side limit.
TEST(PictureHeader, PicturesClaimingMoreThanTheLimitsAreRefusedFromTheirHeader) {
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
            "the PNG header claims 65535 x 65535, more than the 8192 a side and 16777216 pixels "
            "a picture may have");
}

}  // namespace
}  // namespace bw
