#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "app/script/InputDriver.h"

namespace bw {

// The built-in player's road run, decided frame by frame from what the scene shows: it taps OK
// once the start popup has grown, then steers the bus with the lane buttons into whichever
// lane keeps it clear of the stones coming down the road, and at the end taps home (a won run,
// once the end buttons work and nothing covers them) or replay (a lost run, once its button
// works). It never reads the
// score or touches a collider: it looks at the bus and the stones, as a child would.
class RoadSteering : public LivePlan {
public:
  bool next(World& world, const StepCounts& steps, std::optional<InputAction>& next) override;

  // The lane the player has chosen: -1 left, 1 right, 0 not yet known.
  int lane() const { return lane_; }

private:
  void steer(World& world, std::optional<InputAction>& next);
  void measureSpeed(const World& world, const GameObject* stone, float stoneY);
  float slowest() const;
  float fastest() const;
  static const GameObject* firstStone(const World& world);
  static void tapIfReady(World& world, const char* button, bool& tapped,
                         std::optional<InputAction>& next);

  int lane_ = 0;
  double movingUntil_ = -1.0;     // game time the last lane move is over by
  std::array<float, 8> rates_{};  // the last speeds seen, world units a second
  std::size_t nextRate_ = 0;
  std::size_t rateCount_ = 0;
  const GameObject* tracked_ = nullptr;  // the stone whose motion gives the speed
  float lastY_ = 0.0f;                   // its world y at the last frame
  double lastTime_ = 0.0;
  bool okTapped_ = false;
  bool endTapped_ = false;
};

}  // namespace bw
