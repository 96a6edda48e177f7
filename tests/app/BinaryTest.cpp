// Runs the real executable with fixed command lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/SceneTable.h"
#include "support/RunProgram.h"
#include "support/SceneIndexes.h"

namespace bw {
namespace {

using test::Outcome;
using test::slurp;

// The prefix keeps this suite's files apart from those of other suites, such as the back end
// tests' "bw_backend_" ones.
std::string tempPath(const std::string& name) {
  return test::tempPath("bw_binary_", name);
}

// The arguments go into the command line unquoted, so a path passed in them must not hold spaces.
Outcome runBinary(const std::string& args) {
  return test::runCommand(std::string(BW_BINARY) + " " + args, tempPath("stderr.txt"));
}

// The newline that ends the text adds no empty entry: "a\nb\n" gives two lines, and empty text
// gives an empty vector, which has no front() or back() to look at.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

// The first newline must also be the last character: "x\n" passes, while "", "x" and "x\ny\n"
// fail. An error without its final newline therefore counts as wrong too.
bool isOneLine(const std::string& s) {
  return !s.empty() && s.back() == '\n' && s.find('\n') == s.size() - 1;
}

std::string writeScript(const std::string& name, const std::string& text) {
  const std::string path = tempPath(name);
  // The stream is a temporary, closed and flushed at the end of this statement, so the program
  // finds the whole text when it opens the path. A file left by an earlier run is overwritten.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Checks the form of every trace line and the order of the lines, not which events the menu
// produces beyond the first load.
TEST(BinaryTest, MenuTraceIsWellFormed) {
  const Outcome r = runBinary("--headless --scene 0 --seconds 5 --trace");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> trace = lines(r.out);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), "0.000 0 load 0");
  // Seconds with exactly three decimals, the frame number, a lower-case event word, then optional
  // details, as in "0.000 0 load 0".
  const std::regex shape(R"(^[0-9]+\.[0-9]{3} [0-9]+ [a-z-]+( .*)?$)");
  double lastTime = 0.0;
  unsigned long lastFrame = 0;
  for (const std::string& line : trace) {
    ASSERT_TRUE(std::regex_match(line, shape)) << line;
    // stod stops at the first space, so it reads only the time; the frame number is parsed from
    // just after that space.
    const double time = std::stod(line);
    const unsigned long frame = std::stoul(line.substr(line.find(' ') + 1));
    // Equal times and frames are allowed, since several events can fall in one frame; only going
    // backwards is wrong.
    EXPECT_GE(time, lastTime) << line;
    EXPECT_GE(frame, lastFrame) << line;
    EXPECT_LT(time, 5.0) << line;
    // 5 seconds at 60 frames a second make 300 frames.
    EXPECT_LE(frame, 300u) << line;
    lastTime = time;
    lastFrame = frame;
  }
}

TEST(BinaryTest, TheSameCommandGivesTheSameOutput) {
  const std::string script = writeScript("same.txt", "wait 0.5\nback\nwait 1\n");
  const std::string args = "--headless --seconds 3 --trace --dump --input " + script;
  const Outcome a = runBinary(args);
  const Outcome b = runBinary(args);
  ASSERT_EQ(a.code, 0) << a.err;
  // Without this, two runs that both print nothing would count as equal.
  EXPECT_FALSE(a.out.empty());
  EXPECT_EQ(a.out, b.out);
}

TEST(BinaryTest, ABadCommandLineGivesOneLineOnStderrAndCode2) {
  const std::vector<std::string> bad = {
      "--scene " + std::to_string(test::firstIndexPastTheScenes()),
      "--bogus",
      "--fps 0",
      "--seconds x",
      "--set nosuch=1",
      "--set busColour=x",
      "--set startt=maybe",
      "--input /nonexistent/script.txt",
      "--assets /nonexistent/dir",
      "extra"};
  for (const std::string& args : bad) {
    // Each bad argument is tried with and without --headless, as the error has to come out the
    // same way for a run that would open a window.
    for (const char* headless : {"--headless ", ""}) {  // no window notice on top of the error
      SCOPED_TRACE(std::string(headless) + args);
      const Outcome r = runBinary(std::string(headless) + args);
      EXPECT_EQ(r.code, 2);
      EXPECT_TRUE(isOneLine(r.err)) << r.err;
      EXPECT_EQ(r.out, "");
    }
  }
}

TEST(BinaryTest, HelpExits0) {
  const Outcome r = runBinary("--help");
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("--input"), std::string::npos);
}

// A run of zero seconds leaves the game no time to change the values before they are dumped.
TEST(BinaryTest, SetValuesShowInTheDump) {
  const Outcome r = runBinary("--headless --seconds 0 --set busColour=3 --set startt=true --dump");
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string game = lines(r.out).back();
  EXPECT_EQ(game.rfind("game ", 0), 0u) << game;
  // The spaces on both sides make the match exact: busColour=30 would not pass for busColour=3.
  EXPECT_NE(game.find(" busColour=3 "), std::string::npos) << game;
  EXPECT_NE(game.find(" startt=true "), std::string::npos) << game;
  // A value that was not set on the command line stays at 0.
  EXPECT_NE(game.find(" tyreColour=0 "), std::string::npos) << game;
}

TEST(BinaryTest, AScriptErrorStopsTheRunWithItsFileAndLine) {
  struct Case {
    const char* name;
    const char* text;
    int line;
    const char* reason;
    bool beforeStart;
  } cases[] = {
      {"negative.txt", "# first\nwait -1\n", 2, "wait: time must not be negative, got -1", true},
      {"unknown.txt", "wait 0.1\nfly away\n", 2, "unknown action 'fly'", true},
      {"missing.txt", "wait 0.2\n\ntap no_such_object\n", 3,
       "tap: no active object 'no_such_object'", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = writeScript(c.name, c.text);
    const Outcome r = runBinary("--headless --trace --input " + path);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, path + ":" + std::to_string(c.line) + ": " + c.reason + "\n");
    // A bad line is found before the first scene loads, so nothing is traced.
    EXPECT_EQ(r.out.empty(), c.beforeStart) << r.out;
  }
}

// The shipped content may have findings or not; either way the exit code and the output have to
// agree.
TEST(BinaryTest, ContentCheckListsMissingNamesOrSaysOk) {
  const Outcome r = runBinary("--check-content");
  ASSERT_TRUE(r.code == 0 || r.code == 1) << r.err;
  const std::vector<std::string> out = lines(r.out);
  ASSERT_FALSE(out.empty());
  // The raw strings join into one pattern: a scene file name, then exactly one of the
  // alternatives. A scene that the player cannot finish is not among them, so such a line fails
  // the test here.
  const std::regex finding(
      R"(^[0-9]{2}-[a-z-]+\.yaml: (missing "[^"]+"|small target "[^"]+" [0-9.]+ x [0-9.]+|)"
      R"(sprite set of "[^"]+" lacks "[^"]+"|lacks particles "[^"]+"|)"
      R"(out of view "[^"]+" (work area|drop area|outline) [-0-9.,]+ \.\. [-0-9.,]+ outside the )"
      R"([0-9]+:[0-9]+ view [-0-9.,]+ \.\. [-0-9.,]+|)"
      R"(arrow off target "[^"]+" in scene [0-9]+ at [0-9]+\.[0-9]{3} s: )"
      R"(([0-9.]+|nothing to act on|covered by "[^"]+")|)"
      R"(next over the work "[^"]+" in scene [0-9]+ at [0-9]+\.[0-9]{3} s)$)");
  if (r.code == 0) {
    EXPECT_EQ(out, std::vector<std::string>{"content ok"});
  } else {
    for (const std::string& line : out)
      EXPECT_TRUE(std::regex_match(line, finding)) << line;
  }
}

// A scene set of the game's file names holding nothing the player can finish: every scene gets
// a line saying so, and one scene holds what the check reports besides. The shipped scenes with
// one more big button are clean.
TEST(BinaryTest, ContentCheckReportsEachKindOfFindingWithExitCode1AndOkOtherwise) {
  const std::string faulty =
      "  - name: tiny\n    collider: {size: [0.8, 0.6]}\n    button: {}\n"
      "  - name: bottle\n    position: [0, -3]\n    collider: {size: [1.5, 1.5]}\n"
      "    behaviours: [{class: DragMixIngredients}]\n"
      "  - name: Arrow1\n    position: [5, -6]\n"
      "    sprite: {image: ui/hint-arrow.svg, size: [0.9, 1.1]}\n";
  std::vector<std::string> faultyOut;
  for (const SceneEntry& e : sceneTable()) {
    const std::string file(e.file);
    // The output is compared as a whole, so order matters: scenes follow the table, and a scene's
    // own findings come before its line about not being finished. The camera sits at y -3 with a
    // half height of 5, so the view runs from -8 to 2, and at 4:3 it reaches 6.67 to each side.
    // The bottle's drop area goes up to 2.55 and so leaves it.
    if (e.buildIndex == 7) {
      faultyOut.insert(faultyOut.end(),
                       {file + ": missing \"Arrow\"", file + ": small target \"tiny\" 0.8 x 0.6",
                        file + ": out of view \"DragMixIngredients bottle\" drop area 1.16,0.67 "
                               ".. 2.31,2.55 outside the 4:3 view -6.67,-8 .. 6.67,2",
                        file + ": arrow off target \"Arrow1\" in scene 7 at 0.000 s: 5.07"});
    }
    faultyOut.push_back(file +
                        ": not finished by the player: played to <t> s: the next scene "
                        "did not load");
  }
  struct Case {
    const char* what;
    bool shipped;         // the shipped scenes, else one bare controller object a scene
    std::string objects;  // added to the parts puzzle
    int code;
    std::vector<std::string> out;
  };
  const std::vector<Case> cases{
      {"faulty", false, faulty, 1, faultyOut},
      {"clean",
       true,
       "  - name: big\n    collider: {size: [1.5, 1.5]}\n    button: {}\n",
       0,
       {"content ok"}},
  };
  // How long the player tries is not pinned down: the time is replaced by <t> before the
  // comparison.
  const std::regex time(R"(played to [0-9.]+ s)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string root = tempPath(std::string("assets_") + c.what);
    // Leftovers of an interrupted run would make the copy or the symlink below fail, because
    // neither replaces what exists.
    std::filesystem::remove_all(root);
    if (c.shipped) {
      std::filesystem::copy(BW_SOURCE_ASSETS, root, std::filesystem::copy_options::recursive);
      // Appending works because the scene file ends in its list of objects, which the added entry
      // continues at the same indentation.
      std::ofstream(root + "/scenes/" + std::string(sceneEntry(7)->file),
                    std::ios::binary | std::ios::app)
          << c.objects;
    } else {
      std::filesystem::create_directories(root + "/scenes");
      // The game's own sounds, which every run reads, as the real tree holds them.
      std::filesystem::create_directory_symlink(BW_SOURCE_ASSETS "/sounds", root + "/sounds");
      for (const SceneEntry& e : sceneTable()) {
        std::string text = "controller: c\nobjects:\n  - name: c\n";
        // Only the parts puzzle gets a camera and the faulty objects; the other scenes hold just
        // the controller.
        if (e.buildIndex == 7) {
          text +=
              "  - name: Main Camera\n    position: [0, -3, -10]\n    camera: {halfHeight: 5}\n" +
              c.objects;
        }
        std::ofstream(root + "/scenes/" + std::string(e.file), std::ios::binary) << text;
      }
    }
    const Outcome r = runBinary("--check-content --assets " + root);
    EXPECT_EQ(r.code, c.code) << r.err;
    std::vector<std::string> out;
    for (const std::string& line : lines(r.out))
      out.push_back(std::regex_replace(line, time, "played to <t> s"));
    EXPECT_EQ(out, c.out);
    // Findings are the check's result, not an error, so they go to stdout even when the exit code
    // is 1.
    EXPECT_EQ(r.err, "");
    // This removes the sounds symlink itself and does not follow it, so the source assets stay
    // untouched.
    std::filesystem::remove_all(root);
  }
}

// --until-load ends a run when its scene starts; --seconds coming first exits with 3, so
// scripts can tell the two apart. The player drives the first kind here.
TEST(BinaryTest, UntilLoadEndsTheRunAndSecondsComingFirstExitsWith3) {
  // The third case stops after 5 seconds, while the menu is still the last scene loaded; with 100
  // seconds the player gets to scene 1 first and the limit plays no part.
  struct Case {
    const char* args;
    int code;
    const char* lastLoad;
  } cases[] = {
      {"--headless --autoplay --until-load 1 --trace", 0, " load 1"},
      {"--headless --autoplay --until-load 1 --seconds 100 --trace", 0, " load 1"},
      {"--headless --autoplay --until-load 1 --seconds 5 --trace", 3, " load 0"},
      {"--headless --scene 7 --autoplay --until-load 8 --trace", 0, " load 8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = runBinary(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    std::string last;
    for (const std::string& l : lines(r.out)) {
      if (l.find(" load ") != std::string::npos) last = l;
    }
    EXPECT_NE(last.find(c.lastLoad), std::string::npos) << last;
    // The last line must be complete. The min keeps the start index from wrapping below zero on
    // empty output, which then fails the comparison instead of throwing.
    EXPECT_EQ(r.out.substr(r.out.size() - std::min<std::size_t>(r.out.size(), 1)), "\n");
  }
}

// With both, the script plays first and the player takes over where it left the game.
TEST(BinaryTest, ThePlayerTakesOverAfterAScript) {
  const std::string script = writeScript("both.txt", "wait 1\ndown-at -30 200\nup-at -30 200\n");
  const Outcome r =
      runBinary("--headless --autoplay --input " + script + " --until-load 1 --trace");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  // The script only waits and presses once at x -30, so starting the game from the menu is left to
  // the player.
  EXPECT_NE(r.out.find(" step mainmenu.play"), std::string::npos);
  EXPECT_NE(r.out.find(" load 1"), std::string::npos);
}

}  // namespace
}  // namespace bw
