#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/SceneEnding.h"
#include "engine/Behaviour.h"

namespace bw {

// The welding scene's delays and durations, in seconds; its tests read them too.
struct WeldingTimes {
  static constexpr float kFirstStep = 0.5f;   // from the start to the first fetch
  static constexpr float kFetchWait = 0.3f;   // the rig waits this long before each fetch
  static constexpr float kRigRide = 1.0f;     // each of the rig's rides, there or back
  static constexpr float kBeforePan = 1.0f;   // from the thirteenth step to the pan
  static constexpr float kPan = 0.75f;        // the camera's pan to the right
  static constexpr float kAfterTurn = 0.5f;   // from the rig turned round to its last ride
  static constexpr float kWelderMove = 1.0f;  // each of the welder's moves: in, back, out
  static constexpr float kSparks = 3.0f;      // each weld's sparks and noise
};

// Welding: the lever fetches twelve frame pieces one at a time and the child drags each onto its
// place on the bus frame; the camera pans right, the rig turns round and brings the last piece
// from the right; then the child brings the welder to the joint twice, each weld giving
// WeldingTimes::kSparks of sparks, the welder leaves downwards and the shared ending follows.
class scene4 : public Script<scene4, SceneEnding> {
public:
  static constexpr std::string_view kClassName = "scene4";
  static const StepTable<scene4>& stepTable();
  static const std::vector<std::string_view>& namesUsed();
  static const std::vector<std::string_view>& attaches();

  void start() override;
  void update() override;

  void step();
  void addDrag1();
  void LiverBack();
  void RightSide();
  void ResetPosition();
  void LiverMove();
  void addDrag2();
  void LiverBack2();
  void welderIn();
  void welderDrag1();
  void spark1();
  void welderBack();
  void welderDrag2();
  void spark2();
  void welderOut();

  std::int32_t counter = 0;  // the frame piece in play, 1..12; 13 once all twelve are placed

protected:
  const EndingRow& ending() const override;
  void resetCounters() override;

private:
  // "w" + counter; empty outside 1..12.
  std::string_view piece() const;
  void bringWelder(std::string_view then);
  void stopSparks();
};

}  // namespace bw
