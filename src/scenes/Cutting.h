#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/SceneEnding.h"
#include "engine/Behaviour.h"

namespace bw {

// The cutting scene's delays and durations, in seconds, and the loader's speeds, in units a
// second; its tests read them too.
struct CuttingTimes {
  static constexpr float kFirstStep = 1.0f;        // from the start to the loader
  static constexpr float kLoaderInSpeed = 2.0f;    // the loader comes in at this speed,
  static constexpr float kLoaderOutSpeed = 3.0f;   // and leaves at this one
  static constexpr float kWheelSpeed = 360.0f;     // the wheels' turns, in degrees a second
  static constexpr float kBeforeScrap = 0.3f;      // from the loader's stop to the first piece
  static constexpr float kScrapIn = 1.0f;          // each piece bounces to where it is taken
  static constexpr float kShrink = 0.1f;           // a piece let go shrinks to its bowl size,
  static constexpr float kDropWait = 0.3f;         // waits,
  static constexpr float kDrop = 1.0f;             // and drops into the bowl
  static constexpr float kAfterLanding = 0.3f;     // from a piece in the bowl to the next
  static constexpr float kBeforeLoaderOut = 0.3f;  // from the sixth step to the loader leaving
  static constexpr float kBeforeLighter = 0.3f;    // from the loader's stop to the lighter
  static constexpr float kLighterIn = 1.0f;
  static constexpr float kCutWait = 1.5f;         // the cut waits after the flame starts,
  static constexpr float kCutGrows = 1.0f;        // then grows
  static constexpr float kLighterOutWait = 3.0f;  // the lighter stays on its spot,
  static constexpr float kLighterOut = 1.0f;      // then leaves
  static constexpr float kCarrierWait = 1.0f;     // the carrier waits,
  static constexpr float kCarrierIn = 3.0f;       // then comes to the bowl
  static constexpr float kBeforeCarry = 0.3f;     // from the bowl taken to the carry
  static constexpr float kCarry = 3.0f;           // the bowl carried to the right,
  static constexpr float kPan = 3.0f;             // and the camera's pan beside it
  static constexpr float kCarrierOutWait = 2.0f;  // the carrier waits there,
  static constexpr float kCarrierOut = 3.0f;      // then leaves
};

// Cutting: a loader brings five scrap pieces; the child drags each one into the bowl; the
// loader leaves, the lighter comes and the child drags it onto the work spot, where the flame
// burns and the cut layer grows; the carrier takes the bowl to the right with the camera
// following, and the shared ending follows.
class scene2 : public Script<scene2, SceneEnding> {
public:
  static constexpr std::string_view kClassName = "scene2";
  static const StepTable<scene2>& stepTable();
  static const std::vector<std::string_view>& namesUsed();
  static const std::vector<std::string_view>& attaches();

  void start() override;
  void update() override;

  void loaderIn();
  void stop();
  void pause2();
  void step();
  void addDrag1();
  void MoveDown();
  void MakeChild();
  void loaderOut();
  void stop2();
  void lighterIn();
  void addDrag2();
  void firePlay();
  void betweenIn();
  void PickBowl();
  void betweenNext();
  void CameraMove();
  void betweenBack();

  std::int32_t counter = 0;  // the scrap piece in play, 1..5; 6 once all are in the bowl

protected:
  const EndingRow& ending() const override;
  void resetCounters() override;

private:
  // "scrap" + counter; empty outside 1..5.
  std::string_view piece() const;
  void spin(float target);
};

}  // namespace bw
