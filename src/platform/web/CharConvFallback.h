#pragma once

// The floating-point std::to_chars / std::from_chars for a standard library that lacks them
// (the browser toolchain's): included ahead of every file only when a configure check finds
// them missing. Shortest round-trip text through printf's %g, parsing through strtod, within
// from_chars' rules (no leading space or plus sign, no hex prefix).
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace bw::charconv_fallback {

template <typename T>
std::to_chars_result format(char* first, char* last, T value, int mostDigits) {
  char text[48];
  int n = 0;
  for (int digits = 1; digits <= mostDigits; ++digits) {
    n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
  }
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(n));
  return {first + n, std::errc()};
}

template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
  char text[64];
  std::size_t n = static_cast<std::size_t>(last - first);
  if (n >= sizeof text) n = sizeof text - 1;
  std::memcpy(text, first, n);
  text[n] = '\0';
  if (n == 0 || text[0] == '+' || text[0] == ' ' || text[0] == '\t' || text[0] == '\n') {
    return {first, std::errc::invalid_argument};
  }
  const char* digits = text[0] == '-' ? text + 1 : text;
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) text[digits - text + 1] = '\0';
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text, &end);
  if (end == text) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text);
  if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
  value = static_cast<T>(parsed);
  return {ptr, std::errc()};
}

}  // namespace bw::charconv_fallback

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
  return bw::charconv_fallback::format(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return bw::charconv_fallback::format(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return bw::charconv_fallback::parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return bw::charconv_fallback::parse(first, last, value);
}

}  // namespace std
