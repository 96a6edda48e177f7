#pragma once

#include <cstdint>
#include <string>

namespace bw {

// Writes `width` x `height` pixels as an 8-bit RGBA PNG. `pixels` holds rows `pitch` bytes apart
// of 32-bit values 0xAARRGGBB in the machine's byte order (SDL's ARGB8888). Compressed at zlib's
// fastest level, each row filtered by its left neighbour: screenshots are written in a few
// milliseconds and stay a fair size. False with `error` set (one line) when it cannot be written.
bool writePng(const std::string& file, int width, int height, const void* pixels, int pitch,
              std::string& error);

}  // namespace bw
