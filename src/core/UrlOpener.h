#pragma once

#include <string_view>

namespace bw {

// What became of a link handed to the device: something took it, nothing could, or the
// device has not said yet (a desktop's opener runs beside the game and answers later).
enum class LinkAnswer : unsigned char { taken, refused, waiting };

// Opens a link (a store page) with whatever the device offers.
class UrlOpener {
public:
  virtual ~UrlOpener() = default;
  // Hands the link over (traced as "url <link>") and says what became of it, as far as known.
  virtual LinkAnswer open(std::string_view url) = 0;
  // The answer for the last link handed over, asked again on later frames while it is
  // `waiting`; once taken or refused it stays so.
  virtual LinkAnswer answer() { return LinkAnswer::taken; }
  // Whether something here takes links of this scheme ("market") at all. Asked before a store
  // app's link is handed over, so that a device without the store app gets its web page.
  virtual bool takesScheme(std::string_view /*scheme*/) { return true; }
};

}  // namespace bw
