/*
 * Runs parseInputScript on short scripts and pins both outcomes: an error message, or a list of
 * actions with their fields filled in. The parser returns an optional string in which no value
 * means success, and it delivers the parsed actions through the vector passed to it. The error
 * tests compare the whole message, so a change to the parser's wording has to be made here too.
 * The remaining tests check that arguments reach the right fields and that an action keeps the
 * line number it had in the script.
 */
#include <gtest/gtest.h>

#include "app/script/InputScript.h"

#include <string>

#include "support/SceneIndexes.h"

namespace bw {
namespace {

using K = InputAction::Kind;

TEST(InputScriptTest, EachBadLineNamesItsFileLineAndReason) {
  // The refused index and the range in the message come from the scene helpers instead of being
  // written out, so the wait-load cases follow whatever number of scenes the helpers report.
  const std::string notAScene = std::to_string(test::firstIndexPastTheScenes());
  const std::string notABuildIndex = " is not a build index (" + test::sceneIndexRange() + ")";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"jump play", "s.txt:1: unknown action 'jump'"},
      {"Tap play", "s.txt:1: unknown action 'Tap'"},
      {"tap", "s.txt:1: tap: expected tap <object>, got 0 arguments"},
      {"tap a b", "s.txt:1: tap: expected tap <object>, got 2 arguments"},
      {"press", "s.txt:1: press: expected press <object>, got 0 arguments"},
      {"release a b", "s.txt:1: release: expected release <object>, got 2 arguments"},
      {"back now", "s.txt:1: back: expected no arguments, got 1 argument"},
      {"wait", "s.txt:1: wait: expected wait <seconds>, got 0 arguments"},
      {"wait 1 2", "s.txt:1: wait: expected wait <seconds>, got 2 arguments"},
      {"wait soon", "s.txt:1: wait: 'soon' is not a number"},
      {"wait 1s", "s.txt:1: wait: '1s' is not a number"},
      {"wait 0x10", "s.txt:1: wait: '0x10' is not a number"},
      {"wait nan", "s.txt:1: wait: 'nan' is not a number"},
      {"wait inf", "s.txt:1: wait: 'inf' is not a number"},
      {"wait -0.5", "s.txt:1: wait: time must not be negative, got -0.5"},
      {"wait 1e9", "s.txt:1: wait: time 1e9 is too long"},
      {"drag bolt 1", "s.txt:1: drag: expected drag <object> <x> <y> [<seconds>], got 2 arguments"},
      {"drag bolt 1 2 3 4",
       "s.txt:1: drag: expected drag <object> <x> <y> [<seconds>], got 5 arguments"},
      {"drag bolt x 2", "s.txt:1: drag: 'x' is not a number"},
      {"drag bolt 1 y", "s.txt:1: drag: 'y' is not a number"},
      {"drag bolt 1 2 -1", "s.txt:1: drag: time must not be negative, got -1"},
      {"drag bolt 1e7 2", "s.txt:1: drag: coordinate 1e7 is out of range"},
      {"hold bolt 1 2", "s.txt:1: hold: expected hold <object> <x> <y> <seconds>, got 3 arguments"},
      {"hold bolt 1 2 -3", "s.txt:1: hold: time must not be negative, got -3"},
      {"hold bolt 1 2 long", "s.txt:1: hold: 'long' is not a number"},
      {"wait-step scene1", "s.txt:1: wait-step: expected <class>.<step>, got 'scene1'"},
      {"wait-step .go", "s.txt:1: wait-step: expected <class>.<step>, got '.go'"},
      {"wait-step scene1.", "s.txt:1: wait-step: expected <class>.<step>, got 'scene1.'"},
      {"wait-step a.b.c", "s.txt:1: wait-step: expected <class>.<step>, got 'a.b.c'"},
      {"wait-step", "s.txt:1: wait-step: expected wait-step <class>.<step>, got 0 arguments"},
      {"wait-load one", "s.txt:1: wait-load: 'one'" + notABuildIndex},
      {"wait-load " + notAScene, "s.txt:1: wait-load: '" + notAScene + "'" + notABuildIndex},
      {"wait-load -1", "s.txt:1: wait-load: '-1'" + notABuildIndex},
      {"wait-load 1.5", "s.txt:1: wait-load: '1.5'" + notABuildIndex},
      {"finger-press 1",
       "s.txt:1: finger-press: expected finger-press <finger> <object>, got 1 argument"},
      {"finger-press 0 up", "s.txt:1: finger-press: '0' is not a finger (1..10)"},
      {"finger-press 11 up", "s.txt:1: finger-press: '11' is not a finger (1..10)"},
      {"finger-release two", "s.txt:1: finger-release: 'two' is not a finger (1..10)"},
      {"finger-release 1 up",
       "s.txt:1: finger-release: expected finger-release <finger>, got 2 arguments"},
      // The line number counts blank and comment lines, and the first bad line wins.
      {"# intro\n\ntap play\nwait x\njump", "s.txt:4: wait: 'x' is not a number"},
      {"tap play\r\nwait x\r\n", "s.txt:2: wait: 'x' is not a number"},
      // A lone CR ends a line as LF and CRLF do.
      {"tap play\rwait 1\r\rwait x", "s.txt:4: wait: 'x' is not a number"},
      {"tap play\n\rwait x", "s.txt:3: wait: 'x' is not a number"},
      // A byte-order mark is refused, whatever follows it.
      {"\xEF\xBB\xBFtap play",
       "s.txt:1: the file starts with a byte-order mark; save it as plain UTF-8"},
      {"\xEF\xBB\xBF", "s.txt:1: the file starts with a byte-order mark; save it as plain UTF-8"},
      {"wait-ready", "s.txt:1: wait-ready: expected wait-ready <object>, got 0 arguments"},
      {"wait-ready a b", "s.txt:1: wait-ready: expected wait-ready <object>, got 2 arguments"},
      {"down-at 1", "s.txt:1: down-at: expected down-at <x> <y>, got 1 argument"},
      {"move-to 1 2 3", "s.txt:1: move-to: expected move-to <x> <y>, got 3 arguments"},
      {"up-at x 2", "s.txt:1: up-at: 'x' is not a number"},
      {"down-at 1 nan", "s.txt:1: down-at: 'nan' is not a number"},
      {"move-to 1e7 0", "s.txt:1: move-to: coordinate 1e7 is out of range"},
      // The player's own waits have no script syntax.
      {"wait-ran a.b 1", "s.txt:1: unknown action 'wait-ran'"},
      {"wait-time 1", "s.txt:1: unknown action 'wait-time'"},
      // A pause is real time: at most ten minutes.
      {"pause 600.001", "s.txt:1: pause: a pause lasts at most 600 s, got 600.001"},
      {"pause 100000", "s.txt:1: pause: a pause lasts at most 600 s, got 100000"},
      // Outside bytes come back escaped, so the message stays one line and moves no cursor.
      {"\x1b[31mtap\x07 play", "s.txt:1: unknown action '\\x1b[31mtap\\x07'"},
      {"wait \x1b[2J", "s.txt:1: wait: '\\x1b[2J' is not a number"},
      {"wait-step a\xe2\x80\xa8"
       "b",
       "s.txt:1: wait-step: expected <class>.<step>, got 'a\\u2028b'"},
  };
  for (const Case& c : cases) {
    // Names the script in a failure report, since all the rows share the same assertions.
    SCOPED_TRACE(c.text);
    // A new vector for each row, so no actions carry over from the row before.
    std::vector<InputAction> actions;
    const auto error = parseInputScript(c.text, "s.txt", actions);
    // Guards the dereference below. A script that is wrongly accepted ends the whole test here,
    // and the rows after it don't run; a wrong message only fails its own row.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, c.error);
  }
}

TEST(InputScriptTest, ANulAndTheFileNameAreEscapedToo) {
  std::vector<InputAction> actions;
  const auto error =
      parseInputScript(std::string("tap a\0b\njump\0\n", 14), "d\nx/s\x1b.txt", actions);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "d\\nx/s\\x1b.txt:2: unknown action 'jump\\x00'");
  // The longest pause is allowed.
  ASSERT_FALSE(parseInputScript("pause 600", "s.txt", actions).has_value());
  // The vector was already used by the failed parse above, whose first line was a valid tap.
  // Element 0 has to be the pause, so nothing from that earlier script may be left in front of it.
  EXPECT_DOUBLE_EQ(actions.at(0).seconds, InputAction::kMaxPauseSeconds);
}

TEST(InputScriptTest, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
  const char* text =
      "# a whole-line comment\n"
      "\n"
      "   \t  \n"
      "tap play   # after an action\n"
      "\twait   0.25#no space before it\n"
      "#tap hidden\n"
      "back";
  std::vector<InputAction> actions;
  ASSERT_FALSE(parseInputScript(text, "s.txt", actions).has_value());
  // Stops the test before the indexing below could run past the end of the vector.
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].kind, K::tap);
  EXPECT_EQ(actions[0].object, "play");
  EXPECT_EQ(actions[0].line, 4);
  EXPECT_EQ(actions[1].kind, K::wait);
  EXPECT_DOUBLE_EQ(actions[1].seconds, 0.25);
  EXPECT_EQ(actions[1].line, 5);
  EXPECT_EQ(actions[2].kind, K::back);
  EXPECT_EQ(actions[2].line, 7);
}

TEST(InputScriptTest, ArgumentsLandInTheirFields) {
  std::vector<InputAction> actions;
  // The two drags differ in whether the optional time is given, and both a coordinate and a hold
  // offset are negative, which is allowed; only times are refused below zero.
  ASSERT_FALSE(parseInputScript("drag bolt 1.5 -2\n"
                                "drag nut 3 4 1.25\n"
                                "hold drill -0.5 2 3\n"
                                "wait-step scene6.welderDrag3\n"
                                "wait-load 11\n"
                                "release bolta\n"
                                "finger-press 10 up\n"
                                "finger-release 3\n",
                                "s.txt", actions)
                   .has_value());
  ASSERT_EQ(actions.size(), 8u);
  EXPECT_EQ(actions[0].kind, K::drag);
  EXPECT_EQ(actions[0].object, "bolt");
  EXPECT_FLOAT_EQ(actions[0].x, 1.5f);
  EXPECT_FLOAT_EQ(actions[0].y, -2.0f);
  EXPECT_DOUBLE_EQ(actions[0].seconds, 0.5);  // the default drag time
  // A fourth argument takes the place of the default.
  EXPECT_DOUBLE_EQ(actions[1].seconds, 1.25);
  EXPECT_EQ(actions[2].kind, K::hold);
  EXPECT_FLOAT_EQ(actions[2].x, -0.5f);
  EXPECT_DOUBLE_EQ(actions[2].seconds, 3.0);
  EXPECT_EQ(actions[3].kind, K::waitStep);
  // The argument is split at its dot: "scene6" goes to object and "welderDrag3" to step, with the
  // dot in neither. Names with a second dot are refused, so there is only one place to split.
  EXPECT_EQ(actions[3].object, "scene6");
  EXPECT_EQ(actions[3].step, "welderDrag3");
  EXPECT_EQ(actions[4].kind, K::waitLoad);
  EXPECT_EQ(actions[4].buildIndex, 11);
  EXPECT_EQ(actions[5].kind, K::release);
  EXPECT_EQ(actions[5].object, "bolta");
  EXPECT_EQ(actions[6].kind, K::fingerPress);
  // The highest finger allowed, stored as the script writes it and not shifted to count from zero.
  EXPECT_EQ(actions[6].finger, 10);
  EXPECT_EQ(actions[6].object, "up");
  EXPECT_EQ(actions[7].kind, K::fingerRelease);
  EXPECT_EQ(actions[7].finger, 3);
}

TEST(InputScriptTest, RawPointerActionsAndWaitReadyTakeTheirArguments) {
  std::vector<InputAction> actions;
  ASSERT_FALSE(parseInputScript("down-at 640 360\rmove-to -50.5 800\r\nup-at 1400 -2\n"
                                "wait-ready next\n",
                                "s.txt", actions)
                   .has_value());
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(actions[0].kind, K::downAt);
  EXPECT_FLOAT_EQ(actions[0].x, 640.0f);
  EXPECT_FLOAT_EQ(actions[0].y, 360.0f);
  EXPECT_EQ(actions[1].kind, K::moveTo);
  EXPECT_FLOAT_EQ(actions[1].x, -50.5f);  // outside the picture, for the bars
  EXPECT_EQ(actions[1].line, 2);
  EXPECT_EQ(actions[2].kind, K::upAt);
  EXPECT_FLOAT_EQ(actions[2].y, -2.0f);
  EXPECT_EQ(actions[2].line, 3);
  EXPECT_EQ(actions[3].kind, K::waitReady);
  EXPECT_EQ(actions[3].object, "next");
  // A wait-ready read from a script leaves this flag off.
  EXPECT_FALSE(actions[3].skipWhenPlaced);
}

}  // namespace
}  // namespace bw
