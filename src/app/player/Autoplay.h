#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/script/InputDriver.h"
#include "engine/World.h"

namespace bw {

// The colours the player taps in one round: a bus colour 1..4 and a tyre colour 1..3.
struct PlayerChoices {
  int busColour = 1;
  int tyreColour = 1;
};

// The built-in player: plays the game as a child who follows the hints would, scene by scene,
// through the same input actions as input scripts. Once a scene has loaded (and once whatever
// the driver held before, an input script, is over) it gives the driver that scene's way
// through, which waits for what it needs: the step that brings a control in, the control
// really ready to touch (InputDriver's wait-ready), and, on the road, the stones it sees. A
// scene it does not know ends the run with one line.
//
// Its colour choices come from a seed and the round: a round begins each time the scrapyard
// loads (round 0 is what is played before that, from a later start scene). Successive rounds
// show different buses, and the same seed always plays the same rounds.
class Autoplay : public WorldObserver, public ActionSource {
public:
  static constexpr std::uint32_t kDefaultSeed = 1;
  static constexpr int kBusColours = 4;
  static constexpr int kTyreColours = 3;

  Autoplay(World& world, InputDriver& driver, std::uint32_t seed = kDefaultSeed);
  ~Autoplay() override;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  void sceneLoaded(int buildIndex) override;
  void refill(InputDriver& driver) override;

  bool stopped() const { return !stop_.empty(); }
  const std::string& stopReason() const { return stop_; }

  // The actions that play scene `buildIndex` with these colours, or nothing when the player
  // does not know it.
  static std::optional<std::vector<InputAction>> planFor(int buildIndex,
                                                         PlayerChoices choices = {});
  // The colours of round `round` for `seed`.
  static PlayerChoices choicesFor(std::uint32_t seed, int round);

  int round() const { return round_; }

private:
  World& world_;
  InputDriver& driver_;
  std::string stop_;
  std::uint32_t seed_;
  int round_ = 0;
  bool owns_ = false;     // the driver's actions are the player's (no script still running)
  bool pending_ = false;  // a scene has loaded whose plan is not given yet
};

}  // namespace bw
