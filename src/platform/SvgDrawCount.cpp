#include "platform/SvgDrawCount.h"

#include <algorithm>

#include "engine/AssetLimits.h"

namespace bw {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Numbers each path command takes; a command's numbers given again repeat it.
int arity(char command) {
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

// Skips one number at `at` ("-1.5e3", ".5" after "1.5"); false when none starts there.
bool skipNumber(std::string_view s, std::size_t& at) {
  std::size_t p = at;
  if (p < s.size() && (s[p] == '-' || s[p] == '+')) ++p;
  const std::size_t digits = p;
  while (p < s.size() && isDigit(s[p]))
    ++p;
  if (p < s.size() && s[p] == '.') {
    ++p;
    while (p < s.size() && isDigit(s[p]))
      ++p;
  }
  if (p == digits || (p == digits + 1 && s[digits] == '.')) return false;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    std::size_t q = p + 1;
    if (q < s.size() && (s[q] == '-' || s[q] == '+')) ++q;
    if (q < s.size() && isDigit(s[q])) {
      p = q;
      while (p < s.size() && isDigit(s[p]))
        ++p;
    }
  }
  at = p;
  return true;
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
    } else if (skipNumber(d, at)) {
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
    if (skipNumber(points, at)) {
      ++numbers;
    } else {
      ++at;
    }
  }
  return (numbers + 1) / 2;
}

// The value of attribute `name` inside the tag text, or nothing.
std::optional<std::string_view> attributeOf(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const char before = at > 0 ? tag[at - 1] : '\0';
    if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
    std::size_t p = at + name.size();
    while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n'))
      ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n'))
      ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const std::size_t end = tag.find(tag[p], p + 1);
    return tag.substr(p + 1, end == std::string_view::npos ? std::string_view::npos : end - p - 1);
  }
  return std::nullopt;
}

std::uint32_t capped(std::uint64_t n) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX));
}

}  // namespace

SvgDrawCount countSvgDrawing(std::string_view text) {
  std::uint64_t elements = 0;
  std::uint64_t segments = 0;
  std::uint64_t stops = 0;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
    if (text.substr(at, 4) == "<!--") {
      const std::size_t end = text.find("-->", at + 4);
      at = end == std::string_view::npos ? text.size() : end + 3;
      continue;
    }
    ++at;
    if (at >= text.size() || !isLetter(text[at])) continue;  // </end>, <?xml ?>, <!DOCTYPE>
    std::size_t end = at;
    while (end < text.size() && text[end] != '>') {
      // A quoted value may hold '>'.
      if (text[end] == '"' || text[end] == '\'') {
        const std::size_t close = text.find(text[end], end + 1);
        end = close == std::string_view::npos ? text.size() : close + 1;
      } else {
        ++end;
      }
    }
    const std::string_view tag = text.substr(at, end - at);
    ++elements;
    std::size_t nameEnd = 0;
    while (nameEnd < tag.size() && (isLetter(tag[nameEnd]) || tag[nameEnd] == ':'))
      ++nameEnd;
    const std::string_view name = tag.substr(0, nameEnd);
    if (name == "stop") ++stops;
    if (const auto d = attributeOf(tag, "d")) segments += pathSegments(*d);
    if (name == "polygon" || name == "polyline") {
      if (const auto points = attributeOf(tag, "points")) segments += pointCount(*points);
    }
    at = end;
  }
  return SvgDrawCount{capped(elements), capped(segments), capped(stops)};
}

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
  return std::nullopt;
}

}  // namespace bw
