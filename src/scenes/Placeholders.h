#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/SceneEnding.h"
#include "engine/World.h"
#include "scenes/EndingRows.h"

// Stand-ins for the scene controllers whose scenes are not built yet. Each keeps the scene's
// orientation and leads on to the next scene the way the real one will, so the whole chain can
// be played and tested from the start. Each is replaced by its real controller in turn.
namespace bw {

// A repair scene whose task is not built yet: it runs the shared ending 1 s after it starts.
template <int N>
class PlaceholderRepairScene : public Script<PlaceholderRepairScene<N>, SceneEnding> {
public:
  static constexpr std::string_view kClassName = kRepairControllers[N - 1];

  void start() override {
    this->setOrientation(Orientation::landscapeLeft);
    this->after(1.0f, "step20");
  }
  void update() override { this->setOrientation(Orientation::landscapeLeft); }

  static const std::vector<std::string_view>& namesUsed() {
    static const std::vector<std::string_view> names = [] {
      std::vector<std::string_view> n;
      SceneEnding::addEndingNames(kEndingRows[N - 1], n);
      return n;
    }();
    return names;
  }

protected:
  const EndingRow& ending() const override { return kEndingRows[N - 1]; }
};

// Road-runner and finale stand-ins: the end screen's home and replay buttons.
template <int Kind>
class PlaceholderEndScreen : public Script<PlaceholderEndScreen<Kind>> {
public:
  static constexpr std::string_view kClassName = Kind == 0 ? "bgScroll" : "scene9";
  static const StepTable<PlaceholderEndScreen>& stepTable() {
    static const StepTable<PlaceholderEndScreen> table{
        {"home", &PlaceholderEndScreen::home},
        {"replay", &PlaceholderEndScreen::replay},
    };
    return table;
  }
  void start() override { update(); }
  void update() override {
    this->setOrientation(Kind == 0 ? Orientation::portrait : Orientation::landscapeLeft);
  }
  void home() { this->loadScene(0); }
  void replay() { this->loadScene(1); }
};

}  // namespace bw
