#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// What an SVG would have the rasteriser draw, counted from its text without parsing it:
// rasterising costs a pass over each shape's area, so a few kilobytes of shapes can freeze a
// frame for seconds.
struct SvgDrawCount {
  std::uint32_t elements = 0;       // start tags (comments, declarations excepted)
  std::uint32_t pathSegments = 0;   // path commands, each repeat of one, and polygon points
  std::uint32_t gradientStops = 0;  // <stop> elements
  double coverage = 0.0;            // area filled, in views (SvgCoverage)
};

SvgDrawCount countSvgDrawing(std::string_view text);

// Why an SVG asks for more than engine/AssetLimits.h allows, or nothing.
std::optional<std::string> overDrawLimit(std::string_view text);

}  // namespace bw
