#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// One action of an input script. The runner reads them from a file; tests build them in code.
struct InputAction {
  enum class Kind : unsigned char {
    wait,
    waitStep,
    waitLoad,
    tap,
    press,
    release,
    drag,
    hold,
    back,
    fingerPress,
    fingerRelease,
    // The game leaves the screen for `seconds` of real time, then comes back.
    pause
  };

  Kind kind = Kind::wait;
  int line = 0;        // line in the script, for messages (0 when built in code)
  std::string object;  // tap, press, release, drag, hold, fingerPress; the class for waitStep
  std::string step;    // waitStep
  double seconds = 0;  // wait, drag, hold, pause
  float x = 0.0f;      // drag, hold: where the object should end up
  float y = 0.0f;
  int buildIndex = 0;  // waitLoad
  int finger = 0;      // fingerPress, fingerRelease: 1..kMaxFingers, a finger besides the pointer

  // Extra fingers a script can put down besides the primary pointer.
  static constexpr int kMaxFingers = 10;

  static InputAction waitFor(double seconds);
  static InputAction waitStep(std::string cls, std::string step);
  static InputAction waitLoad(int buildIndex);
  static InputAction tap(std::string object);
  static InputAction press(std::string object);
  static InputAction release(std::string object);
  static InputAction drag(std::string object, float x, float y, double seconds = 0.5);
  static InputAction hold(std::string object, float x, float y, double seconds);
  static InputAction back();
  static InputAction fingerPress(int finger, std::string object);
  static InputAction fingerRelease(int finger);
  static InputAction pauseFor(double seconds);
};

std::string_view actionName(InputAction::Kind kind);

// Parses a script's text: one action a line, `#` starts a comment, blank lines are ignored.
// On the first bad line returns "<file>:<line>: <reason>" and leaves `out` unspecified.
std::optional<std::string> parseInputScript(std::string_view text, std::string_view file,
                                            std::vector<InputAction>& out);

}  // namespace bw
