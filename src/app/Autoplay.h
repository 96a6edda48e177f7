#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/InputDriver.h"
#include "engine/World.h"

namespace bw {

// The built-in player: plays the game as a child who follows the hints would, scene by scene,
// through the same input actions as input scripts. When a scene loads it queues that scene's
// way through; a scene it does not know ends the run with one line.
class Autoplay : public WorldObserver {
public:
  Autoplay(World& world, InputDriver& driver);
  ~Autoplay() override;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  void sceneLoaded(int buildIndex) override;

  bool stopped() const { return !stop_.empty(); }
  const std::string& stopReason() const { return stop_; }

  // The actions that play scene `buildIndex`, or nothing when the player does not know it.
  static std::optional<std::vector<InputAction>> planFor(int buildIndex);

private:
  World& world_;
  InputDriver& driver_;
  std::string stop_;
};

}  // namespace bw
