/*
 * Plays the frame-welding scene as a chain of named steps, each naming its successor through
 * after() or a move's oncomplete. step() and LiverBack() form a loop that brings the pieces in
 * kPieces, with counter telling which one is in play; once they are used up, the camera pans and
 * the turned rig brings w13. Two welds follow, and welderOut() hands over to step20. The steps
 * that attach a drag tool schedule nothing, so the chain rests there until LiverBack(),
 * LiverBack2(), spark1() or spark2() is run.
 */
#include "scenes/Welding.h"

#include <array>

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "scenes/EndingRows.h"
#include "tools/PartPlacingTools.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

constexpr std::array<std::string_view, 12> kPieces{"w1", "w2", "w3", "w4",  "w5",  "w6",
                                                   "w7", "w8", "w9", "w10", "w11", "w12"};
// Has to equal the size of kPieces, because piece() checks counter against this number before it
// indexes the array.
constexpr int kPieceCount = 12;
// Shared by all of the rig's positions, so its rides differ only in x.
constexpr float kLiverY = 1.1351f;
// The welder's place for both welds: welderIn() and welderBack() each bring it here.
constexpr float kWelderX = -0.559f;
constexpr float kWelderY = -1.3072f;

}  // namespace

const StepTable<scene4>& scene4::stepTable() {
  static const StepTable<scene4> t{
      {"step", &scene4::step},
      {"addDrag1", &scene4::addDrag1},
      {"LiverBack", &scene4::LiverBack},
      {"RightSide", &scene4::RightSide},
      {"ResetPosition", &scene4::ResetPosition},
      {"LiverMove", &scene4::LiverMove},
      {"addDrag2", &scene4::addDrag2},
      {"LiverBack2", &scene4::LiverBack2},
      {"welderIn", &scene4::welderIn},
      {"welderDrag1", &scene4::welderDrag1},
      {"spark1", &scene4::spark1},
      {"welderBack", &scene4::welderBack},
      {"welderDrag2", &scene4::welderDrag2},
      {"spark2", &scene4::spark2},
      {"welderOut", &scene4::welderOut},
  };
  return t;
}

const std::vector<std::string_view>& scene4::namesUsed() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n{"scene4", "liver1", "liver2",    "w13",
                                    "Arrow1", "Arrow2", "Arrow5",    "Main Camera",
                                    "welder", "Flare",  "sparksound"};
    for (std::string_view w : kPieces)
      n.push_back(w);
    // The outlines are looked up by the tools from the pieces' names.
    static constexpr std::array<std::string_view, 13> kOutlines{
        "w1a", "w2a", "w3a",  "w4a",  "w5a",  "w6a", "w7a",
        "w8a", "w9a", "w10a", "w11a", "w12a", "w13a"};
    for (std::string_view o : kOutlines)
      n.push_back(o);
    // The same row as in ending(); change both together, or the names listed will belong to
    // another ending.
    SceneEnding::addEndingNames(kEndingRows[3], n);
    return n;
  }();
  return names;
}

const std::vector<std::string_view>& scene4::attaches() {
  static const std::vector<std::string_view> classes{"s4_Drag1", "s4_Drag2", "s4_Drag3"};
  return classes;
}

const EndingRow& scene4::ending() const {
  return kEndingRows[3];
}

void scene4::resetCounters() {
  counter = 0;
}

std::string_view scene4::piece() const {
  // Counter starts at 1 and the array at 0, so 12 gives kPieces[11], which is w12. At 0 or 13 the
  // name is empty and the array is not touched.
  if (counter < 1 || counter > kPieceCount) return {};
  return kPieces[static_cast<std::size_t>(counter - 1)];
}

void scene4::start() {
  setOrientation(Orientation::landscapeLeft);
  counter = 0;
  after(WeldingTimes::kFirstStep, "step");
}

void scene4::update() {
  setOrientation(Orientation::landscapeLeft);
}

void scene4::step() {
  // Raised before the test: the first call brings w1, the twelfth w12, and the thirteenth leaves
  // the loop for the pan.
  ++counter;
  if (counter > kPieceCount) {
    after(WeldingTimes::kBeforePan, "RightSide");
    return;
  }
  // The piece is hung on the rig before the ride starts, so that it travels along. With the wait
  // of 0.3 seconds and the ride of 1, addDrag1() comes 1.3 seconds after this step.
  parentUnder(piece(), "liver1");
  moveTo("liver1", {.x = -7.7631f,
                    .y = kLiverY,
                    .time = WeldingTimes::kRigRide,
                    .delay = WeldingTimes::kFetchWait,
                    .ease = Ease::linear,
                    .oncomplete = "addDrag1"});
}

void scene4::addDrag1() {
  // Taken off the rig first; still hanging on it, the piece would be carried away when LiverBack()
  // drives the rig out. Relies on counter being within 1 to 12, as step() leaves it when it
  // schedules this.
  parentUnder(piece(), "scene4");
  setColour("Arrow1", {1, 1, 1, 1});
  world().attach<s4_Drag1>(find(piece()));
}

// Closes the loop: the next piece is chosen only when the rig has finished its ride out.
void scene4::LiverBack() {
  moveTo("liver1", {.x = -12.13f,
                    .y = kLiverY,
                    .time = WeldingTimes::kRigRide,
                    .ease = Ease::linear,
                    .oncomplete = "step"});
}

void scene4::RightSide() {
  moveTo("Main Camera", {.x = -0.56f,
                         .y = 0.0f,
                         .time = WeldingTimes::kPan,
                         .delay = 0.0f,
                         .ease = Ease::linear,
                         .oncomplete = "ResetPosition"});
}

// The rig turns round at once, off screen, so that it can bring the last piece from the right.
void scene4::ResetPosition() {
  find("liver2").setLocalEuler({0.0f, 0.0f, -155.0f});
  find("liver1").setLocalPosition({10.98f, kLiverY, 0.0f});
  // The turn and the jump are set directly and have no oncomplete, so the chain needs this delay
  // to go on.
  after(WeldingTimes::kAfterTurn, "LiverMove");
}

void scene4::LiverMove() {
  // This piece is named outright, since counter is 13 by now and piece() gives an empty name.
  parentUnder("w13", "liver1");
  moveTo("liver1", {.x = 5.39f,
                    .y = kLiverY,
                    .time = WeldingTimes::kRigRide,
                    .ease = Ease::linear,
                    .oncomplete = "addDrag2"});
}

void scene4::addDrag2() {
  parentUnder("w13", "scene4");
  setColour("Arrow2", {1, 1, 1, 1});
  world().attach<s4_Drag2>(find("w13"));
}

void scene4::LiverBack2() {
  moveTo("liver1", {.x = 13.0f,
                    .y = kLiverY,
                    .time = WeldingTimes::kRigRide,
                    .ease = Ease::linear,
                    .oncomplete = "welderIn"});
}

// Both approaches share this move and differ only in the step that opens the weld on arrival.
void scene4::bringWelder(std::string_view then) {
  moveTo("welder", {.x = kWelderX,
                    .y = kWelderY,
                    .time = WeldingTimes::kWelderMove,
                    .ease = Ease::linear,
                    .oncomplete = then});
}

void scene4::welderIn() {
  bringWelder("welderDrag1");
}

void scene4::welderDrag1() {
  setColour("Arrow5", {1, 1, 1, 1});
  world().attach<s4_Drag3>(find("welder"));
  // Marks the first weld as open; welderDrag2() sets p2 instead, and that flag is the only
  // difference between the two steps.
  GameManager::Instance().p1 = true;
}

// The flare and the noise have no end of their own here: they last until the step named below
// calls stopSparks(), 3 seconds later. spark2() works the same way but leads to welderOut().
void scene4::spark1() {
  playParticles("Flare");
  playSound("sparksound");
  after(WeldingTimes::kSparks, "welderBack");
}

void scene4::stopSparks() {
  stopParticles("Flare");
  stopSound("sparksound");
}

void scene4::welderBack() {
  stopSparks();
  bringWelder("welderDrag2");
}

void scene4::welderDrag2() {
  setColour("Arrow5", {1, 1, 1, 1});
  world().attach<s4_Drag3>(find("welder"));
  GameManager::Instance().p2 = true;
}

void scene4::spark2() {
  playParticles("Flare");
  playSound("sparksound");
  after(WeldingTimes::kSparks, "welderOut");
}

void scene4::welderOut() {
  stopSparks();
  // The x stays the same and y drops from -1.3072 to -8.3072, so the welder leaves straight down
  // by 7 units.
  moveTo("welder", {.x = kWelderX,
                    .y = -8.3072f,
                    .time = WeldingTimes::kWelderMove,
                    .ease = Ease::linear,
                    .oncomplete = "step20"});
}

}  // namespace bw
