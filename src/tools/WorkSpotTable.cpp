/*
 * Describes as data what the work-spot tools act on, so that one algorithm in WorkSpotTool serves
 * them all. A row of kClasses joins a class name to its object groups, its arrow points and either
 * landing rules or a fading rule. The first number in an arrow or landing row, like .group in a
 * fading rule, is an index into that class's groups array, so reordering the groups means
 * renumbering the rules. workSpotClass hands a row to the tool, and workSpotNames flattens one
 * into the names the content check needs.
 */
#include <algorithm>
#include <cstdlib>

#include "tools/WorkSpotClass.h"

namespace bw {
namespace {

// 2100 / 360 is about 5.8 turns in each one-second loop.
constexpr float kDrillTurn = -2100.0f;  // degrees about z, once a second while held

constexpr std::string_view kScrap[] = {"scrap1", "scrap2", "scrap3", "scrap4", "scrap5"};
constexpr std::string_view kLighter[] = {"lighter"};
constexpr std::string_view kDrill[] = {"drill"};
constexpr std::string_view kWelder[] = {"welder"};
constexpr std::string_view kSpray[] = {"spray"};

// Scrap is group 0 and the lighter group 1, the indices used in the arrow and landing rows below:
// "scrap3" gives group 0 and so "Arrow1".
constexpr ObjectGroup kS2Groups[] = {{kScrap, "Arrow1"}, {kLighter, "Arrow2"}};
constexpr ObjectGroup kDrillGroups[] = {{kDrill, "Arrow2"}};
// Shared by s4_Drag3, s5_Drag2 and s6_Drag3, so a change here reaches all three classes.
constexpr ObjectGroup kWelderGroups[] = {{kWelder, "Arrow5"}};
constexpr ObjectGroup kSprayGroups[] = {{kSpray, "Arrow2"}};

// ---- cutting: scrap into the bowl, the lighter onto its spot
constexpr ArrowPoint kS2Arrows[] = {{0, 0, -3.37f, 0.0f}, {1, 0, -3.37f, -1.95f}};
// An area is written x0, x1, y0, y1, not as two corners: the scrap area runs from -4.8 to -1.8 in
// x and from -1.7 to 0.75 in y. It is tested against the world position, while the landing point
// is set as a local one.
constexpr LandingRule kS2Landings[] = {
    {0, 0, {-4.8f, -1.8f, -1.7f, 0.75f}, {-3.31f, 0.32f, 0.0f}, "MoveDown"},
    {1, 0, {-6.0f, -0.5f, -3.0f, -0.66f}, {-4.72f, -2.5f, 0.0f}, "firePlay"},
};

// ---- drilling
constexpr ArrowPoint kS3Arrows[] = {{0, 1, 5.52f, 0.5f}};
// Added once per held frame, so the time depends on the frame rate: from alpha 0 it takes about
// 500 frames, or a little over 8 seconds at 60 a second.
constexpr AlphaStep kDrillSteps[] = {{"smoothBus", 0.002f}};
constexpr FadingRule kDrillFading{
    .group = 0,
    .flag = 1,
    .area = {0.91f, 7.67f, -2.0f, 1.0f},
    .steps = kDrillSteps,
    .sound = "drillsound",
    .particles = "Flare",
    .particlesOnGrab = false,
    .particlesEveryFrame = true,
    .stopParticlesOutside = true,
    .soundStopsFirst = true,
    .spinner = "nut",
    .spinnerTurnZ = kDrillTurn,
    .clearedWhenDone = "",
    .doneStep = "drillOut",
    .alsoUsed = {},
};

// ---- welding: two spots in one area
constexpr WorkArea kS4Area{1.8f, 4.25f, -2.0f, -0.16f};
constexpr ArrowPoint kS4Arrows[] = {{0, 1, 3.15f, -0.047f}, {0, 2, 3.15f, -0.047f}};
// Both rows use the same area, so the flag alone decides which spot the welder lands on.
constexpr LandingRule kS4Landings[] = {
    {0, 1, kS4Area, {2.3812f, -0.798f, 0.0f}, "spark1"},
    {0, 2, kS4Area, {2.6484f, -1.4965f, 0.0f}, "spark2"},
};

// ---- panel welding: eight spots in one area
constexpr WorkArea kS5Area{3.85f, 8.72f, -3.02f, 1.16f};
constexpr ArrowPoint kS5Arrows[] = {
    {0, 1, 8.18f, 0.92f}, {0, 2, 4.5f, 0.92f},  {0, 3, 7.14f, 0.7f},  {0, 4, 5.55f, 0.7f},
    {0, 5, 7.14f, -1.5f}, {0, 6, 5.55f, -1.5f}, {0, 7, 8.38f, -1.8f}, {0, 8, 4.33f, -1.8f},
};
// At most one of these flags should be on at a time: with two set, the held loop could fire two
// rows in one frame, and the later landing point would stand.
constexpr LandingRule kS5Landings[] = {
    {0, 1, kS5Area, {8.1991f, 0.307f, 0.0f}, "spark1"},
    {0, 2, kS5Area, {4.5094f, 0.307f, 0.0f}, "spark2"},
    {0, 3, kS5Area, {7.1732f, 0.1417f, 0.0f}, "spark3"},
    {0, 4, kS5Area, {5.5213f, 0.1417f, 0.0f}, "spark4"},
    {0, 5, kS5Area, {7.185f, -2.1834f, 0.0f}, "spark5"},
    {0, 6, kS5Area, {5.5208f, -2.1834f, 0.0f}, "spark6"},
    {0, 7, kS5Area, {8.4094f, -2.43f, 0.0f}, "spark7"},
    {0, 8, kS5Area, {4.33f, -2.43f, 0.0f}, "spark8"},
};

// ---- engine: six spots in one area
constexpr WorkArea kS6Area{-1.25f, 3.81f, -2.86f, 1.45f};
// Arrow and landing rows pair up by flag, and each arrow point lies roughly half a unit above its
// landing (spot 1: 1.2 against 0.64), so moving a spot means editing both.
constexpr ArrowPoint kS6Arrows[] = {
    {0, 1, 2.9f, 1.2f},    {0, 2, -0.355f, 1.2f}, {0, 3, 2.45f, 0.063f},
    {0, 4, 0.16f, 0.063f}, {0, 5, 3.52f, -1.5f},  {0, 6, -0.94f, -1.5f},
};
constexpr LandingRule kS6Landings[] = {
    {0, 1, kS6Area, {2.95f, 0.64f, 0.0f}, "spark1"},
    {0, 2, kS6Area, {-0.33f, 0.64f, 0.0f}, "spark2"},
    {0, 3, kS6Area, {2.47f, -0.49f, 0.0f}, "spark3"},
    {0, 4, kS6Area, {0.12f, -0.52f, 0.0f}, "spark4"},
    {0, 5, kS6Area, {3.55f, -2.025f, 0.0f}, "spark5"},
    {0, 6, kS6Area, {-0.9275f, -2.05f, 0.0f}, "spark6"},
};

// ---- paint: the new body and its shadow come in, the rough body goes
constexpr ArrowPoint kS7Arrows[] = {{0, 1, 0.0f, 1.5f}};
// "bus" has to stay first, as the gauge that ends the job. Over 500 frames it gains 1.0 and
// "shadow" 1.05, while "busss" loses only 0.5, which is why clearedWhenDone hides it at the end.
constexpr AlphaStep kSpraySteps[] = {{"bus", 0.002f}, {"shadow", 0.0021f}, {"busss", -0.001f}};
// The spray mist of each of the four bus colours.
constexpr std::string_view kSprayMists[] = {"p1", "p2", "p3", "p4"};
// The empty particles name makes the tool build one from the bus colour; alsoUsed lists the
// possible results, which the content check could not learn from this rule otherwise.
constexpr FadingRule kSprayFading{
    .group = 0,
    .flag = 1,
    .area = {-4.68f, 4.68f, -1.23f, 1.8f},
    .steps = kSpraySteps,
    .sound = "spraysound",
    .particles = "",
    .particlesOnGrab = true,
    .particlesEveryFrame = false,
    .stopParticlesOutside = false,
    .soundStopsFirst = false,
    .spinner = "",
    .spinnerTurnZ = 0.0f,
    .clearedWhenDone = "busss",
    .doneStep = "sprayOut",
    .alsoUsed = kSprayMists,
};

constexpr WorkSpotClass kClasses[] = {
    {"s2_Drag1", "scene2", kS2Groups, kS2Arrows, kS2Landings, nullptr},
    {"s3_Drag1", "scene3", kDrillGroups, kS3Arrows, {}, &kDrillFading},
    {"s4_Drag3", "scene4", kWelderGroups, kS4Arrows, kS4Landings, nullptr},
    {"s5_Drag2", "scene5", kWelderGroups, kS5Arrows, kS5Landings, nullptr},
    {"s6_Drag3", "scene6", kWelderGroups, kS6Arrows, kS6Landings, nullptr},
    {"s7_Drag1", "scene7", kSprayGroups, kS7Arrows, {}, &kSprayFading},
};

}  // namespace

const WorkSpotClass& workSpotClass(std::string_view className) {
  for (const WorkSpotClass& c : kClasses) {
    if (c.className == className) return c;
  }
  std::abort();
}

// Controller steps are left out, since they are run on the controller and are not objects. For
// s7_Drag1 the result is twelve names: "click", "Arrow", "scene7", "Arrow2", three sprites,
// "spraysound" and the four mists; the second "busss" is dropped.
std::vector<std::string_view> workSpotNames(const WorkSpotClass& c) {
  std::vector<std::string_view> names{"click", "Arrow", c.controller};
  const auto add = [&names](std::string_view n) {
    if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  };
  for (const ObjectGroup& g : c.groups)
    add(g.toolArrow);
  if (const FadingRule* f = c.fading) {
    for (const AlphaStep& s : f->steps)
      add(s.sprite);
    add(f->sound);
    add(f->particles);
    add(f->spinner);
    add(f->clearedWhenDone);
    for (std::string_view n : f->alsoUsed)
      add(n);
  }
  return names;
}

}  // namespace bw
