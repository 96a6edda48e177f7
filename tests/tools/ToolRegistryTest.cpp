#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/scenefile/GameBehaviours.h"
#include "engine/BehaviourRegistry.h"

namespace bw {
namespace {

// Every tool class is made by its own name, and the content check learns the names it looks
// up (its controller, its arrows, what it plays), through the effects it attaches too.
TEST(ToolRegistry, EveryToolIsRegisteredWithTheNamesItLooksUp) {
  BehaviourRegistry registry;
  registerGameBehaviours(registry);
  struct Case {
    std::string_view cls;
    std::vector<std::string_view> names;
    std::vector<std::string_view> attaches;
  } cases[] = {
      {"Drag", {}, {}},
      {"DragMixIngredients", {"Arrow"}, {}},
      {"s4_Drag1",
       {"click", "Arrow", "Arrow1", "scene4", "niceworksound", "didsound", "spiral3"},
       {"DownArrowEffect", "LeftArrowEffect"}},
      {"s4_Drag2",
       {"click", "Arrow", "Arrow2", "scene4", "bestsound", "spiral3"},
       {"DownArrowEffect", "LeftArrowEffect"}},
      {"s5_Drag1",
       {"Arrow2", "scene5", "niceworksound2", "spiral7"},
       {"DownArrowEffect", "LeftArrowEffect"}},
      {"s6_Drag1",
       {"Arrow1", "scene6", "didsound", "spiral11"},
       {"DownArrowEffect", "LeftArrowEffect"}},
      {"s6_Drag2",
       {"Arrow3", "scene6", "welldonesound", "Hit1"},
       {"DownArrowEffect", "LeftArrowEffect"}},
      {"s8_Drag1",
       {"Arrow4", "scene8", "awesomesound", "spiral3"},
       {"DownArrowEffect", "LeftArrowEffect"}},
      {"mini2_Drag",
       {"click", "Arrow", "mini2", "fixsound", "spiral11", "spiral12"},
       {"DownArrowEffect", "LeftArrowEffect"}},
      {"s2_Drag1", {"click", "Arrow", "Arrow1", "Arrow2", "scene2"}, {"DownArrowEffect"}},
      {"s3_Drag1",
       {"Arrow2", "scene3", "nut", "drillsound", "Flare", "smoothBus"},
       {"DownArrowEffect"}},
      {"s4_Drag3", {"click", "Arrow", "Arrow5", "scene4"}, {"DownArrowEffect"}},
      {"s5_Drag2", {"Arrow5", "scene5"}, {"DownArrowEffect"}},
      {"s6_Drag3", {"Arrow5", "scene6"}, {"DownArrowEffect"}},
      {"s7_Drag1",
       {"Arrow2", "scene7", "spraysound", "bus", "shadow", "busss", "p1", "p3", "p4"},
       {"DownArrowEffect"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    const BehaviourRegistry::Entry* e = registry.find(c.cls);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->make()->className(), c.cls);
    const std::vector<std::string_view> used = registry.namesUsedFrom(c.cls);
    for (std::string_view n : c.names)
      EXPECT_NE(std::find(used.begin(), used.end(), n), used.end()) << n;
    EXPECT_EQ(e->attaches, c.attaches);
    // The sideways arrows are never placed by the game, so scenes need not have them.
    EXPECT_EQ(std::find(used.begin(), used.end(), "Arrowleft"), used.end());
  }
}

}  // namespace
}  // namespace bw
