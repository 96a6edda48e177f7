#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/CommandLine.h"
#include "support/RunProgram.h"

namespace bw {
namespace {

using Lines = std::vector<std::string>;

TEST(ParentalGateOption, IsUnsetUnlessGivenAndTakesOnlyOnOrOff) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    std::optional<bool> gate;
  };
  const Case cases[] = {
      {{}, true, std::nullopt},
      {{"--parental-gate", "on"}, true, true},
      {{"--parental-gate", "off"}, true, false},
      {{"--parental-gate=off"}, true, false},
      {{"--parental-gate", "no"}, false, std::nullopt},
      {{"--parental-gate", "Off"}, false, std::nullopt},
      {{"--parental-gate", ""}, false, std::nullopt},
      {{"--parental-gate"}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"busworkshop"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const char* a : c.args)
      shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    RunOptions options;
    const CommandLineResult r =
        parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
    if (c.ok) {
      EXPECT_FALSE(r.exitCode.has_value()) << r.error;
      EXPECT_EQ(options.parentalGate, c.gate);
    } else {
      ASSERT_TRUE(r.exitCode.has_value());
      EXPECT_EQ(*r.exitCode, 2);
      EXPECT_NE(r.error.find("--parental-gate"), std::string::npos) << r.error;
      EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
  }
}

// The lines of the run from the rate tap's frame on, without time and frame, leaving out the
// steps (the gate's own panel starts as a step).
Lines fromRate(const std::string& trace) {
  Lines out;
  std::istringstream in(trace);
  bool seen = false;
  for (std::string line; std::getline(in, line);) {
    const std::size_t a = line.find(' ');
    const std::string rest = line.substr(line.find(' ', a + 1) + 1);
    seen = seen || rest == "step mainmenu.rate";
    if (seen && rest.rfind("step ", 0) != 0) out.push_back(rest);
  }
  return out;
}

// The real game: the menu's content gates the rate button, and the input script reaches the
// gate's close button by its name; off for the run, rate opens the store at once.
TEST(ParentalGateOption, TheMenuGatesRateUnlessTheRunTurnsItOff) {
  const std::string err = test::tempPath("bw_gate_", "stderr.txt");
  struct Case {
    const char* option;
    const char* afterRate;  // the script's actions after the tap on rate
    Lines lines;
  };
  const Case cases[] = {
      // The gate's close button answers its press like any button without a sound of its own.
      {"", "tap gate-close\n", {"sound click", "gate shown", "sound presssound", "gate dismissed"}},
      {"--parental-gate on",
       "tap gate-close\n",
       {"sound click", "gate shown", "sound presssound", "gate dismissed"}},
      {"--parental-gate off",
       "",
       {"sound click", "url market://details?id=org.busworkshop.busworkshop", "store app"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string script = test::tempPath("bw_gate_", "script.txt");
    std::ofstream(script, std::ios::binary) << "wait-step mainmenu.exit1\ntap rate\nwait 0.5\n"
                                            << c.afterRate << "wait 0.5\n";
    const test::Outcome r = test::runCommand(
        std::string(BW_BINARY) + " --headless --trace --input " + script + " " + c.option, err);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(fromRate(r.out), c.lines);
  }
}

}  // namespace
}  // namespace bw
