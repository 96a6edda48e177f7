/*
 * Holds the constant rows that set the part-placing classes apart, along with the two functions
 * that read them. A tool class finds its row by comparing its kClassName with className, so a new
 * class needs a row spelled exactly the same. The rows refer to the praise arrays by span, which
 * works because both live for the whole program. The name list for the content check is derived
 * from the same row, so the two cannot drift apart.
 */
#include <algorithm>
#include <cstdlib>

#include "tools/PartPlacingClass.h"

namespace bw {
namespace {

constexpr Praise kS4Drag1Praise[] = {
    {"w1", "bestsound"},      {"w2", "coolsound"},     {"w3", "supersound"},
    {"w4", "funtasticsound"}, {"w5", "welldonesound"}, {"w6", "niceworksound"},
    {"w7", "niceworksound2"}, {"w8", "fixsound"},      {"w9", "awesomesound"},
    {"w10", "welldonesound"}, {"w11", "didsound"},     {"w12", "coolsound"},
};
// Praise is optional for a part: one without a row here still counts and still runs the controller
// step, but gets no sound or particles.
constexpr Praise kS4Drag2Praise[] = {{"w13", "bestsound"}};
constexpr Praise kS5Drag1Praise[] = {
    {"w1", "bestsound"},      {"w2", "coolsound"},     {"w3", "supersound"},
    {"w4", "funtasticsound"}, {"w5", "welldonesound"}, {"w6", "didsound"},
    {"w7", "niceworksound2"},
};
constexpr Praise kS6Drag1Praise[] = {
    {"w1", "bestsound"},     {"w2", "coolsound"}, {"w3", "supersound"}, {"w4", "funtasticsound"},
    {"w5", "welldonesound"}, {"w6", "bestsound"}, {"w7", "coolsound"},  {"w8", "didsound"},
};
constexpr Praise kS6Drag2Praise[] = {
    {"part1", "bestsound"},      {"part2", "coolsound"},     {"part3", "supersound"},
    {"part4", "funtasticsound"}, {"part5", "welldonesound"},
};
// With a limit of 2, the second tyre takes the counter from 1 to 2 and back to 0. "tyreIn" runs
// for both tyres, as it is the placement step and not the limit step.
constexpr Praise kS8Drag1Praise[] = {{"tyre1", "bestsound"}, {"tyre2", "awesomesound"}};
// Nine rows to match the limit of 9: pieces without an outline never reach the count, so the ninth
// of these brings on "complete".
constexpr Praise kMini2DragPraise[] = {
    {"w1", "bestsound"},      {"w2", "coolsound"},     {"w3", "supersound"},
    {"w4", "funtasticsound"}, {"w5", "welldonesound"}, {"w6", "bestsound"},
    {"w7", "coolsound"},      {"w8", "fixsound"},      {"w9", "awesomesound"},
};

// class, controller, alpha held, alpha released, tool arrow, limit, on limit, on placement,
// particles, praise, outline may be missing
constexpr PartPlacingClass kClasses[] = {
    {"s4_Drag1",
     "scene4",
     0.3f,
     0.0f,
     "Arrow1",
     12,
     "",
     "LiverBack",
     {"spiral3", ""},
     kS4Drag1Praise,
     false},
    {"s4_Drag2",
     "scene4",
     0.3f,
     0.0f,
     "Arrow2",
     12,
     "",
     "LiverBack2",
     {"spiral3", ""},
     kS4Drag2Praise,
     false},
    {"s5_Drag1",
     "scene5",
     0.3f,
     0.0f,
     "Arrow2",
     12,
     "",
     "LiverBack",
     {"spiral7", ""},
     kS5Drag1Praise,
     false},
    {"s6_Drag1",
     "scene6",
     0.3f,
     0.0f,
     "Arrow1",
     12,
     "",
     "LiverBack",
     {"spiral11", ""},
     kS6Drag1Praise,
     false},
    {"s6_Drag2",
     "scene6",
     0.3f,
     0.0f,
     "Arrow3",
     12,
     "",
     "PartsMoveIn",
     {"Hit1", ""},
     kS6Drag2Praise,
     false},
    {"s8_Drag1",
     "scene8",
     0.4f,
     0.0f,
     "Arrow4",
     2,
     "",
     "tyreIn",
     {"spiral3", ""},
     kS8Drag1Praise,
     false},
    {"mini2_Drag",
     "mini2",
     0.4f,
     0.3f,
     "",
     9,
     "complete",
     "",
     {"spiral11", "spiral12"},
     kMini2DragPraise,
     true},
};

}  // namespace

// The reference is to a constant row, so callers may keep it, as PartPlacing::table() does.
const PartPlacingClass& partPlacingClass(std::string_view className) {
  for (const PartPlacingClass& c : kClasses) {
    if (c.className == className) return c;
  }
  std::abort();
}

std::vector<std::string_view> partPlacingNames(const PartPlacingClass& c) {
  std::vector<std::string_view> names{"click", "Arrow", c.controller};
  // Skips optional fields left empty and names already listed. For mini2_Drag the three starting
  // names, seven different sounds out of nine rows and two particles make twelve; its empty tool
  // arrow adds nothing.
  const auto add = [&names](std::string_view n) {
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  add(c.toolArrow);
  for (const Praise& p : c.praise)
    add(p.sound);
  for (std::string_view p : c.particles)
    add(p);
  return names;
}

}  // namespace bw
