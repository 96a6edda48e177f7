#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bw {

// The most a sprite file may claim to be, checked from its header before it is decoded: a
// few bytes can claim a picture that takes gigabytes and many seconds to decode. The shipped
// pictures are at most 2800 x 1000 pixels.
inline constexpr double kMaxPictureSide = 8192.0;
inline constexpr double kMaxPicturePixels = 4096.0 * 4096.0;

// Why a PNG (by its IHDR) or an SVG (by the width, height and viewBox of its root element)
// claims to be too big to decode, or nothing. Other bytes are left to the decoder.
std::optional<std::string> oversizedPicture(std::string_view bytes);

}  // namespace bw
