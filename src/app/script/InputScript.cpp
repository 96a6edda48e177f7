/*
 * Turns script text into a list of input actions, and builds the same kind of action for code that
 * makes them directly. The text is cut into lines, each line into blank-separated tokens, and the
 * first token picks a row of a syntax table that gives the action's kind and the argument counts
 * it allows. A small parser object then converts the arguments and writes its complaint into a
 * reason string owned by the line loop, which puts file and line number in front. Parsing stops at
 * the first bad line. The factory functions store what they are given, without the range checks a
 * script line goes through.
 */
#include "app/script/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/SceneTable.h"
#include "engine/QuotedText.h"

namespace bw {
namespace {

// Far beyond any scene, yet small enough that frame counts and float coordinates stay exact.
constexpr double kMaxSeconds = 100000.0;
// Tested against the absolute value, so both ends of -1000000..1000000 pass. A float holds every
// whole number up to 16777216, so whole coordinates in this range survive the cast in coordinate()
// unchanged.
constexpr double kMaxCoordinate = 1000000.0;

// One row of script syntax. The name is both what the first token must equal and what messages
// print; the argument counts leave the name itself out.
struct Usage {
  InputAction::Kind kind;
  std::string_view name;
  std::string_view args;  // for messages
  std::size_t minArgs;
  std::size_t maxArgs;
};

// A new script action needs a row here and a case in parseLine. Without the row it is an unknown
// action; without the case its arguments would be counted but dropped, since parseLine ends by
// returning true.
constexpr Usage kUsages[] = {
    {InputAction::Kind::wait, "wait", "<seconds>", 1, 1},
    {InputAction::Kind::waitStep, "wait-step", "<class>.<step>", 1, 1},
    {InputAction::Kind::waitLoad, "wait-load", "<build index>", 1, 1},
    {InputAction::Kind::tap, "tap", "<object>", 1, 1},
    {InputAction::Kind::press, "press", "<object>", 1, 1},
    {InputAction::Kind::release, "release", "<object>", 1, 1},
    {InputAction::Kind::drag, "drag", "<object> <x> <y> [<seconds>]", 3, 4},
    {InputAction::Kind::hold, "hold", "<object> <x> <y> <seconds>", 4, 4},
    {InputAction::Kind::back, "back", "", 0, 0},
    {InputAction::Kind::fingerPress, "finger-press", "<finger> <object>", 2, 2},
    {InputAction::Kind::fingerRelease, "finger-release", "<finger>", 1, 1},
    // Leaving the screen and coming back.
    {InputAction::Kind::pause, "pause", "<seconds>", 1, 1},
    {InputAction::Kind::waitReady, "wait-ready", "<object>", 1, 1},
    {InputAction::Kind::downAt, "down-at", "<x> <y>", 2, 2},
    {InputAction::Kind::moveTo, "move-to", "<x> <y>", 2, 2},
    {InputAction::Kind::upAt, "up-at", "<x> <y>", 2, 2},
};

// The player's own actions have names for messages but no script syntax.
struct InternalName {
  InputAction::Kind kind;
  std::string_view name;
};
// parseLine searches kUsages alone, so a script line starting with `wait-ran` fails as an unknown
// action, while actionName still finds the name here.
constexpr InternalName kInternalNames[] = {
    {InputAction::Kind::waitRan, "wait-ran"},
    {InputAction::Kind::waitTime, "wait-time"},
    {InputAction::Kind::live, "live"},
};

// Line feed is absent because parseInputScript has already cut the text at it.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The pieces are views into the caller's text, so that text must outlive them. There is no
// quoting, so a name with a blank in it becomes two tokens. A blank line gives an empty list.
std::vector<std::string_view> tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSpace(line[i]))
      ++i;
    const std::size_t start = i;
    while (i < line.size() && !isSpace(line[i]))
      ++i;
    // Trailing blanks leave i at the end of the line with nothing after them; without this test
    // they would add an empty token and upset the argument count.
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// Converts single arguments of one action. A method that returns false has set the reason, but may
// already have written its output, so the output counts only after true.
class LineParser {
public:
  LineParser(std::string_view action, std::string& reason) : action_(action), reason_(reason) {}

  bool number(std::string_view token, double& out) {
    // from_chars stops at the first character it can't use, so the end test is what rejects
    // `1.5s`. It also accepts `inf` and `nan`, which isfinite turns away.
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(out)) {
      return fail(quote(token) + " is not a number");
    }
    return true;
  }

  bool seconds(std::string_view token, double& out) {
    if (!number(token, out)) return false;
    if (out < 0.0) return fail("time must not be negative, got " + std::string(token));
    if (out > kMaxSeconds) return fail("time " + std::string(token) + " is too long");
    return true;
  }

  bool pauseSeconds(std::string_view token, double& out) {
    if (!seconds(token, out)) return false;
    if (out > InputAction::kMaxPauseSeconds) {
      char limit[32];
      // %g prints a limit of 30 as `30`, where std::to_string would print `30.000000`.
      std::snprintf(limit, sizeof limit, "%g", InputAction::kMaxPauseSeconds);
      return fail("a pause lasts at most " + std::string(limit) + " s, got " + std::string(token));
    }
    return true;
  }

  bool coordinate(std::string_view token, float& out) {
    // Read as a double so that the range is tested before the value is narrowed to float.
    double v = 0.0;
    if (!number(token, v)) return false;
    if (std::fabs(v) > kMaxCoordinate)
      return fail("coordinate " + std::string(token) + " is out of range");
    out = static_cast<float>(v);
    return true;
  }

  bool buildIndex(std::string_view token, int& out) {
    // The size becomes an int before 1 is taken off, so an empty table gives -1 and every index is
    // refused instead of the unsigned size wrapping round. A table of 12 scenes allows 0 to 11.
    const int last = static_cast<int>(sceneTable().size()) - 1;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    if (ec != std::errc() || end != token.data() + token.size() || out < 0 || out > last) {
      return fail(quote(token) + " is not a build index (0.." + std::to_string(last) + ")");
    }
    return true;
  }

  bool finger(std::string_view token, int& out) {
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    // Fingers count from 1, and the driver keeps finger n at index n - 1 of arrays with
    // kMaxFingers entries, so this range keeps that index inside them.
    if (ec != std::errc() || end != token.data() + token.size() || out < 1 ||
        out > InputAction::kMaxFingers) {
      return fail(quote(token) + " is not a finger (1.." +
                  std::to_string(InputAction::kMaxFingers) + ")");
    }
    return true;
  }

  bool classStep(std::string_view token, std::string& cls, std::string& step) {
    const std::size_t dot = token.find('.');
    // Exactly one dot with text on both sides: `A.b` splits into `A` and `b`, while `.b`, `A.` and
    // `A.b.c` are refused.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == token.size() ||
        token.find('.', dot + 1) != std::string_view::npos) {
      return fail("expected <class>.<step>, got " + quote(token));
    }
    cls = std::string(token.substr(0, dot));
    step = std::string(token.substr(dot + 1));
    return true;
  }

  // Always returns false, so a check can record its reason and leave in one statement.
  bool fail(const std::string& what) {
    reason_ = std::string(action_) + ": " + what;
    return false;
  }

private:
  std::string_view action_;
  std::string& reason_;
};

// Needs at least one token. On false the action may be half filled and must be dropped.
bool parseLine(const std::vector<std::string_view>& t, InputAction& a, std::string& reason) {
  const Usage* usage = nullptr;
  for (const Usage& u : kUsages) {
    if (u.name == t[0]) usage = &u;
  }
  if (usage == nullptr) {
    reason = "unknown action " + quote(t[0]);
    return false;
  }
  // This check is what makes the fixed indexes into t below valid: n arguments mean the last one
  // is t[n].
  const std::size_t n = t.size() - 1;
  if (n < usage->minArgs || n > usage->maxArgs) {
    reason = std::string(usage->name) + ": expected " +
             (usage->args.empty() ? std::string("no arguments")
                                  : std::string(usage->name) + " " + std::string(usage->args)) +
             ", got " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
    return false;
  }
  a.kind = usage->kind;
  LineParser p(usage->name, reason);
  switch (a.kind) {
    case InputAction::Kind::wait:
      return p.seconds(t[1], a.seconds);
    case InputAction::Kind::waitStep:
      return p.classStep(t[1], a.object, a.step);
    case InputAction::Kind::waitLoad:
      return p.buildIndex(t[1], a.buildIndex);
    case InputAction::Kind::tap:
    case InputAction::Kind::press:
    case InputAction::Kind::release:
    case InputAction::Kind::waitReady:
      a.object = std::string(t[1]);
      return true;
    case InputAction::Kind::downAt:
    case InputAction::Kind::moveTo:
    case InputAction::Kind::upAt:
      return p.coordinate(t[1], a.x) && p.coordinate(t[2], a.y);
    case InputAction::Kind::drag:
      a.object = std::string(t[1]);
      // The default stands when the time is left out: with three arguments, n < 4 ends the test
      // before t[4] would be read.
      a.seconds = 0.5;
      return p.coordinate(t[2], a.x) && p.coordinate(t[3], a.y) &&
             (n < 4 || p.seconds(t[4], a.seconds));
    case InputAction::Kind::hold:
      a.object = std::string(t[1]);
      return p.coordinate(t[2], a.x) && p.coordinate(t[3], a.y) && p.seconds(t[4], a.seconds);
    case InputAction::Kind::back:
      return true;
    case InputAction::Kind::fingerPress:
      a.object = std::string(t[2]);
      return p.finger(t[1], a.finger);
    case InputAction::Kind::fingerRelease:
      return p.finger(t[1], a.finger);
    case InputAction::Kind::pause:
      return p.pauseSeconds(t[1], a.seconds);
    case InputAction::Kind::waitRan:
    case InputAction::Kind::waitTime:
    case InputAction::Kind::live:
      break;  // not in the table, never parsed
  }
  return true;
}

}  // namespace

InputAction InputAction::waitFor(double seconds) {
  InputAction a;
  a.kind = Kind::wait;
  a.seconds = seconds;
  return a;
}

// The class name travels in the object field, the same place parseLine puts it for a script line.
InputAction InputAction::waitStep(std::string cls, std::string step) {
  InputAction a;
  a.kind = Kind::waitStep;
  a.object = std::move(cls);
  a.step = std::move(step);
  return a;
}

InputAction InputAction::waitLoad(int buildIndex) {
  InputAction a;
  a.kind = Kind::waitLoad;
  a.buildIndex = buildIndex;
  return a;
}

InputAction InputAction::tap(std::string object) {
  InputAction a;
  a.kind = Kind::tap;
  a.object = std::move(object);
  return a;
}

InputAction InputAction::press(std::string object) {
  InputAction a;
  a.kind = Kind::press;
  a.object = std::move(object);
  return a;
}

InputAction InputAction::release(std::string object) {
  InputAction a;
  a.kind = Kind::release;
  a.object = std::move(object);
  return a;
}

InputAction InputAction::drag(std::string object, float x, float y, double seconds) {
  InputAction a;
  a.kind = Kind::drag;
  a.object = std::move(object);
  a.x = x;
  a.y = y;
  a.seconds = seconds;
  return a;
}

InputAction InputAction::hold(std::string object, float x, float y, double seconds) {
  InputAction a = drag(std::move(object), x, y, seconds);
  a.kind = Kind::hold;
  return a;
}

InputAction InputAction::back() {
  InputAction a;
  a.kind = Kind::back;
  return a;
}

InputAction InputAction::fingerPress(int finger, std::string object) {
  InputAction a;
  a.kind = Kind::fingerPress;
  a.finger = finger;
  a.object = std::move(object);
  return a;
}

InputAction InputAction::fingerRelease(int finger) {
  InputAction a;
  a.kind = Kind::fingerRelease;
  a.finger = finger;
  return a;
}

InputAction InputAction::pauseFor(double seconds) {
  InputAction a;
  a.kind = Kind::pause;
  a.seconds = seconds;
  return a;
}

InputAction InputAction::waitReady(std::string object) {
  InputAction a;
  a.kind = Kind::waitReady;
  a.object = std::move(object);
  return a;
}

// Here x and y give the place to compare the object with; a plain waitReady leaves them at their
// defaults. No script line sets skipWhenPlaced.
InputAction InputAction::waitReadyUnlessPlaced(std::string object, float x, float y) {
  InputAction a = waitReady(std::move(object));
  a.skipWhenPlaced = true;
  a.x = x;
  a.y = y;
  return a;
}

namespace {
InputAction pointerAt(InputAction::Kind kind, float x, float y) {
  InputAction a;
  a.kind = kind;
  a.x = x;
  a.y = y;
  return a;
}
}  // namespace

InputAction InputAction::downAt(float x, float y) {
  return pointerAt(Kind::downAt, x, y);
}

InputAction InputAction::moveTo(float x, float y) {
  return pointerAt(Kind::moveTo, x, y);
}

InputAction InputAction::upAt(float x, float y) {
  return pointerAt(Kind::upAt, x, y);
}

// Built as a waitStep to share its fields, so the kind has to be overwritten afterwards.
InputAction InputAction::waitRan(std::string cls, std::string step, int count) {
  InputAction a = waitStep(std::move(cls), std::move(step));
  a.kind = Kind::waitRan;
  a.count = count;
  return a;
}

InputAction InputAction::waitTime(double seconds) {
  InputAction a = waitFor(seconds);
  a.kind = Kind::waitTime;
  return a;
}

// The object field already names what is held, so the step that ends the hold needs its own two
// fields. The time is 0 because the step, not a duration, sets the end.
InputAction InputAction::holdUntil(std::string object, float x, float y, std::string cls,
                                   std::string step) {
  InputAction a = hold(std::move(object), x, y, 0.0);
  a.untilClass = std::move(cls);
  a.untilStep = std::move(step);
  return a;
}

// Copies of this action share one plan, and with it whatever the plan remembers.
InputAction InputAction::livePlan(std::shared_ptr<LivePlan> plan) {
  InputAction a;
  a.kind = Kind::live;
  a.plan = std::move(plan);
  return a;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view actionName(InputAction::Kind kind) {
  for (const Usage& u : kUsages) {
    if (u.kind == kind) return u.name;
  }
  for (const InternalName& n : kInternalNames) {
    if (n.kind == kind) return n.name;
  }
  return "?";
}

// Returns nothing on success and the message on failure. After a failure, out still holds the
// actions of the lines before the bad one.
std::optional<std::string> parseInputScript(std::string_view text, std::string_view file,
                                            std::vector<InputAction>& out) {
  out.clear();
  // Left in, these bytes would stick to the first token and make it look like an unknown action.
  if (text.starts_with("\xEF\xBB\xBF")) {
    return escaped(file) + ":1: the file starts with a byte-order mark; save it as plain UTF-8";
  }
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    // A last line without a line break ends at the text's end; pos then moves one past it, which
    // ends the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    // A CRLF pair ends one line; a lone CR or LF ends one too.
    pos = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    ++lineNumber;
    // The cut comes before the split into tokens and applies anywhere in the line, so `tap A#1`
    // taps `A`.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
      line = line.substr(0, hash);
    }
    const std::vector<std::string_view> t = tokens(line);
    if (t.empty()) continue;
    InputAction a;
    a.line = lineNumber;
    std::string reason;
    if (!parseLine(t, a, reason)) {
      return escaped(file) + ":" + std::to_string(lineNumber) + ": " + reason;
    }
    out.push_back(std::move(a));
  }
  return std::nullopt;
}

}  // namespace bw
