#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Why a PNG's image data inflates to more than its IHDR says the image holds, or nothing. The
// decoder inflates its compressed stream to the end even past the last row, so a megabyte of
// it can cost seconds however small the picture claims to be; this inflates it once into a
// small buffer, stopping as soon as the stream runs past the rows the header claims (each with
// its filter byte, interlaced or not). Bytes that are no whole PNG are left to the decoder.
// The header must have been judged first (engine/AssetLimits.h), as that bounds the work.
std::optional<std::string> pngInflatesPastHeader(std::string_view png);

}  // namespace bw
