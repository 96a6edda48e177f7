/*
 * Builds the body in two phases, placing panels and then welding them. Timers and tweens lead from
 * the belt through the button and the carrier to PartsMove, which together with addDrag1 and
 * LiverBack forms a loop that runs once for each panel, with counter telling which one is in play.
 * When the panels run out, WeldingKaam resets counter and hands over to the weld steps of the
 * WeldingScene base, which this class supplies with its table of welds and its welder tool.
 * Parenting decides what rides on what: a part is hung on its carrier before the ride and released
 * after it.
 */
#include "scenes/PanelWelding.h"

#include <array>

#include "engine/World.h"
#include "scenes/EndingRows.h"
#include "tools/PartPlacingTools.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

constexpr std::array<std::string_view, scene5::kPanels> kPanelNames{"w1", "w2", "w3", "w4",
                                                                    "w5", "w6", "w7"};
constexpr float kCarrierY = 2.2159f;
constexpr float kStandX = 2.7321f;  // where the welder waits between welds
constexpr float kStandY = -1.1346f;

// Row i serves weld i + 1, so the first row names welderBack1 and then welderDrag2. The names have
// to match entries in the step table. The last row names welderOut in place of a welderBack8,
// which doesn't exist.
constexpr std::array<WeldRow, scene5::kWelds> kWeldRows{{
    {.praise = "coolsound", .afterSparks = "welderBack1", .next = "welderDrag2"},
    {.praise = "awesomesound", .afterSparks = "welderBack2", .next = "welderDrag3"},
    {.praise = "bestsound", .afterSparks = "welderBack3", .next = "welderDrag4"},
    {.praise = "supersound", .afterSparks = "welderBack4", .next = "welderDrag5"},
    {.praise = "didsound", .afterSparks = "welderBack5", .next = "welderDrag6"},
    {.praise = "coolsound", .afterSparks = "welderBack6", .next = "welderDrag7"},
    {.praise = "awesomesound", .afterSparks = "welderBack7", .next = "welderDrag8"},
    {.praise = "didsound", .afterSparks = "welderOut", .next = ""},
}};
// outY lies 7 units below the waiting height (-1.1346 - 7 = -8.1346) but is written out, so a
// change to kStandY has to be carried over by hand.
constexpr WeldRound kWeldRound{
    .homeX = kStandX, .homeY = kStandY, .outY = -8.1346f, .spiral = "spiral7", .rows = kWeldRows};

}  // namespace

// The weld rows refer to steps by name alone, so the weld's number is fixed as a template
// argument: "welderDrag3" runs welderDrag<3>. A ninth weld would need new entries here as well as
// a new row.
const StepTable<scene5>& scene5::stepTable() {
  static const StepTable<scene5> t{
      {"step", &scene5::step},
      {"ButtonTrue", &scene5::ButtonTrue},
      {"Button", &scene5::Button},
      {"button2Off", &scene5::button2Off},
      {"BetweenMove", &scene5::BetweenMove},
      {"BetweenBack", &scene5::BetweenBack},
      {"PartsMove", &scene5::PartsMove},
      {"addDrag1", &scene5::addDrag1},
      {"LiverBack", &scene5::LiverBack},
      {"WeldingKaam", &scene5::WeldingKaam},
      {"welderIn", &scene5::welderIn},
      {"welderDrag1", &scene5::welderDrag<1>},
      {"welderDrag2", &scene5::welderDrag<2>},
      {"welderDrag3", &scene5::welderDrag<3>},
      {"welderDrag4", &scene5::welderDrag<4>},
      {"welderDrag5", &scene5::welderDrag<5>},
      {"welderDrag6", &scene5::welderDrag<6>},
      {"welderDrag7", &scene5::welderDrag<7>},
      {"welderDrag8", &scene5::welderDrag<8>},
      {"spark1", &scene5::spark<1>},
      {"spark2", &scene5::spark<2>},
      {"spark3", &scene5::spark<3>},
      {"spark4", &scene5::spark<4>},
      {"spark5", &scene5::spark<5>},
      {"spark6", &scene5::spark<6>},
      {"spark7", &scene5::spark<7>},
      {"spark8", &scene5::spark<8>},
      {"welderBack1", &scene5::welderBack<1>},
      {"welderBack2", &scene5::welderBack<2>},
      {"welderBack3", &scene5::welderBack<3>},
      {"welderBack4", &scene5::welderBack<4>},
      {"welderBack5", &scene5::welderBack<5>},
      {"welderBack6", &scene5::welderBack<6>},
      {"welderBack7", &scene5::welderBack<7>},
      {"welderOut", &scene5::welderOut},
      {"step20", &scene5::step20},
  };
  return t;
}

const std::vector<std::string_view>& scene5::namesUsed() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n{"scene5", "belt",    "back",        "button1", "button2",
                                    "Arrow1", "between", "Main Camera", "liver1",  "Arrow2"};
    for (std::string_view p : kPanelNames)
      n.push_back(p);
    // Takes the names from the same round that weldRound() returns, so a changed row needs no
    // second edit here.
    addWeldNames(kWeldRound, n);
    SceneEnding::addEndingNames(kEndingRows[4], n);
    return n;
  }();
  return names;
}

const std::vector<std::string_view>& scene5::attaches() {
  static const std::vector<std::string_view> classes{"s5_Drag1", "s5_Drag2"};
  return classes;
}

// The rows count from zero, so scene 5 uses row 4.
const EndingRow& scene5::ending() const {
  return kEndingRows[4];
}

void scene5::button(std::string_view name, bool on) {
  buttonOn(name, on);
  touchOn(name, on);
}

// Maps counter 1 to 7 onto indexes 0 to 6, so 1 gives "w1" and 7 gives "w7". The range check comes
// first because counter is 0 before the first pass and 8 after the last, and both would index
// outside the array.
std::string_view scene5::panel() const {
  if (counter < 1 || counter > kPanels) return {};
  return kPanelNames[static_cast<std::size_t>(counter - 1)];
}

void scene5::start() {
  setOrientation(Orientation::landscapeLeft);
  counter = 0;
  button("button1", false);
  after(PanelWeldingTimes::kFirstStep, "step");
}

void scene5::update() {
  setOrientation(Orientation::landscapeLeft);
}

void scene5::step() {
  playAnimation("belt");
  moveTo("back", {.x = -5.6f,
                  .y = -0.6f,
                  .time = PanelWeldingTimes::kBeltRide,
                  .ease = Ease::linear,
                  .oncomplete = "ButtonTrue"});
}

void scene5::ButtonTrue() {
  stopAnimation("belt");
  setColour("Arrow1", {1, 1, 1, 1});
  button("button1", true);
}

// Starts three things that run side by side. Counted from the tap, the carrier rides from 0.5 to
// 3.9 seconds, the camera pans from 0.7 to 3.7, and the pressed look ends at 4.0, just after the
// carrier has arrived. The back is hung on the carrier here, before the ride begins, so that it
// travels along.
void scene5::Button() {
  setColour("Arrow1", {1, 1, 1, 0});
  button("button1", false);
  setColour("button1", {1, 1, 1, 0});
  setColour("button2", {1, 1, 1, 1});
  parentUnder("back", "between");
  CameraMove();
  after(PanelWeldingTimes::kButtonLook, "button2Off");
  after(PanelWeldingTimes::kToCarrier, "BetweenMove");
}

void scene5::CameraMove() {
  moveTo("Main Camera", {.x = 4.8f,
                         .y = 0.0f,
                         .time = PanelWeldingTimes::kPan,
                         .delay = PanelWeldingTimes::kPanDelay,
                         .ease = Ease::linear});
}

void scene5::button2Off() {
  // Only the look comes back: the button stays switched off.
  setColour("button1", {1, 1, 1, 1});
  setColour("button2", {1, 1, 1, 0});
}

void scene5::BetweenMove() {
  moveTo("between", {.x = 6.47f,
                     .y = kCarrierY,
                     .time = PanelWeldingTimes::kCarrierOver,
                     .ease = Ease::linear,
                     .oncomplete = "BetweenBack"});
}

// Puts the back under the scene root first, so that it stays at the work place while the carrier
// leaves empty. The first panel comes only when the carrier is home, 1.5 seconds later.
void scene5::BetweenBack() {
  parentUnder("back", "scene5");
  moveTo("between", {.x = -5.514f,
                     .y = kCarrierY,
                     .time = PanelWeldingTimes::kCarrierBack,
                     .delay = PanelWeldingTimes::kCarrierBackWait,
                     .ease = Ease::linear,
                     .oncomplete = "PartsMove"});
}

// Head of the panel loop: each call moves on to the next panel, first from BetweenBack and after
// that from LiverBack. Calling it an extra time would skip a panel.
void scene5::PartsMove() {
  ++counter;
  // The eighth call finds counter at 8 and leaves the loop. This has to come before panel() is
  // used, which has no name to give for 8.
  if (counter > kPanels) {
    after(PanelWeldingTimes::kBeforeWelds, "WeldingKaam");
    return;
  }
  parentUnder(panel(), "liver1");
  moveTo("liver1", {.x = 0.67f,
                    .y = 1.3336f,
                    .time = PanelWeldingTimes::kArmRide,
                    .delay = PanelWeldingTimes::kArmWait,
                    .ease = Ease::linear,
                    .oncomplete = "addDrag1"});
}

void scene5::addDrag1() {
  const std::string_view p = panel();
  if (p.empty()) return;  // no panel is in play outside the seven passes
  // Takes the panel off the arm, otherwise LiverBack would carry it away again.
  parentUnder(p, "scene5");
  setColour("Arrow2", {1, 1, 1, 1});
  world().attach<s5_Drag1>(find(p));
}

// Closes the loop: the arm's arrival runs PartsMove, which either loads the next panel or goes on
// to the welds.
void scene5::LiverBack() {
  moveTo("liver1", {.x = -13.09f,
                    .y = 1.1336f,
                    .time = PanelWeldingTimes::kArmBack,
                    .ease = Ease::linear,
                    .oncomplete = "PartsMove"});
}

// Setting counter back to 0 makes panel() empty again, so a stray addDrag1 during the welds would
// do nothing. The welder is called 1.5 seconds after the arm's last return: 1.0 before this step
// and 0.5 after it.
void scene5::WeldingKaam() {
  counter = 0;
  log(" Welding Process");
  after(PanelWeldingTimes::kWelderCall, "welderIn");
}

const WeldRound& scene5::weldRound() const {
  return kWeldRound;
}

void scene5::attachWelderTool() {
  world().attach<s5_Drag2>(find("welder"));
}

// The table points at this version, so the log line comes before the shared ending. The base's
// name has to be written out, as a plain step20() would call this method again.
void scene5::step20() {
  log(" Welding End  ");
  SceneEnding::step20();
}

}  // namespace bw
