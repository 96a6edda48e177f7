/*
 * Plays input into a loaded scene one fixed step at a time and reads back what ran. Each input
 * call becomes an InputAction appended to a single driver, and frames run until that driver has
 * finished or failed. Results come from two records: the observer log, which counts steps and
 * lists loads, and the trace text, which also gives times and sounds. SetUp has to run before the
 * other methods, since it creates the driver and the trace and registers the log.
 */
#include "support/GameHarness.h"

#include <sstream>

#include "app/player/Autoplay.h"
#include "core/ParentalGatePanel.h"

namespace bw::test {

void GameHarness::SetUp() {
  RealScenes::SetUp();
  trace_ = std::make_unique<TraceCapture>(world);
  world.addObserver(&log_);
  driver_ = std::make_unique<InputDriver>(world, std::vector<InputAction>{}, kStep, "harness");
}

// The log is a member of this class, so it is destroyed before the base fixture's world; removing
// it here keeps the world from holding a dangling observer.
void GameHarness::TearDown() {
  driver_.reset();
  world.removeObserver(&log_);
}

void GameHarness::boot(int scene) {
  ASSERT_TRUE(world.boot(scene)) << world.fatalError();
}

void GameHarness::frame() {
  driver_->beforeFrame();
  world.runFrame(kStep);
}

void GameHarness::play(InputAction action) {
  std::vector<InputAction> one;
  // Pushed rather than brace-initialised, because an initializer list would copy the action.
  one.push_back(std::move(action));
  playAll(std::move(one));
}

void GameHarness::playAll(std::vector<InputAction> actions) {
  for (InputAction& a : actions)
    driver_->append(std::move(a));
  for (int guard = 0; !driver_->finished() && !driver_->failed(); ++guard) {
    // Bounds a wait that never ends: 60 * 600 is 36000 steps, ten minutes of game time.
    if (guard > 60 * 600) {
      driver_->giveUp("never finished");
      break;
    }
    frame();
  }
  // FAIL returns from this function only, so callers carry on; playPlanUpTo still returns true
  // after it.
  if (driver_->failed()) FAIL() << driver_->error();
}

// Hides the base fixture's tap, which writes the press and release straight to the world's input
// instead of going through the driver.
void GameHarness::tap(const std::string& o) {
  play(InputAction::tap(o));
}
void GameHarness::press(const std::string& o) {
  play(InputAction::press(o));
}
void GameHarness::release(const std::string& o) {
  play(InputAction::release(o));
}
void GameHarness::drag(const std::string& o, float x, float y, double s) {
  play(InputAction::drag(o, x, y, s));
}
void GameHarness::hold(const std::string& o, float x, float y, double s) {
  play(InputAction::hold(o, x, y, s));
}
void GameHarness::back() {
  play(InputAction::back());
}

void GameHarness::downAt(Vec2 s) {
  play(InputAction::downAt(s.x, s.y));
}
void GameHarness::upAt(Vec2 s) {
  play(InputAction::upAt(s.x, s.y));
}

void GameHarness::fingerPress(int finger, const std::string& o) {
  play(InputAction::fingerPress(finger, o));
}
void GameHarness::fingerRelease(int finger) {
  play(InputAction::fingerRelease(finger));
}

std::array<int, 3> GameHarness::gateCode() {
  GameObject* panel = world.find(kGatePanelName);
  const ParentalGatePanel* gate = panel != nullptr ? panel->get<ParentalGatePanel>() : nullptr;
  if (gate == nullptr) {
    ADD_FAILURE() << "no parents' gate is open";
    // The failure is not fatal, so the caller gets three zeros and continues.
    return {};
  }
  return gate->code;
}

void GameHarness::passGate() {
  // The code is read once, before the first tap, so the digits stay the same while the keys are
  // pressed.
  for (int digit : gateCode())
    tap(std::string(kGateKeyPrefix) + std::to_string(digit));
}

void GameHarness::waitReady(const std::string& o) {
  play(InputAction::waitReady(o));
}

void GameHarness::playPlanUntil(const std::string& o) {
  // A step wait names its class in `object`; every other action that names one touches it or
  // waits for it.
  const bool found = playPlanUpTo([&o](const InputAction& a) {
    return a.object == o && a.kind != InputAction::Kind::waitStep &&
           a.kind != InputAction::Kind::waitRan;
  });
  if (found) {
    waitReady(o);
  } else {
    ADD_FAILURE() << "the plan of scene " << world.loadedScene() << " never touches " << o;
  }
}

bool GameHarness::playPlanBeforeWait(const std::string& clsDotStep) {
  const bool found = playPlanUpTo([&clsDotStep](const InputAction& a) {
    return a.kind == InputAction::Kind::waitRan && a.object + "." + a.step == clsDotStep;
  });
  if (!found) {
    ADD_FAILURE() << "the plan of scene " << world.loadedScene() << " never waits for "
                  << clsDotStep;
  }
  return found;
}

// The plan is taken from its first action on every call. Actions are only collected until one
// matches, so when none does, no frame has run.
bool GameHarness::playPlanUpTo(const std::function<bool(const InputAction&)>& stop) {
  const std::optional<std::vector<InputAction>> plan = Autoplay::planFor(world.loadedScene());
  if (!plan.has_value()) {
    ADD_FAILURE() << "no plan for scene " << world.loadedScene();
    return false;
  }
  std::vector<InputAction> before;
  for (const InputAction& a : *plan) {
    if (stop(a)) {
      playAll(std::move(before));
      return true;
    }
    before.push_back(a);
  }
  return false;
}

void GameHarness::frames(int n) {
  for (int i = 0; i < n; ++i)
    frame();
}

void GameHarness::advance(double seconds) {
  // Rounds to the nearest step, so a quotient just under a whole number loses no frame: 0.3 s
  // gives 18 frames, and 0.29 s (17.4 steps) gives 17.
  frames(static_cast<int>(seconds / kStep + 0.5));
}

bool GameHarness::runUntilStep(const std::string& clsDotStep, double timeout) {
  // Earlier runs are counted first, so only a run from here on ends the wait. The default 30 s
  // allows 1800 frames.
  const int before = log_.count(clsDotStep);
  const int limit = static_cast<int>(timeout / kStep + 0.5);
  for (int i = 0; i < limit; ++i) {
    frame();
    if (log_.count(clsDotStep) > before) return true;
  }
  ADD_FAILURE() << clsDotStep << " did not run within " << timeout << " s of game time";
  return false;
}

bool GameHarness::runUntilLoad(int buildIndex, double timeout) {
  const std::size_t before = log_.loads.size();
  const int limit = static_cast<int>(timeout / kStep + 0.5);
  for (int i = 0; i < limit; ++i) {
    frame();
    // One frame may log several loads, so every entry added since the call is checked, not just
    // the last.
    for (std::size_t k = before; k < log_.loads.size(); ++k) {
      if (log_.loads[k] == buildIndex) return true;
    }
  }
  ADD_FAILURE() << "scene " << buildIndex << " did not load within " << timeout << " s";
  return false;
}

std::vector<std::string> GameHarness::traceLines(const std::string& event) {
  std::vector<std::string> out;
  std::istringstream in(traceText());
  std::string line;
  const std::string key = " " + event;
  while (std::getline(in, line)) {
    // "<time> <frame> <event> ..."
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b == std::string::npos) continue;
    const std::string rest = line.substr(b);
    // For "1.500 90 step A.b" the rest is " step A.b". The space after the key keeps an event from
    // matching a longer name that begins with it.
    if (rest == key || rest.rfind(key + " ", 0) == 0) out.push_back(line);
  }
  return out;
}

GameObject& GameHarness::object(const std::string& name) {
  GameObject* o = world.find(name);
  if (o == nullptr) throw std::runtime_error("no active object " + name);
  return *o;
}

double GameHarness::lastStepTime(const std::string& clsDotStep) {
  // The leading " step " makes the suffix match cover the whole class name, so asking for A.b does
  // not find BA.b. Later matches overwrite earlier ones.
  const std::string key = " step " + clsDotStep;
  double at = -1.0;
  for (const std::string& line : traceLines("step")) {
    if (line.size() >= key.size() && line.compare(line.size() - key.size(), key.size(), key) == 0)
      at = std::stod(line.substr(0, line.find(' ')));
  }
  return at;
}

// A test can pass the count of "sound" lines taken earlier to get only newer sounds; an index past
// the end gives an empty list.
std::vector<std::string> GameHarness::soundsSince(std::size_t first) {
  const std::vector<std::string> lines = traceLines("sound");
  std::vector<std::string> out;
  for (std::size_t i = first; i < lines.size(); ++i)
    out.push_back(lines[i].substr(lines[i].rfind(' ') + 1));
  return out;
}

}  // namespace bw::test
