#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/SceneEnding.h"
#include "engine/Behaviour.h"

namespace bw {

// The tyres scene's delays and durations, in seconds; its tests read them too.
struct TyresTimes {
  static constexpr float kFirstStep = 0.5f;  // from the start to the colour tyres' hints
  static constexpr float kBeforePan = 1.0f;  // from the colour's tap to the pan
  static constexpr float kPan = 0.75f;
  static constexpr float kTyreIn = 1.0f;        // each tyre to where it is taken
  static constexpr float kBeforeWorker = 1.0f;  // from the second tyre to the worker
  static constexpr float kWalk1 = 3.0f;         // the worker's walks: to the first wheel,
  static constexpr float kWalk2 = 3.5f;         // to the second,
  static constexpr float kWalk3 = 2.0f;         // and off
  static constexpr float kStand = 3.5f;         // he pumps up each wheel this long
  static constexpr float kBeforeEnding = 0.5f;  // from his last stop to the ending
};

// Tyres: the bus stands in the colour chosen in the paint scene; the child taps one of three
// tyre colours (all four tyres take it), the camera pans to the bus and the child fits two
// tyres one after the other; then the worker walks along the bus, pumps up each wheel for
// TyresTimes::kStand with a hiss, walks off, and the shared ending follows.
class scene8 : public Script<scene8, SceneEnding> {
public:
  static constexpr std::string_view kClassName = "scene8";
  static constexpr int kTyres = 2;
  static constexpr int kColourButtons = 3;

  static const StepTable<scene8>& stepTable();
  static const std::vector<std::string_view>& namesUsed();
  static const std::vector<std::string_view>& attaches();

  void start() override;
  void update() override;

  void step();
  void TyreBtn(int colour);
  void CameraMove();
  void tyreIn();
  void addDrag1();
  void ManMove1();
  void stop1();
  void ManMove2();
  void stop2();
  void ManMove3();
  void stop3();

  std::int32_t counter = 0;  // the tyre in play, 1 or 2; 3 once both are placed

protected:
  const EndingRow& ending() const override;
  void resetCounters() override;

private:
  // Switches both the button reaction and the collider, so that a switched-off button
  // receives no touches at all.
  void button(std::string_view name, bool on);
  void colourButtons(bool on);
  void arrows(float alpha);
  // "tyre" + counter; empty outside 1..2.
  std::string_view tyre() const;
  // The worker stands: his working pose and the hiss, then `next` after TyresTimes::kStand.
  void stand(std::string_view next);
  // The worker walks on to x in `seconds`, then `next`.
  void walk(float x, float seconds, std::string_view next);
  // After a stand: the hiss stops, the walking pose and its animation come back, and he walks.
  void walkOn(float x, float seconds, std::string_view next);
};

}  // namespace bw
