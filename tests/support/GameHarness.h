#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/script/InputDriver.h"
#include "support/CodeScene.h"
#include "support/RealScenes.h"
#include "support/TraceCapture.h"

namespace bw::test {

// Plays a real scene file headless, the way the input-script actions do (they share one
// implementation), and reads what happened from the trace.
class GameHarness : public RealScenes {
protected:
  static constexpr double kStep = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;

  // Loads build index `scene` (and runs nothing yet).
  void boot(int scene);

  // Input, each played to its end (the frame with its last input has run).
  void tap(const std::string& object);
  void press(const std::string& object);
  void release(const std::string& object);
  void drag(const std::string& object, float x, float y, double seconds = 0.5);
  void hold(const std::string& object, float x, float y, double seconds);
  void back();
  // The primary pointer down or up at a screen point, whatever lies there (or nothing).
  void downAt(Vec2 screen);
  void upAt(Vec2 screen);
  // A finger besides the primary pointer (1..InputAction::kMaxFingers) down on the object, or
  // up where it went down.
  void fingerPress(int finger, const std::string& object);
  void fingerRelease(int finger);
  // The parents' gate on screen: the numbers it asks for (fails the test when none is open), and
  // a grown-up's answer to it.
  std::array<int, 3> gateCode();
  void passGate();

  // Runs until the object can be touched (shown, its button on or its tool working, in the
  // picture, on top, still), as the built-in player waits for a control.
  void waitReady(const std::string& object);
  // Plays the built-in player's way through the loaded scene (its first colours) up to the
  // moment it would first touch `object`, once that is ready to touch.
  void playPlanUntil(const std::string& object);
  // Plays the built-in player's way through the loaded scene up to its first wait for that step
  // (`cls.step`) to run. False (and the test failed) when the plan never waits for it.
  bool playPlanBeforeWait(const std::string& clsDotStep);

  void advance(double seconds);
  void frames(int n);
  // Runs until `cls.step` has run (counting from now), failing the test after `timeout`
  // seconds of game time. Returns whether it ran.
  bool runUntilStep(const std::string& clsDotStep, double timeout = 30.0);
  bool runUntilLoad(int buildIndex, double timeout = 30.0);

  // The trace so far, and its lines of one event ("step", "sound", "log", ...).
  std::string traceText() { return trace_->text(); }
  std::vector<std::string> traceLines(const std::string& event);
  int stepCount(const std::string& clsDotStep) const { return log_.count(clsDotStep); }
  // Game time of the last run of `cls.step`, from its trace line; -1 when it never ran.
  double lastStepTime(const std::string& clsDotStep);
  // The names of the sounds played from trace line `first` of the "sound" lines on.
  std::vector<std::string> soundsSince(std::size_t first);

  GameObject& object(const std::string& name);

private:
  void play(InputAction action);
  void playAll(std::vector<InputAction> actions);
  // Plays the loaded scene's plan up to (not including) its first action that `stop` picks; false
  // when none does.
  bool playPlanUpTo(const std::function<bool(const InputAction&)>& stop);
  void frame();

  std::unique_ptr<TraceCapture> trace_;
  std::unique_ptr<InputDriver> driver_;
  StepLog log_;
};

}  // namespace bw::test
