#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "scenes/WeldingScene.h"

namespace bw {

// The panel welding scene's delays and durations, in seconds (the welds' own are WeldRoundTimes);
// its tests read them too.
struct PanelWeldingTimes {
  static constexpr float kFirstStep = 0.5f;        // from the start to the belt
  static constexpr float kBeltRide = 3.0f;         // the back of the bus rides in on the belt
  static constexpr float kToCarrier = 0.5f;        // from the tap to the carrier's ride
  static constexpr float kCarrierOver = 3.4f;      // the carrier's ride to the work place
  static constexpr float kPanDelay = 0.7f;         // the camera waits this long after the tap,
  static constexpr float kPan = 3.0f;              // then pans over this long
  static constexpr float kButtonLook = 4.0f;       // the button's pressed look, from the tap
  static constexpr float kCarrierBackWait = 0.5f;  // the empty carrier waits, then goes back
  static constexpr float kCarrierBack = 1.0f;
  static constexpr float kArmWait = 0.2f;  // the arm waits with each panel, then brings it
  static constexpr float kArmRide = 0.5f;
  static constexpr float kArmBack = 0.1f;      // the arm's way back for the next panel
  static constexpr float kBeforeWelds = 1.0f;  // from the last panel's arm home to the welds
  static constexpr float kWelderCall = 0.5f;   // from the welds' log to the welder coming in
};

// Panel welding: the belt brings the back of the bus in; a tap on the button sends the overhead
// carrier over to the work place with it while the camera pans after; the lever brings seven
// body panels one at a time and the child drags each onto its place; then the child brings the
// welder to eight weld spots in turn, each giving WeldRoundTimes::kSparks of sparks and a praise
// sound, and the shared ending follows.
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
