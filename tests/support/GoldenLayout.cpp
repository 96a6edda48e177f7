/*
 * Rebuilds a run's absolute output lines from its golden files, tagging each with its file and
 * line number. Within a file, a load line sets the base time and frame, and the "+" lines after it
 * are added to that base. The first problem stops the reading with a message, and nullopt means
 * success; lines appended before an error stay in the output.
 */
#include "support/GoldenLayout.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "support/RunProgram.h"

namespace bw::test {
namespace {

// Times as the trace prints them, in whole milliseconds, so the sums are exact.
long long millis(const std::string& whole, const std::string& fraction) {
  // The patterns require exactly three fraction digits, so "12" and "045" give 12045.
  return std::stoll(whole) * 1000 + std::stoll(fraction);
}

std::string seconds(long long ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%03lld", ms / 1000, ms % 1000);
  return text;
}

}  // namespace

std::optional<std::string> expandGoldenSection(const std::string& text, const std::string& name,
                                               std::vector<GoldenLine>& out) {
  static const std::regex kRelative(R"(\+([0-9]+)\.([0-9]{3}) \+([0-9]+) (.*))");
  static const std::regex kLoad(R"(([0-9]+)\.([0-9]{3}) ([0-9]+) load [0-9]+)");
  // With a final newline guaranteed, the find below always succeeds; otherwise npos + 1 would wrap
  // to 0 and restart the text.
  if (!text.empty() && text.back() != '\n') return name + ": the last line has no newline";
  long long baseMs = 0;
  long long baseFrame = 0;
  std::size_t at = 0;
  for (int n = 1; at < text.size(); ++n) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    const std::string where = name + ":" + std::to_string(n);
    std::smatch m;
    if (std::regex_match(line, m, kRelative)) {
      // After a load at 12.045 in frame 700, "+0.300 +18 step A.b" becomes "12.345 718 step A.b".
      const long long ms = baseMs + millis(m[1], m[2]);
      const long long frame = baseFrame + std::stoll(m[3]);
      out.push_back({seconds(ms) + " " + std::to_string(frame) + " " + m[4].str(), where});
      continue;
    }
    if (!line.empty() && line[0] == '+') return where + ": not a relative trace line: " + line;
    // The load line is also passed on unchanged; other absolute lines leave the base alone.
    if (std::regex_match(line, m, kLoad)) {
      baseMs = millis(m[1], m[2]);
      baseFrame = std::stoll(m[3]);
    }
    out.push_back({line, where});
  }
  return std::nullopt;
}

std::optional<std::string> readGoldenRun(const std::string& folder, std::vector<GoldenLine>& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> sections;
  bool dump = false;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (name == "dump.txt")
      dump = true;
    else if (std::regex_match(name, std::regex(R"([0-9]{2}-[A-Za-z0-9-]+\.txt)")))
      sections.push_back(name);
    else
      return folder + ": a file the golden layout does not name: " + name;
  }
  // A folder that cannot be opened yields no entries, so this comes before the empty check to
  // report the real cause.
  if (ec) return folder + ": " + ec.message();
  if (sections.empty()) return folder + ": no section files";
  // Directory order is unspecified; the two-digit prefixes make name order the numeric order.
  std::sort(sections.begin(), sections.end());
  if (dump) sections.push_back("dump.txt");
  for (const std::string& name : sections) {
    if (auto error = expandGoldenSection(slurp(folder + "/" + name), name, out)) return error;
  }
  return std::nullopt;
}

}  // namespace bw::test
