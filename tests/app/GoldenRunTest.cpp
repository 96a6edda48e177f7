// Runs the real executable for every run listed in tests/golden/runs.txt and compares its
// stdout (trace and dump) with the committed golden file byte for byte. Engine work that must
// not change what the game does (caches, indexes, broad phases) is held to these files;
// scripts/update-goldens.sh rewrites them when a change of behaviour is meant.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace bw {
namespace {

const std::string kGoldenDir = std::string(BW_SOURCE_ASSETS) + "/../tests/golden/";

struct GoldenRun {
  std::string name;
  std::string args;
};

void PrintTo(const GoldenRun& r, std::ostream* os) {
  *os << r.name;
}

std::vector<GoldenRun> goldenRuns() {
  std::vector<GoldenRun> runs;
  std::istringstream in(test::slurp(kGoldenDir + "runs.txt"));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    runs.push_back({line.substr(0, space), space == std::string::npos ? "" : line.substr(space)});
  }
  return runs;
}

// "" when equal; else the first line where they part, both sides shown.
std::string firstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want);
  std::istringstream b(got);
  std::string la;
  std::string lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) break;
    if (moreA != moreB || la != lb) {
      return "line " + std::to_string(n) + ":\n  golden: " + (moreA ? la : "<end>") +
             "\n  now:    " + (moreB ? lb : "<end>");
    }
  }
  return want == got ? "" : "the same lines, but the final newline differs";
}

class GoldenRunTest : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenRunTest, TraceAndDumpMatchTheGoldenFile) {
  const GoldenRun& run = GetParam();
  const std::string golden = test::slurp(kGoldenDir + run.name + ".txt");
  ASSERT_FALSE(golden.empty()) << "no golden file for " << run.name;
  const test::Outcome r = test::runCommand(
      std::string(BW_BINARY) + " --assets " + BW_SOURCE_ASSETS + run.args + " </dev/null",
      test::tempPath("bw_golden_", run.name + ".err"));
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string diff = firstDifference(golden, r.out);
  EXPECT_TRUE(diff.empty()) << run.name << " differs from tests/golden/" << run.name << ".txt at "
                            << diff
                            << "\n(scripts/update-goldens.sh rewrites the files when meant)";
}

TEST(GoldenRunListTest, ListsTheWholeRoundAndEveryScene) {
  std::string names;
  for (const GoldenRun& r : goldenRuns())
    names += r.name + " ";
  EXPECT_NE(names.find("round "), std::string::npos) << names;
  for (int n = 0; n <= 11; ++n) {
    const std::string scene = (n < 10 ? "scene-0" : "scene-") + std::to_string(n);
    EXPECT_NE(names.find(scene + "-idle "), std::string::npos) << names;
    EXPECT_NE(names.find(scene + "-play "), std::string::npos) << names;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenRunTest, ::testing::ValuesIn(goldenRuns()),
                         [](const ::testing::TestParamInfo<GoldenRun>& p) {
                           std::string id;
                           for (char c : p.param.name)
                             id += (c == '-') ? '_' : c;
                           return id;
                         });

}  // namespace
}  // namespace bw
