/*
 * Checks how command-line arguments become a RunOptions, and how the presets kept there reach the
 * game's fields. All tests but the last send a list of arguments through parse and read back two
 * things: the options filled in and the CommandLineResult. An unset exitCode lets the run go on, 0
 * comes with help text in output, and 2 comes with a message in error. The last test fills sets by
 * hand and gives them to applyPresets, which writes to the process-wide GameManager, so that
 * object is reset around its cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/run/CommandLine.h"
#include "app/run/Runner.h"
#include "core/GameManager.h"
#include "support/SceneIndexes.h"

namespace bw {
namespace {

// Takes the list by value, so putting the program's name in front, where argv[0] belongs, leaves
// the caller's list alone.
CommandLineResult parse(std::vector<const char*> args, RunOptions& options) {
  args.insert(args.begin(), "busworkshop");
  return parseCommandLine(static_cast<int>(args.size()), args.data(), options);
}

TEST(CommandLineTest, GoodOptionsLandInTheirFields) {
  RunOptions o;
  const CommandLineResult r =
      parse({"--headless", "--fullscreen", "--scene", "11", "--seconds", "2.5", "--trace",
             "--input", "s.txt", "--fps", "30", "--set", "busColour=2", "--set", "p1=true",
             "--dump", "--assets", "/tmp", "--check-content"},
            o);
  ASSERT_FALSE(r.exitCode.has_value()) << r.error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.fullScreen);
  EXPECT_EQ(o.scene, 11);
  ASSERT_TRUE(o.seconds.has_value());
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.inputFile, "s.txt");
  EXPECT_EQ(o.fps, 30);
  using Set = std::pair<std::string, std::string>;
  // Repeated --set options pile up in the order given, each split at its '=', whereas a second
  // --scene is refused.
  EXPECT_EQ(o.sets, (std::vector<Set>{{"busColour", "2"}, {"p1", "true"}}));
  EXPECT_TRUE(o.dump);
  EXPECT_EQ(o.assets, "/tmp");
  EXPECT_TRUE(o.checkContent);
}

TEST(CommandLineTest, DefaultsWhenNothingIsGiven) {
  RunOptions o;
  ASSERT_FALSE(parse({}, o).exitCode.has_value());
  EXPECT_FALSE(o.headless);
  EXPECT_FALSE(o.fullScreen);
  EXPECT_EQ(o.scene, 0);
  EXPECT_FALSE(o.seconds.has_value());
  EXPECT_EQ(o.fps, 60);
  EXPECT_TRUE(o.inputFile.empty());
  EXPECT_TRUE(o.sets.empty());
}

TEST(CommandLineTest, ABadOptionGivesOneLineNamingItAndCode2) {
  // The first case keeps a pointer into this string, so it has to outlive the table.
  const std::string notAScene = std::to_string(test::firstIndexPastTheScenes());
  struct Case {
    std::vector<const char*> args;
    const char* mentions;
  } cases[] = {
      {{"--scene", notAScene.c_str()}, "--scene"},
      {{"--scene", "-1"}, "--scene"},
      {{"--scene", "1.5"}, "--scene"},
      {{"--scene", "0x1"}, "--scene"},
      {{"--scene"}, "--scene"},
      {{"--scene", "1", "--scene", "2"}, "--scene"},
      {{"--fps", "0"}, "--fps"},
      {{"--fps", "1001"}, "--fps"},
      {{"--fps", "sixty"}, "--fps"},
      {{"--fps", ""}, "--fps"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "5s"}, "--seconds"},
      {{"--set", "busColour"}, "--set"},
      {{"--set", "=3"}, "--set"},
      {{"--set", "a=1", "b=2"}, "b=2"},
      {{"--input", ""}, "--input"},
      {{"--headless=3"}, "headless"},
      {{"--fullscreen=1"}, "fullscreen"},
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--autoplay", "--autoplay-seed", "-1"}, "--autoplay-seed"},
      {{"--autoplay", "--autoplay-seed", "2147483648"}, "--autoplay-seed"},
      {{"--autoplay", "--autoplay-seed", "x"}, "--autoplay-seed"},
      {{"--autoplay-seed", "3"}, "--autoplay-seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "0x10"}, "--seed"},
      {{"--seed", ""}, "--seed"},
      // A value with control bytes comes back escaped, on one line.
      {{"--scene", "\x1b[31m\n"}, "--scene: '\\x1b[31m\\n' is not a build index"},
      {{"--seed", "1\x07"}, "--seed: '1\\x07'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mentions);
    RunOptions o;
    const CommandLineResult r = parse(c.args, o);
    // The next line dereferences exitCode, so an accepted bad option must end the test here.
    ASSERT_TRUE(r.exitCode.has_value());
    EXPECT_EQ(*r.exitCode, 2);
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(r.error.rfind("busworkshop: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

TEST(CommandLineTest, TheAutoplaySeedIsOneUnlessGiven) {
  RunOptions o;
  ASSERT_FALSE(parse({"--autoplay"}, o).exitCode.has_value());
  EXPECT_EQ(o.autoplaySeed, 1u);
  // 2147483647 is the largest seed accepted here; 2147483648 is among the refused values above.
  // The same options are parsed into again, so the 1 from the first call must be overwritten.
  ASSERT_FALSE(parse({"--autoplay", "--autoplay-seed", "2147483647"}, o).exitCode.has_value());
  EXPECT_EQ(o.autoplaySeed, 2147483647u);
}

TEST(CommandLineTest, TheSeedIsUnsetUnlessGivenAndTakesAny32BitNumber) {
  RunOptions o;
  ASSERT_FALSE(parse({}, o).exitCode.has_value());
  EXPECT_FALSE(o.seed.has_value());
  // Both ends of the range: 0 must count as given, not as unset, and 4294967295 is the last value
  // before the refused 4294967296.
  for (const std::uint32_t n : {0u, 20261222u, 4294967295u}) {
    const std::string text = std::to_string(n);
    // Fresh options each round, so a seed left from the round before can't pass for this one.
    RunOptions given;
    ASSERT_FALSE(parse({"--headless", "--seed", text.c_str()}, given).exitCode.has_value());
    EXPECT_EQ(given.seed, n);
  }
}

TEST(CommandLineTest, HelpDescribesEveryOptionAndExits0) {
  RunOptions o;
  const CommandLineResult r = parse({"--help"}, o);
  ASSERT_TRUE(r.exitCode.has_value());
  EXPECT_EQ(*r.exitCode, 0);
  for (const char* option :
       {"--headless", "--fullscreen", "--scene", "--seconds", "--trace", "--input", "--fps",
        "--set", "--check-content", "--dump", "--assets", "--seed"}) {
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
  }
}

TEST(CommandLineTest, SetPresetsGameFieldsAndRefusesBadOnes) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> sets;
    const char* error;  // empty: accepted
    int busColour;
    bool startt;
  } cases[] = {
      {{{"busColour", "3"}, {"startt", "true"}}, "", 3, true},
      {{{"busColour", "3"}, {"busColour", "-4"}}, "", -4, false},  // the last one wins
      {{{"speed", "3"}}, "unknown game field 'speed'", 0, false},
      {{{"busColour", "red"}}, "field busColour takes a whole number, not 'red'", 0, false},
      {{{"startt", "yes"}}, "field startt takes true or false, not 'yes'", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sets.front().first + "=" + c.sets.front().second);
    // The game object outlives each case; without this the busColour of -4 from the second case
    // would still be there when the third expects 0.
    GameManager::resetForTests();
    RunOptions o;
    o.sets = c.sets;
    std::string error;
    GameManager& game = GameManager::Instance();
    // An empty expected message means the presets must be accepted, so the return value and the
    // error text are held to agree.
    EXPECT_EQ(applyPresets(o, game, error), *c.error == '\0');
    EXPECT_EQ(error, c.error);
    // For a refused preset these expect the defaults, 0 and false: a bad value must leave its
    // field as it was.
    EXPECT_EQ(game.busColour, c.busColour);
    EXPECT_EQ(game.startt, c.startt);
  }
  GameManager::resetForTests();
}

}  // namespace
}  // namespace bw
