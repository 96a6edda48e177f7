/*
 * Runs the engine scene as a chain of named steps with two counted loops and a round of welds.
 * step() and LiverBack() bring the body parts by arm, with counter naming the current one;
 * PartsMoveIn() slides the engine parts in, with counter1 doing the same. Each loop rests once a
 * part has its drag tool and goes on when LiverBack() or PartsMoveIn() is called again. The welds
 * are data: the tables here go to WeldingScene through weldRound(), and attachWelderTool()
 * supplies the tool.
 */
#include "scenes/Engine.h"

#include <array>

#include "core/TsAdsManager.h"
#include "engine/World.h"
#include "scenes/EndingRows.h"
#include "tools/PartPlacingTools.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

// The sizes come from the class constants, so an extra name does not compile, but a missing one
// would leave an empty view at the end.
constexpr std::array<std::string_view, scene6::kBodyParts> kBodyPartNames{"w1", "w2", "w3", "w4",
                                                                          "w5", "w6", "w7", "w8"};
constexpr std::array<std::string_view, scene6::kEngineParts> kEnginePartNames{
    "part1", "part2", "part3", "part4", "part5"};
constexpr float kCarrierY = 2.2159f;
constexpr float kArmY = 1.3336f;
constexpr float kHomeX = -2.868f;  // where the welder waits between welds
constexpr float kHomeY = -1.3377f;

// One row per weld, in order. The names link the round: after the first weld's sparks comes
// welderBack1, whose next is welderDrag2. The sixth row breaks the pattern, leading to welderOut
// with no next step. Each name must have a row in stepTable().
constexpr std::array<WeldRow, scene6::kWelds> kWeldRows{{
    {.praise = "coolsound", .afterSparks = "welderBack1", .next = "welderDrag2"},
    {.praise = "bestsound", .afterSparks = "welderBack2", .next = "welderDrag3"},
    {.praise = "supersound", .afterSparks = "welderBack3", .next = "welderDrag4"},
    {.praise = "bestsound", .afterSparks = "welderBack4", .next = "welderDrag5"},
    {.praise = "awesomesound", .afterSparks = "welderBack5", .next = "welderDrag6"},
    {.praise = "coolsound", .afterSparks = "welderOut", .next = ""},
}};
// The exit height is 7 units below the waiting height, -1.3377 against -8.3377.
constexpr WeldRound kWeldRound{
    .homeX = kHomeX, .homeY = kHomeY, .outY = -8.3377f, .spiral = "spiral13", .rows = kWeldRows};

// The one place that picks scene6's row, index 5 counted from 0, so that namesUsed() and ending()
// cannot disagree.
const EndingRow& endingRow() {
  return kEndingRows[5];
}

}  // namespace

// Binds the numbered weld names to instances of the base's templates, the number in the name being
// the template argument. welderBack stops at 5 because the last weld goes to welderOut. Another
// weld needs new rows here as well as in kWeldRows.
const StepTable<scene6>& scene6::stepTable() {
  static const StepTable<scene6> t{
      {"betweenIn", &scene6::betweenIn},
      {"betweenOut", &scene6::betweenOut},
      {"step", &scene6::step},
      {"addDrag1", &scene6::addDrag1},
      {"LiverBack", &scene6::LiverBack},
      {"step10", &scene6::step10},
      {"PartsMoveIn", &scene6::PartsMoveIn},
      {"addDrag3", &scene6::addDrag3},
      {"step11", &scene6::step11},
      {"EngineShow", &scene6::EngineShow},
      {"welderIn", &scene6::welderIn},
      {"welderDrag1", &scene6::welderDrag<1>},
      {"welderDrag2", &scene6::welderDrag<2>},
      {"welderDrag3", &scene6::welderDrag<3>},
      {"welderDrag4", &scene6::welderDrag<4>},
      {"welderDrag5", &scene6::welderDrag<5>},
      {"welderDrag6", &scene6::welderDrag<6>},
      {"spark1", &scene6::spark<1>},
      {"spark2", &scene6::spark<2>},
      {"spark3", &scene6::spark<3>},
      {"spark4", &scene6::spark<4>},
      {"spark5", &scene6::spark<5>},
      {"spark6", &scene6::spark<6>},
      {"welderBack1", &scene6::welderBack<1>},
      {"welderBack2", &scene6::welderBack<2>},
      {"welderBack3", &scene6::welderBack<3>},
      {"welderBack4", &scene6::welderBack<4>},
      {"welderBack5", &scene6::welderBack<5>},
      {"welderOut", &scene6::welderOut},
  };
  return t;
}

// Collected once, on the first call, from the same tables that drive the scene, so a part or weld
// added there is listed here too.
const std::vector<std::string_view>& scene6::namesUsed() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n{"scene6", "between", "chasis", "liver1",
                                    "Arrow1", "bg2",     "Arrow3", "engine"};
    for (std::string_view p : kBodyPartNames)
      n.push_back(p);
    for (std::string_view p : kEnginePartNames)
      n.push_back(p);
    addWeldNames(kWeldRound, n);
    SceneEnding::addEndingNames(endingRow(), n);
    return n;
  }();
  return names;
}

// One tool class for each kind of drag: addDrag1() attaches the first to body parts, addDrag3()
// the second to engine parts, and attachWelderTool() the third to the welder.
const std::vector<std::string_view>& scene6::attaches() {
  static const std::vector<std::string_view> classes{"s6_Drag1", "s6_Drag2", "s6_Drag3"};
  return classes;
}

const EndingRow& scene6::ending() const {
  return endingRow();
}

// Back to 0, not 1, because step() and PartsMoveIn() count up before they read the part's name.
void scene6::resetCounters() {
  counter = 0;
  counter1 = 0;
}

void scene6::showVideoAd() {
  TsAdsManager::ShowVideoAd();
}

// Counter 1 gives w1 and 8 gives w8. At 0, before the first pass, and at 9, after the last, the
// view is empty; addDrag1() relies on that.
std::string_view scene6::bodyPart() const {
  if (counter < 1 || counter > kBodyParts) return {};
  return kBodyPartNames[static_cast<std::size_t>(counter - 1)];
}

std::string_view scene6::enginePart() const {
  if (counter1 < 1 || counter1 > kEngineParts) return {};
  return kEnginePartNames[static_cast<std::size_t>(counter1 - 1)];
}

void scene6::start() {
  setOrientation(Orientation::landscapeLeft);
  counter = 0;
  counter1 = 0;
  after(EngineTimes::kFirstStep, "betweenIn");
}

void scene6::update() {
  setOrientation(Orientation::landscapeLeft);
}

void scene6::betweenIn() {
  // Hung on the carrier before the carrier moves, so that one tween brings both.
  parentUnder("chasis", "between");
  moveTo("between", {.x = 1.35f,
                     .y = kCarrierY,
                     .time = EngineTimes::kCarrierIn,
                     .ease = Ease::linear,
                     .oncomplete = "betweenOut"});
}

void scene6::betweenOut() {
  // Released first, so the carrier leaves alone. It waits 1 s and travels for 2 s, which puts the
  // first step() 3 s after the chassis arrives.
  parentUnder("chasis", "scene6");
  moveTo("between", {.x = -8.35f,
                     .y = kCarrierY,
                     .time = EngineTimes::kCarrierOut,
                     .delay = EngineTimes::kCarrierWait,
                     .ease = Ease::linear,
                     .oncomplete = "step"});
}

// Starts a pass of the body-part loop. Calls one to eight load w1 to w8 on the arm; the ninth sets
// counter to 9 and goes on to the engine bay.
void scene6::step() {
  ++counter;
  if (counter > kBodyParts) {
    after(EngineTimes::kBeforeBay, "step10");
    return;
  }
  // The part must be on the arm before the arm's tween starts, or the arm would ride in empty.
  parentUnder(bodyPart(), "liver1");
  moveTo("liver1", {.x = -3.76f,
                    .y = kArmY,
                    .time = EngineTimes::kArmRide,
                    .delay = EngineTimes::kArmWait,
                    .ease = Ease::linear,
                    .oncomplete = "addDrag1"});
}

void scene6::addDrag1() {
  const std::string_view p = bodyPart();
  if (p.empty()) return;  // no body part is in play outside the eight passes
  // Taken off the arm before the child can drag it, so that the arm's ride back in LiverBack()
  // leaves the part where it was put.
  parentUnder(p, "scene6");
  setColour("Arrow1", {1, 1, 1, 1});
  world().attach<s6_Drag1>(find(p));
}

// Sends the empty arm back and only then runs step(), so bodyPart() still names the part just
// handled during this 1 s ride.
void scene6::LiverBack() {
  moveTo("liver1", {.x = -7.01f,
                    .y = kArmY,
                    .time = EngineTimes::kArmRide,
                    .ease = Ease::linear,
                    .oncomplete = "step"});
}

void scene6::step10() {
  scaleTo("bg2", {.x = 1.0f,
                  .y = 1.0f,
                  .time = EngineTimes::kBayGrows,
                  .ease = Ease::easeInExpo,
                  .loop = LoopType::none,
                  .oncomplete = "PartsMoveIn"});
}

// Entered from step10() the first time and called again for each further part. Calls one to five
// slide in part1 to part5, each arriving after a 0.3 s wait and a 1 s slide; the sixth closes the
// bay.
void scene6::PartsMoveIn() {
  ++counter1;
  if (counter1 > kEngineParts) {
    after(EngineTimes::kBeforeClose, "step11");
    return;
  }
  moveTo(enginePart(), {.x = -3.077f,
                        .y = -2.031f,
                        .time = EngineTimes::kPartSlide,
                        .delay = EngineTimes::kPartWait,
                        .ease = Ease::linear,
                        .oncomplete = "addDrag3"});
}

void scene6::addDrag3() {
  const std::string_view p = enginePart();
  if (p.empty()) return;  // no engine part is in play outside the five passes
  parentUnder(p, "scene6");
  setColour("Arrow3", {1, 1, 1, 1});
  // No successor is scheduled here, so the loop waits, with counter1 unchanged, until
  // PartsMoveIn() is called.
  world().attach<s6_Drag2>(find(p));
}

void scene6::step11() {
  // Shrinks the bay to nothing before EngineShow() runs, so the finished engine appears only once
  // the bay is gone.
  scaleTo("bg2", {.x = 0.0f,
                  .y = 0.0f,
                  .time = EngineTimes::kBayShrinks,
                  .ease = Ease::easeInExpo,
                  .loop = LoopType::none,
                  .oncomplete = "EngineShow"});
}

void scene6::EngineShow() {
  setColour("engine", {1, 1, 1, 1});
  log(" Welding Process");
  after(EngineTimes::kBeforeWelds, "welderIn");
}

// Returns a reference to a constant at namespace scope, which stays valid for the whole run.
const WeldRound& scene6::weldRound() const {
  return kWeldRound;
}

void scene6::attachWelderTool() {
  world().attach<s6_Drag3>(find("welder"));
}

}  // namespace bw
