/*
 * Runs the puzzle as a short chain of delayed steps. The start schedules the arming step, which
 * gives every piece a pulse effect and a drag tool; completion takes both away from the pieces
 * that have no place and schedules the load of the next scene. The steps are scheduled by name, so
 * the strings must match the step table.
 */
#include "minigames/PartsPuzzle.h"

#include <array>

#include "effects/PulseEffects.h"
#include "engine/World.h"
#include "tools/PartPlacingTools.h"

namespace bw {
namespace {

// Order matters: complete() treats the first kRightPieces entries as the pieces with a place and
// the rest as junk.
constexpr std::array<std::string_view, mini2::kPieces> kPieceNames{
    "w1",  "w2",  "w3",  "w4",  "w5",  "w6",  "w7",  "w8",  "w9",  "w10",
    "w11", "w12", "w13", "w14", "w15", "w16", "w17", "w18", "w19", "w20"};

}  // namespace

const StepTable<mini2>& mini2::stepTable() {
  static const StepTable<mini2> t{
      {"step", &mini2::step},
      {"complete", &mini2::complete},
      {"nextScene", &mini2::nextScene},
  };
  return t;
}

const std::vector<std::string_view>& mini2::namesUsed() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n{"mini2"};
    for (std::string_view p : kPieceNames)
      n.push_back(p);
    return n;
  }();
  return names;
}

const std::vector<std::string_view>& mini2::attaches() {
  static const std::vector<std::string_view> classes{"ButtonEffect", "mini2_Drag"};
  return classes;
}

void mini2::start() {
  setOrientation(Orientation::landscapeLeft);
  after(PartsPuzzleTimes::kBeforeArming, "step");
}

void mini2::update() {
  setOrientation(Orientation::landscapeLeft);
}

void mini2::step() {
  for (std::string_view p : kPieceNames) {
    GameObject& piece = find(p);
    world().attach<ButtonEffect>(piece);
    world().attach<mini2_Drag>(piece);
  }
}

// The junk stays where its rocking has brought it and can no longer be picked up; the right
// pieces are already gone, each removed by its tool when it was set.
void mini2::complete() {
  // Starts at index 9, which is "w10", and ends at index 19, "w20": eleven pieces.
  for (std::size_t i = kRightPieces; i < kPieceNames.size(); ++i) {
    const std::string_view p = kPieceNames[i];
    // Tweens are stopped explicitly because the removals below only take effect at the end of the
    // frame.
    stopTweens(p);
    GameObject& piece = find(p);
    world().remove<ButtonEffect>(piece);
    world().remove<mini2_Drag>(piece);
  }
  log(" Mini Game 2 Completed ");
  after(PartsPuzzleTimes::kBeforePaint, "nextScene");
}

void mini2::nextScene() {
  loadScene(8);
}

}  // namespace bw
