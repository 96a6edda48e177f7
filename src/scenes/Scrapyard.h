#pragma once

#include <string_view>
#include <vector>

#include "core/SceneEnding.h"
#include "engine/Behaviour.h"

namespace bw {

// The scrapyard: the child drives a crane with a four-button pad and picks up five scrap
// pieces with its hook; the crane drives back, a loader comes, the child taps the loader
// button, the scrap drops into the loader and everything drives off; then the shared ending.
class scene1 : public Script<scene1, SceneEnding> {
public:
  static constexpr std::string_view kClassName = "scene1";
  static const StepTable<scene1>& stepTable();
  static const std::vector<std::string_view>& namesUsed();

  void start() override;
  void update() override;

  void buttonIn();
  void buttonsNormal();
  void up();
  void down();
  void left();
  void right();
  void stopleft();
  void stopright();
  void stopup();
  void stopdown();
  void scaleFalse();
  void craneBack();
  void LoaderIn();
  void LoaderBtnIn();
  void LoaderBtnTrue();
  void LoaderBtn();
  void junkMove();
  void scrapChild();
  void loaderOut();
  void LoaderBtnOut();
  void step19();
  void buttonParent();
  void pause1();
  void pause2();

  bool pg = false;  // the crane phase runs

protected:
  const EndingRow& ending() const override;
  void resetCounters() override;

private:
  void drive(float x, float wheelTurn);
  void spin(std::string_view a, std::string_view b, float target);
  void stopCrane();
  void padButtons(bool on);
};

// On the hook's contact object: a scrap piece that touches it sticks to the hook, once.
class scrapCollision : public Script<scrapCollision> {
public:
  static constexpr std::string_view kClassName = "scrapCollision";
  void onTriggerEnter(GameObject& other) override;
};

}  // namespace bw
