/*
 * Runs the drilling scene as a chain of named steps, linked by after() and by the oncomplete of
 * tweens. It waits for the child three times: for gol() after the handle is enabled, for
 * LiverBtn() after the lever is enabled, and for drillOut() after the drill gets its drag tool. In
 * between, the red body passes from the arm to the scene and then fades into the rough one through
 * a routine that restarts itself. Each button is live only while its step is waiting, so a tap
 * cannot start a second chain.
 */
#include "scenes/Drilling.h"

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "scenes/EndingRows.h"
#include "tools/WorkSpotTools.h"

namespace bw {
namespace {

// Going from alpha 1 to 0 takes about 500 ticks at this step, so this value and kFadeTick together
// set the length of the fade.
constexpr float kFadeStep = 0.002f;  // alpha moved per tick
constexpr float kLiverY = 1.0976f;

}  // namespace

// Looks steps up by the text used in after() and oncomplete, so the spelling must agree on both
// sides. countdown has no row because startRoutine takes it as a member pointer.
const StepTable<scene3>& scene3::stepTable() {
  static const StepTable<scene3> t{
      {"step", &scene3::step},
      {"gol", &scene3::gol},
      {"ScaleLayer", &scene3::ScaleLayer},
      {"LiverIn", &scene3::LiverIn},
      {"LiverBtnTrue", &scene3::LiverBtnTrue},
      {"LiverBtn", &scene3::LiverBtn},
      {"Rotate1", &scene3::Rotate1},
      {"Rotate2", &scene3::Rotate2},
      {"LiverMove1", &scene3::LiverMove1},
      {"CameraMove1", &scene3::CameraMove1},
      {"BusMove1", &scene3::BusMove1},
      {"ScaleBus", &scene3::ScaleBus},
      {"LiverOut", &scene3::LiverOut},
      {"redBusFade", &scene3::redBusFade},
      {"drillIn", &scene3::drillIn},
      {"addDrag", &scene3::addDrag},
      {"drillOut", &scene3::drillOut},
  };
  return t;
}

// Filled once, on the first call. It uses the same ending row as ending(); index 2 belongs to
// scene3 because the rows count from 0.
const std::vector<std::string_view>& scene3::namesUsed() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n{"scene3",         "gol",     "Arrow1",   "moldLayer",
                                    "funtasticsound", "spiral8", "liver1",   "Arrow3",
                                    "liver2",         "redBus",  "roughBus", "smoothBus",
                                    "Main Camera",    "drill",   "Arrow2"};
    SceneEnding::addEndingNames(kEndingRows[2], n);
    return n;
  }();
  return names;
}

const std::vector<std::string_view>& scene3::attaches() {
  static const std::vector<std::string_view> classes{"s3_Drag1"};
  return classes;
}

const EndingRow& scene3::ending() const {
  return kEndingRows[2];
}

void scene3::button(std::string_view name, bool on) {
  buttonOn(name, on);
  touchOn(name, on);
}

// Both buttons start switched off. step() enables the handle and LiverBtnTrue() the lever, each
// together with its hint arrow.
void scene3::start() {
  setOrientation(Orientation::landscapeLeft);
  button("gol", false);
  button("liver1", false);
  after(DrillingTimes::kFirstStep, "step");
}

void scene3::update() {
  setOrientation(Orientation::landscapeLeft);
  // The body never tilts, also while the arm it hangs on swings.
  find("redBus").setWorldEuler({0.0f, 0.0f, 0.0f});
}

void scene3::lateUpdate() {
  // Again once the arm's tween has turned it this frame, so no frame shows it tilted.
  find("redBus").setWorldEuler({0.0f, 0.0f, 0.0f});
}

void scene3::step() {
  setColour("Arrow1", {1, 1, 1, 1});
  button("gol", true);
}

void scene3::gol() {
  setColour("Arrow1", {1, 1, 1, 0});
  // Switched off before the turn begins, so that a second tap cannot restart the rotation and run
  // ScaleLayer twice.
  button("gol", false);
  rotateTo("gol", {.z = -680.0f,
                   .speed = DrillingTimes::kHandleSpeed,
                   .ease = Ease::linear,
                   .loop = LoopType::none,
                   .oncomplete = "ScaleLayer"});
}

void scene3::ScaleLayer() {
  scaleTo("moldLayer", {.x = 1.0f,
                        .y = 1.0f,
                        .time = DrillingTimes::kMouldGrows,
                        .ease = Ease::easeInExpo,
                        .loop = LoopType::none,
                        .oncomplete = "LiverIn"});
}

void scene3::LiverIn() {
  playSound("funtasticsound");
  playParticles("spiral8");
  moveTo("liver1", {.x = -4.67f,
                    .y = kLiverY,
                    .time = DrillingTimes::kLeverIn,
                    .ease = Ease::linear,
                    .oncomplete = "LiverBtnTrue"});
}

void scene3::LiverBtnTrue() {
  setColour("Arrow3", {1, 1, 1, 1});
  button("liver1", true);
}

// Hides the hint and disables the lever first, then calls Rotate1() directly, so the arm begins to
// swing in the same call.
void scene3::LiverBtn() {
  setColour("Arrow3", {1, 1, 1, 0});
  button("liver1", false);
  Rotate1();
}

void scene3::Rotate1() {
  rotateTo("liver2", {.z = -40.0f,
                      .speed = DrillingTimes::kArmSpeed,
                      .ease = Ease::linear,
                      .loop = LoopType::none,
                      .oncomplete = "Rotate2"});
}

void scene3::Rotate2() {
  // The body is hung on only now, with the arm at -40 degrees, so the empty swing leaves it where
  // it is and the swing back lifts it. From -40 to 40 is 80 degrees, which at 60 a second takes
  // about 1.3 s.
  parentUnder("redBus", "liver2");
  rotateTo("liver2", {.z = 40.0f,
                      .speed = DrillingTimes::kArmSpeed,
                      .ease = Ease::linear,
                      .loop = LoopType::none,
                      .oncomplete = "LiverMove1"});
}

void scene3::LiverMove1() {
  // The pan takes 0.75 s and the ride 1 s. The next step hangs on the ride, the longer of the two,
  // so the camera is already still when the body is let down.
  CameraMove1();
  moveTo("liver1", {.x = 2.05f,
                    .y = kLiverY,
                    .time = DrillingTimes::kArmRide,
                    .ease = Ease::linear,
                    .oncomplete = "BusMove1"});
}

void scene3::CameraMove1() {
  moveTo("Main Camera",
         {.x = 4.8f, .y = 0.0f, .time = DrillingTimes::kPan, .delay = 0.0f, .ease = Ease::linear});
}

void scene3::BusMove1() {
  // Detached from the arm before its own move, so the body no longer follows the arm and stays
  // behind when the lever leaves.
  parentUnder("redBus", "scene3");
  moveTo("redBus", {.x = 5.1035f,
                    .y = -0.8499f,
                    .time = DrillingTimes::kBusDown,
                    .ease = Ease::linear,
                    .oncomplete = "ScaleBus"});
}

void scene3::ScaleBus() {
  scaleTo("redBus", {.x = 1.0f,
                     .y = 1.0f,
                     .time = DrillingTimes::kBusSettle,
                     .ease = Ease::linear,
                     .loop = LoopType::none,
                     .oncomplete = "LiverOut"});
}

void scene3::LiverOut() {
  // Both bodies are placed under the scene before liver1 sets off for x = -13, so its exit cannot
  // carry them away.
  parentUnder("roughBus", "scene3");
  parentUnder("smoothBus", "scene3");
  moveTo("liver1", {.x = -13.0f,
                    .y = kLiverY,
                    .time = DrillingTimes::kLeverOut,
                    .ease = Ease::linear,
                    .oncomplete = "redBusFade"});
}

void scene3::redBusFade() {
  startRoutine<&scene3::countdown>(DrillingTimes::kFadeTick, DrillingTimes::kFadeTick);
}

// One tick of a cross-fade that restarts itself. Red loses what rough gains, so from 1 and 0 the
// first tick gives 0.998 and 0.002. Only red's alpha decides the end.
void scene3::countdown(float /*duration*/) {
  // The routine has already waited its duration; this is one tick. Each tick reads the current
  // alphas, so a change made elsewhere during the fade carries on.
  setColour("redBus", {1, 1, 1, colour("redBus").a - kFadeStep});
  setColour("roughBus", {1, 1, 1, colour("roughBus").a + kFadeStep});
  // Tests the value just written. At exactly 0 one more tick runs; the first value below 0 ends
  // the fade. Each tick takes just one branch, so drillIn is scheduled once.
  if (colour("redBus").a >= 0.0f) {
    startRoutine<&scene3::countdown>(DrillingTimes::kFadeTick, DrillingTimes::kFadeTick);
  } else {
    after(DrillingTimes::kBeforeDrill, "drillIn");
  }
}

void scene3::drillIn() {
  moveTo("drill", {.x = 7.9373f,
                   .y = -0.0021f,
                   .time = DrillingTimes::kDrillIn,
                   .ease = Ease::linear,
                   .oncomplete = "addDrag"});
}

// Shows the hint and makes the drill draggable, but schedules nothing: the scene stays here until
// drillOut() is called.
void scene3::addDrag() {
  setColour("Arrow2", {1, 1, 1, 1});
  world().attach<s3_Drag1>(find("drill"));
  GameManager::Instance().p1 = true;
}

void scene3::drillOut() {
  // Leaves 10 units to the right of where drillIn() put it, at the same height. step20 is not a
  // step of this class; it passes control to the shared ending.
  moveTo("drill", {.x = 17.9373f,
                   .y = -0.0021f,
                   .time = DrillingTimes::kDrillOut,
                   .ease = Ease::linear,
                   .oncomplete = "step20"});
}

}  // namespace bw
