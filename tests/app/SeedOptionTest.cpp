// --seed through the real game: the parents' gate asks the numbers of the seed given, and a
// headless run without it is the run it always was.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "app/run/RunSeed.h"
#include "core/ParentalGate.h"
#include "engine/World.h"
#include "support/RunProgram.h"

namespace bw {
namespace {

// The menu's rate button, then the gate's keys for the numbers `seed` draws first.
std::string scriptFor(std::optional<std::uint32_t> seed) {
  World world;
  seedRun(world, seed, false);
  std::string text = "wait-step mainmenu.exit1\ntap rate\nwait 0.5\n";
  for (const int digit : ParentalGate::drawCode(world))
    text += "tap gate-key-" + std::to_string(digit) + "\nwait 0.2\n";
  return text + "wait 0.5\n";
}

test::Outcome run(const std::string& script, const std::string& options) {
  const std::string path = test::tempPath("bw_seed_", "script.txt");
  std::ofstream(path, std::ios::binary) << script;
  return test::runCommand(
      std::string(BW_BINARY) + " --headless --trace --input " + path + " " + options,
      test::tempPath("bw_seed_", "stderr.txt"));
}

TEST(SeedOption, TheGateAsksTheNumbersOfTheSeedGiven) {
  const test::Outcome fixed = run(scriptFor(std::nullopt), "");
  ASSERT_EQ(fixed.code, 0) << fixed.err;
  EXPECT_NE(fixed.out.find(" gate passed\n"), std::string::npos) << fixed.out;
  // The default seed given is the headless run itself, byte for byte.
  const test::Outcome same = run(scriptFor(std::nullopt), "--seed 20261222");
  EXPECT_EQ(same.code, 0) << same.err;
  EXPECT_EQ(same.out, fixed.out);

  const std::string seven = scriptFor(7u);
  ASSERT_NE(seven, scriptFor(std::nullopt)) << "seed 7 should ask other numbers";
  const test::Outcome seeded = run(seven, "--seed 7");
  ASSERT_EQ(seeded.code, 0) << seeded.err;
  EXPECT_NE(seeded.out.find(" gate passed\n"), std::string::npos) << seeded.out;
  // The same keys without the seed meet other numbers: the first wrong key closes the gate.
  const test::Outcome unseeded = run(seven, "");
  EXPECT_NE(unseeded.out.find(" gate dismissed\n"), std::string::npos) << unseeded.out;
}

}  // namespace
}  // namespace bw
