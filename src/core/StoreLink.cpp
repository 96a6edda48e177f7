/*
 * Maps a store app's link to its web address by swapping a known prefix and percent-encoding what
 * follows it, working byte by byte and keeping no state.
 */
#include "core/StoreLink.h"

#include <array>

namespace bw {
namespace {

struct WebRoute {
  std::string_view app;  // the app link up to its value
  std::string_view web;  // the web page's address up to its value
};
constexpr std::array<WebRoute, 2> kRoutes = {{
    {"market://details?id=", "https://play.google.com/store/apps/details?id="},
    {"market://search?q=", "https://play.google.com/store/search?q="},
}};

// Explicit ASCII ranges keep the locale out of it, and bytes from 0x80 up are always encoded.
bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percentEncoded(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, because a negative char would give a negative index into kHex. Byte 0xC3 becomes
    // %C3.
    const auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string storeWebPage(std::string_view appLink) {
  for (const WebRoute& r : kRoutes) {
    if (appLink.starts_with(r.app)) {
      // Everything after the prefix counts as one raw value: "a&b" becomes "a%26b", and a %
      // already there becomes %25.
      return std::string(r.web) + percentEncoded(appLink.substr(r.app.size()));
    }
  }
  return {};
}

// The result points into the link's own text and must not outlive it.
std::string_view schemeOf(std::string_view link) {
  const std::size_t colon = link.find(':');
  return colon == std::string_view::npos ? std::string_view{} : link.substr(0, colon);
}

}  // namespace bw
