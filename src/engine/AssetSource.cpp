/*
 * Checks an asset path by its text alone, without touching the file system, splitting it at both
 * kinds of slash.
 */
#include "engine/AssetSource.h"

namespace bw {

bool isSafeAssetPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find(':') != std::string_view::npos) return false;  // drive letters, URLs
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = path.find_first_of("/\\", start);
    const std::string_view part =
        path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Whole components are compared: "a..b" passes, "a/../b" does not.
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

}  // namespace bw
