/*
 * Skips the puzzle: it holds landscape orientation on every update, and two seconds after start
 * the named step loads scene 8.
 */
#include "scenes/Placeholders.h"

namespace bw {

const StepTable<PlaceholderPuzzle>& PlaceholderPuzzle::stepTable() {
  static const StepTable<PlaceholderPuzzle> table{{"nextScene", &PlaceholderPuzzle::nextScene}};
  return table;
}

void PlaceholderPuzzle::start() {
  update();
  after(2.0f, "nextScene");
}

void PlaceholderPuzzle::update() {
  setOrientation(Orientation::landscapeLeft);
}

void PlaceholderPuzzle::nextScene() {
  loadScene(8);
}

}  // namespace bw
