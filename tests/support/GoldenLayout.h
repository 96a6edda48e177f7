#pragma once

// Reads a golden run as scripts/golden_layout.py writes it (tests/golden/README.md): one file
// per load, each starting with its load line as the game printed it and holding the later
// lines of that load with seconds and frames counted from it, then dump.txt. Reading puts the
// absolute times and frames back, so what is compared is the game's stdout itself.
#include <optional>
#include <string>
#include <vector>

namespace bw::test {

// One line of the run's stdout and where the golden files hold it ("04-04-welding.txt:12").
struct GoldenLine {
  std::string text;
  std::string where;
};

// Appends the lines of one section file (its text, named `name` in messages) to `out`;
// the reason when a line cannot be read.
std::optional<std::string> expandGoldenSection(const std::string& text, const std::string& name,
                                               std::vector<GoldenLine>& out);

// The whole run from its folder: the section files in name order, then dump.txt.
std::optional<std::string> readGoldenRun(const std::string& folder, std::vector<GoldenLine>& out);

}  // namespace bw::test
