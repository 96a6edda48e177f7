#pragma once

#include <string_view>
#include <vector>

#include "core/SceneEnding.h"
#include "engine/Behaviour.h"

namespace bw {

// The scrapyard's delays and durations, in seconds, and its speeds, in units a second; its
// tests read them too.
struct ScrapyardTimes {
  static constexpr float kFirstStep = 0.5f;  // from the start to the pad sliding in
  static constexpr float kPadIn = 1.0f;
  static constexpr float kPadPulse = 0.3f;         // each half of the pad buttons' pulse
  static constexpr float kPadSettle = 0.1f;        // the buttons back to their size at the end
  static constexpr float kHookSpeed = 1.0f;        // the hook up or down,
  static constexpr float kCraneSpeed = 1.0f;       // and the crane as the child drives it
  static constexpr float kBeforeCraneBack = 1.0f;  // from the fifth piece to the drive back
  static constexpr float kDriveSpeed = 3.0f;       // the crane and loader driving by themselves
  static constexpr float kWheelSpeed = 360.0f;     // the wheels' turns, in degrees a second
  static constexpr float kLoaderBtnIn = 1.0f;
  static constexpr float kBeforeJunk = 0.3f;  // from the tap to the scrap moving over
  static constexpr float kJunkSlide = 0.3f;   // the scrap into the loader,
  static constexpr float kJunkSettle = 2.5f;  // and from there to it riding with the loader
  static constexpr float kBeforeLoaderOut = 1.0f;
  static constexpr float kLoaderBtnOut = 1.0f;
  static constexpr float kPadOut = 1.0f;
};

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
