/*
 * Decides from a picture's bytes, without decoding it, whether it should be refused, returning a
 * reason to report or nothing when it may go on. One entry point goes by the file's name and
 * demands matching content; the other goes by content alone and checks only the claimed size. Both
 * read the size from the PNG header or the SVG root element and hold it to the same limits. The
 * check by name then hands the whole file to a further test for its format.
 */
#include "platform/PictureHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "platform/PngImageData.h"
#include "platform/SvgDrawCount.h"

namespace bw {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// Does no bounds check, so callers test the length first. The bytes 00 00 01 00 give 256.
std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

std::optional<std::string> judge(double w, double h, const char* what) {
  // The sides are doubles, so multiplying two 32-bit values cannot wrap round to a small product.
  // An infinite side fails the first comparisons and is refused.
  if (w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels) {
    return std::nullopt;
  }
  std::ostringstream out;
  out << std::fixed << std::setprecision(0) << what << " claims " << w << " x " << h
      << ", more than the " << kMaxPictureSide << " a side and " << kMaxPicturePixels << " pixels ("
      << kMaxPictureDecodedBytes << " bytes decoded) a picture may have";
  return out.str();
}

// Width starts at byte 16 (8 of signature, 4 of length, 4 of type) and height ends at byte 23,
// hence the minimum of 24.
std::optional<std::string> png(std::string_view b) {
  // Signature, then the IHDR chunk: length, type, width, height.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  return judge(bigEndian32(b, 16), bigEndian32(b, 20), "the PNG header");
}

// The value of attribute `name` in the root element's text, or nothing.
std::optional<std::string_view> attribute(std::string_view element, std::string_view name) {
  // A hit may lie inside a longer name, as "width" does in "stroke-width", so the search goes on
  // until one follows white space and leads to an equals sign and a quote.
  for (std::size_t at = element.find(name); at != std::string_view::npos;
       at = element.find(name, at + 1)) {
    const bool starts = at > 0 && (element[at - 1] == ' ' || element[at - 1] == '\t' ||
                                   element[at - 1] == '\n' || element[at - 1] == '\r');
    std::size_t p = at + name.size();
    while (p < element.size() && (element[p] == ' ' || element[p] == '\t'))
      ++p;
    if (!starts || p >= element.size() || element[p] != '=') continue;
    ++p;
    while (p < element.size() && (element[p] == ' ' || element[p] == '\t'))
      ++p;
    if (p >= element.size() || (element[p] != '"' && element[p] != '\'')) continue;
    const std::size_t end = element.find(element[p], p + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return element.substr(p + 1, end - p - 1);
  }
  return std::nullopt;
}

// An SVG length in pixels (units as the decoder reads them), 0 when it is relative or absent.
double pixels(std::optional<std::string_view> value) {
  if (!value) return 0.0;
  const std::string text(*value);
  char* end = nullptr;
  // strtod needs a terminated string, hence the copy, and leaves `end` at the unit: "12.5mm" gives
  // 12.5 and "mm", about 47.2 pixels.
  const double v = std::strtod(text.c_str(), &end);
  const std::string_view unit = std::string_view(end).substr(0, 2);
  double k = 1.0;
  if (unit == "pt") k = 96.0 / 72.0;
  if (unit == "pc") k = 16.0;
  if (unit == "mm") k = 96.0 / 25.4;
  if (unit == "cm") k = 96.0 / 2.54;
  if (unit == "in") k = 96.0;
  if (unit == "em" || unit == "ex") k = 16.0;
  if (unit.starts_with('%')) return 0.0;
  const double px = std::fabs(v) * k;
  // A number too large for a double becomes infinite here, so judge() refuses it instead of taking
  // it for an absent size.
  return std::isfinite(px) ? px : HUGE_VAL;
}

std::optional<std::string> svg(std::string_view b) {
  const std::size_t open = b.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = b.find('>', open);
  const std::string_view element =
      b.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open);
  double w = pixels(attribute(element, "width"));
  double h = pixels(attribute(element, "height"));
  if (w > 0.0 && h > 0.0) return judge(w, h, "the SVG's width and height");
  // Without both, the decoder sizes the picture by its viewBox.
  if (const auto box = attribute(element, "viewBox")) {
    // Only a missing side is filled in: width="50" with viewBox "0 0 200 100" is judged as 50 x
    // 100. Parts are read as text and then converted, so a huge number turns infinite rather than
    // stopping the stream.
    std::string numbers(*box);
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in{numbers};
    std::string part;
    double v[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && in >> part; ++i)
      v[i] = std::strtod(part.c_str(), nullptr);
    const auto side = [](double x) { return std::isfinite(x) ? std::fabs(x) : HUGE_VAL; };
    if (w <= 0.0) w = side(v[2]);
    if (h <= 0.0) h = side(v[3]);
  }
  return judge(w, h, "the SVG's size");
}

constexpr std::size_t kSvgRootWithin = 4096;

}  // namespace

// An SVG root that starts beyond the searched prefix gives no objection here, whereas
// pictureRefusal() refuses such a file.
std::optional<std::string> oversizedPicture(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return png(bytes);
  return svg(bytes.substr(0, kSvgRootWithin));
}

std::optional<std::string> pictureRefusal(std::string_view name, std::string_view bytes) {
  // The 33 bytes are the signature (8), the chunk's length and type (4 each), its data (13) and
  // its checksum (4).
  if (hasExtension(name, ".png")) {
    // The signature, then IHDR as the first chunk with its 13 bytes.
    if (!bytes.starts_with(kPngSignature) || bytes.size() < 33 || bytes.substr(12, 4) != "IHDR") {
      return std::string("named .png but holds no PNG header");
    }
    const double w = bigEndian32(bytes, 16);
    const double h = bigEndian32(bytes, 20);
    // Tested apart, because a zero side would pass judge(), which sets only upper limits.
    if (w == 0 || h == 0) return std::string("the PNG header claims an empty picture");
    if (auto why = judge(w, h, "the PNG header")) return why;
    return pngInflatesPastHeader(bytes);
  }
  if (hasExtension(name, ".svg")) {
    if (bytes.substr(0, kSvgRootWithin).find("<svg") == std::string_view::npos) {
      return std::string("named .svg but holds no <svg> root");
    }
    if (auto why = svg(bytes.substr(0, kSvgRootWithin))) return why;
    return overDrawLimit(bytes);
  }
  return std::string("is neither a .png nor an .svg picture");
}

// Only `s` is folded to lower case, so `tail` must be given in lower case: "A.PNG" matches ".png".
bool hasExtension(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char a = s[s.size() - tail.size() + i];
    const char lower = a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a;
    if (lower != tail[i]) return false;
  }
  return true;
}

}  // namespace bw
