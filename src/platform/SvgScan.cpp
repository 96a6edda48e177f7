/*
 * Finds attribute values and numbers directly in SVG text, without building a tree or copying the
 * text. Number reading is in two layers: one function finds where a number ends, and the other
 * searches for the next number, converts that span and settles values a double can't hold. Both
 * move the caller's position forward, so repeated calls walk through a list.
 */
#include "platform/SvgScan.h"

#include <charconv>
#include <cmath>

namespace bw {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A number from_chars finds out of range: too big (an order of magnitude above 0) or too small.
double outOfRange(std::string_view number) {
  // The caller passes a span that skipSvgNumber accepted, so it is never empty and an 'e' in it
  // has a digit after it.
  std::size_t p = number[0] == '-' || number[0] == '+' ? 1 : 0;
  long long magnitude = 0;  // digits before the point, leading zeros left out
  bool leading = true;
  for (; p < number.size() && isDigit(number[p]); ++p) {
    leading = leading && number[p] == '0';
    if (!leading) ++magnitude;
  }
  const std::size_t e = number.find_first_of("eE");
  if (e != std::string_view::npos) {
    long long exponent = 0;
    std::from_chars(number.data() + e + 1 + (number[e + 1] == '+' ? 1 : 0),
                    number.data() + number.size(), exponent);
    magnitude += exponent;
  }
  // "1e400" has magnitude 1 + 400 = 401 and becomes infinity; "1e-400" has 1 - 400 = -399 and
  // becomes 0.
  if (magnitude <= 0) return 0.0;
  return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
}

}  // namespace

std::optional<std::string_view> svgAttribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const char before = at > 0 ? tag[at - 1] : '\0';
    // Rejects a match inside a longer name, such as "d" in "id", and one at the start of the tag,
    // which is the element's name.
    if (!isSpace(before)) continue;
    std::size_t p = at + name.size();
    while (p < tag.size() && isSpace(tag[p]))
      ++p;
    // Also passes over longer names that begin alike: "stroke" does not match "stroke-width".
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && isSpace(tag[p]))
      ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const std::size_t end = tag.find(tag[p], p + 1);
    // The result is a view into `tag`, valid only while that text lives; an unclosed value runs to
    // its end.
    return tag.substr(p + 1, end == std::string_view::npos ? std::string_view::npos : end - p - 1);
  }
  return std::nullopt;
}

bool skipSvgNumber(std::string_view s, std::size_t& at) {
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
  // A sign or a point with no digit is no number, and `at` stays where it was.
  if (p == digits || (p == digits + 1 && s[digits] == '.')) return false;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    std::size_t q = p + 1;
    if (q < s.size() && (s[q] == '-' || s[q] == '+')) ++q;
    // The 'e' belongs to the number only if digits follow: "2em" is read as 2, leaving `at` on the
    // 'e'.
    if (q < s.size() && isDigit(s[q])) {
      p = q;
      while (p < s.size() && isDigit(s[p]))
        ++p;
    }
  }
  at = p;
  return true;
}

bool nextSvgNumber(std::string_view s, std::size_t& at, double& value, bool stopAtLetters) {
  while (at < s.size()) {
    const std::size_t start = at;
    if (skipSvgNumber(s, at)) {
      // from_chars takes no leading '+'.
      const std::size_t from = s[start] == '+' ? start + 1 : start;
      double v = 0.0;
      const auto r = std::from_chars(s.data() + from, s.data() + at, v);
      // from_chars leaves `v` unchanged when out of range, so the result is worked out from the
      // text.
      value = r.ec == std::errc() ? v : outOfRange(s.substr(start, at - start));
      return true;
    }
    // `at` stays on the letter, so the caller can read it next.
    if (stopAtLetters && isLetter(s[at])) return false;
    ++at;
  }
  return false;
}

}  // namespace bw
