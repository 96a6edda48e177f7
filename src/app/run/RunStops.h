#pragma once

#include <optional>
#include <string>

#include "engine/World.h"

namespace bw {

class Autoplay;

// The ways a run can end besides its time, its script and a quit: `--until-load N` (the run is
// over once build index N starts, counting loads after the first) and the built-in player
// (which drives the run, and ends it with one line when it meets a scene it cannot play).
class RunStops : public WorldObserver {
public:
  RunStops(World& world, std::optional<int> untilLoad, const Autoplay* player);
  ~RunStops() override;
  RunStops(const RunStops&) = delete;
  RunStops& operator=(const RunStops&) = delete;

  void sceneLoaded(int buildIndex) override;

  bool drivenByPlayer() const { return player_ != nullptr; }
  // Checked after each frame.
  bool over() const;
  // The player's stop line when it ended the run; empty otherwise.
  std::string note() const;
  bool untilLoadPending() const { return untilLoad_.has_value() && !reached_; }

private:
  World& world_;
  std::optional<int> untilLoad_;
  const Autoplay* player_;
  bool booted_ = false;
  bool reached_ = false;
};

// Exit code of a run whose --seconds came before its --until-load scene.
inline constexpr int kExitUntilLoadNotReached = 3;

}  // namespace bw
