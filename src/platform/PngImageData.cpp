#include "platform/PngImageData.h"

#include <zlib.h>

#include <cstdint>

namespace bw {
namespace {

std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Bytes of one row of `width` pixels, or 0 for a colour type and depth PNG does not have.
std::uint64_t rowBytes(std::uint64_t width, int colourType, int depth) {
  int channels = 0;
  switch (colourType) {
    case 0:
    case 3:
      channels = 1;
      break;
    case 2:
      channels = 3;
      break;
    case 4:
      channels = 2;
      break;
    case 6:
      channels = 4;
      break;
    default:
      return 0;
  }
  return (width * static_cast<std::uint64_t>(channels * depth) + 7) / 8;
}

// The inflated size of the image data: rows with their filter bytes, pass by pass when
// interlaced (Adam7's seven passes, each a smaller picture of its own).
std::uint64_t rawSize(std::uint64_t w, std::uint64_t h, int colourType, int depth, bool adam7) {
  if (!adam7) return h * (1 + rowBytes(w, colourType, depth));
  static constexpr int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::uint64_t total = 0;
  for (const auto& p : kPass) {
    const std::uint64_t pw =
        w > static_cast<std::uint64_t>(p[0]) ? (w - p[0] + p[2] - 1) / p[2] : 0;
    const std::uint64_t ph =
        h > static_cast<std::uint64_t>(p[1]) ? (h - p[1] + p[3] - 1) / p[3] : 0;
    if (pw > 0 && ph > 0) total += ph * (1 + rowBytes(pw, colourType, depth));
  }
  return total;
}

}  // namespace

std::optional<std::string> pngInflatesPastHeader(std::string_view png) {
  if (png.size() < 33 || png.substr(12, 4) != "IHDR") return std::nullopt;
  const std::uint64_t allowed =
      rawSize(bigEndian32(png, 16), bigEndian32(png, 20), static_cast<unsigned char>(png[25]),
              static_cast<unsigned char>(png[24]), png[28] == 1);
  if (allowed == 0) return std::nullopt;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  unsigned char out[65536];
  std::uint64_t inflated = 0;
  bool ended = false;
  // Chunk by chunk: length, type, data, CRC.
  for (std::size_t at = 8; !ended && at + 12 <= png.size();) {
    const std::uint32_t length = bigEndian32(png, at);
    const std::string_view type = png.substr(at + 4, 4);
    if (length > png.size() - at - 12 || type == "IEND") break;
    if (type == "IDAT") {
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(png.data() + at + 8));
      z.avail_in = length;
      // On while input is left or the last round filled the buffer (more may be pending).
      do {
        z.next_out = out;
        z.avail_out = sizeof out;
        const int r = inflate(&z, Z_NO_FLUSH);
        inflated += sizeof out - z.avail_out;
        if (r == Z_BUF_ERROR) break;  // nothing more from this chunk
        if (r != Z_OK) ended = true;  // the end, or broken: the decoder's to refuse
      } while ((z.avail_in > 0 || z.avail_out == 0) && !ended && inflated <= allowed);
      if (inflated > allowed) break;
    }
    at += 12 + std::size_t{length};
  }
  inflateEnd(&z);
  if (inflated <= allowed) return std::nullopt;
  return "the PNG's image data inflates past the " + std::to_string(allowed) +
         " bytes its header claims";
}

}  // namespace bw
