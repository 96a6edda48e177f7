/*
 * Exercises SdlAssets against real files in a temporary tree. The fixture builds the tree before
 * each test and deletes it afterwards, so a test may add files of its own. The object under test
 * is rooted at the "root" folder, while secret.txt lies one level above it, where a path that
 * climbs out would find it. A failed read gives an empty optional, and the overload with a second
 * argument also gives the reason for a refusal.
 */
#include "platform/SdlAssets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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
    // The process id keeps test processes that run at the same time out of each other's trees.
    base = fs::path(::testing::TempDir()) / ("bw_sdlassets_" + std::to_string(::getpid()));
    fs::create_directories(base / "root/sounds");
    // The length 10 is given because the text holds a zero byte: without it the string would end
    // after "clip".
    write(base / "root/sounds/a.txt", std::string("clip\0data\n", 10));
    write(base / "root/empty.txt", "");
    write(base / "secret.txt", "outside");
    std::string big(300000, '\0');
    // The pattern repeats every 251 bytes, which divides no power of two, so a block of such a
    // size lost or read twice would change the contents.
    for (std::size_t i = 0; i < big.size(); ++i)
      big[i] = static_cast<char>(i * 7 % 251);
    write(base / "root/big.bin", big);
    bigText = big;
  }
  ~SdlAssetsTest() override { std::filesystem::remove_all(base); }
  static void write(const std::filesystem::path& p, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a test reads it.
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
    // An empty file must still give a value. The assertion also guards the dereference below.
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.expected);
  }
  const std::optional<std::string> big = assets.read("big.bin");
  ASSERT_TRUE(big.has_value());
  // Compared inside EXPECT_TRUE so that a mismatch prints the size and not 300000 bytes.
  EXPECT_TRUE(*big == bigText) << "size " << big->size();
}

TEST_F(SdlAssetsTest, RefusesUnsafePathsAndMissingFiles) {
  SdlAssets assets((base / "root").string());
  // This file exists, so a refusal cannot come from its being missing.
  const std::string absolute = (base / "secret.txt").string();
  for (const std::string& path :
       {std::string("../secret.txt"), std::string("sounds/../../secret.txt"), absolute,
        std::string("sounds\\..\\..\\secret.txt"), std::string("file:secret.txt"), std::string(""),
        std::string("sounds/none.txt"), std::string("sounds")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(assets.read(path).has_value());
  }
}

// Through SDL's file access too, only regular files within their kind's limit are read, and
// opening a FIFO does not wait for a writer.
TEST_F(SdlAssetsTest, RefusesSpecialFilesAndFilesOverTheirKindsLimitSayingWhy) {
  namespace fs = std::filesystem;
  fs::create_directories(base / "root/scenes");
  fs::create_directories(base / "root/sprites/dir.png");
  // Nothing ever opens the FIFO for writing, so a plain blocking open for reading would hang the
  // test here.
  ASSERT_EQ(::mkfifo((base / "root/sounds/fifo.ogg").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", base / "root/scenes/zero.yaml");
  write(base / "root/scenes/big.yaml", "");
  // One byte over the limit: 1048576 + 1 = 1048577, the size the refusal quotes. The file must
  // exist before it can be resized.
  fs::resize_file(base / "root/scenes/big.yaml", (1u << 20) + 1);
  // Exactly at the limit, which is still allowed.
  write(base / "root/scenes/most.yaml", std::string(1u << 20, 'x'));
  SdlAssets assets((base / "root").string());
  const struct {
    const char* path;
    const char* refusal;
  } cases[] = {
      {"sounds/fifo.ogg", "is a FIFO, not a regular file"},
      {"scenes/zero.yaml", "is a device, not a regular file"},
      {"sprites/dir.png", "is a directory, not a regular file"},
      {"scenes/big.yaml", "is 1048577 bytes, more than the 1048576 bytes a scene file may have"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string refusal;
    EXPECT_FALSE(assets.read(c.path, refusal).has_value());
    EXPECT_EQ(refusal, c.refusal);
  }
  // Starts non-empty to show that a successful read clears it.
  std::string refusal = "stale";
  EXPECT_EQ(assets.read("scenes/most.yaml", refusal).value_or("").size(), 1u << 20);
  EXPECT_EQ(refusal, "");
  // A missing file gives no value and no refusal, which tells it apart from a file that was
  // refused.
  EXPECT_FALSE(assets.read("scenes/none.yaml", refusal).has_value());
  EXPECT_EQ(refusal, "");
}

TEST_F(SdlAssetsTest, NamesAssetsByTheirPathUnderTheAssets) {
  SdlAssets assets((base / "root").string());
  EXPECT_EQ(assets.describe("sounds/a.txt"), "assets/sounds/a.txt");
}

}  // namespace
}  // namespace bw
