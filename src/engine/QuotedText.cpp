/*
 * Turns raw bytes into printable message text: escaped() rewrites control bytes, backslashes and
 * bytes from 0x80 up, oneLine() only control bytes, both through appendEscape().
 */
#include "engine/QuotedText.h"

#include <algorithm>

namespace bw {
namespace {

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

void appendEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '\n':
      out += "\\n";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      break;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  // Always two digits: 0x1b gives 1 from its high half and b from its low half, so \x1b.
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0x0f];
}

}  // namespace

std::string escaped(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    // Where char is signed, a byte such as 0xe9 would be negative and miss the 0x80 test without
    // this cast.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (isControl(c) || c >= 0x80) {
      appendEscape(out, c);
    } else {
      out += ch;
    }
  }
  return out;
}

std::string quote(std::string_view bytes) {
  return "'" + escaped(bytes) + "'";
}

std::string oneLine(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  for (const char ch : message) {
    const auto c = static_cast<unsigned char>(ch);
    // Backslashes stay as they are; doubling them would spoil escapes that quote() already wrote.
    if (isControl(c)) {
      appendEscape(out, c);
    } else {
      out += ch;
    }
  }
  return out;
}

bool hasControlBytes(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return isControl(static_cast<unsigned char>(c)); });
}

}  // namespace bw
