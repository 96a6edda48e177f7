/*
 * Plays the tyre scene as a chain of named steps: each one starts a move or a delay and passes on
 * the name of the step to follow, which stepTable() maps to a method. The colour tap in TyreBtn()
 * leads through the pan to tyreIn(). That step alone raises counter, which picks the tyre that
 * addDrag1() opens for dragging. addDrag1() schedules nothing, so the chain rests there until
 * tyreIn() runs again. The pass that takes counter beyond kTyres starts the worker's walks
 * instead.
 */
#include "scenes/Tyres.h"

#include <array>
#include <string>

#include "core/GameManager.h"
#include "core/NumberedName.h"
#include "engine/World.h"
#include "scenes/EndingRows.h"
#include "tools/PartPlacingTools.h"

namespace bw {
namespace {

constexpr std::array<std::string_view, scene8::kColourButtons> kButtons{"t1", "t2", "t3"};
constexpr std::array<std::string_view, scene8::kColourButtons> kArrows{"Arrow1", "Arrow2",
                                                                       "Arrow3"};
constexpr std::array<std::string_view, scene8::kTyres> kTyreNames{"tyre1", "tyre2"};
// Every object that wears the chosen tyre colour: the loose tyres and the wheels on the bus.
constexpr std::array<std::string_view, 4> kTyreSprites{"tyre1", "tyre2", "tyre1a", "tyre2a"};
// All three walks share this height, so only x differs from one stop to the next.
constexpr float kManY = -1.94f;
// Picks the ending row and the names listed for it, so both have to go through this one index.
constexpr std::size_t kEnding = 7;

}  // namespace

// A step name given to after() or oncomplete must match its entry here exactly, so renaming a step
// means changing both places.
const StepTable<scene8>& scene8::stepTable() {
  static const StepTable<scene8> t{
      {"step", &scene8::step},
      {"TyreBtn", &scene8::TyreBtn},
      {"CameraMove", &scene8::CameraMove},
      {"tyreIn", &scene8::tyreIn},
      {"addDrag1", &scene8::addDrag1},
      {"ManMove1", &scene8::ManMove1},
      {"stop1", &scene8::stop1},
      {"ManMove2", &scene8::ManMove2},
      {"stop2", &scene8::stop2},
      {"ManMove3", &scene8::ManMove3},
      {"stop3", &scene8::stop3},
  };
  return t;
}

const std::vector<std::string_view>& scene8::namesUsed() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n{"scene8", "bus",  "Main Camera", "Arrow4",
                                    "man",    "man1", "spraysound"};
    for (std::string_view b : kButtons)
      n.push_back(b);
    for (std::string_view a : kArrows)
      n.push_back(a);
    for (std::string_view t : kTyreSprites)
      n.push_back(t);
    SceneEnding::addEndingNames(kEndingRows[kEnding], n);
    return n;
  }();
  return names;
}

const std::vector<std::string_view>& scene8::attaches() {
  static const std::vector<std::string_view> classes{"s8_Drag1"};
  return classes;
}

const EndingRow& scene8::ending() const {
  return kEndingRows[kEnding];
}

void scene8::resetCounters() {
  counter = 0;
}

void scene8::button(std::string_view name, bool on) {
  buttonOn(name, on);
  touchOn(name, on);
}

void scene8::colourButtons(bool on) {
  for (std::string_view b : kButtons)
    button(b, on);
}

void scene8::arrows(float alpha) {
  for (std::string_view a : kArrows)
    setColour(a, {1, 1, 1, alpha});
}

std::string_view scene8::tyre() const {
  // The range is checked before the cast: a counter of 0 would otherwise wrap round to a huge
  // index. 1 gives tyre1, 2 gives tyre2 and 3 gives an empty name.
  if (counter < 1 || counter > kTyres) return {};
  return kTyreNames[static_cast<std::size_t>(counter - 1)];
}

void scene8::start() {
  setOrientation(Orientation::landscapeLeft);
  counter = 0;
  setSprite("bus", NumberedName("bus", GameManager::Instance().busColour).view());
  // The buttons stay off until step() shows their arrows, so an early tap cannot start the pan.
  colourButtons(false);
  after(TyresTimes::kFirstStep, "step");
}

void scene8::update() {
  setOrientation(Orientation::landscapeLeft);
}

void scene8::step() {
  arrows(1.0f);
  colourButtons(true);
}

void scene8::TyreBtn(int colour) {
  GameManager& game = GameManager::Instance();
  game.tyreColour = colour;
  arrows(0.0f);
  // Switched off before the pan is scheduled; a second tap would schedule a second pan, and with
  // it an extra tyreIn() that raises counter too far.
  colourButtons(false);
  const NumberedName sprite("t", game.tyreColour);
  for (std::string_view t : kTyreSprites)
    setSprite(t, sprite.view());
  after(TyresTimes::kBeforePan, "CameraMove");
}

void scene8::CameraMove() {
  moveTo("Main Camera", {.x = 4.8f,
                         .y = 0.0f,
                         .time = TyresTimes::kPan,
                         .ease = Ease::linear,
                         .oncomplete = "tyreIn"});
}

void scene8::tyreIn() {
  // Raised before the test, so the passes see 1, 2 and 3: the first two bring tyre1 and tyre2, the
  // third goes on to the worker.
  ++counter;
  if (counter > kTyres) {
    after(TyresTimes::kBeforeWorker, "ManMove1");
    return;
  }
  moveTo(tyre(), {.x = 5.32f,
                  .y = -2.4f,
                  .time = TyresTimes::kTyreIn,
                  .ease = Ease::linear,
                  .oncomplete = "addDrag1"});
}

void scene8::addDrag1() {
  const std::string_view t = tyre();
  if (t.empty()) return;  // no tyre is in play outside the two passes
  setColour("Arrow4", {1, 1, 1, 1});
  world().attach<s8_Drag1>(find(t));
}

void scene8::walk(float x, float seconds, std::string_view next) {
  moveTo("man", {.x = x, .y = kManY, .time = seconds, .ease = Ease::linear, .oncomplete = next});
}

// The poses are two objects, man and man1, swapped through their alpha. The hiss is not timed
// here: it runs until walkOn() stops it, so the step named in next has to go through walkOn().
void scene8::stand(std::string_view next) {
  stopAnimation("man");
  playSound("spraysound");
  setColour("man", {1, 1, 1, 0});
  setColour("man1", {1, 1, 1, 1});
  after(TyresTimes::kStand, next);
}

// Uses walk() directly, as no stand has come before it: there is no hiss to stop and no pose to
// swap back.
void scene8::ManMove1() {
  playAnimation("man");
  walk(1.18f, TyresTimes::kWalk1, "stop1");
}

void scene8::stop1() {
  stand("ManMove2");
}

void scene8::walkOn(float x, float seconds, std::string_view next) {
  stopSound("spraysound");
  playAnimation("man");
  setColour("man", {1, 1, 1, 1});
  setColour("man1", {1, 1, 1, 0});
  walk(x, seconds, next);
}

void scene8::ManMove2() {
  // From 1.18 to 7.22 is 6.04 units in 3.5 seconds, about 1.7 units a second; a new stop needs a
  // new duration to keep his pace.
  walkOn(7.22f, TyresTimes::kWalk2, "stop2");
}

void scene8::stop2() {
  stand("ManMove3");
}

void scene8::ManMove3() {
  walkOn(10.5f, TyresTimes::kWalk3, "stop3");
}

// Swaps the poses as stand() does, but starts no hiss and waits only kBeforeEnding.
void scene8::stop3() {
  stopAnimation("man");
  setColour("man", {1, 1, 1, 0});
  setColour("man1", {1, 1, 1, 1});
  after(TyresTimes::kBeforeEnding, "step20");
}

}  // namespace bw
