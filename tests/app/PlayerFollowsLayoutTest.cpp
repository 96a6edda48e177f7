// The built-in player takes its places from the scene it plays: run through the program on a
// copy of the shipped assets with one place moved or removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/SceneTable.h"
#include "support/RunProgram.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

class PlayerFollowsLayout : public ::testing::Test {
protected:
  PlayerFollowsLayout() {
    root_ = test::tempPath("bw_player_layout_", "assets");
    fs::remove_all(root_);
    fs::copy(BW_SOURCE_ASSETS, root_, fs::copy_options::recursive);
  }
  ~PlayerFollowsLayout() override { fs::remove_all(root_); }

  test::Outcome run(const std::string& args) {
    return test::runCommand(
        std::string(BW_BINARY) + " --assets " + root_.string() + " " + args + " </dev/null",
        test::tempPath("bw_player_layout_", "stderr.txt"));
  }

  fs::path sceneFile(int buildIndex) const {
    return root_ / "scenes" / std::string(sceneEntry(buildIndex)->file);
  }

  // Moves the object `name` of scene `buildIndex` by (dx, dy) in its file's own position line
  // (in its parent's frame); `remove` takes the object's lines out instead.
  void edit(int buildIndex, const std::string& name, float dx, float dy, bool remove = false) {
    std::string text = test::slurp(sceneFile(buildIndex).string());
    const std::string head = "- name: " + name + "\n";
    const std::size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos) << name;
    const std::size_t open = text.find("position: [", at);
    const std::size_t close = text.find(']', open);
    ASSERT_NE(close, std::string::npos) << name;
    if (remove) {
      // Its lines run to the next object of the same depth (its own have none: an outline).
      const std::size_t line = text.rfind('\n', at) + 1;
      const std::size_t next = text.find("\n" + text.substr(line, at - line) + "- ", at);
      ASSERT_NE(next, std::string::npos) << name;
      text.erase(line, next + 1 - line);
    } else {
      std::istringstream in(text.substr(open + 11, close - open - 11));
      float x = 0.0f;
      float y = 0.0f;
      char comma = 0;
      in >> x >> comma >> y;
      ASSERT_EQ(comma, ',') << name;
      std::ostringstream moved;
      moved << "position: [" << x + dx << ", " << y + dy;
      text.replace(open, close - open, moved.str());
    }
    std::ofstream(sceneFile(buildIndex), std::ios::binary | std::ios::trunc) << text;
  }

  static std::string lastLoad(const std::string& trace) {
    std::istringstream in(trace);
    std::string last;
    for (std::string line; std::getline(in, line);) {
      if (line.find(" load ") != std::string::npos) last = line.substr(line.find(" load "));
    }
    return last;
  }

  fs::path root_;
};

// A part's outline, a panel's place, a wheel place moved by one unit in the scene file: the
// player still takes the scene to its next load.
TEST_F(PlayerFollowsLayout, AScenePlaysThroughWithOneOfItsPlacesMovedByOneUnit) {
  struct Case {
    int scene;
    const char* place;
    float dx, dy;
  } cases[] = {
      {7, "w7a", 0.0f, 1.0f},     // the mirror's place on the puzzle's bus
      {5, "w1a", 1.0f, 0.0f},     // the rearmost panel's place on the frame
      {4, "w5a", 0.0f, 1.0f},     // a post of the frame
      {6, "part1a", 0.0f, 1.0f},  // the engine's cradle in the bay
      {9, "tyre1a", -1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(sceneEntry(c.scene)->file) + " " + c.place);
    fs::remove_all(root_);
    fs::copy(BW_SOURCE_ASSETS, root_, fs::copy_options::recursive);
    edit(c.scene, c.place, c.dx, c.dy);
    const std::string next = std::to_string(c.scene + 1);
    const test::Outcome r = run("--headless --scene " + std::to_string(c.scene) +
                                " --autoplay --until-load " + next + " --seconds 300 --trace");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(lastLoad(r.out), " load " + next);
  }
}

// The check fails a scene the player cannot finish, in one line naming its file, with exit 1:
// the place it needs gone, or out of every reach.
TEST_F(PlayerFollowsLayout, TheContentCheckFailsASceneThePlayerCannotFinish) {
  const std::string puzzle(sceneEntry(7)->file);
  struct Case {
    const char* what;
    bool remove;
    float dx;
    std::vector<std::string> out;
  } cases[] = {
      {"removed",
       true,
       0.0f,
       {puzzle + ": not finished by the player: played to <t> s: autoplay:0: drag: no active "
                 "object 'w7a' to go to"}},
      {"far away",
       false,
       38.0f,
       {puzzle + ": out of view \"w7a\" outline 67.66,2.76 .. 68.34,3.44 outside the 4:3 view "
                 "-6.67,-5 .. 6.67,5",
        puzzle + ": not finished by the player: played to <t> s: the next scene did not load"}},
  };
  const std::regex time(R"(played to [0-9.]+ s)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_);
    fs::copy(BW_SOURCE_ASSETS, root_, fs::copy_options::recursive);
    edit(7, "w7a", c.dx, 0.0f, c.remove);
    const test::Outcome r = run("--check-content");
    EXPECT_EQ(r.code, 1) << r.err;
    std::vector<std::string> out;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
      out.push_back(std::regex_replace(line, time, "played to <t> s"));
    EXPECT_EQ(out, c.out);
  }
}

}  // namespace
}  // namespace bw
