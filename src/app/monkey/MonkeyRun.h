#pragma once

#include <cstdint>
#include <string>

#include "app/monkey/MonkeySettings.h"
#include "engine/World.h"

namespace bw {

// Bounds of a monkey run. A frame that takes longer than kMonkeyFrameBound of wall time is a
// hang (the run goes on and counts it), and so is a scene the built-in player has not finished
// after kMonkeyFinishBound of game time.
inline constexpr double kMonkeyFrameBound = 2.0;
inline constexpr double kMonkeyFinishBound = 240.0;

struct MonkeyReport {
  std::uint32_t seed = 0;
  int scene = -1;            // the scene handed to the player (where the random part ended)
  std::uint64_t events = 0;  // raw events played
  std::uint64_t frames = 0;
  int crashes = 0;  // the game stopped on a fatal error
  int hangs = 0;
  bool finished = false;      // the player took that scene on to another
  double slowestFrame = 0.0;  // wall seconds
  std::string why;            // when not finished: one line on why

  bool clean() const { return crashes == 0 && hangs == 0 && finished; }
};

// Boots `scene`, plays the monkey's random events frame by frame at 1/fps s, then hands the
// scene it is in over to the built-in player and runs until that scene loads another (finished)
// or the player cannot go on or the bound passes.
MonkeyReport runMonkey(World& world, int scene, int fps, const MonkeySettings& settings);

// The one report line: `monkey seed=<s> scene=<n> events=<n> frames=<n> crashes=<n> hangs=<n>
// finished=<yes|no> slowest=<seconds>`, the slowest frame's wall time with 4 decimals.
std::string monkeyLine(const MonkeyReport& r);

}  // namespace bw
