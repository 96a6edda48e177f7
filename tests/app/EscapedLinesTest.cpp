// Outside bytes through the real game: each fault ends in one line, escaped by the one rule, and
// the script limits are named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/AssetLimits.h"
#include "support/RunProgram.h"
#include "support/SceneIndexes.h"

namespace bw {
namespace {

std::string tempPath(const std::string& name) {
  return test::tempPath("bw_escaped_", name);
}

// `args` goes through the shell between single quotes, so it may hold any byte but NUL and '.
test::Outcome runQuoted(const std::string& before, const std::string& quoted) {
  return test::runCommand(std::string(BW_BINARY) + " " + before + " '" + quoted + "'",
                          tempPath("stderr.txt"));
}

std::string writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

bool isOneLine(const std::string& s) {
  return !s.empty() && s.back() == '\n' && s.find('\n') == s.size() - 1;
}

TEST(EscapedLines, EachFaultEndsInOneEscapedLine) {
  const std::string folder = tempPath(std::string("d\nx"));
  std::filesystem::create_directories(folder);
  struct Case {
    const char* what;
    std::string before;
    std::string quoted;
    std::string err;
  } cases[] = {
      {"ESC and BEL in a script", "--headless --input",
       writeFile(tempPath("esc.txt"), "wait 0\n\x1b[31mtap\x07 play\n"),
       tempPath("esc.txt") + ":2: unknown action '\\x1b[31mtap\\x07'\n"},
      {"NUL in a script's object name, found when it runs", "--headless --input",
       writeFile(tempPath("nul.txt"), std::string("tap a\0b\n", 8)),
       tempPath("nul.txt") + ":1: tap: no active object 'a\\x00b'\n"},
      {"a script path with a newline, found when it runs", "--headless --input",
       writeFile(folder + "/s.txt", "tap nothing\n"),
       tempPath("d\\nx") + "/s.txt:1: tap: no active object 'nothing'\n"},
      {"a script path with a newline that cannot be read", "--headless --input",
       tempPath("no\nsuch"), "busworkshop: --input: cannot read '" + tempPath("no\\nsuch") + "'\n"},
      {"--scene with ESC", "--headless --scene", "\x1b[31m",
       "busworkshop: --scene: '\\x1b[31m' is not a build index (" + test::sceneIndexRange() +
           ")\n"},
      {"--assets with a line separator", "--headless --assets", "/no\xe2\x80\xa8where",
       "busworkshop: --assets: '/no\\u2028where' is not a folder\n"},
      {"a pause over the limit", "--headless --input",
       writeFile(tempPath("pause.txt"), "pause 100000\n"),
       tempPath("pause.txt") + ":1: pause: a pause lasts at most 600 s, got 100000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::Outcome r = runQuoted(c.before, c.quoted);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(isOneLine(r.err)) << r.err;
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(EscapedLines, AScriptOverTheSizeLimitIsRefusedBeforeItIsRead) {
  // Sparse: it costs no disk, and reading it would cost the limit's memory and more.
  const std::string path = tempPath("huge.txt");
  std::ofstream(path, std::ios::binary) << "wait 0\n";
  std::filesystem::resize_file(path, kInputScriptLimit.bytes + 1);
  const test::Outcome r = runQuoted("--headless --input", path);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "busworkshop: --input: '" + path + "' is " +
                       std::to_string(kInputScriptLimit.bytes + 1) +
                       " bytes, more than the 8388608 bytes an input script may have\n");
  // At the limit it is read: a comment padded with NULs up to the limit, then the run ends.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "wait 0\n#";
  std::filesystem::resize_file(path, kInputScriptLimit.bytes);
  const test::Outcome at = runQuoted("--headless --input", path);
  EXPECT_EQ(at.code, 0) << at.err.substr(0, 200);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace bw
