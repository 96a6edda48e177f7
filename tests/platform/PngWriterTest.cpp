// The screenshot encoder: what it writes reads back, pixel for pixel, through SDL_image's
// decoder (libpng), for pictures small and large enough to span many data chunks.
#include "platform/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace bw {
namespace {

// The process id keeps test runs going on at the same time from writing the same file.
std::string tempFile(const std::string& name) {
  return ::testing::TempDir() + "bw_png_" + std::to_string(::getpid()) + "_" + name;
}

// Each part must be within 0 to 255, since nothing is masked and a larger value would spill into
// its neighbour. argb(255, 1, 2, 3) is 0xff010203.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

TEST(PngWriter, WhatItWritesReadsBackExactlyWithItsAlpha) {
  struct Case {
    const char* what;
    int w, h;
  } cases[] = {{"one pixel", 1, 1}, {"odd sizes", 7, 3}, {"a screenshot's size", 1280, 791}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows padded past their pixels, as a surface's pitch may be; noise so that the data is
    // large and no filter hides a wrong byte.
    const int pitch = c.w * 4 + 12;
    // The padding is filled with 0xee so that a writer ignoring the pitch would put visibly wrong
    // pixels in the picture.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(pitch) * c.h, 0xee);
    std::uint32_t seed = 12345;
    auto pixel = [&bytes, pitch](int x, int y) {
      return bytes.data() + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4;
    };
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        // The sequence wraps modulo 2^32, which is well defined for unsigned values, and starts
        // from the same seed in each case, so a failure repeats.
        seed = seed * 1664525u + 1013904223u;
        // Column 0 is fully transparent yet keeps its colour, so losing the colour under zero
        // alpha would be noticed.
        const std::uint32_t v = argb(x == 0 ? 0u : (seed >> 24), seed & 0xffu, (seed >> 8) & 0xffu,
                                     x % 5 == 0 ? 255u : (seed >> 16) & 0xffu);
        std::memcpy(pixel(x, y), &v, 4);
      }
    }
    const std::string file = tempFile("out.png");
    std::string error;
    ASSERT_TRUE(writePng(file, c.w, c.h, bytes.data(), pitch, error)) << error;

    std::ifstream in(file, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");

    SDL_Surface* read = IMG_Load(file.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    // The decoder picks its own surface format; converting gives the same packed 32-bit layout
    // that argb() builds, so whole pixels can be compared.
    SDL_Surface* same = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    ASSERT_NE(same, nullptr);
    ASSERT_EQ(same->w, c.w);
    ASSERT_EQ(same->h, c.h);
    // Mismatches are counted and checked once, because the largest case has 1012480 pixels.
    int wrong = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        std::uint32_t want, got;
        std::memcpy(&want, pixel(x, y), 4);
        std::memcpy(&got,
                    static_cast<const unsigned char*>(same->pixels) +
                        static_cast<std::size_t>(y) * same->pitch + static_cast<std::size_t>(x) * 4,
                    4);
        if (want != got) ++wrong;
      }
    }
    SDL_FreeSurface(same);
    EXPECT_EQ(wrong, 0);
    std::remove(file.c_str());
  }
}

TEST(PngWriter, AFileThatCannotBeMadeIsOneLineNamingIt) {
  const std::uint32_t pixel = argb(255, 1, 2, 3);
  std::string error;
  // The prefix joins the folder's name, which is never created, so opening the file must fail.
  const std::string file = tempFile("no-such-folder/x.png");
  EXPECT_FALSE(writePng(file, 1, 1, &pixel, 4, error));
  EXPECT_EQ(error.rfind("cannot write '" + file + "': ", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace bw
