#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/SceneEnding.h"
#include "engine/Behaviour.h"

namespace bw {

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
