#pragma once

#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace bw {

class GameObject;

// The menu's delays and durations, in seconds, its speeds, in units or degrees a second, and the
// loading bar's full width; its tests read them too.
struct MainMenuTimes {
  static constexpr float kFirstStep = 0.5f;  // from the start to the man walking in
  static constexpr float kManIn = 1.0f;
  static constexpr float kBusSpeed = 5.0f;  // the bus's speed decides its drive's length;
  static constexpr float kBusTime = 5.0f;   // the time given beside it plays no part
  static constexpr float kWheelSpeed = 360.0f;
  static constexpr float kBeforeTitle = 1.0f;  // from the bus's arrival to the title
  static constexpr float kTitleIn = 1.0f;
  static constexpr float kButtonIn = 1.0f;  // play, then rate
  static constexpr float kButtonPulse = 0.5f;
  static constexpr float kButtonSpin = 4.0f;
  static constexpr float kButtonSpinDelay = 0.1f;
  static constexpr float kBeforeBackKey = 1.0f;  // from the buttons on to the back key working
  static constexpr float kDialog = 1.5f;         // the exit dialog slides in or out
  static constexpr float kBarSpeed = 1.5f;       // the loading bar grows at this speed
  static constexpr float kBarFull = 9.6f;        // to this width, and the scrapyard loads
};

// The main menu: music, the opening animation (man, bus with spinning wheels, title, the two
// pulsing buttons), play with the loading bar into the scrapyard, rate, the privacy panel for
// parents, and the back key's exit dialog.
class mainmenu : public Script<mainmenu> {
public:
  static constexpr std::string_view kClassName = "mainmenu";
  static const StepTable<mainmenu>& stepTable();
  static const FieldTable<mainmenu>& fieldTable();
  static const std::vector<std::string_view>& namesUsed();
  static const std::vector<std::string_view>& attaches();

  void start() override;
  void update() override;

  void step();
  void canIn();
  void buttonComesIn();
  void step1();
  void step2();
  void step3();
  void step4();
  void exit1();
  void play();
  void rate();
  void PrivacyPolicy();
  void CloseBtn();
  void no();
  void yes();

  GameObject* Policy = nullptr;
  GameObject* CloseBtns = nullptr;
  bool check = false;
  bool isOk = false;
  GameObject* FillingBar = nullptr;
  GameObject* LoadingBg = nullptr;

private:
  void menuButtons(bool on);
  void pulseAndSpin(std::string_view button);
  void backKey();
  void loadingBar();
};

}  // namespace bw
