#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace bw {

// The finale's delays and durations, in seconds, and its speeds, in units or degrees a second;
// its tests read them too. The end buttons' own are EndButtonTimes.
struct FinaleTimes {
  static constexpr float kBeforeDrive = 1.0f;   // from the start to the drive,
  static constexpr float kBeforeCamera = 1.0f;  // and to the camera's move
  static constexpr float kDriveSpeed = 5.0f;    // the bus's speed decides the drive's length;
  static constexpr float kDriveTime = 5.0f;     // the time given beside it plays no part
  static constexpr float kWheelSpeed = 360.0f;
  static constexpr float kPanDelay = 1.0f;  // the camera waits, then pans
  static constexpr float kPan = 3.0f;
  static constexpr float kBeforeButtons = 1.0f;  // from the bus's arrival to the end buttons
};

// The finale: the finished bus, in the body and tyre colours the child chose, drives across
// the road with its wheels turning while the camera follows; then an interstitial, a cheer, and
// three end buttons fly in one after another and keep pulsing and spinning: replay (the
// scrapyard), home (the menu) and rate us (the store page, behind the parents' gate).
class scene9 : public Script<scene9> {
public:
  static constexpr std::string_view kClassName = "scene9";
  static const StepTable<scene9>& stepTable();
  static const std::vector<std::string_view>& namesUsed();

  void start() override;
  void update() override;

  void Move();
  void CameraMove();
  void buttonComesIn();
  void next11();
  void particles();
  void move2();
  void move3();
  void ssf();
  void replay();
  void home();
  void rateUs();

private:
  void endButtons(bool on);
  // One end button flies to its place on the row, then keeps pulsing and spinning.
  void flyIn(std::string_view button, float x, float turn, std::string_view then);
};

}  // namespace bw
