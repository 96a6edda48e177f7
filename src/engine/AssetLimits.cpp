/*
 * Picks the size limit by case-sensitive path prefix, so "Sounds/a" gets the input script's limit.
 */
#include "engine/AssetLimits.h"

namespace bw {

ReadLimit assetReadLimit(std::string_view path) {
  if (path.starts_with("scenes/")) return kSceneFileLimit;
  if (path.starts_with("sprites/")) return kPictureFileLimit;
  if (path.starts_with("sounds/")) return kSoundFileLimit;
  return kInputScriptLimit;
}

}  // namespace bw
