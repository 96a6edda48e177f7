/*
 * Writes a picture as a PNG file: signature, header chunk, compressed rows, end chunk. Each row is
 * reordered to RGBA and filtered, then fed to one zlib stream whose output goes out as a data
 * chunk whenever some is ready. A single success flag runs through all steps, so after a failure
 * the later ones are skipped while the stream and the file are still closed.
 */
#include "platform/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace bw {
namespace {

// PNG stores numbers with the highest byte first: 258 is written as 0, 0, 1, 2.
void putBig(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift : {24, 16, 8, 0})
    out.push_back(static_cast<unsigned char>((v >> shift) & 0xffu));
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Borrows the file, which must stay open for as long as chunks are written.
class ChunkWriter {
public:
  explicit ChunkWriter(std::FILE* f) : file_(f) {}
  bool write(const char* type, const unsigned char* data, std::size_t size) {
    std::vector<unsigned char> head;
    putBig(head, static_cast<std::uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    // The checksum covers the type and the data but not the length, so it starts 4 bytes into the
    // head.
    uLong crc = crc32(0L, head.data() + 4, 4);
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    std::vector<unsigned char> tail;
    putBig(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head.data(), 1, head.size(), file_) == head.size() &&
           (size == 0 || std::fwrite(data, 1, size, file_) == size) &&
           std::fwrite(tail.data(), 1, tail.size(), file_) == tail.size();
  }

private:
  std::FILE* file_;
};

// One row as PNG filter 1 ("sub"): each byte less the byte of the pixel to its left.
void filterRow(const unsigned char* argbRow, int width, std::vector<unsigned char>& out) {
  // The first byte names the filter, so `out` must hold 1 + 4 * width bytes.
  out[0] = 1;
  unsigned char left[4] = {0, 0, 0, 0};
  for (int x = 0; x < width; ++x) {
    std::uint32_t v;
    std::memcpy(&v, argbRow + static_cast<std::size_t>(x) * 4, sizeof v);
    const unsigned char rgba[4] = {
        static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
        static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 24)};
    unsigned char* dst = &out[1 + static_cast<std::size_t>(x) * 4];
    for (int c = 0; c < 4; ++c) {
      // Differences wrap modulo 256, which the reader undoes: 13 after 10 is stored as 3, and 5
      // after 10 as 251.
      dst[c] = static_cast<unsigned char>(rgba[c] - left[c]);
      left[c] = rgba[c];
    }
  }
}

}  // namespace

bool writePng(const std::string& file, int width, int height, const void* pixels, int pitch,
              std::string& error) {
  if (width <= 0 || height <= 0 || pixels == nullptr) {
    error = "cannot write '" + file + "': an empty picture";
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "wb"));
  if (!f) {
    error = "cannot write '" + file + "': " + std::strerror(errno);
    return false;
  }
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  ChunkWriter chunks(f.get());
  std::vector<unsigned char> header;
  putBig(header, static_cast<std::uint32_t>(width));
  putBig(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, no interlace
  bool ok = std::fwrite(kSignature, 1, sizeof kSignature, f.get()) == sizeof kSignature &&
            chunks.write("IHDR", header.data(), header.size());

  // Zeroed so that deflateEnd below does no harm when deflateInit was never reached.
  z_stream z{};
  if (ok && deflateInit(&z, Z_BEST_SPEED) != Z_OK) ok = false;
  std::vector<unsigned char> row(1 + static_cast<std::size_t>(width) * 4);
  std::vector<unsigned char> out(1 << 17);
  const auto* base = static_cast<const unsigned char*>(pixels);
  // One turn more than there are rows: the last has no input and only finishes the stream.
  for (int y = 0; ok && y <= height; ++y) {
    const bool last = y == height;
    if (!last) filterRow(base + static_cast<std::ptrdiff_t>(y) * pitch, width, row);
    z.next_in = last ? nullptr : row.data();
    z.avail_in = last ? 0 : static_cast<uInt>(row.size());
    int status = Z_OK;
    // A completely filled buffer may mean more output is waiting, so the loop goes on until space
    // is left over. The finishing turn must also reach the end of the stream.
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      const std::size_t made = out.size() - z.avail_out;
      // Many rows yield no output at once because zlib gathers input first; an empty data chunk is
      // not written for them.
      if (status == Z_STREAM_ERROR || (made > 0 && !chunks.write("IDAT", out.data(), made))) {
        ok = false;
        break;
      }
    } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
  }
  deflateEnd(&z);
  ok = ok && chunks.write("IEND", nullptr, 0);
  if (std::fflush(f.get()) != 0 || std::ferror(f.get()) != 0) ok = false;
  // A full disk may only show when the file is closed.
  if (std::fclose(f.release()) != 0) ok = false;
  if (!ok) {
    // EIO stands in when errno holds no reason.
    error = "cannot write '" + file + "': " + std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

}  // namespace bw
