/*
 * Runs the painting scene as one line of named steps, each started by a timer, by the end of a
 * slide or by a tap. The line halts twice for the child, once at the paint button and once at the
 * colour bar, and a button works only during its own halt. The chosen colour travels between steps
 * through GameManager, which also carries it to the finale. Once the spray gun has its drag tool
 * the steps here wait, until sprayOut takes the gun away and leads into the shared ending.
 */
#include "scenes/Paint.h"

#include <algorithm>
#include <charconv>

#include "core/GameManager.h"
#include "core/NumberedName.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "scenes/EndingRows.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

constexpr float kButtonY = -2.65f;

}  // namespace

const StepTable<scene7>& scene7::stepTable() {
  static const StepTable<scene7> t{
      {"step", &scene7::step},       {"ButtonTrue1", &scene7::ButtonTrue1},
      {"Button", &scene7::Button},   {"buttonOut", &scene7::buttonOut},
      {"barIn", &scene7::barIn},     {"barButtonTrue", &scene7::barButtonTrue},
      {"RangBtn", &scene7::RangBtn}, {"SpriteChange", &scene7::SpriteChange},
      {"barOut", &scene7::barOut},   {"sprayIn", &scene7::sprayIn},
      {"addDrag", &scene7::addDrag}, {"sprayOut", &scene7::sprayOut},
  };
  return t;
}

// Built once, on the first call. The ending's names have to come from the same row that ending()
// returns, or the list and the ending would disagree.
const std::vector<std::string_view>& scene7::namesUsed() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n{"scene7", "button", "Arrow1", "bar",   "bus",
                                    "shadow", "busss",  "spray",  "Arrow2"};
    for (std::string_view b : kColourButtons)
      n.push_back(b);
    SceneEnding::addEndingNames(kEndingRows[6], n);
    return n;
  }();
  return names;
}

const std::vector<std::string_view>& scene7::attaches() {
  static const std::vector<std::string_view> classes{"s7_Drag1"};
  return classes;
}

// The rows count from zero, so scene 7 uses row 6.
const EndingRow& scene7::ending() const {
  return kEndingRows[6];
}

void scene7::button(std::string_view name, bool on) {
  buttonOn(name, on);
  touchOn(name, on);
}

void scene7::colourButtons(bool on) {
  for (std::string_view b : kColourButtons)
    button(b, on);
}

void scene7::start() {
  setOrientation(Orientation::landscapeLeft);
  button("button", false);
  colourButtons(false);
  after(PaintTimes::kFirstStep, "step");
}

void scene7::update() {
  setOrientation(Orientation::landscapeLeft);
}

void scene7::step() {
  moveTo("button", {.x = 4.0f,
                    .y = kButtonY,
                    .time = PaintTimes::kButtonIn,
                    .ease = Ease::linear,
                    .oncomplete = "ButtonTrue1"});
}

void scene7::ButtonTrue1() {
  setColour("Arrow1", {1, 1, 1, 1});
  button("button", true);
}

// The button is switched off before its half-second wait, so a second tap can't start another
// buttonOut.
void scene7::Button() {
  setColour("Arrow1", {1, 1, 1, 0});
  button("button", false);
  after(PaintTimes::kBeforeButtonOut, "buttonOut");
}

void scene7::buttonOut() {
  moveTo("button", {.x = 8.0f,
                    .y = kButtonY,
                    .time = PaintTimes::kButtonOut,
                    .ease = Ease::linear,
                    .oncomplete = "barIn"});
}

void scene7::barIn() {
  moveTo("bar", {.x = 4.15f,
                 .y = 0.0f,
                 .time = PaintTimes::kBoardIn,
                 .ease = Ease::linear,
                 .oncomplete = "barButtonTrue"});
}

void scene7::barButtonTrue() {
  colourButtons(true);
}

// Stores the colour first, because SpriteChange runs later and without an argument. Switching off
// all four buttons at once means that the first tap decides: a second one within the 0.3 seconds
// would otherwise replace the stored colour and start the chain again.
void scene7::RangBtn(int colour) {
  GameManager::Instance().busColour = colour;
  colourButtons(false);
  after(PaintTimes::kBeforeRepaint, "SpriteChange");
}

// One number picks both sprites, which keeps the body and its shadow in the same colour.
void scene7::SpriteChange() {
  const int colour = GameManager::Instance().busColour;
  setSprite("bus", NumberedName("bus", colour).view());
  setSprite("shadow", NumberedName("shadow", colour).view());
  after(PaintTimes::kBeforeBoardOut, "barOut");
}

void scene7::barOut() {
  moveTo("bar", {.x = 8.0f,
                 .y = 0.0f,
                 .time = PaintTimes::kBoardOut,
                 .ease = Ease::linear,
                 .oncomplete = "sprayIn"});
}

void scene7::sprayIn() {
  moveTo("spray", {.x = -0.67f,
                   .y = -1.95f,
                   .time = PaintTimes::kSprayIn,
                   .ease = Ease::linear,
                   .oncomplete = "addDrag"});
}

// Runs only when the gun has arrived, so the drag tool never competes with the slide that brings
// it in. No timer or tween is started here; the chain rests until sprayOut is run.
void scene7::addDrag() {
  setColour("Arrow2", {1, 1, 1, 1});
  world().attach<s7_Drag1>(find("spray"));
  GameManager::Instance().p1 = true;
}

// Straight down from wherever the tool left the gun.
void scene7::sprayOut() {
  // step20 isn't in this scene's own table: it belongs to SceneEnding, the base class.
  moveTo("spray", {.y = -10.2159f,
                   .time = PaintTimes::kSprayOut,
                   .ease = Ease::linear,
                   .oncomplete = "step20"});
}

}  // namespace bw
