#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "scenes/WeldingScene.h"

namespace bw {

// Panel welding: the belt brings the back of the bus in; a tap on the button sends the overhead
// carrier over to the work place with it while the camera pans after; the lever brings seven
// body panels one at a time and the child drags each onto its place; then the child brings the
// welder to eight weld spots in turn, each giving three seconds of sparks and a praise sound,
// and the shared ending follows.
class scene5 : public Script<scene5, WeldingScene> {
public:
  static constexpr std::string_view kClassName = "scene5";
  static constexpr int kPanels = 7;
  static constexpr int kWelds = 8;

  static const StepTable<scene5>& stepTable();
  static const std::vector<std::string_view>& namesUsed();
  static const std::vector<std::string_view>& attaches();

  void start() override;
  void update() override;

  void step();
  void ButtonTrue();
  void Button();
  void CameraMove();
  void button2Off();
  void BetweenMove();
  void BetweenBack();
  void PartsMove();
  void addDrag1();
  void LiverBack();
  void WeldingKaam();
  // The welds: welderIn, welderDrag1 ... welderDrag8, spark1 ... spark8, welderBack1 ...
  // welderBack7 and welderOut (WeldingScene).
  void step20();

  std::int32_t counter = 0;  // the panel in play, 1..7; 8 once all seven are placed

protected:
  const EndingRow& ending() const override;
  const WeldRound& weldRound() const override;
  void attachWelderTool() override;

private:
  // Switches both the button reaction and the collider, so that a switched-off button
  // receives no touches at all.
  void button(std::string_view name, bool on);
  // "w" + counter; empty outside 1..7.
  std::string_view panel() const;
};

}  // namespace bw
