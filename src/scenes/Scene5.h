#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/SceneEnding.h"
#include "engine/Behaviour.h"

namespace bw {

// Panel welding: the belt brings the back of the bus in; a tap on the button sends the overhead
// carrier over to the work place with it while the camera pans after; the lever brings seven
// body panels one at a time and the child drags each onto its place; then the child brings the
// welder to eight weld spots in turn, each giving three seconds of sparks and a praise sound,
// and the shared ending follows.
class scene5 : public Script<scene5, SceneEnding> {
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
  void welderIn();
  // The welder family: each weld N has its own steps by name (welderDrag1 ... welderDrag8,
  // spark1 ... spark8, welderBack1 ... welderBack7 and welderOut), served by these.
  template <int N>
  void welderDrag() {
    openWeld(N);
  }
  template <int N>
  void spark() {
    sparkAt(N);
  }
  template <int N>
  void welderBack() {
    finishWeld(N);
  }
  void welderOut();
  void step20();

  std::int32_t counter = 0;  // the panel in play, 1..7; 8 once all seven are placed

protected:
  const EndingRow& ending() const override;

private:
  // Switches both the button reaction and the collider, so that a switched-off button
  // receives no touches at all.
  void button(std::string_view name, bool on);
  // "w" + counter; empty outside 1..7.
  std::string_view panel() const;
  void openWeld(int n);
  void sparkAt(int n);
  void finishWeld(int n);
  // The praise sound, "spiral7", and the end of the sparks and their noise.
  void praise(std::string_view sound);
};

}  // namespace bw
