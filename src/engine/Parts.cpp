/*
 * Selects a sprite by exact name, the first match winning among duplicates, and returns the chosen
 * frame, or null when the index is out of range.
 */
#include "engine/Parts.h"

namespace bw {

bool Sprite::choose(std::string_view name) {
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (set[i].name == name) {
      current = static_cast<int>(i);
      return true;
    }
  }
  current = -1;
  return false;
}

const SpriteFrame* Sprite::frame() const {
  if (current < 0 || current >= static_cast<int>(set.size())) return nullptr;
  return &set[static_cast<std::size_t>(current)];
}

}  // namespace bw
