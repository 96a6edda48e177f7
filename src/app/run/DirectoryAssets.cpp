#include "app/run/DirectoryAssets.h"

#include <algorithm>
#include <filesystem>

#include "engine/RegularFile.h"

namespace bw {

std::optional<std::string> DirectoryAssets::read(std::string_view path, std::string& refusal) {
  refusal.clear();
  if (!isSafeAssetPath(path)) return std::nullopt;
  return readRegularFile(root_ + "/" + std::string(path), assetReadLimit(path), refusal);
}

std::string DirectoryAssets::describe(std::string_view path) const {
  return "assets/" + std::string(path);
}

namespace {

[[maybe_unused]] bool isInside(const std::filesystem::path& file,
                               const std::filesystem::path& folder) {
  const auto ends = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return ends.first == folder.end();
}

}  // namespace

std::string DirectoryAssets::locate(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A launcher starts the game by name through PATH, so argv[0] may not say where it lives.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = fs::weakly_canonical(fs::path(argv0 != nullptr ? argv0 : ""), ec);
  const fs::path bin = exe.parent_path();
  // Installed: <prefix>/bin/busworkshop beside <prefix>/share/busworkshop, wherever the prefix
  // was unpacked. Then the build folders' ways to the source tree's assets.
  for (const fs::path& candidate :
       {bin.parent_path() / "share" / "busworkshop", bin / "assets", bin.parent_path() / "assets",
        bin.parent_path().parent_path() / "assets"}) {
    if (fs::is_directory(candidate / "scenes", ec)) return candidate.string();
  }
#if defined(BW_INSTALL_ASSETS) && defined(BW_BUILD_DIR)
  if (fs::is_directory(fs::path(BW_INSTALL_ASSETS) / "scenes", ec)) return BW_INSTALL_ASSETS;
  // The source tree only for an executable still inside the build folder: an installed copy
  // must never read a checkout that happens to be on the machine it was built on. Without
  // assets it names the install prefix's folder when a scene file cannot be read.
  if (!isInside(exe, fs::weakly_canonical(fs::path(BW_BUILD_DIR), ec))) return BW_INSTALL_ASSETS;
#endif
  return BW_SOURCE_ASSETS;
}

}  // namespace bw
