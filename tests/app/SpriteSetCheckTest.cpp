#include "app/check/SpriteSetCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/run/DirectoryAssets.h"
#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "support/SceneIndexes.h"

namespace bw {
namespace {

// A paint scene whose colour buttons pass 1, 2 and 5 (and 2 again): "bus" lacks "bus5",
// "shadow" lacks "shadow2", and there is no mist "p5" ("p2" is there but holds no particles).
constexpr const char* kPaint = R"(controller: scene7
objects:
  - name: scene7
    behaviours: [{class: scene7}]
  - name: bar
    children:
      - name: rang1
        collider: {size: [1.5, 1.5]}
        button: {tap: {step: RangBtn, arg: 1}}
      - name: rang2
        collider: {size: [1.5, 1.5]}
        button: {tap: {step: RangBtn, arg: 2}}
      - name: rang3
        collider: {size: [1.5, 1.5]}
        button: {tap: {step: RangBtn, arg: 5}}
      - name: rang4
        collider: {size: [1.5, 1.5]}
        button: {tap: {step: RangBtn, arg: 2}}
  - name: stand
    children:
      - name: bus
        sprite: {set: {bus1: bus/bus-1.svg, bus2: bus/bus-3.svg}, show: bus1}
      - name: shadow
        sprite: {set: {shadow1: bus/bus-shadow.svg, shadow5: bus/bus-shadow.svg}, show: shadow1}
  - name: p1
    particles: {count: 5}
  - name: p2
)";

// A later scene with a bus that lacks "bus2" and no tyre objects at all.
constexpr const char* kLater = R"(controller: scene8
objects:
  - name: scene8
    behaviours: [{class: scene8}]
  - name: bus
    sprite: {set: {bus1: bus/bus-1.svg, bus5: bus/bus-2.svg}, show: bus1}
)";

class SpriteSetCheckTest : public ::testing::Test {
protected:
  SpriteSetCheckTest() : assets(BW_SOURCE_ASSETS), library(registry, assets) {
    registerGameBehaviours(registry);
  }
  BehaviourRegistry registry;
  DirectoryAssets assets;
  SceneLibrary library;
};

TEST_F(SpriteSetCheckTest, ReportsEverySpriteAndMistTheButtonsNumbersCallFor) {
  ASSERT_EQ(library.loadText(8, "08-paint.yaml", kPaint), std::nullopt);
  ASSERT_EQ(library.loadText(9, "09-tyres.yaml", kLater), std::nullopt);
  EXPECT_EQ(buttonNumbers(library, 8, "RangBtn"), (std::vector<int>{1, 2, 5}));
  EXPECT_TRUE(buttonNumbers(library, 9, "TyreBtn").empty());

  EXPECT_EQ(numberedNamesFindings(library, 8, numberedNamesRules()),
            (std::vector<std::string>{
                "sprite set of \"bus\" lacks \"bus5\"",
                "sprite set of \"shadow\" lacks \"shadow2\"",
                "lacks particles \"p2\"",
                "lacks particles \"p5\"",
            }));
  // The tyre scene takes its bus numbers from the paint scene's buttons; it holds no tyres, so
  // the tyre rule has nothing to check there.
  EXPECT_EQ(numberedNamesFindings(library, 9, numberedNamesRules()),
            (std::vector<std::string>{"sprite set of \"bus\" lacks \"bus2\""}));
}

// A rule for numbers from one file checks each object it names in another, skipping those the
// file does not hold; a file with no such buttons asks for nothing.
TEST_F(SpriteSetCheckTest, TakesTheNumbersFromTheRulesFileAndSkipsObjectsTheFileLacks) {
  ASSERT_EQ(library.loadText(8, "08-paint.yaml", kPaint), std::nullopt);
  ASSERT_EQ(library.loadText(9, "09-tyres.yaml", kLater), std::nullopt);
  constexpr std::array<std::string_view, 2> kObjects{"bus", "wheel"};
  const std::array<NumberedNamesRule, 2> rules{{
      {.buildIndex = 9, .numbersFrom = 8, .step = "RangBtn", .prefix = "bus", .objects = kObjects},
      {.buildIndex = 9, .numbersFrom = 9, .step = "RangBtn", .prefix = "bus", .objects = kObjects},
  }};
  EXPECT_EQ(numberedNamesFindings(library, 9, rules),
            (std::vector<std::string>{"sprite set of \"bus\" lacks \"bus2\""}));
  EXPECT_TRUE(numberedNamesFindings(library, 8, rules).empty());
}

// The shipped scene files hold every numbered sprite and mist their buttons call for.
TEST(SpriteSetCheckShipped, EveryShippedSceneHoldsItsNumberedNames) {
  BehaviourRegistry registry;
  registerGameBehaviours(registry);
  DirectoryAssets assets(BW_SOURCE_ASSETS);
  SceneLibrary library(registry, assets);
  ASSERT_EQ(library.loadAll(), std::nullopt);
  EXPECT_EQ(buttonNumbers(library, 8, "RangBtn"), (std::vector<int>{1, 2, 3, 4}));
  for (const int i : test::sceneIndexes()) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(numberedNamesFindings(library, i, numberedNamesRules()).empty());
  }
}

}  // namespace
}  // namespace bw
