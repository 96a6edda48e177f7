#pragma once

#include <string_view>
#include <vector>

#include "core/SceneEnding.h"
#include "engine/Behaviour.h"

namespace bw {

// The drilling scene's delays and durations, in seconds, and its turning speeds, in degrees a
// second; its tests read them too.
struct DrillingTimes {
  static constexpr float kFirstStep = 0.5f;      // from the start to the handle's hint
  static constexpr float kHandleSpeed = 360.0f;  // the handle's turns
  static constexpr float kMouldGrows = 3.0f;
  static constexpr float kLeverIn = 1.0f;
  static constexpr float kArmSpeed = 60.0f;  // the arm's swing, each way
  static constexpr float kArmRide = 1.0f;    // the lever carries the body over,
  static constexpr float kPan = 0.75f;       // while the camera pans
  static constexpr float kBusDown = 1.0f;    // the body down onto the stands,
  static constexpr float kBusSettle = 0.3f;  // and to its size there
  static constexpr float kLeverOut = 1.0f;
  static constexpr float kFadeTick = 0.01f;    // between the fade's ticks (less than a frame)
  static constexpr float kBeforeDrill = 0.5f;  // from the fade's end to the drill
  static constexpr float kDrillIn = 1.0f;
  static constexpr float kDrillOut = 1.0f;
};

// Drilling: the child turns the handle (the mould layer grows), taps the lever that comes in,
// and the swinging arm lifts the red body over to the work place, where it slowly turns into
// the rough body; then the child drags the drill over it until the smooth body shows, and the
// shared ending follows.
class scene3 : public Script<scene3, SceneEnding> {
public:
  static constexpr std::string_view kClassName = "scene3";
  static const StepTable<scene3>& stepTable();
  static const std::vector<std::string_view>& namesUsed();
  static const std::vector<std::string_view>& attaches();

  void start() override;
  void update() override;
  void lateUpdate() override;
  bool wantsLateUpdate() const override { return true; }

  void step();
  void gol();
  void ScaleLayer();
  void LiverIn();
  void LiverBtnTrue();
  void LiverBtn();
  void Rotate1();
  void Rotate2();
  void LiverMove1();
  void CameraMove1();
  void BusMove1();
  void ScaleBus();
  void LiverOut();
  void redBusFade();
  void countdown(float duration);
  void drillIn();
  void addDrag();
  void drillOut();

protected:
  const EndingRow& ending() const override;

private:
  // Switches both the button reaction and the collider, so that a switched-off button
  // receives no touches at all.
  void button(std::string_view name, bool on);
};

}  // namespace bw
