#pragma once

#include "engine/Behaviour.h"

namespace bw {

// Squeezes its object horizontally to 0.98 and back at 0.1 scale units a second.
class ArrowEffect : public Script<ArrowEffect> {
public:
  static constexpr std::string_view kClassName = "ArrowEffect";
  void start() override;
};

// Rocks its object: a +5 degree turn at once, then to -5 degrees and back at 45 degrees a
// second, so from upright it swings between +5 and -5.
class ButtonEffect : public Script<ButtonEffect> {
public:
  static constexpr std::string_view kClassName = "ButtonEffect";
  void start() override;
};

// Pulses its object between its scale and 1.1 with an elastic overshoot.
class ScaleBtnEffect : public Script<ScaleBtnEffect> {
public:
  static constexpr std::string_view kClassName = "ScaleBtnEffect";
  void start() override;
};

}  // namespace bw
