/*
 * Covers two ends of the desktop ads: a link must reach both the trace and the desktop's opener,
 * and the --ads option must parse strictly. The first test puts a recording lambda in the
 * desktop's place, then compares what it was handed with the url lines filtered out of the
 * captured trace. The second feeds short argument lists to parseCommandLine and looks at
 * options.ads or at the exit code and error, without starting the program.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/World.h"
#include "platform/SdlUrlOpener.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

using Lines = std::vector<std::string>;

// The "url" lines of a trace, without their time and frame.
Lines urlLines(const std::string& trace) {
  Lines out;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t at = line.find(" url ");
    // The + 1 drops only the leading space: "0.500 30 url x" gives "url x".
    if (at != std::string::npos) out.push_back(line.substr(at + 1));
  }
  return out;
}

TEST(DesktopAdsWindow, TheWindowOpenerTracesTheLinkAndHandsItToTheDesktop) {
  World world;
  test::TraceCapture trace(world);
  // Static so that the lambda can reach it without a capture; cleared because it outlives one run
  // of the test.
  static std::vector<std::string> handed;
  handed.clear();
  SdlUrlOpener opener(world.trace(), [](const char* url) {
    handed.emplace_back(url);
    return -1;  // the desktop could not open it: nothing else happens
  });
  opener.open("market://details?id=org.bus.app");
  opener.open("market://search?q=pub:Quillmere Games");
  EXPECT_EQ(handed,
            (Lines{"market://details?id=org.bus.app", "market://search?q=pub:Quillmere Games"}));
  EXPECT_EQ(urlLines(trace.text()), (Lines{"url market://details?id=org.bus.app",
                                           "url market://search?q=pub:Quillmere Games"}));
}

TEST(DesktopAdsOption, AdsIsOnUnlessTurnedOffAndRefusesOtherValues) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    bool ads;
  };
  const Case cases[] = {
      {{}, true, true},
      {{"--ads", "on"}, true, true},
      {{"--ads", "off"}, true, false},
      {{"--ads=off"}, true, false},
      {{"--ads", "maybe"}, false, true},
      {{"--ads", "OFF"}, false, true},
      {{"--ads", ""}, false, true},
      {{"--ads"}, false, true},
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
      EXPECT_EQ(options.ads, c.ads);
    } else {
      // Must be an ASSERT, since the next line dereferences the optional.
      ASSERT_TRUE(r.exitCode.has_value());
      EXPECT_EQ(*r.exitCode, 2);
      EXPECT_NE(r.error.find("--ads"), std::string::npos) << r.error;
      EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace bw
