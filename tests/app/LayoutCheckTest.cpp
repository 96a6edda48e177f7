/*
 * Loads small scene texts into a library, plays them through LayoutCheck and compares the findings
 * with exact strings. The texts are put together from helpers that supply the camera and some
 * common objects, so a case states only what matters to it. Findings cover touch targets that are
 * too small, areas outside the camera's 4:3 view and hint arrows away from their button. A text
 * that the library refuses is turned into a finding as well, so a broken fixture shows up in the
 * same comparison.
 */
#include "app/check/LayoutCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run/DirectoryAssets.h"
#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "core/GameManager.h"

namespace bw {
namespace {

// A fixture in build index 7 without the puzzle's controller: the player waits there for a step
// that never runs, so what the check sees comes from the file alone: its camera, its buttons
// and the tools it carries.
std::string fixture(const std::string& camera, const std::string& objects) {
  // The camera text lands inside the Main Camera entry, so it needs whole lines indented by four
  // spaces, while the objects text adds list items indented by two. An indent that differs changes
  // what the YAML means.
  return "controller: c\nobjects:\n  - name: c\n  - name: Main Camera\n" + camera +
         "    camera: {halfHeight: 5}\n" + objects;
}

// The drill's tool publishes its work area x 0.91 .. 7.67, y -2 .. 1 as it starts.
constexpr const char* kDrill =
    "  - name: drill\n    sprite: {image: ui/next.svg, size: [1.8, 2.2]}\n    collider: {size: "
    "[1.8, 2.2]}\n"
    "    behaviours: [{class: s3_Drag1}]\n";

// The position is YAML text such as "[6, -3]" and applies to w1a only; w1 stays at 0, -3. The
// outline is that centre plus and minus half of 3 x 1.6, here 4.5,-3.8 .. 7.5,-2.2.
std::string part(const std::string& at) {
  return "  - name: w1\n    position: [0, -3]\n    sprite: {image: ui/next.svg, size: [1.5, 1.5]}\n"
         "    collider: {size: [1.5, 1.5]}\n    behaviours: [{class: s4_Drag1}]\n"
         "  - name: w1a\n    position: " +
         at + "\n    sprite: {image: ui/next.svg, size: [3, 1.6], colour: [1, 1, 1, 0]}\n";
}

// Pans from x 0 to 4.8 in half a second, as the drilling scene does before the drill comes.
constexpr const char* kPanning =
    "    position: [0, 0, -10]\n    tweens: [{kind: move, x: 4.8, time: 0.5}]\n";

class LayoutCheckTest : public ::testing::Test {
protected:
  // The library is built from the other two members, so they must stay declared before it: members
  // are initialised in declaration order, whatever this list says.
  LayoutCheckTest() : assets(BW_SOURCE_ASSETS), library(registry, assets) {
    registerGameBehaviours(registry);
  }
  // Runs once per test and not once per case, so the cases in a loop share one GameManager and one
  // library.
  void SetUp() override { GameManager::resetForTests(); }

  std::vector<std::string> findings(const std::string& text) {
    // Index 7 is loaded again for each case, so a new text has to take the place of the one
    // before.
    const std::optional<std::string> bad = library.loadText(7, "fixture.yaml", text);
    if (bad) return {"refused: " + *bad};
    return LayoutCheck::play(library, 7, 2.0).findings;
  }

  BehaviourRegistry registry;
  DirectoryAssets assets;
  SceneLibrary library;
};

TEST_F(LayoutCheckTest, ReportsSmallTargetsAndWhatLiesOutsideTheViewOfItsMoment) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> expected;
  };
  // A half height of 5 at 4:3 gives a half width of 5 * 4 / 3 = 6.67. Centred on 0,-3, the view
  // runs from -8 to 2 in y.
  const std::string low = "outside the 4:3 view -6.67,-8 .. 6.67,2";
  // A target is small when either side is under 1: the 0.9 x 2 drill is reported, 1 x 1 is not. In
  // the pan case, w1a spans x -6.5 .. -3.5, which is inside the starting view from -6.67. After
  // the pan the left edge is 4.8 - 6.67 = -1.87, so it is reported.
  const std::vector<Case> cases{
      {"clean: big enough, in view, or not touchable now",
       fixture("    position: [4.8, 0, -10]\n",
               std::string(kDrill) + part("[4, 0]") +
                   // exactly 1 x 1 is allowed (parents' controls)
                   "  - name: privacy\n    collider: {size: [1, 1]}\n    button: {}\n"
                   // switched off, or with its collider off: nothing to press
                   "  - name: off\n    collider: {size: [0.5, 0.5]}\n    button: {on: false}\n"
                   "  - name: shut\n    collider: {size: [0.5, 0.5], enabled: false}\n"
                   "    button: {}\n"
                   // grows in from nothing: judged at its full size
                   "  - name: next\n    scale: 0\n    collider: {size: [1.8, 1.8]}\n"
                   "    button: {}\n    tweens: [{kind: scale, x: 1, y: 1, time: 0.5}]\n"),
       {}},
      {"small targets: buttons and tool objects at their world scale",
       fixture("    position: [4.8, 0, -10]\n",
               "  - name: tiny\n    collider: {size: [0.8, 0.6]}\n    button: {}\n"
               "  - name: group\n    scale: 0.5\n    children:\n"
               "      - name: shrunk\n        collider: {size: [1.5, 1.5]}\n        button: {}\n"
               "  - name: bare\n    button: {}\n"
               "  - name: drill\n    position: [3, 0]\n    sprite: {image: ui/next.svg, size: "
               "[1.8, 2.2]}\n"
               "    collider: {size: [0.9, 2]}\n    behaviours: [{class: s3_Drag1}]\n"),
       {"small target \"tiny\" 0.8 x 0.6", "small target \"shrunk\" 0.75 x 0.75",
        "small target \"bare\" 0 x 0", "small target \"drill\" 0.9 x 2"}},
      {"out of view: a work area and an outline across, a drop area above",
       fixture("    position: [0, -3, -10]\n",
               std::string(kDrill) + part("[6, -3]") +
                   "  - name: bottle\n    position: [0, -3]\n    collider: {size: [1.5, 1.5]}\n"
                   "    behaviours: [{class: DragMixIngredients}]\n"),
       {"out of view \"s3_Drag1 drill\" work area 0.91,-2 .. 7.67,1 " + low,
        "out of view \"w1a\" outline 4.5,-3.8 .. 7.5,-2.2 " + low,
        "out of view \"DragMixIngredients bottle\" drop area 1.16,0.67 .. 2.31,2.55 " + low}},
      {"a hint arrow showing from the start, its tip 1.73 above the button it is for",
       fixture("    position: [0, 0, -10]\n",
               "  - name: go\n    collider: {size: [1.5, 1.5]}\n    button: {}\n"
               "  - name: Arrow1\n    position: [0, 3]\n"
               "    sprite: {image: ui/hint-arrow.svg, size: [0.9, 1.1]}\n"),
       {"arrow off target \"Arrow1\" in scene 7 at 0.000 s: 1.73"}},
      {"the pan: judged in the view it ends in",
       fixture(kPanning, std::string(kDrill) + part("[-5, 0]")),
       {"out of view \"w1a\" outline -6.5,-0.8 .. -3.5,0.8 outside the 4:3 view "
        "-1.87,-5 .. 11.47,5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Compares the whole list, so order matters and an extra finding fails the case too.
    EXPECT_EQ(findings(c.text), c.expected);
  }
}

}  // namespace
}  // namespace bw
