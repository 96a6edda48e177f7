#pragma once

#include <string_view>

namespace bw {

enum class ScreenEdge : unsigned char { top, bottom };

// Whether the back end reserves a strip of the window for a banner ad, on which edge, and the
// picture it shows there (empty: nothing is drawn, as when a real ad library draws the banner
// itself). The strip is outside the scene's picture: no scene pixel is ever under it, and a
// press that lands on it never reaches the scene. Kept across scene loads.
struct BannerStrip {
  bool shown = false;
  ScreenEdge edge = ScreenEdge::bottom;
  std::string_view picture;  // a sprite file, e.g. "ui/ad-banner.svg"; must outlive the world
  friend bool operator==(const BannerStrip&, const BannerStrip&) = default;
};

}  // namespace bw
