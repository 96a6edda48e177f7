/*
 * Runs the menu as a chain of named steps: each timer or ending tween names the step that follows,
 * from the first delay through man, bus, title and the two buttons until the back key is enabled.
 * After that, taps and the per-frame update take over, steered by two flags. `check` must be true
 * for the back key to open the exit dialog, and `isOk` makes the update grow the loading bar until
 * scene 1 loads. The GameManager's `exit` flag is a further condition for the dialog.
 */
#include "core/MainMenu.h"

#include "core/GameManager.h"
#include "core/TsAdsManager.h"
#include "effects/PulseEffects.h"
#include "engine/World.h"

namespace bw {

// The names given as text to after() and `oncomplete` in this class match entries here, so
// renaming a step means changing both places.
const StepTable<mainmenu>& mainmenu::stepTable() {
  static const StepTable<mainmenu> t{
      {"step", &mainmenu::step},
      {"canIn", &mainmenu::canIn},
      {"buttonComesIn", &mainmenu::buttonComesIn},
      {"step1", &mainmenu::step1},
      {"step2", &mainmenu::step2},
      {"step3", &mainmenu::step3},
      {"step4", &mainmenu::step4},
      {"exit1", &mainmenu::exit1},
      {"play", &mainmenu::play},
      {"rate", &mainmenu::rate},
      {"PrivacyPolicy", &mainmenu::PrivacyPolicy},
      {"CloseBtn", &mainmenu::CloseBtn},
      {"no", &mainmenu::no},
      {"yes", &mainmenu::yes},
  };
  return t;
}

const FieldTable<mainmenu>& mainmenu::fieldTable() {
  using T = FieldTable<mainmenu>;
  static const T t{
      T::field("Policy", &mainmenu::Policy),         T::field("CloseBtns", &mainmenu::CloseBtns),
      T::field("check", &mainmenu::check),           T::field("isOk", &mainmenu::isOk),
      T::field("FillingBar", &mainmenu::FillingBar), T::field("LoadingBg", &mainmenu::LoadingBg)};
  return t;
}

const std::vector<std::string_view>& mainmenu::namesUsed() {
  static const std::vector<std::string_view> names{"bgsound",         "man",  "bus",  "tyre1",
                                                   "tyre2",           "text", "play", "rate",
                                                   "PrivacyPolicies", "pop",  "click"};
  return names;
}

const std::vector<std::string_view>& mainmenu::attaches() {
  static const std::vector<std::string_view> classes{"ButtonEffect", "ScaleBtnEffect"};
  return classes;
}

void mainmenu::start() {
  world().setFullScreen(false);
  playSound("bgsound");
  check = true;
  // Both buttons stay off while they fly in; step4 turns them on once rate has landed.
  buttonOn("play", false);
  buttonOn("rate", false);
  after(MainMenuTimes::kFirstStep, "step");
}

void mainmenu::step() {
  moveTo("man", {.x = 3.2417f,
                 .y = -1.07f,
                 .time = MainMenuTimes::kManIn,
                 .ease = Ease::linear,
                 .oncomplete = "canIn"});
}

void mainmenu::canIn() {
  // The speed decides the duration: the time beside it is overridden.
  moveTo("bus", {.x = -1.584f,
                 .y = -1.263f,
                 .time = MainMenuTimes::kBusTime,
                 .speed = MainMenuTimes::kBusSpeed,
                 .ease = Ease::linear,
                 .oncomplete = "buttonComesIn"});
  // The wheels loop and so have no end of their own: buttonComesIn, run when the bus arrives,
  // pauses them.
  for (std::string_view tyre : {"tyre1", "tyre2"}) {
    rotateTo(tyre, {.z = -1080.0f,
                    .speed = MainMenuTimes::kWheelSpeed,
                    .ease = Ease::linear,
                    .loop = LoopType::loop});
  }
}

void mainmenu::buttonComesIn() {
  pauseTweens("tyre1");
  pauseTweens("tyre2");
  after(MainMenuTimes::kBeforeTitle, "step1");
}

void mainmenu::step1() {
  moveTo("text", {.x = -1.1542f,
                  .y = 0.91f,
                  .time = MainMenuTimes::kTitleIn,
                  .ease = Ease::linear,
                  .oncomplete = "step2"});
}

// Both tweens loop and name no next step; the move that the caller starts beside them carries the
// chain on.
void mainmenu::pulseAndSpin(std::string_view button) {
  scaleTo(button, {.x = 1.1f,
                   .y = 1.1f,
                   .time = MainMenuTimes::kButtonPulse,
                   .ease = Ease::easeInOutElastic,
                   .loop = LoopType::pingPong});
  rotateTo(button, {.z = -1080.0f,
                    .time = MainMenuTimes::kButtonSpin,
                    .delay = MainMenuTimes::kButtonSpinDelay,
                    .ease = Ease::easeOutElastic,
                    .loop = LoopType::loop});
}

void mainmenu::step2() {
  GameObject& title = find("text");
  // Attached only now that the title's move has ended. Both classes are also listed in attaches().
  world().attach<ButtonEffect>(title);
  world().attach<ScaleBtnEffect>(title);
  moveTo("play", {.x = 0.4772f,
                  .y = -2.38f,
                  .time = MainMenuTimes::kButtonIn,
                  .ease = Ease::easeInOutElastic,
                  .oncomplete = "step3"});
  pulseAndSpin("play");
}

void mainmenu::step3() {
  moveTo("rate", {.x = -1.688f,
                  .y = -2.38f,
                  .time = MainMenuTimes::kButtonIn,
                  .ease = Ease::easeInOutElastic,
                  .oncomplete = "step4"});
  pulseAndSpin("rate");
}

void mainmenu::step4() {
  buttonOn("play", true);
  buttonOn("rate", true);
  // The back key is held off for one more second, until exit1 sets the flag that backKey() tests.
  after(MainMenuTimes::kBeforeBackKey, "exit1");
}

void mainmenu::exit1() {
  GameManager::Instance().exit = true;
}

// Loads nothing itself: setting `isOk` hands over to loadingBar() in update(). Clearing `check`
// keeps the exit dialog shut during loading even if play is tapped within a second of step4, when
// the pending exit1 still sets `exit` to true again.
void mainmenu::play() {
  playSound("click");
  GameManager::Instance().exit = false;
  buttonOn("play", false);
  buttonOn("PrivacyPolicies", false);
  buttonOn("rate", false);
  check = false;
  isOk = true;
}

void mainmenu::rate() {
  playSound("click");
  TsAdsManager::RateUs();
}

void mainmenu::menuButtons(bool on) {
  buttonOn("play", on);
  buttonOn("rate", on);
  buttonOn("PrivacyPolicies", on);
}

void mainmenu::PrivacyPolicy() {
  show(ref(Policy, "Policy"));
  show(ref(CloseBtns, "CloseBtns"));
  // With `check` false the back key cannot open the exit dialog over the panel; CloseBtn() sets it
  // again.
  check = false;
  menuButtons(false);
}

void mainmenu::CloseBtn() {
  hide(ref(Policy, "Policy"));
  hide(ref(CloseBtns, "CloseBtns"));
  menuButtons(true);
  check = true;
}

void mainmenu::no() {
  check = true;
  playSound("click");
  // Only the picture takes time to leave: the menu buttons and the back key work again at once,
  // while the dialog is still sliding out.
  moveTo("pop", {.x = 10.6f,
                 .y = 0.0f,
                 .time = MainMenuTimes::kDialog,
                 .delay = 0.0f,
                 .ease = Ease::easeOutElastic});
  menuButtons(true);
}

void mainmenu::yes() {
  playSound("click");
  world().quit();
}

void mainmenu::update() {
  setOrientation(Orientation::landscapeLeft);
  backKey();
  loadingBar();
}

void mainmenu::backKey() {
  // The release counts only when the opening has finished and no dialog, privacy panel or loading
  // is under way. Clearing `check` right after means a second release does nothing until no() sets
  // it again.
  if (!check || !world().input().backReleased() || !GameManager::Instance().exit) return;
  check = false;
  TsAdsManager::ShowVideoAd();
  moveTo("pop", {.x = 0.0f,
                 .y = 0.0f,
                 .time = MainMenuTimes::kDialog,
                 .delay = 0.0f,
                 .ease = Ease::easeOutElastic});
  buttonOn("play", false);
  buttonOn("rate", false);
  buttonOn("PrivacyPolicies", false);
}

void mainmenu::loadingBar() {
  if (!isOk) return;
  show(ref(LoadingBg, "LoadingBg"));
  GameObject& bar = ref(FillingBar, "FillingBar");
  // Stops with the object's name before a missing sprite's size would be used.
  if (!bar.sprite) world().throwMissing(bar.name(), "sprite");
  Vec2& size = bar.sprite->size;
  // Growth is scaled by the frame's time, so it takes as long at any frame rate: from width 0 at
  // 1.5 units a second, 9.6 is reached in 6.4 seconds. The last addition may pass the full width
  // slightly, and the scene is loaded on the following update, not on that one.
  if (size.x < MainMenuTimes::kBarFull) {
    size.x += MainMenuTimes::kBarSpeed * static_cast<float>(world().clock().delta);
  } else {
    loadScene(1);
  }
}

}  // namespace bw
