#pragma once

#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace bw {

class GameObject;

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
