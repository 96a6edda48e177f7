#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Read-only access to the game's assets by relative path ("scenes/00-mainmenu.yaml"). The
// window build reads through the platform's file access so the same code reads from an
// application package; tests and tools read a directory.
class AssetSource {
public:
  virtual ~AssetSource() = default;
  // The whole file, or nothing when it cannot be read or the path leaves the asset tree.
  virtual std::optional<std::string> read(std::string_view path) = 0;
  // Where the asset lives, for messages.
  virtual std::string describe(std::string_view path) const = 0;
};

// Rejects absolute paths and any ".." component, so content cannot reach outside the assets.
bool isSafeAssetPath(std::string_view path);

}  // namespace bw
