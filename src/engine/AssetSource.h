#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Read-only access to the game's assets by relative path ("scenes/00-mainmenu.yaml"). The
// window build reads through the platform's file access so the same code reads from an
// application package; tests and tools read a directory. Every reader opens only regular
// files within their kind's limit (engine/AssetLimits.h).
class AssetSource {
public:
  virtual ~AssetSource() = default;
  // The whole file, or nothing when it cannot be read, the path leaves the asset tree or the
  // file is refused. `refusal` then says why the file was refused ("is a FIFO, not a regular
  // file", "is 2000000 bytes, more than ..."), and is empty when it is missing or unreadable.
  virtual std::optional<std::string> read(std::string_view path, std::string& refusal) = 0;
  std::optional<std::string> read(std::string_view path) {
    std::string refusal;
    return read(path, refusal);
  }
  // Where the asset lives, for messages.
  virtual std::string describe(std::string_view path) const = 0;
};

// Rejects absolute paths and any ".." component, so content cannot reach outside the assets.
bool isSafeAssetPath(std::string_view path);

}  // namespace bw
