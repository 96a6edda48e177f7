#pragma once

#include <string>

#include "engine/AssetSource.h"

namespace bw {

// Assets read through SDL's file access, so the same code reads a folder on a desktop and the
// asset store of an application package (where the root is empty and paths are package paths).
class SdlAssets : public AssetSource {
public:
  explicit SdlAssets(std::string root) : root_(std::move(root)) {}
  std::optional<std::string> read(std::string_view path) override;
  std::string describe(std::string_view path) const override;

private:
  std::string root_;
};

}  // namespace bw
