/*
 * Listens for scene loads while it lives and combines the awaited load with the player's stop into
 * one answer, polled between frames.
 */
#include "app/run/RunStops.h"

#include "app/player/Autoplay.h"

namespace bw {

RunStops::RunStops(World& world, std::optional<int> untilLoad, const Autoplay* player)
    : world_(world), untilLoad_(untilLoad), player_(player) {
  // Must happen before the boot, or the first later load would be skipped as the starting scene.
  world_.addObserver(this);
}

RunStops::~RunStops() {
  world_.removeObserver(this);
}

void RunStops::sceneLoaded(int buildIndex) {
  if (!booted_) {
    booted_ = true;  // the scene a run starts at does not count
    return;
  }
  // Stays set, so another load before the next over() cannot undo it.
  if (untilLoad_ && buildIndex == *untilLoad_) reached_ = true;
}

bool RunStops::over() const {
  return reached_ || (player_ != nullptr && player_->stopped());
}

std::string RunStops::note() const {
  return player_ != nullptr && player_->stopped() ? player_->stopReason() : std::string();
}

}  // namespace bw
