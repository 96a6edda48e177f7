#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace bw {

// Reading an SVG's text without parsing it, for the counts taken before it is rasterised
// (SvgDrawCount, SvgCoverage): a start tag's attributes and the numbers in a value.

// The value of attribute `name` inside a start tag's text (after the `<`), or nothing.
std::optional<std::string_view> svgAttribute(std::string_view tag, std::string_view name);

// Skips one number at `at` ("-1.5e3", ".5" after "1.5"); false when none starts there.
bool skipSvgNumber(std::string_view s, std::size_t& at);

// Reads the next number at or after `at`, passing over separators (spaces, commas) and
// anything that is no number; false when there is none before `stop` (a letter that is no
// exponent, when `stopAtLetters`) or the end.
bool nextSvgNumber(std::string_view s, std::size_t& at, double& value, bool stopAtLetters);

}  // namespace bw
