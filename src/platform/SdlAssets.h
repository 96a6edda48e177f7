#pragma once

#include <string>

#include "engine/AssetSource.h"

namespace bw {

// Assets read through SDL's file access, so the same code reads a folder on a desktop and the
// asset store of an application package (where the root is empty and paths are package paths).
// On a file system the file is opened and judged as every outside file is (engine/RegularFile)
// and handed to SDL opened; from a package, SDL opens it. Either way no more than its kind's
// limit is read.
class SdlAssets : public AssetSource {
public:
  explicit SdlAssets(std::string root) : root_(std::move(root)) {}
  using AssetSource::read;
  std::optional<std::string> read(std::string_view path, std::string& refusal) override;
  std::string describe(std::string_view path) const override;

private:
  std::string root_;
};

}  // namespace bw
