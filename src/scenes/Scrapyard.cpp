/*
 * Lets the child steer a crane with four pad buttons until its hook has taken five pieces of
 * scrap, then plays the clearing-up by itself. Presses start tweens on the crane or the hook and
 * releases stop them. scrapCollision hangs each piece on the hook and raises the count in
 * GameManager, and update() watches that count and starts the second half once. From craneBack
 * onward the steps chain by name and pause only for the tap on the loader's button, ending in the
 * shared ending.
 */
#include "scenes/Scrapyard.h"

#include <array>
#include <charconv>

#include "core/GameManager.h"
#include "core/TouchAnswers.h"
#include "core/TsAdsManager.h"
#include "engine/World.h"
#include "scenes/EndingRows.h"

namespace bw {
namespace {

constexpr std::array<std::string_view, 4> kPad{"up", "down", "left", "right"};
constexpr std::array<std::string_view, 5> kScrap{"scrap1", "scrap2", "scrap3", "scrap4", "scrap5"};
// Has to equal the number of names in kScrap. The tests against 4 in stopCrane and stopup mean
// "fewer than kPieces taken", so they change along with it.
constexpr int kPieces = 5;

}  // namespace

const StepTable<scene1>& scene1::stepTable() {
  static const StepTable<scene1> t{
      {"buttonIn", &scene1::buttonIn},
      {"buttonsNormal", &scene1::buttonsNormal},
      {"up", &scene1::up},
      {"down", &scene1::down},
      {"left", &scene1::left},
      {"right", &scene1::right},
      {"stopleft", &scene1::stopleft},
      {"stopright", &scene1::stopright},
      {"stopup", &scene1::stopup},
      {"stopdown", &scene1::stopdown},
      {"craneBack", &scene1::craneBack},
      {"LoaderIn", &scene1::LoaderIn},
      {"LoaderBtnIn", &scene1::LoaderBtnIn},
      {"LoaderBtnTrue", &scene1::LoaderBtnTrue},
      {"LoaderBtn", &scene1::LoaderBtn},
      {"junkMove", &scene1::junkMove},
      {"scrapChild", &scene1::scrapChild},
      {"loaderOut", &scene1::loaderOut},
      {"LoaderBtnOut", &scene1::LoaderBtnOut},
      {"step19", &scene1::step19},
      {"buttonParent", &scene1::buttonParent},
  };
  return t;
}

const std::vector<std::string_view>& scene1::namesUsed() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n{
        "scene1", "up",         "down",         "left",      "right",     "crane",   "t1",
        "t2",     "hook",       "hh",           "loader",    "tyre1",     "tyre2",   "loaderBtn",
        "Arrow2", "trucksound", "awesomesound", "coolsound", "bestsound", "spiral13"};
    for (std::string_view s : kScrap)
      n.push_back(s);
    SceneEnding::addEndingNames(kEndingRows[0], n);
    return n;
  }();
  return names;
}

const EndingRow& scene1::ending() const {
  return kEndingRows[0];
}

// The count lives in GameManager and not in the scene, and start() doesn't clear it. If it still
// stood at 5 from an earlier round, the first update() would go straight to the clearing-up.
void scene1::resetCounters() {
  GameManager::Instance().collide = 0;
}

void scene1::padButtons(bool on) {
  for (std::string_view b : kPad)
    buttonOn(b, on);
}

void scene1::start() {
  TsAdsManager::ShowInterstitial();
  TsAdsManager::InitializeInterstitial();
  setOrientation(Orientation::landscapeLeft);
  // Arms the one-time test in update().
  pg = true;
  // The pad slides in as one piece: the other three ride on "up".
  parentUnder("down", "up");
  parentUnder("left", "up");
  parentUnder("right", "up");
  padButtons(false);
  buttonOn("loaderBtn", false);
  after(ScrapyardTimes::kFirstStep, "buttonIn");
}

void scene1::buttonIn() {
  moveTo("up", {.x = 3.0f,
                .y = 1.97f,
                .time = ScrapyardTimes::kPadIn,
                .ease = Ease::linear,
                .oncomplete = "buttonsNormal"});
}

// Takes the three buttons off "up" again, so that each one pulses by itself. The pulse repeats
// without end, until scaleFalse settles it.
void scene1::buttonsNormal() {
  parentUnder("down", "scene1");
  parentUnder("left", "scene1");
  parentUnder("right", "scene1");
  padButtons(true);
  for (std::string_view b : kPad) {
    scaleTo(b, {.x = 1.1f,
                .y = 1.1f,
                .time = ScrapyardTimes::kPadPulse,
                .ease = Ease::easeInOutElastic,
                .loop = LoopType::pingPong});
  }
}

// Only y is given, so the hook keeps its x. up and down work between -0.85 and -1.1, a stroke of
// 0.25 units.
void scene1::up() {
  moveTo("hook", {.y = -0.85f, .speed = ScrapyardTimes::kHookSpeed, .ease = Ease::linear});
}

void scene1::down() {
  moveTo("hook", {.y = -1.1f, .speed = ScrapyardTimes::kHookSpeed, .ease = Ease::linear});
}

// 1080 degrees is three whole turns, so the repeat shows no jump. Positive targets go with driving
// left and negative ones with driving right. The loop doesn't end when the vehicle arrives:
// something has to stop the wheels, as stopCrane, pause1 and pause2 do.
void scene1::spin(std::string_view a, std::string_view b, float target) {
  for (std::string_view w : {a, b}) {
    rotateTo(w, {.z = target,
                 .speed = ScrapyardTimes::kWheelSpeed,
                 .ease = Ease::linear,
                 .loop = LoopType::loop});
  }
}

// x is the far end of the travel, -7.5 on the left or 2.0 on the right, and not a step: the crane
// heads there until the button is released. Because a speed is given instead of a time, it moves
// equally fast from wherever it was last stopped.
void scene1::drive(float x, float wheelTurn) {
  playSound("trucksound");
  moveTo("crane",
         {.x = x, .y = -1.82f, .speed = ScrapyardTimes::kCraneSpeed, .ease = Ease::linear});
  spin("t1", "t2", wheelTurn);
}

void scene1::left() {
  drive(-7.5f, 1080.0f);
}

void scene1::right() {
  drive(2.0f, -1080.0f);
}

void scene1::stopCrane() {
  stopSound("trucksound");
  // After the fifth piece the crane drives back by itself: a release must not stop it.
  if (GameManager::Instance().collide > 4) return;
  stopTweens("t1");
  stopTweens("t2");
  stopTweens("crane");
}

void scene1::stopleft() {
  stopCrane();
}

void scene1::stopright() {
  stopCrane();
}

// Up and down are both tweens of the same hook, so one stop serves both releases. From the fifth
// piece on, the hook is left to finish its stroke.
void scene1::stopup() {
  if (GameManager::Instance().collide <= 4) stopTweens("hook");
}

void scene1::stopdown() {
  stopup();
}

void scene1::update() {
  setOrientation(Orientation::landscapeLeft);
  // collide stays at 5 after the last piece, so without pg each further update would start the
  // clearing-up again. The test for exactly 5 relies on a piece being counted only once, which
  // onTriggerEnter sees to.
  if (!pg || GameManager::Instance().collide != kPieces) return;
  pg = false;
  padButtons(false);
  scaleFalse();
  after(ScrapyardTimes::kBeforeCraneBack, "craneBack");
}

// Brings the buttons back to their plain size with a tween that doesn't repeat, in place of the
// endless pulse from buttonsNormal.
void scene1::scaleFalse() {
  for (std::string_view b : kPad) {
    scaleTo(b, {.x = 1.0f,
                .y = 1.0f,
                .time = ScrapyardTimes::kPadSettle,
                .ease = Ease::linear,
                .loop = LoopType::none});
  }
}

void scene1::craneBack() {
  playSound("trucksound");
  playSound("awesomesound");
  playParticles("spiral13");
  moveTo("crane", {.x = -2.8f,
                   .y = -1.82f,
                   .speed = ScrapyardTimes::kDriveSpeed,
                   .ease = Ease::linear,
                   .oncomplete = "LoaderIn"});
  spin("t1", "t2", 1080.0f);
}

void scene1::pause1() {
  stopSound("trucksound");
  stopTweens("t1");
  stopTweens("t2");
}

void scene1::pause2() {
  stopSound("trucksound");
  stopTweens("tyre1");
  stopTweens("tyre2");
}

// pause1 has to come first: it ends the crane's wheels and the engine sound, which is then started
// again for the loader. In the other order the loader would drive in silence.
void scene1::LoaderIn() {
  pause1();
  playSound("trucksound");
  moveTo("loader", {.x = 1.38f,
                    .y = -2.072f,
                    .speed = ScrapyardTimes::kDriveSpeed,
                    .ease = Ease::linear,
                    .oncomplete = "LoaderBtnIn"});
  spin("tyre1", "tyre2", 1080.0f);
}

void scene1::LoaderBtnIn() {
  pause2();
  moveTo("loaderBtn", {.x = -2.39f,
                       .y = 1.17f,
                       .time = ScrapyardTimes::kLoaderBtnIn,
                       .ease = Ease::easeOutBounce,
                       .oncomplete = "LoaderBtnTrue"});
}

void scene1::LoaderBtnTrue() {
  setColour("Arrow2", {1, 1, 1, 1});
  buttonOn("loaderBtn", true);
}

// Switched off at once, so that a second tap during the wait can't start junkMove twice.
void scene1::LoaderBtn() {
  setColour("Arrow2", {1, 1, 1, 0});
  buttonOn("loaderBtn", false);
  after(ScrapyardTimes::kBeforeJunk, "junkMove");
}

// The pieces still hang on the hook, so they are moved to the scene root before they slide. All
// five go to the same point, just left of where the loader stopped at x = 1.38.
void scene1::junkMove() {
  playSound("coolsound");
  playParticles("spiral13");
  for (std::string_view s : kScrap) {
    parentUnder(s, "scene1");
    moveTo(s,
           {.x = 0.8293f, .y = -1.9384f, .time = ScrapyardTimes::kJunkSlide, .ease = Ease::linear});
  }
  // A timer carries the chain on, as an oncomplete on each of the five slides would run the next
  // step five times. It counts from the start of the slide, so kJunkSettle must not be shorter
  // than kJunkSlide, or the loader would take over pieces that are still moving.
  after(ScrapyardTimes::kJunkSettle, "scrapChild");
}

// Hangs the scrap on the loader before loaderOut, otherwise the loader would leave without it.
void scene1::scrapChild() {
  for (std::string_view s : kScrap)
    parentUnder(s, "loader");
  after(ScrapyardTimes::kBeforeLoaderOut, "loaderOut");
}

void scene1::loaderOut() {
  playSound("trucksound");
  moveTo("loader", {.x = 8.0f,
                    .y = -2.072f,
                    .speed = ScrapyardTimes::kDriveSpeed,
                    .ease = Ease::linear,
                    .oncomplete = "LoaderBtnOut"});
  spin("tyre1", "tyre2", -1080.0f);
}

void scene1::LoaderBtnOut() {
  moveTo("loaderBtn", {.x = -8.0f,
                       .y = 1.17f,
                       .time = ScrapyardTimes::kLoaderBtnOut,
                       .ease = Ease::easeOutBounce,
                       .oncomplete = "step19"});
}

void scene1::step19() {
  playSound("trucksound");
  moveTo("crane", {.x = -8.0f,
                   .y = -1.82f,
                   .speed = ScrapyardTimes::kDriveSpeed,
                   .ease = Ease::linear,
                   .oncomplete = "buttonParent"});
  spin("t1", "t2", 1080.0f);
}

// Gathers the pad under "up" again, as start() did, so that a single move takes all four buttons
// out. step20 is not in this scene's table: it belongs to SceneEnding.
void scene1::buttonParent() {
  playSound("bestsound");
  playParticles("spiral13");
  parentUnder("down", "up");
  parentUnder("left", "up");
  parentUnder("right", "up");
  moveTo("up", {.x = 13.0f,
                .y = 1.97f,
                .time = ScrapyardTimes::kPadOut,
                .ease = Ease::linear,
                .oncomplete = "step20"});
}

// Acts only when the object named "hh" meets something tagged "scrap". The piece is fixed at a set
// place below the hook and rides with it from then on. Clearing the tag is what keeps a piece from
// being counted twice, even if it has no collider to switch off.
void scrapCollision::onTriggerEnter(GameObject& other) {
  if (object().name() != "hh" || other.tag() != "scrap") return;
  other.setParent(&object());
  other.setLocalPosition({-0.045f, -0.4f, 0.0f});
  if (other.collider) other.collider->enabled = false;
  other.setTag("Untagged");
  GameManager& gm = GameManager::Instance();
  ++gm.collide;
  // The log line is built in a small buffer: nothing is allocated per pick-up.
  std::array<char, 48> line{};
  constexpr std::string_view prefix = "Collision Occures are = ";
  std::copy(prefix.begin(), prefix.end(), line.begin());
  // The prefix takes 24 of the 48 characters, which leaves 24 for the number, more than any 64-bit
  // integer needs. With collide at 3 the line is 25 characters long. If the conversion failed,
  // only the prefix would be logged.
  const auto [end, ec] =
      std::to_chars(line.data() + prefix.size(), line.data() + line.size(), gm.collide);
  log(std::string_view(line.data(), ec == std::errc() ? end - line.data() : prefix.size()));
  // The game's own answer: the child hears each piece the hook takes.
  world().playOwnSound(kPickUpSound);
}

}  // namespace bw
