// Scene files are read when their scene is first needed; the content check still reads them all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "core/SceneTable.h"
#include "core/TouchAnswers.h"
#include "engine/World.h"
#include "support/RunProgram.h"

namespace bw {
namespace {

// The game's own sounds, which the first scene built brings into the world.
std::vector<std::string> ownSoundFiles() {
  std::vector<std::string> out;
  for (const TouchAnswer& t : kTouchAnswers)
    out.push_back("sounds/" + std::string(t.clip));
  return out;
}

// Every scene of the table as a one-object file, except those made bad, and the game's own
// sounds; records what is read.
class SceneFiles : public AssetSource {
public:
  explicit SceneFiles(const std::map<int, std::string>& bad) {
    for (const SceneEntry& e : sceneTable()) {
      auto it = bad.find(e.buildIndex);
      files_["scenes/" + std::string(e.file)] =
          it != bad.end() ? it->second : "controller: c\nobjects:\n  - name: c\n";
    }
    for (const std::string& sound : ownSoundFiles()) {
      std::ifstream in(std::string(BW_SOURCE_ASSETS) + "/" + sound, std::ios::binary);
      files_[sound] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  using AssetSource::read;
  std::optional<std::string> read(std::string_view path, std::string&) override {
    reads.emplace_back(path);
    auto it = files_.find(std::string(path));
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  std::string describe(std::string_view path) const override {
    return "assets/" + std::string(path);
  }
  std::vector<std::string> reads;

private:
  std::map<std::string, std::string> files_;
};

std::string fileOf(int buildIndex) {
  return "scenes/" + std::string(sceneTable()[static_cast<std::size_t>(buildIndex)].file);
}

// Two bad files: a YAML syntax error and a missing key. Their lines, as the parser gives them.
const std::map<int, std::string> kBad{{3, "controller: [\n"}, {8, "objects: []\n"}};

class SceneFilesOnDemand : public ::testing::Test {
protected:
  SceneFilesOnDemand() : files(kBad), library(registry, files) { registerGameBehaviours(registry); }
  BehaviourRegistry registry;
  SceneFiles files;
  SceneLibrary library;
};

TEST_F(SceneFilesOnDemand, ARunReadsEachSceneFileWhenItFirstLoadsItAndOnlyOnce) {
  World world;
  world.setSceneProvider(&library);
  ASSERT_TRUE(world.boot(0)) << world.fatalError();
  std::vector<std::string> expected{fileOf(0)};
  for (const std::string& sound : ownSoundFiles())
    expected.push_back(sound);  // once, with the first scene
  EXPECT_EQ(files.reads, expected);
  world.requestLoad(1);
  world.runFrame(1.0 / 60.0);
  world.requestLoad(0);
  world.runFrame(1.0 / 60.0);
  EXPECT_EQ(world.fatalError(), "");
  expected.push_back(fileOf(1));
  EXPECT_EQ(files.reads, expected);
}

TEST_F(SceneFilesOnDemand, ABadFileStopsTheRunWithItsLineWhenItsSceneLoads) {
  World world;
  world.setSceneProvider(&library);
  ASSERT_TRUE(world.boot(2)) << world.fatalError();
  world.requestLoad(3);
  world.runFrame(1.0 / 60.0);
  const std::string line = world.fatalError();
  EXPECT_EQ(line.rfind("assets/" + fileOf(3) + ":", 0), 0u) << line;
  EXPECT_EQ(line, *library.prepare(3));  // the same line as reading it up front would give
}

TEST_F(SceneFilesOnDemand, CheckingAllReadsEveryFileAndNamesEveryBadOneInBuildOrder) {
  const std::vector<std::string> bad = library.checkAll();
  ASSERT_EQ(bad.size(), 2u);
  EXPECT_EQ(bad[0].rfind("assets/" + fileOf(3) + ":2: ", 0), 0u) << bad[0];
  EXPECT_EQ(bad[1], "assets/" + fileOf(8) + ":1: missing key 'controller'");
  EXPECT_EQ(files.reads.size(), sceneTable().size());
  EXPECT_NE(library.description(11), nullptr);
  EXPECT_EQ(library.description(8), nullptr);
  EXPECT_EQ(library.loadAll(), bad[0]);  // the first bad one
}

// The program: a bad file that the run never loads does not stop it; the content check names
// every bad file at once.
TEST(SceneFilesOnDemandBinary, OnlyTheFilesARunLoadsCanStopItAndTheCheckNamesThemAll) {
  const std::string root = test::tempPath("bw_ondemand_", "assets");
  std::filesystem::create_directories(root + "/scenes");
  std::filesystem::create_directory_symlink(BW_SOURCE_ASSETS "/sounds", root + "/sounds");
  for (const SceneEntry& e : sceneTable()) {
    auto it = kBad.find(e.buildIndex);
    std::ofstream(root + "/scenes/" + std::string(e.file), std::ios::binary)
        << (it != kBad.end() ? it->second : "controller: c\nobjects:\n  - name: c\n");
  }
  const std::string err = test::tempPath("bw_ondemand_", "stderr.txt");
  const std::string run = std::string(BW_BINARY) + " --assets " + root + " ";
  struct Case {
    const char* args;
    int code;
    std::vector<int> named;  // the bad files named on stderr, one line each
  } cases[] = {
      {"--headless --scene 0 --seconds 0.1", 0, {}},
      {"--headless --scene 3 --seconds 0.1 --trace", 2, {3}},
      {"--check-content", 2, {3, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const test::Outcome r = test::runCommand(run + c.args, err);
    EXPECT_EQ(r.code, c.code) << r.err;
    std::size_t at = 0;
    for (int index : c.named) {
      const std::string name = "assets/" + fileOf(index) + ":";
      EXPECT_EQ(r.err.compare(at, name.size(), name), 0) << r.err;
      at = r.err.find('\n', at);
      ASSERT_NE(at, std::string::npos) << r.err;
      ++at;
    }
    EXPECT_EQ(at, r.err.size()) << r.err;  // nothing else
    if (c.code == 2) {
      EXPECT_EQ(r.out, "");  // stopped before the first scene loads
    }
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace bw
