/*
 * Reads asset files from below one root directory, and finds that root by looking near the
 * executable.
 */
#include "app/DirectoryAssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bw {

// A refused path and a file that cannot be opened both give nullopt.
std::optional<std::string> DirectoryAssets::read(std::string_view path) {
  if (!isSafeAssetPath(path)) return std::nullopt;
  std::ifstream in(root_ + "/" + std::string(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::string DirectoryAssets::describe(std::string_view path) const {
  return "assets/" + std::string(path);
}

std::string DirectoryAssets::locate(const char* argv0) {
  namespace fs = std::filesystem;
  // Errors land in ec instead of being thrown. For /a/b/c/game the search tries /a/b/c, /a/b, then
  // /a.
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(fs::path(argv0 != nullptr ? argv0 : ""), ec);
  for (const fs::path& candidate :
       {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
        exe.parent_path().parent_path().parent_path() / "assets"}) {
    if (fs::is_directory(candidate / "scenes", ec)) return candidate.string();
  }
  return BW_SOURCE_ASSETS;
}

}  // namespace bw
