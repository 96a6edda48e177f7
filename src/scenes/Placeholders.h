#pragma once

#include <string_view>

#include "engine/World.h"

// The stand-in for the road-runner scene until its game is built: the end screen's home and
// replay buttons, in the scene's portrait orientation, so the whole chain can be played and
// tested from the menu to the end and back.
namespace bw {

class PlaceholderEndScreen : public Script<PlaceholderEndScreen> {
public:
  static constexpr std::string_view kClassName = "bgScroll";
  static const StepTable<PlaceholderEndScreen>& stepTable() {
    static const StepTable<PlaceholderEndScreen> table{
        {"home", &PlaceholderEndScreen::home},
        {"replay", &PlaceholderEndScreen::replay},
    };
    return table;
  }
  void start() override { update(); }
  void update() override { this->setOrientation(Orientation::portrait); }
  void home() { this->loadScene(0); }
  void replay() { this->loadScene(1); }
};

}  // namespace bw
