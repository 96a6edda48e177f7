/*
 * Plays an ending shared by scene controllers as steps found by name in one static table. The
 * first step schedules the second by name, the second starts the effects and the button's motion,
 * and the last leaves the scene, with their values read from the row the derived class returns.
 */
#include "core/SceneEnding.h"

#include <vector>

namespace bw {

const StepTable<SceneEnding>& SceneEnding::stepTable() {
  static const StepTable<SceneEnding> table{
      {"step20", &SceneEnding::step20},
      {"next1", &SceneEnding::next1},
      {"play", &SceneEnding::play},
  };
  return table;
}

bool SceneEnding::hasStep(std::string_view name) const {
  return stepTable().find(name) != nullptr;
}

bool SceneEnding::runStep(std::string_view name, int arg) {
  return stepTable().run(*this, name, arg);
}

void SceneEnding::step20() {
  resetCounters();
  log(ending().logText);
  after(kNextDelay, "next1");
}

void SceneEnding::next1() {
  if (ending().videoAd) showVideoAd();
  particles();
  const EndingRow& row = ending();
  // Position and scale are animated side by side, so the button pulses while it flies in: two 0.5
  // s halves fit the 1 s flight.
  moveTo("next", {.x = row.nextX, .y = row.nextY, .time = kNextFlyIn, .ease = Ease::easeOutBounce});
  scaleTo("next", {.x = kPulseScale,
                   .y = kPulseScale,
                   .time = kPulseTime,
                   .ease = Ease::easeInBounce,
                   .loop = LoopType::pingPong});
}

void SceneEnding::particles() {
  const EndingRow& row = ending();
  playSound(row.praiseSound);
  for (std::string_view p : row.particles) {
    if (!p.empty()) playParticles(p);
  }
}

void SceneEnding::play() {
  loadScene(ending().loads);
}

// Keep this in step with the names next1 and particles use. The views share the row's text, which
// must outlive the list.
void SceneEnding::addEndingNames(const EndingRow& row, std::vector<std::string_view>& names) {
  names.push_back("next");
  names.push_back(row.praiseSound);
  for (std::string_view p : row.particles) {
    if (!p.empty()) names.push_back(p);
  }
}

}  // namespace bw
