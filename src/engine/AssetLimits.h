#pragma once

#include <cstdint>
#include <string_view>

namespace bw {

// The most the game reads or decodes of one outside file, so that no file (a special file, a
// sparse giant, a few bytes claiming a huge picture, a sprite of countless shapes) can block,
// exhaust the memory or freeze a frame. Each limit stands well above the biggest shipped file
// of its kind (named beside it) and well below what would cost a second or 100 MB.
// docs/scene-files.md lists them.

// Bytes of one file, checked from its size before any byte is read.
struct ReadLimit {
  std::uint64_t bytes;
  const char* what;  // for the refusal: "more than the N bytes <what> may have"
};
inline constexpr ReadLimit kSceneFileLimit{1u << 20, "a scene file"};       // 14 KB shipped
inline constexpr ReadLimit kInputScriptLimit{8u << 20, "an input script"};  // 8 KB shipped
inline constexpr ReadLimit kPictureFileLimit{16u << 20, "a picture"};       // 200 KB shipped
inline constexpr ReadLimit kSoundFileLimit{32u << 20, "a sound"};  // 700 KB (the music loop)

// The limit for an asset by its folder: scenes/, sprites/, sounds/; anything else (the demo
// scripts) is read as an input script.
ReadLimit assetReadLimit(std::string_view path);

// Pictures, from their header before decoding: a side, and the decoded bytes (4 a pixel). The
// biggest shipped picture is 2800 x 1000 (11.2 MB decoded).
inline constexpr double kMaxPictureSide = 8192.0;
inline constexpr double kMaxPictureDecodedBytes = 32.0 * 1024 * 1024;
inline constexpr double kMaxPicturePixels = kMaxPictureDecodedBytes / 4.0;

// What one SVG may ask the rasteriser to draw, counted in its text before it is parsed: every
// shape costs a pass over its area at each raster size. The sprites the scenes draw hold at
// most 120 elements (bus/bus-wreck), 824 path segments (workshop/panel-frame) and 3 gradient
// stops; the backgrounds' SVG sources, drawn only as their PNGs, up to 325 elements.
inline constexpr std::uint32_t kMaxSvgElements = 400;
inline constexpr std::uint32_t kMaxSvgPathSegments = 3000;
inline constexpr std::uint32_t kMaxSvgGradientStops = 32;
// And the area it fills, as a multiple of its view (platform/SvgCoverage): each shape's box after
// its transforms, clipped to the view, once for the fill and once for the stroke. The most any
// shipped sprite fills is 5.8 views (characters/title-badge); the backgrounds' sources 4.0.
inline constexpr double kMaxSvgCoverage = 16.0;

}  // namespace bw
