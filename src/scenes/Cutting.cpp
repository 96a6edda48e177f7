/*
 * Runs the cutting scene as a chain of steps that name their successors by string, either through
 * after() or as a tween's oncomplete. start() sets off loaderIn, and step() then loops once per
 * scrap piece, with counter telling step(), MoveDown() and MakeChild() through piece() which one
 * is in play. The chain rests after addDrag1() and addDrag2(), which schedule nothing, until
 * MoveDown() or firePlay() is called. Parenting decides what travels with the loader, the bowl and
 * the carrier, so each change of parent comes before the move it affects.
 */
#include "scenes/Cutting.h"

#include <array>

#include "engine/World.h"
#include "scenes/EndingRows.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

constexpr std::array<std::string_view, 5> kScrap{"scrap1", "scrap2", "scrap3", "scrap4", "scrap5"};
// Must match the size of kScrap: piece() checks counter against this number before it indexes the
// array.
constexpr int kPieces = 5;
constexpr float kLoaderY = -0.857f;
constexpr float kLighterY = -1.98f;
constexpr float kBetweenY = 2.33f;

}  // namespace

// Step names used by after() and oncomplete are looked up as text, so a renamed method needs its
// row and the strings that name it changed together. pause2, spin and CameraMove have no row
// because they are called directly.
const StepTable<scene2>& scene2::stepTable() {
  static const StepTable<scene2> t{
      {"loaderIn", &scene2::loaderIn},
      {"stop", &scene2::stop},
      {"step", &scene2::step},
      {"addDrag1", &scene2::addDrag1},
      {"MoveDown", &scene2::MoveDown},
      {"MakeChild", &scene2::MakeChild},
      {"loaderOut", &scene2::loaderOut},
      {"stop2", &scene2::stop2},
      {"lighterIn", &scene2::lighterIn},
      {"addDrag2", &scene2::addDrag2},
      {"firePlay", &scene2::firePlay},
      {"betweenIn", &scene2::betweenIn},
      {"PickBowl", &scene2::PickBowl},
      {"betweenNext", &scene2::betweenNext},
      {"betweenBack", &scene2::betweenBack},
  };
  return t;
}

// Built once, on the first call, then returned by reference. The ending's names come from the same
// row that ending() returns, so the two indices must change together.
const std::vector<std::string_view>& scene2::namesUsed() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n{
        "scene2", "loader",  "tyre1",       "tyre2",      "trucksound",    "Arrow1",  "Arrow2",
        "Arrow",  "click",   "bf",          "tasksound3", "Hit5",          "lighter", "fire",
        "dlayer", "between", "Main Camera", "didsound",   "funtasticsound"};
    for (std::string_view s : kScrap)
      n.push_back(s);
    SceneEnding::addEndingNames(kEndingRows[1], n);
    return n;
  }();
  return names;
}

const std::vector<std::string_view>& scene2::attaches() {
  static const std::vector<std::string_view> classes{"s2_Drag1"};
  return classes;
}

const EndingRow& scene2::ending() const {
  return kEndingRows[1];
}

void scene2::resetCounters() {
  counter = 0;
}

// Turns the 1-based counter into a 0-based index: 1 gives scrap1 and 5 gives scrap5, while 0 and 6
// give an empty view.
std::string_view scene2::piece() const {
  if (counter < 1 || counter > kPieces) return {};
  return kScrap[static_cast<std::size_t>(counter - 1)];
}

void scene2::start() {
  setOrientation(Orientation::landscapeLeft);
  counter = 0;
  after(CuttingTimes::kFirstStep, "loaderIn");
}

void scene2::update() {
  setOrientation(Orientation::landscapeLeft);
}

// Turns both wheels in a repeating tween that has no oncomplete, so it runs until pause2() stops
// it. From an angle of 0, a target of 1080 at 360 degrees a second makes a pass of three seconds;
// the sign sets the direction.
void scene2::spin(float target) {
  for (std::string_view w : {"tyre1", "tyre2"}) {
    rotateTo(w, {.z = target,
                 .speed = CuttingTimes::kWheelSpeed,
                 .ease = Ease::linear,
                 .loop = LoopType::loop});
  }
}

void scene2::loaderIn() {
  playSound("trucksound");
  moveTo("loader", {.x = -7.24f,
                    .y = kLoaderY,
                    .speed = CuttingTimes::kLoaderInSpeed,
                    .ease = Ease::linear,
                    .oncomplete = "stop"});
  spin(-1080.0f);
}

void scene2::stop() {
  pause2();
  // The pieces stay behind when the loader leaves.
  for (std::string_view s : kScrap)
    parentUnder(s, "scene2");
  after(CuttingTimes::kBeforeScrap, "step");
}

// Shared by stop() and stop2(): the looping wheel tweens do not end with the loader's move, so
// each arrival has to end them here along with the sound.
void scene2::pause2() {
  stopSound("trucksound");
  stopTweens("tyre1");
  stopTweens("tyre2");
}

void scene2::step() {
  // Counts before use, which is why start() leaves counter at 0: the first call brings scrap1, the
  // fifth scrap5, and the sixth makes counter 6 and sends the loader away.
  ++counter;
  if (counter > kPieces) {
    after(CuttingTimes::kBeforeLoaderOut, "loaderOut");
    return;
  }
  moveTo(piece(), {.x = -6.616f,
                   .y = 0.191f,
                   .time = CuttingTimes::kScrapIn,
                   .ease = Ease::easeOutBounce,
                   .oncomplete = "addDrag1"});
}

void scene2::addDrag1() {
  setColour("Arrow1", {1, 1, 1, 1});
  // Nothing is scheduled after this. The loop goes on when MoveDown() is called, with counter
  // still naming this piece.
  world().attach<s2_Drag1>(find(piece()));
}

void scene2::MoveDown() {
  const std::string_view s = piece();
  if (s.empty()) return;  // outside the scrap loop no piece is in play
  scaleTo(s, {.x = 0.7f,
              .y = 0.7f,
              .time = CuttingTimes::kShrink,
              .ease = Ease::easeInExpo,
              .loop = LoopType::none});
  // Both tweens start together and the delay counts from now: the shrink is over at 0.1 s, the
  // drop runs from 0.3 s to 1.3 s. Only the drop has an oncomplete, as it ends last.
  moveTo(s, {.x = -3.29f,
             .y = -1.6f,
             .time = CuttingTimes::kDrop,
             .delay = CuttingTimes::kDropWait,
             .ease = Ease::easeOutBounce,
             .oncomplete = "MakeChild"});
}

void scene2::MakeChild() {
  playSound("tasksound3");
  playParticles("Hit5");
  // Must happen before step() raises counter, or piece() would name the next piece. As a child of
  // the bowl, the piece goes along when the carrier takes it.
  parentUnder(piece(), "bf");
  after(CuttingTimes::kAfterLanding, "step");
}

void scene2::loaderOut() {
  playSound("trucksound");
  // Ends in stop2 rather than stop, because stop() schedules step(), which with counter already
  // past 5 would send the loader out again.
  moveTo("loader", {.x = -15.0f,
                    .y = kLoaderY,
                    .speed = CuttingTimes::kLoaderOutSpeed,
                    .ease = Ease::linear,
                    .oncomplete = "stop2"});
  spin(1080.0f);
}

void scene2::stop2() {
  pause2();
  after(CuttingTimes::kBeforeLighter, "lighterIn");
}

void scene2::lighterIn() {
  moveTo("lighter", {.x = -8.1f,
                     .y = kLighterY,
                     .time = CuttingTimes::kLighterIn,
                     .ease = Ease::easeOutBounce,
                     .oncomplete = "addDrag2"});
}

void scene2::addDrag2() {
  setColour("Arrow2", {1, 1, 1, 1});
  // The same tool class serves the pieces and the lighter. By now counter is 6, so piece() is
  // empty and a call to MoveDown() does nothing.
  world().attach<s2_Drag1>(find("lighter"));
}

void scene2::firePlay() {
  setColour("fire", {1, 1, 1, 1});
  playAnimation("fire");
  playSound("funtasticsound");
  playParticles("Hit5");
  scaleTo("dlayer", {.x = 1.0f,
                     .y = 1.0f,
                     .time = CuttingTimes::kCutGrows,
                     .delay = CuttingTimes::kCutWait,
                     .ease = Ease::linear,
                     .loop = LoopType::none});
  // Delays count from firePlay(): the cut grows from 1.5 s to 2.5 s, the lighter leaves at 3 s and
  // is gone at 4 s, and only then does the carrier's step start.
  moveTo("lighter", {.x = -15.0f,
                     .y = kLighterY,
                     .time = CuttingTimes::kLighterOut,
                     .delay = CuttingTimes::kLighterOutWait,
                     .ease = Ease::easeOutBounce,
                     .oncomplete = "betweenIn"});
}

void scene2::betweenIn() {
  moveTo("between", {.x = -3.3f,
                     .y = kBetweenY,
                     .time = CuttingTimes::kCarrierIn,
                     .delay = CuttingTimes::kCarrierWait,
                     .ease = Ease::linear,
                     .oncomplete = "PickBowl"});
}

void scene2::PickBowl() {
  parentUnder("bf", "between");
  after(CuttingTimes::kBeforeCarry, "betweenNext");
}

void scene2::betweenNext() {
  // Pan and carry start together and both last 3 s, so the camera arrives with the bowl.
  CameraMove();
  moveTo("between", {.x = 4.7f,
                     .y = kBetweenY,
                     .time = CuttingTimes::kCarry,
                     .ease = Ease::linear,
                     .oncomplete = "betweenBack"});
}

void scene2::CameraMove() {
  moveTo("Main Camera",
         {.x = 4.8f, .y = 0.0f, .time = CuttingTimes::kPan, .delay = 0.0f, .ease = Ease::linear});
}

void scene2::betweenBack() {
  playSound("didsound");
  playParticles("Hit5");
  // Takes the bowl off the carrier before the carrier leaves; otherwise it would be drawn along to
  // x = -18.
  parentUnder("bf", "scene2");
  moveTo("between", {.x = -18.0f,
                     .y = kBetweenY,
                     .time = CuttingTimes::kCarrierOut,
                     .delay = CuttingTimes::kCarrierOutWait,
                     .ease = Ease::linear,
                     .oncomplete = "step20"});
}

}  // namespace bw
