#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenefile/SceneLibrary.h"

namespace bw {

// The sprites and particles that the code asks for by name + number ("bus" + busColour, "t" +
// tyreColour, the mist "p" + busColour). The numbers are those that the colour buttons of a
// scene file pass to their step; each rule says which file's buttons give them and what the
// checked file must hold for every one of them.
struct NumberedNamesRule {
  int buildIndex = 0;                         // the file checked
  int numbersFrom = 0;                        // the file whose buttons pass the numbers
  std::string_view step;                      // the buttons' step, bound with an integer
  std::string_view prefix;                    // the name asked for is prefix + N
  std::span<const std::string_view> objects;  // sprite sets that must hold it (skipped when the
                                              // file lacks the object: the names check says so)
  bool particles = false;                     // instead: an object prefix + N with particles
};

// The game's rules: the paint scene, the tyre scene, the road runner and the finale.
std::span<const NumberedNamesRule> numberedNamesRules();

// The numbers that the buttons of scene `buildIndex` pass to `step`, ascending, each once.
std::vector<int> buttonNumbers(const SceneLibrary& library, int buildIndex, std::string_view step);

// Findings for scene `buildIndex` under `rules`, in rule and number order:
//   sprite set of "<object>" lacks "<name>"
//   lacks particles "<name>"
std::vector<std::string> numberedNamesFindings(const SceneLibrary& library, int buildIndex,
                                               std::span<const NumberedNamesRule> rules);

}  // namespace bw
