#pragma once

#include <string>

#include "engine/AssetSource.h"

namespace bw {

// Assets read from a folder on disk.
class DirectoryAssets : public AssetSource {
public:
  explicit DirectoryAssets(std::string root) : root_(std::move(root)) {}
  using AssetSource::read;
  std::optional<std::string> read(std::string_view path, std::string& refusal) override;
  std::string describe(std::string_view path) const override;
  const std::string& root() const { return root_; }

  // The assets folder: ../share/busworkshop from the executable (an installed tree, wherever it
  // was unpacked), next to it or up to two levels up (build folders), the install prefix's, or
  // the source tree's for an executable inside the build folder.
  static std::string locate(const char* argv0);

private:
  std::string root_;
};

}  // namespace bw
