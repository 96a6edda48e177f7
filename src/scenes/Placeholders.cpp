#include "scenes/Placeholders.h"

namespace bw {

const StepTable<PlaceholderMenu>& PlaceholderMenu::stepTable() {
  static const StepTable<PlaceholderMenu> table{{"play", &PlaceholderMenu::play}};
  return table;
}

const std::vector<std::string_view>& PlaceholderMenu::namesUsed() {
  static const std::vector<std::string_view> names{"bgsound"};
  return names;
}

void PlaceholderMenu::start() {
  world().setFullScreen(false);
  playSound("bgsound");
}

void PlaceholderMenu::update() {
  setOrientation(Orientation::landscapeLeft);
}

void PlaceholderMenu::play() {
  loadScene(1);
}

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
