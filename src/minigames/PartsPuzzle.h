#pragma once

#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace bw {

// The parts puzzle's delays, in seconds; its tests read them too.
struct PartsPuzzleTimes {
  static constexpr float kBeforeArming = 1.0f;  // from the start to the pieces rocking
  static constexpr float kBeforePaint = 2.0f;   // from the ninth piece set to the paint scene
};

// The parts puzzle: twenty loose pieces rock on the table; nine belong to the bus and each has
// an outline on it, the other eleven are junk. The drag tool on each piece does the matching;
// this controller only arms the pieces, ends the puzzle on the ninth set piece and moves on to
// the paint scene.
class mini2 : public Script<mini2> {
public:
  static constexpr std::string_view kClassName = "mini2";
  static constexpr int kPieces = 20;
  static constexpr int kRightPieces = 9;  // "w1" ... "w9"; the rest have no place

  static const StepTable<mini2>& stepTable();
  static const std::vector<std::string_view>& namesUsed();
  static const std::vector<std::string_view>& attaches();

  void start() override;
  void update() override;

  void step();
  void complete();
  void nextScene();
};

}  // namespace bw
