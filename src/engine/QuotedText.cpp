#include "engine/QuotedText.h"

#include <cstdint>

namespace bw {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// One step through UTF-8: a code point and its length in bytes, or length 0 for a byte that
// does not start a well-formed sequence (stray continuation, overlong form, surrogate, beyond
// U+10FFFF, cut short).
struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;
};

Decoded decode(std::string_view s, std::size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, code = lead & 0x1fu, least = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, code = lead & 0x0fu, least = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return {};
  }
  if (at + length > s.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(s[at + i]);
    if ((c & 0xc0u) != 0x80u) return {};
    code = (code << 6) | (c & 0x3fu);
  }
  if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return {};
  return {code, length};
}

// The code points the rule escapes.
bool isControl(char32_t c) {
  if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return true;  // C0, DEL, C1 (NEL among them)
  if (c == 0x2028 || c == 0x2029) return true;            // line and paragraph separators
  // Bidirectional controls: marks, embeddings, overrides and isolates.
  return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) ||
         (c >= 0x2066 && c <= 0x2069);
}

void appendByte(std::string& out, unsigned char c) {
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
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0x0f];
}

void appendCode(std::string& out, char32_t c) {
  if (c < 0x80) {
    appendByte(out, static_cast<unsigned char>(c));
    return;
  }
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4)
    out += kHex[(c >> shift) & 0x0f];
}

std::string apply(std::string_view bytes, bool escapeBackslash) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const Decoded d = decode(bytes, at);
    if (d.length == 0) {
      appendByte(out, static_cast<unsigned char>(bytes[at]));
      ++at;
      continue;
    }
    if (isControl(d.code)) {
      appendCode(out, d.code);
    } else if (d.code == '\\' && escapeBackslash) {
      out += "\\\\";
    } else {
      out.append(bytes.substr(at, d.length));
    }
    at += d.length;
  }
  return out;
}

}  // namespace

std::string escaped(std::string_view bytes) {
  return apply(bytes, true);
}

std::string quote(std::string_view bytes) {
  return "'" + escaped(bytes) + "'";
}

std::string oneLine(std::string_view message) {
  return apply(message, false);
}

bool hasControlBytes(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const Decoded d = decode(bytes, at);
    if (d.length != 0 && isControl(d.code)) return true;
    at += d.length == 0 ? 1 : d.length;  // a malformed byte is escaped but is no control
  }
  return false;
}

}  // namespace bw
