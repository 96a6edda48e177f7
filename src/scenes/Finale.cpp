/*
 * Plays the closing scene as a chain of named steps: a step starts a tween or a timer and hands
 * over the name of the step that comes next. Two timers start side by side, one for the bus and
 * one for the camera, and only the bus's arrival carries the chain on. The end buttons then come
 * in one after another, each flight naming the step that starts the next, and stay switched off
 * until the last step.
 */
#include "scenes/Finale.h"

#include <algorithm>
#include <charconv>

#include "core/EndButtons.h"
#include "core/GameManager.h"
#include "core/NumberedName.h"
#include "core/TsAdsManager.h"
#include "engine/World.h"

namespace bw {
namespace {

constexpr std::array<std::string_view, 3> kEndButtons{"replay", "home", "rateUs"};
constexpr std::array<std::string_view, 2> kWheels{"tyre1a", "tyre2a"};
constexpr float kRowY = 1.47f;  // the end buttons' row

}  // namespace

// A step named in after or oncomplete has to be spelled exactly as it is here, as the compiler
// can't check those strings. particles has no entry because next11 calls it directly.
const StepTable<scene9>& scene9::stepTable() {
  static const StepTable<scene9> t{
      {"Move", &scene9::Move},
      {"CameraMove", &scene9::CameraMove},
      {"buttonComesIn", &scene9::buttonComesIn},
      {"next11", &scene9::next11},
      {"move2", &scene9::move2},
      {"move3", &scene9::move3},
      {"ssf", &scene9::ssf},
      {"replay", &scene9::replay},
      {"home", &scene9::home},
      {"rateUs", &scene9::rateUs},
  };
  return t;
}

const std::vector<std::string_view>& scene9::namesUsed() {
  static const std::vector<std::string_view> names{
      "scene9", "bus",    "tyre1a",    "tyre2a", "Main Camera", "trucksound", "replay",
      "home",   "rateUs", "nextsound", "yeee",   "Line5",       "spiral1"};
  return names;
}

void scene9::endButtons(bool on) {
  for (std::string_view b : kEndButtons)
    buttonOn(b, on);
}

void scene9::start() {
  setOrientation(Orientation::landscapeLeft);
  const GameManager& gm = GameManager::Instance();
  setSprite("bus", NumberedName("bus", gm.busColour).view());
  // Kept in a local so that its view stays valid for both wheels.
  const NumberedName tyre("t", gm.tyreColour);
  for (std::string_view w : kWheels)
    setSprite(w, tyre.view());
  endButtons(false);
  after(FinaleTimes::kBeforeDrive, "Move");
  after(FinaleTimes::kBeforeCamera, "CameraMove");
}

void scene9::update() {
  setOrientation(Orientation::landscapeLeft);
}

void scene9::Move() {
  playSound("trucksound");
  // The time is given beside the speed; the speed decides how long the drive takes.
  moveTo("bus", {.x = 4.8f,
                 .y = -1.11f,
                 .time = FinaleTimes::kDriveTime,
                 .speed = FinaleTimes::kDriveSpeed,
                 .ease = Ease::linear,
                 .oncomplete = "buttonComesIn"});
  // -1080 degrees is three whole turns, so a repeat starts at the angle where the last one ended;
  // at 360 degrees a second one pass takes 3 seconds. The loop has no end of its own, so
  // buttonComesIn has to stop it.
  for (std::string_view w : kWheels) {
    rotateTo(w, {.z = -1080.0f,
                 .speed = FinaleTimes::kWheelSpeed,
                 .ease = Ease::linear,
                 .loop = LoopType::loop});
  }
}

// Runs 1 second after the start and then waits kPanDelay, so the pan covers seconds 2 to 5, while
// the bus sets off at second 1. No step hangs on its end.
void scene9::CameraMove() {
  moveTo("Main Camera", {.x = 4.8f,
                         .y = 0.0f,
                         .time = FinaleTimes::kPan,
                         .delay = FinaleTimes::kPanDelay,
                         .ease = Ease::linear});
}

void scene9::buttonComesIn() {
  stopSound("trucksound");
  for (std::string_view w : kWheels)
    stopTweens(w);
  after(FinaleTimes::kBeforeButtons, "next11");
}

void scene9::flyIn(std::string_view button, float x, float turn, std::string_view then) {
  flyInEndButton(*this, find(button), {x, kRowY}, turn, then);
}

void scene9::next11() {
  TsAdsManager::ShowInterstitial();
  TsAdsManager::InitializeInterstitial();
  particles();
  flyIn("replay", 7.8f, -1080.0f, "move2");
}

void scene9::particles() {
  playSound("yeee");
  playParticles("Line5");
  playParticles("spiral1");
}

void scene9::move2() {
  flyIn("home", 5.19f, 1080.0f, "move3");
}

void scene9::move3() {
  flyIn("rateUs", 2.6f, -1080.0f, "ssf");
}

// The buttons go live together here, so no tap can load another scene while one of them is still
// on its way.
void scene9::ssf() {
  endButtons(true);
}

void scene9::replay() {
  playSound("nextsound");
  loadScene(1);
}

void scene9::home() {
  playSound("nextsound");
  loadScene(0);
}

void scene9::rateUs() {
  playSound("nextsound");
  TsAdsManager::RateUs();
}

}  // namespace bw
