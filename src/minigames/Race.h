#pragma once

#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace bw {

// The road run's start and steering times, in seconds; its tests read them too.
struct RaceTimes {
  static constexpr float kBeforePopup = 0.3f;
  static constexpr float kPopupGrows = 0.3f;
  static constexpr float kPopupShrinks = 0.01f;
  static constexpr float kBeforeStart = 1.0f;  // from OK to the start flag
  static constexpr float kLaneMove = 0.1f;
};

// The start and the steering of the road run: a popup with an OK button grows in; OK shrinks it,
// turns the lane buttons on and, RaceTimes::kBeforeStart later, lets the run start. The lane
// buttons send the bus to the left or the right lane.
class race : public Script<race> {
public:
  static constexpr std::string_view kClassName = "race";
  static constexpr float kLaneY = -2.716f;
  static const StepTable<race>& stepTable();
  static const std::vector<std::string_view>& namesUsed();

  void start() override;
  void update() override;

  void pop();
  void okTrue();
  void ok();
  void LeftRightTrue();
  void starttTrue();
  void left();
  void right();

private:
  void button(std::string_view name, bool on);
  void toLane(float x);
};

}  // namespace bw
