#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/SceneEnding.h"
#include "engine/Behaviour.h"

namespace bw {

// The paint scene's delays and durations, in seconds; its tests read them too.
struct PaintTimes {
  static constexpr float kFirstStep = 0.5f;  // from the start to the paint button sliding in
  static constexpr float kButtonIn = 1.0f;
  static constexpr float kBeforeButtonOut = 0.5f;  // from its tap to it leaving
  static constexpr float kButtonOut = 1.0f;
  static constexpr float kBoardIn = 1.0f;
  static constexpr float kBeforeRepaint = 0.3f;   // from the colour's tap to the new sprites
  static constexpr float kBeforeBoardOut = 0.3f;  // from the new sprites to the board leaving
  static constexpr float kBoardOut = 1.0f;
  static constexpr float kSprayIn = 1.0f;
  static constexpr float kSprayOut = 1.0f;
};

// Paint: the paint button slides in; its tap sends it away and brings the colour bar with four
// colour buttons; the first colour tapped becomes the bus colour, the new body and its shadow
// take it (still transparent), the bar leaves and the spray gun comes; the child sprays until
// the new paint covers the rough body, the gun drops out and the shared ending follows.
class scene7 : public Script<scene7, SceneEnding> {
public:
  static constexpr std::string_view kClassName = "scene7";
  static constexpr std::array<std::string_view, 4> kColourButtons{"rang1", "rang2", "rang3",
                                                                  "rang4"};

  static const StepTable<scene7>& stepTable();
  static const std::vector<std::string_view>& namesUsed();
  static const std::vector<std::string_view>& attaches();

  void start() override;
  void update() override;

  void step();
  void ButtonTrue1();
  void Button();
  void buttonOut();
  void barIn();
  void barButtonTrue();
  void RangBtn(int colour);
  void SpriteChange();
  void barOut();
  void sprayIn();
  void addDrag();
  void sprayOut();

protected:
  const EndingRow& ending() const override;

private:
  // Switches both the button reaction and the collider, so that a switched-off button
  // receives no touches at all.
  void button(std::string_view name, bool on);
  void colourButtons(bool on);
};

}  // namespace bw
