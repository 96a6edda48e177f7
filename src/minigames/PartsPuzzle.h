#pragma once

#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace bw {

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
