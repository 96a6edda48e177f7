#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run/CommandLine.h"
#include "support/RunProgram.h"

namespace bw {
namespace {

using Lines = std::vector<std::string>;

TEST(DesktopAdsOption, AdsIsOffUnlessTurnedOnAndRefusesOtherValues) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    bool ads;  // when ok
  };
  const Case cases[] = {
      {{}, true, false},
      {{"--ads", "on"}, true, true},
      {{"--ads=on"}, true, true},
      {{"--ads", "off"}, true, false},
      {{"--ads=off"}, true, false},
      {{"--ads", "maybe"}, false, false},
      {{"--ads", "OFF"}, false, false},
      {{"--ads", ""}, false, false},
      {{"--ads"}, false, false},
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
      ASSERT_TRUE(r.exitCode.has_value());
      EXPECT_EQ(*r.exitCode, 2);
      EXPECT_NE(r.error.find("--ads"), std::string::npos) << r.error;
      EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
  }
}

// The lines of a trace for which `keep` holds, without their time and frame.
template <typename Keep>
Lines linesWhere(const std::string& trace, Keep keep) {
  Lines out;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b != std::string::npos && keep(line.substr(b + 1))) out.push_back(line.substr(b + 1));
  }
  return out;
}

// The whole game from the menu into the scrapyard, whose start shows the interstitial, and on:
// by default the ad calls are made as with --ads on, but no card is built over the scene and
// nothing waits for one, so the same script reaches the same steps.
TEST(DesktopAdsOption, TheDefaultRunMakesEveryAdCallButDrawsNoCard) {
  const std::string script = test::tempPath("bw_ads_", "to-yard.txt");
  {
    std::ofstream f(script);
    f << "wait-step mainmenu.step4\ntap play\nwait-load 1\nwait 1\n";
  }
  struct Run {
    const char* args;
    bool card;
  } runs[] = {{"", false}, {"--ads off", false}, {"--ads on", true}};
  std::vector<std::pair<Lines, Lines>> seen;
  for (const Run& r : runs) {
    SCOPED_TRACE(r.args);
    const test::Outcome o = test::runCommand(
        std::string(BW_BINARY) + " --headless --trace --dump --input " + script + " " + r.args,
        test::tempPath("bw_ads_", "err.txt"));
    ASSERT_EQ(o.code, 0) << o.err;
    const Lines ads =
        linesWhere(o.out, [](const std::string& l) { return l.rfind("ad ", 0) == 0; });
    EXPECT_EQ(o.out.find("\nobject ad-card ") != std::string::npos, r.card);
    EXPECT_EQ(o.out.find("\nobject ad-catcher ") != std::string::npos, r.card);
    // The interstitial was asked for as the scrapyard started, with or without a card.
    EXPECT_NE(std::find(ads.begin(), ads.end(), "ad interstitial-show"), ads.end());
    seen.emplace_back(ads, linesWhere(o.out, [](const std::string& l) {
                        return l.rfind("step ", 0) == 0 &&
                               l.find("DesktopAdCard") == std::string::npos;
                      }));
  }
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, seen[0].first) << runs[i].args << ": the ad lines differ";
    EXPECT_EQ(seen[i].second, seen[0].second) << runs[i].args << ": the steps differ";
  }
  std::remove(script.c_str());
}

}  // namespace
}  // namespace bw
