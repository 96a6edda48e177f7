/*
 * Gives a banner position as a word for trace lines.
 */
#include "core/AdsService.h"

namespace bw {

std::string_view positionName(AMPosition position) {
  return position == AMPosition::Top ? "Top" : "Bottom";
}

}  // namespace bw
