#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class LivePlan;
class PlaceReader;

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
    pause,
    waitReady,  // until the object can really be touched (InputDriver::readyToTouch)
    downAt,     // raw pointer events at window pixels of the picture
    moveTo,
    upAt,
    // Only in the built-in player's plans, never in a script:
    waitRan,   // until a step has run `count` times since the scene loaded
    waitTime,  // until that much game time (the world's clock) has passed
    live       // asks `plan` before every frame what to do next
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
  int count = 0;       // waitRan
  // waitRan, waitReady: how many actions further on the plan's next waitRan is (0: none). When
  // that one is met already as this one ends, what lies between was done and is skipped.
  int nextGate = 0;
  // waitReady: when the object stands within kPlacedDistance of (x, y) and cannot be dragged, or
  // is no longer active, its goal is met: the wait ends and the next action (its drag) is skipped.
  bool skipWhenPlaced = false;
  // hold: when set, the hold lasts until this step runs (`seconds` is then not used).
  std::string untilClass;
  std::string untilStep;
  std::shared_ptr<LivePlan> plan;  // live
  // drag: its seconds are game time on the world's clock rather than frames of the step (the
  // player's drags, so they take as long at any frame rate).
  bool byClock = false;
  // drag, hold, waitReady's place (the player's plans only): when set, (x, y) is an offset from
  // the point it reads from the world each time the place is needed, so a plan follows the
  // scene's layout as it stands; unset, (x, y) is the place itself (scripts).
  std::shared_ptr<const PlaceReader> from;

  static constexpr float kPlacedDistance = 0.5f;

  // Extra fingers a script can put down besides the primary pointer.
  static constexpr int kMaxFingers = 10;
  // The longest `pause` a script may ask for, in real seconds (ten minutes: longer than any
  // trip away from a tablet a test needs, short enough that a typo cannot hang a run for hours).
  static constexpr double kMaxPauseSeconds = 600.0;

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
  static InputAction waitReady(std::string object);
  static InputAction waitReadyUnlessPlaced(std::string object, float x, float y);
  static InputAction downAt(float x, float y);
  static InputAction moveTo(float x, float y);
  static InputAction upAt(float x, float y);
  static InputAction waitRan(std::string cls, std::string step, int count);
  static InputAction waitTime(double seconds);
  static InputAction holdUntil(std::string object, float x, float y, std::string cls,
                               std::string step);
  static InputAction livePlan(std::shared_ptr<LivePlan> plan);
};

std::string_view actionName(InputAction::Kind kind);

// Parses a script's text: one action a line (ended by LF, CRLF or a lone CR), `#` starts a
// comment, blank lines are ignored. A text that starts with a byte-order mark is refused.
// On the first bad line returns "<file>:<line>: <reason>" and leaves `out` unspecified.
std::optional<std::string> parseInputScript(std::string_view text, std::string_view file,
                                            std::vector<InputAction>& out);

}  // namespace bw
