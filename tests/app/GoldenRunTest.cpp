// Runs the real executable for every run listed in tests/golden/runs.txt and compares its
// stdout (trace and dump) byte for byte with the committed golden files, read back from their
// layout (one file per load, times counted from it; tests/golden/README.md). Engine work that must
// not change what the game does (caches, indexes, broad phases) is held to these files;
// scripts/update-goldens.sh rewrites them when a change of behaviour is meant.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GoldenLayout.h"
#include "support/RunProgram.h"
#include "support/SceneIndexes.h"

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

// "" when the golden lines are the run's stdout; else the first line where they part, with the
// golden file and line that holds it.
std::string firstDifference(const std::vector<test::GoldenLine>& want, const std::string& got) {
  std::istringstream b(got);
  std::string lb;
  for (std::size_t n = 0;; ++n) {
    const bool moreA = n < want.size();
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) break;
    if (moreA != moreB || want[n].text != lb) {
      return "line " + std::to_string(n + 1) + " of the run (" +
             (moreA ? want[n].where : "past the last golden line") +
             "):\n  golden: " + (moreA ? want[n].text : "<end>") +
             "\n  now:    " + (moreB ? lb : "<end>");
    }
  }
  return got.empty() || got.back() == '\n' ? "" : "the same lines, but no final newline";
}

class GoldenRunTest : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenRunTest, TraceAndDumpMatchTheGoldenFiles) {
  const GoldenRun& run = GetParam();
  std::vector<test::GoldenLine> golden;
  const auto error = test::readGoldenRun(kGoldenDir + run.name, golden);
  ASSERT_FALSE(error.has_value()) << *error;
  const test::Outcome r = test::runCommand(
      std::string(BW_BINARY) + " --assets " + BW_SOURCE_ASSETS + run.args + " </dev/null",
      test::tempPath("bw_golden_", run.name + ".err"));
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string diff = firstDifference(golden, r.out);
  EXPECT_TRUE(diff.empty()) << run.name << " differs from tests/golden/" << run.name << "/ at "
                            << diff
                            << "\n(scripts/update-goldens.sh rewrites the files when meant)";
}

TEST(GoldenRunListTest, ListsTheWholeRoundAndEveryScene) {
  std::string names;
  for (const GoldenRun& r : goldenRuns())
    names += r.name + " ";
  EXPECT_NE(names.find("round "), std::string::npos) << names;
  for (const int n : test::sceneIndexes()) {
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
