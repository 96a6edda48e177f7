#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace bw::test {

inline std::string bigEndian(std::uint32_t v) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>((v >> shift) & 0xff);
  return out;
}

inline std::string pngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  return bigEndian(static_cast<std::uint32_t>(data.size())) + body + bigEndian(crc);
}

// An RGBA PNG of w x h whose image data is `rawBytes` zero bytes (w * h * 4 plus a filter byte a
// row makes a true picture of transparent pixels; more makes a stream that runs on past it),
// deflated a row at a time so that a picture of gigabytes costs only its few compressed bytes.
inline std::string zeroPng(std::uint32_t w, std::uint32_t h, std::uint64_t rawBytes,
                           bool interlaced = false) {
  const std::string ihdr = bigEndian(w) + bigEndian(h) + std::string("\x08\x06\x00\x00", 4) +
                           std::string(1, interlaced ? '\x01' : '\x00');
  z_stream z{};
  deflateInit(&z, 9);
  const std::string block(65536, '\0');
  std::string idat;
  char out[65536];
  for (std::uint64_t left = rawBytes;;) {
    const std::uint64_t now = left < block.size() ? left : block.size();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
    z.avail_in = static_cast<uInt>(now);
    left -= now;
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = reinterpret_cast<Bytef*>(out);
      z.avail_out = sizeof out;
      deflate(&z, flush);
      idat.append(out, sizeof out - z.avail_out);
    } while (z.avail_out == 0);
    if (left == 0) break;
  }
  deflateEnd(&z);
  return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat) +
         pngChunk("IEND", "");
}

// The image data's size of a true w x h RGBA picture, not interlaced.
inline std::uint64_t rgbaRows(std::uint32_t w, std::uint32_t h) {
  return std::uint64_t{h} * (1 + std::uint64_t{w} * 4);
}

}  // namespace bw::test
