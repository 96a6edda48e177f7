// The golden layout: scripts/golden_layout.py writes a run's stdout as one file per load with
// times counted from it, and tests/support/GoldenLayout reads it back. What the reader gives
// must be the stdout byte for byte, so relative times can never hide a change of the absolute
// ones.
#include "support/GoldenLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"

namespace bw {
namespace {

const std::string kSource = std::string(BW_SOURCE_ASSETS) + "/..";

// Two loads, an untimed line between trace lines, and a dump after the last trace line.
const std::string kStdout =
    "0.000 0 load 0\n"
    "0.000 1 step mainmenu.Start\n"
    "1.500 91 step mainmenu.canIn\n"
    "14.167 851 load 4\n"
    "14.183 852 step scene4.Start\n"
    "note not from the trace\n"
    "17.183 1032 sound weld\n"
    "object bus parent=- pos=1,2,0\n"
    "game collide=0\n";

std::string writeLayout(const std::string& name, const std::string& stdoutText, int* code) {
  const std::string folder = test::tempPath("bw_layout_", name);
  const std::string input = folder + ".in";
  std::ofstream(input, std::ios::binary) << stdoutText;
  const test::Outcome r = test::runCommand("python3 " + kSource + "/scripts/golden_layout.py " +
                                               folder + " " + kSource + "/assets/scenes <" + input,
                                           folder + ".err");
  *code = r.code;
  return folder;
}

std::string joined(const std::vector<test::GoldenLine>& lines) {
  std::string text;
  for (const test::GoldenLine& l : lines)
    text += l.text + "\n";
  return text;
}

TEST(GoldenLayout, WritingAndReadingGivesTheStdoutBackWithTimesFromEachLoad) {
  int code = -1;
  const std::string folder = writeLayout("roundtrip", kStdout, &code);
  ASSERT_EQ(code, 0);
  EXPECT_EQ(test::slurp(folder + "/01-04-welding.txt"),
            "14.167 851 load 4\n"
            "+0.016 +1 step scene4.Start\n"
            "note not from the trace\n"
            "+3.016 +181 sound weld\n");
  EXPECT_EQ(test::slurp(folder + "/dump.txt"), "object bus parent=- pos=1,2,0\ngame collide=0\n");
  std::vector<test::GoldenLine> lines;
  ASSERT_EQ(test::readGoldenRun(folder, lines), std::nullopt);
  EXPECT_EQ(joined(lines), kStdout);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[6].where, "01-04-welding.txt:4");  // where a difference is reported
}

// A load that comes later moves every line of its scene, though their own lines are unchanged.
TEST(GoldenLayout, AShiftedLoadShiftsTheLinesReadBack) {
  int code = -1;
  const std::string folder = writeLayout("shifted", kStdout, &code);
  ASSERT_EQ(code, 0);
  const std::string section = folder + "/01-04-welding.txt";
  std::string text = test::slurp(section);
  text.replace(0, std::string("14.167 851").size(), "14.184 852");
  std::ofstream(section, std::ios::binary) << text;
  std::vector<test::GoldenLine> lines;
  ASSERT_EQ(test::readGoldenRun(folder, lines), std::nullopt);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[4].text, "14.200 853 step scene4.Start");
  EXPECT_EQ(lines[6].text, "17.200 1033 sound weld");
  EXPECT_NE(joined(lines), kStdout);
}

TEST(GoldenLayout, WhatTheLayoutCannotHoldIsRefused) {
  int code = -1;
  writeLayout("plus", "0.000 0 load 0\n+1 untimed\n1.000 60 step a.b\n", &code);
  EXPECT_NE(code, 0) << "an untimed line that reads as a relative one";
  writeLayout("nonewline", "0.000 0 load 0", &code);
  EXPECT_NE(code, 0);

  std::vector<test::GoldenLine> lines;
  const auto bad = test::expandGoldenSection("0.000 0 load 0\n+1.5 +3 step a.b\n", "s.txt", lines);
  ASSERT_TRUE(bad.has_value());
  EXPECT_EQ(bad->rfind("s.txt:2: ", 0), 0u) << *bad;

  const std::string folder = writeLayout("stray", kStdout, &code);
  ASSERT_EQ(code, 0);
  std::ofstream(folder + "/round.txt") << "stale\n";
  const auto stray = test::readGoldenRun(folder, lines);
  ASSERT_TRUE(stray.has_value());
  EXPECT_NE(stray->find("round.txt"), std::string::npos) << *stray;
}

}  // namespace
}  // namespace bw
