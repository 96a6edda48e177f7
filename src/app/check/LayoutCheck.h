#pragma once

#include <string>
#include <vector>

#include "engine/World.h"

namespace bw {

struct LayoutResult {
  // LayoutWatch, ArrowWatch and NextWatch lines, in that order, without the file name
  std::vector<std::string> findings;
  std::string note;  // why the play ended before the next scene loaded; empty when it did
};

// Plays scene `buildIndex` headless in a world of its own, with the built-in player, from its
// load until the next load (or until the player or the scene cannot go on, or the limit of
// game time), and watches it after every frame with a LayoutWatch, an ArrowWatch and a
// NextWatch. Deterministic: a fixed time step and the
// world's seeded random source. The caller sets the game state it starts from.
class LayoutCheck {
public:
  static constexpr int kFps = 60;
  static constexpr double kLimitSeconds = 150.0;

  static LayoutResult play(SceneProvider& scenes, int buildIndex,
                           double limitSeconds = kLimitSeconds);
};

}  // namespace bw
