/*
 * Estimates the rasterising work an SVG asks for in one pass over its text, and turns an excess
 * into a message. The pass hops from one '<' to the next, steps over comments and declarations,
 * and cuts out each tag's text. Start and end tags go to the coverage tally in document order, as
 * it keeps a state per open group; elements, path segments, points and stops are tallied here. The
 * limit check runs the pass once and reports the first limit exceeded.
 */
#include "platform/SvgDrawCount.h"

#include <algorithm>
#include <cstdio>

#include "engine/AssetLimits.h"
#include "platform/SvgCoverage.h"
#include "platform/SvgScan.h"

namespace bw {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Numbers each path command takes; a command's numbers given again repeat it.
int arity(char command) {
  // Setting bit 0x20 folds a capital onto its small letter, so 'M' and 'm' share a case.
  switch (command | 0x20) {
    case 'm':
    case 'l':
    case 't':
      return 2;
    case 'h':
    case 'v':
      return 1;
    case 's':
    case 'q':
      return 4;
    case 'c':
      return 6;
    case 'a':
      return 7;
    default:
      return 0;  // z, and letters that are no command
  }
}

// Segments of a path's `d`: each command letter, and each further set of its numbers.
std::uint64_t pathSegments(std::string_view d) {
  std::uint64_t segments = 0;
  int numbersEach = 0;
  int numbers = 0;
  for (std::size_t at = 0; at < d.size();) {
    const char c = d[at];
    if (isLetter(c) && c != 'e' && c != 'E') {
      ++segments;
      numbersEach = arity(c);
      numbers = 0;
      ++at;
    } else if (skipSvgNumber(d, at)) {
      // "M0 0 10 10 20 20" gives 3: the letter makes the first segment, and the third and fifth
      // numbers each pass the 2 that M takes and open another. After z the numbers add nothing.
      if (numbersEach > 0 && ++numbers > numbersEach) {
        ++segments;
        numbers = 1;
      }
    } else {
      ++at;
    }
  }
  return segments;
}

// Points of a polygon's or polyline's `points`.
std::uint64_t pointCount(std::string_view points) {
  std::uint64_t numbers = 0;
  for (std::size_t at = 0; at < points.size();) {
    if (skipSvgNumber(points, at)) {
      ++numbers;
    } else {
      ++at;
    }
  }
  // Rounded up, so an odd number left over still counts as a point: 5 numbers give 3.
  return (numbers + 1) / 2;
}

// An element's name at the start of a tag's text.
std::string_view elementName(std::string_view tag) {
  std::size_t end = 0;
  while (end < tag.size() && (isLetter(tag[end]) || tag[end] == ':'))
    ++end;
  return tag.substr(0, end);
}

// Saturates rather than wraps, so a count past 32 bits can't come out small and pass a limit.
std::uint32_t capped(std::uint64_t n) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX));
}

}  // namespace

SvgDrawCount countSvgDrawing(std::string_view text) {
  std::uint64_t elements = 0;
  std::uint64_t segments = 0;
  std::uint64_t stops = 0;
  SvgCoverage coverage;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
    if (text.substr(at, 4) == "<!--") {
      const std::size_t end = text.find("-->", at + 4);
      // An unclosed comment takes the rest of the text, and the next find then ends the loop.
      at = end == std::string_view::npos ? text.size() : end + 3;
      continue;
    }
    ++at;
    if (at < text.size() && text[at] == '/') {
      coverage.end(elementName(text.substr(at + 1)));
      continue;
    }
    if (at >= text.size() || !isLetter(text[at])) continue;  // <?xml ?>, <!DOCTYPE>
    std::size_t end = at;
    while (end < text.size() && text[end] != '>') {
      // A quoted value may hold '>'.
      if (text[end] == '"' || text[end] == '\'') {
        // Without a closing quote the tag runs to the end of the text.
        const std::size_t close = text.find(text[end], end + 1);
        end = close == std::string_view::npos ? text.size() : close + 1;
      } else {
        ++end;
      }
    }
    const std::string_view tag = text.substr(at, end - at);
    ++elements;
    const std::string_view name = elementName(tag);
    coverage.start(name, tag);
    // The tag's text stops before the '>', so a self-closed one ends in '/'; it is ended at once,
    // as no end tag will follow.
    if (tag.ends_with('/')) coverage.end(name);
    if (name == "stop") ++stops;
    if (const auto d = svgAttribute(tag, "d")) segments += pathSegments(*d);
    if (name == "polygon" || name == "polyline") {
      if (const auto points = svgAttribute(tag, "points")) segments += pointCount(*points);
    }
    // Resuming past the whole tag keeps a '<' inside a quoted value from starting an element.
    at = end;
  }
  return SvgDrawCount{capped(elements), capped(segments), capped(stops), coverage.coverage()};
}

// A count equal to its limit passes.
std::optional<std::string> overDrawLimit(std::string_view text) {
  const SvgDrawCount n = countSvgDrawing(text);
  const auto over = [](std::uint32_t count, std::uint32_t limit, const char* what) {
    return "the SVG holds " + std::to_string(count) + " " + what + ", more than the " +
           std::to_string(limit) + " a sprite may have";
  };
  if (n.elements > kMaxSvgElements) return over(n.elements, kMaxSvgElements, "elements");
  if (n.pathSegments > kMaxSvgPathSegments) {
    return over(n.pathSegments, kMaxSvgPathSegments, "path segments");
  }
  if (n.gradientStops > kMaxSvgGradientStops) {
    return over(n.gradientStops, kMaxSvgGradientStops, "gradient stops");
  }
  if (n.coverage > kMaxSvgCoverage) {
    char line[160];
    // snprintf cuts a message longer than the buffer, however many digits the coverage has.
    std::snprintf(line, sizeof line,
                  "the SVG's shapes fill %.1f times its area, more than the %g a sprite may fill",
                  n.coverage, kMaxSvgCoverage);
    return std::string(line);
  }
  return std::nullopt;
}

}  // namespace bw
