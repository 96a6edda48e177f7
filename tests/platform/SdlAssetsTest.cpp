/*
 * Checks SdlAssets against real files: each test builds a small tree in the temporary folder and
 * opens SdlAssets on its root folder, and the destructor removes the tree. Reads must return a
 * file's exact bytes, and a path leading out of the root must give no value.
 */
#include "platform/SdlAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace bw {
namespace {

// A small asset tree of its own, beside a file the assets must not reach.
class SdlAssetsTest : public ::testing::Test {
protected:
  SdlAssetsTest() {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side out of each other's trees.
    base = fs::path(::testing::TempDir()) / ("bw_sdlassets_" + std::to_string(::getpid()));
    fs::create_directories(base / "root/sounds");
    write(base / "root/sounds/a.txt", std::string("clip\0data\n", 10));
    write(base / "root/empty.txt", "");
    write(base / "secret.txt", "outside");
    std::string big(300000, '\0');
    // A pattern of period 251 does not line up with block sizes such as 4096, so a block lost or
    // read twice would change the text.
    for (std::size_t i = 0; i < big.size(); ++i)
      big[i] = static_cast<char>(i * 7 % 251);
    write(base / "root/big.bin", big);
    bigText = big;
  }
  ~SdlAssetsTest() override { std::filesystem::remove_all(base); }
  static void write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  std::filesystem::path base;
  std::string bigText;
};

TEST_F(SdlAssetsTest, ReadsWholeFilesUnderTheRoot) {
  SdlAssets assets((base / "root").string());
  const struct {
    const char* path;
    std::string expected;
  } cases[] = {
      {"sounds/a.txt", std::string("clip\0data\n", 10)},
      {"empty.txt", ""},
      {"./sounds/a.txt", std::string("clip\0data\n", 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::optional<std::string> got = assets.read(c.path);
    // An empty file must still have a value; no value means the read failed.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.expected);
  }
  const std::optional<std::string> big = assets.read("big.bin");
  ASSERT_TRUE(big.has_value());
  // Compared inside EXPECT_TRUE so that a failure prints the size, not 300000 bytes.
  EXPECT_TRUE(*big == bigText) << "size " << big->size();
}

TEST_F(SdlAssetsTest, RefusesUnsafePathsAndMissingFiles) {
  SdlAssets assets((base / "root").string());
  const std::string absolute = (base / "secret.txt").string();
  // secret.txt exists, so the paths that resolve to it must fail for leaving the root, not for a
  // missing file.
  for (const std::string& path :
       {std::string("../secret.txt"), std::string("sounds/../../secret.txt"), absolute,
        std::string("sounds\\..\\..\\secret.txt"), std::string("file:secret.txt"), std::string(""),
        std::string("sounds/none.txt"), std::string("sounds")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(assets.read(path).has_value());
  }
}

TEST_F(SdlAssetsTest, NamesAssetsByTheirPathUnderTheAssets) {
  SdlAssets assets((base / "root").string());
  EXPECT_EQ(assets.describe("sounds/a.txt"), "assets/sounds/a.txt");
}

}  // namespace
}  // namespace bw
