// Leaving the screen and coming back: the `pause` action of input scripts, and a whole headless
// run whose trace must be the same with pauses as without, apart from the pauses' own lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/InputScript.h"
#include "support/RunProgram.h"

namespace bw {
namespace {

using test::Outcome;
using test::slurp;

std::string tempPath(const std::string& name) {
  return test::tempPath("bw_pause_", name);
}

TEST(PauseTest, TheActionTakesRealSecondsAndRejectsWhatIsNotATime) {
  std::vector<InputAction> actions;
  ASSERT_EQ(parseInputScript("pause 0.25\npause 0\n", "s.txt", actions), std::nullopt);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].kind, InputAction::Kind::pause);
  EXPECT_DOUBLE_EQ(actions[0].seconds, 0.25);
  EXPECT_EQ(actions[1].line, 2);
  EXPECT_EQ(actionName(InputAction::Kind::pause), "pause");

  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"pause", "s.txt:1: pause: expected pause <seconds>, got 0 arguments"},
      {"pause 1 2", "s.txt:1: pause: expected pause <seconds>, got 2 arguments"},
      {"pause soon", "s.txt:1: pause: 'soon' is not a number"},
      {"pause -1", "s.txt:1: pause: time must not be negative, got -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(parseInputScript(c.line, "s.txt", actions), std::optional<std::string>(c.error));
  }
}

// The demo script up to the third scene's load, with a pause after each line that `after` picks:
// right after a step was waited for (mid-frame), while the pointer is held, after a drag.
std::string demoWithPauses(bool withPauses) {
  std::istringstream demo(slurp(std::string(BW_SOURCE_ASSETS) + "/demo/chain.txt"));
  std::string script;
  for (std::string line; std::getline(demo, line);) {
    script += line + "\n";
    if (line == "wait-load 3") break;
    if (!withPauses) continue;
    if (line == "wait-step scene1.buttonsNormal" || line == "press right" ||
        line.rfind("drag scrap1 ", 0) == 0 || line == "wait-load 2") {
      script += "pause 0.05\n";
    }
  }
  return script;
}

Outcome play(const std::string& name, const std::string& script) {
  const std::string path = tempPath(name);
  std::ofstream(path, std::ios::binary) << script;
  return test::runCommand(std::string(BW_BINARY) + " --headless --trace --dump --input " + path,
                          tempPath("stderr.txt"));
}

bool isPauseLine(const std::string& line) {
  return line.find(" pause ") != std::string::npos || line.ends_with(" resume");
}

TEST(PauseTest, AScenePlaysTheSameWithAndWithoutPausesApartFromThePauseLines) {
  const std::string plain = demoWithPauses(false);
  const std::string paused = demoWithPauses(true);
  ASSERT_NE(plain.find("wait-load 3"), std::string::npos) << "the demo no longer reaches scene 3";
  ASSERT_EQ(paused.size() - plain.size(), 4 * std::string("pause 0.05\n").size())
      << "a line the pauses follow is no longer in the demo";

  const Outcome a = play("plain.txt", plain);
  const Outcome b = play("paused.txt", paused);
  ASSERT_EQ(a.code, 0) << a.err;
  ASSERT_EQ(b.code, 0) << b.err;
  ASSERT_NE(a.out.find(" load 3\n"), std::string::npos);

  std::istringstream lines(b.out);
  std::string kept;
  std::vector<std::string> pauses;
  for (std::string line; std::getline(lines, line);) {
    if (isPauseLine(line)) {
      pauses.push_back(line);
    } else {
      kept += line + "\n";
    }
  }
  EXPECT_EQ(kept, a.out);  // the trace and the dump
  ASSERT_EQ(pauses.size(), 8u);
  for (std::size_t i = 0; i < pauses.size(); i += 2) {
    // Each pause and its resume fall on the same game time and frame: no game time passes.
    const std::string at = pauses[i].substr(0, pauses[i].find(" pause "));
    EXPECT_EQ(pauses[i], at + " pause script");
    EXPECT_EQ(pauses[i + 1], at + " resume");
  }
}

}  // namespace
}  // namespace bw
