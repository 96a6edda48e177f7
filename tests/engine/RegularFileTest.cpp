// The one reader of outside files: only a regular file within its limit is read, and anything
// else is refused at once, by what the opened descriptor is.
#include "engine/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/AssetLimits.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Small enough to test both sides of the limit with 16 and 17 bytes. The text is the noun phrase
// that the refusal puts before "may have".
constexpr ReadLimit kTiny{16, "a test file"};

// Each test gets a directory named after the process, so that test processes running side by side
// do not share files. It is removed with all its content afterwards.
class RegularFileTest : public ::testing::Test {
protected:
  RegularFileTest() {
    // Short: a socket's path must fit in sockaddr_un.
    dir = fs::path("/tmp") / ("bw_rf_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  ~RegularFileTest() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(RegularFileTest, ReadsRegularFilesWithinTheLimitAndRefusesAllElseInOneLine) {
  struct Case {
    const char* what;
    // Creates whatever the row is about at the path it is given.
    std::function<void(const fs::path&)> make;
    std::optional<std::string> bytes;  // what is read, or nothing
    std::string refusal;
  };
  const auto text = [](std::string b) {
    // Captures b by value, since the returned function is called long after text() has returned.
    return [b](const fs::path& p) { std::ofstream(p, std::ios::binary) << b; };
  };
  // Opened before the table and closed after the loop, so the socket is still listening when its
  // row tries to read it.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const Case cases[] = {
      {"a small file", text(std::string("a\0b\n", 4)), std::string("a\0b\n", 4), ""},
      {"an empty file", text(""), std::string(), ""},
      {"a file at the limit", text(std::string(16, 'x')), std::string(16, 'x'), ""},
      {"one byte over", text(std::string(17, 'x')), std::nullopt,
       "is 17 bytes, more than the 16 bytes a test file may have"},
      {"a sparse giant",
       [](const fs::path& p) {
         // The temporary stream creates an empty file and closes it at once. resize_file then sets
         // the length to 1 << 30 = 1073741824 bytes without any data being written.
         std::ofstream{p};
         fs::resize_file(p, 1 << 30);
       },
       std::nullopt, "is 1073741824 bytes, more than the 16 bytes a test file may have"},
      {"a link to a file",
       [&](const fs::path& p) {
         std::ofstream(dir / "target") << "linked";
         fs::create_symlink(dir / "target", p);
       },
       std::string("linked"), ""},
      {"a FIFO with no writer", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, std::nullopt,
       "is a FIFO, not a regular file"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       std::nullopt, "is a device, not a regular file"},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, std::nullopt,
       "is a directory, not a regular file"},
      {"a listening socket",
       [&](const fs::path& p) {
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         std::snprintf(a.sun_path, sizeof a.sun_path, "%s", p.c_str());
         ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
         ::listen(listener, 1);
       },
       std::nullopt, "is a socket, not a regular file"},
      {"a missing file", [](const fs::path&) {}, std::nullopt, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new name for each row, so make() does not meet what an earlier row left behind.
    const fs::path p = dir / ("f" + std::to_string(n++));
    c.make(p);
    // Starts with leftover text to show that the reader clears it when it has nothing to refuse. A
    // missing file also leaves it empty, which tells "not there" (no bytes, no refusal) from
    // "there but refused".
    std::string refusal = "stale";
    const std::optional<std::string> got = readRegularFile(p.string(), kTiny, refusal);
    EXPECT_EQ(got, c.bytes);
    EXPECT_EQ(refusal, c.refusal);
  }
  ::close(listener);
}

TEST_F(RegularFileTest, EachKindOfAssetHasItsWrittenLimit) {
  // The shifts count in MiB: 1u << 20 is 1048576 bytes. The limit is picked from the asset's path
  // alone.
  EXPECT_EQ(assetReadLimit("scenes/00-mainmenu.yaml").bytes, 1u << 20);
  EXPECT_EQ(assetReadLimit("sprites/ui/play.svg").bytes, 16u << 20);
  EXPECT_EQ(assetReadLimit("sounds/bgsound.ogg").bytes, 32u << 20);
  EXPECT_EQ(assetReadLimit("demo/chain.txt").bytes, kInputScriptLimit.bytes);
  EXPECT_EQ(kInputScriptLimit.bytes, 8u << 20);
  // Every shipped file stays well within its kind's limit.
  for (const auto& e : fs::recursive_directory_iterator(BW_SOURCE_ASSETS)) {
    if (!e.is_regular_file()) continue;
    // Made relative to the asset root, because assetReadLimit() is given paths of the form
    // "scenes/...".
    const std::string path = fs::relative(e.path(), BW_SOURCE_ASSETS).string();
    SCOPED_TRACE(path);
    // "Well within" means under a tenth: a scene, limited to 1048576 bytes, may have at most
    // 104857. A larger asset fails here long before the reader would refuse it.
    EXPECT_LT(e.file_size() * 10, assetReadLimit(path).bytes);
  }
}

}  // namespace
}  // namespace bw
