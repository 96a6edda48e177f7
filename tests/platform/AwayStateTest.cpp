/*
 * Runs tables of cause changes through the away state and checks after each change whether the
 * game counts as away. Causes overlap, so ending one brings the game back only if no other still
 * holds.
 */
#include "platform/AwayState.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw {
namespace {

struct Change {
  AwayCause cause;
  bool on;
  bool away;  // after it
};

TEST(AwayStateTest, TheGameIsBackOnlyWhenNoCauseHolds) {
  struct Case {
    const char* name;
    // Decides whether losing focus counts as being away; the two focus cases differ only in this.
    bool touchDevice;
    std::vector<Change> changes;
  } cases[] = {
      {"minimised, then restored",
       false,
       {{AwayCause::minimised, true, true}, {AwayCause::minimised, false, false}}},
      {"hidden while in the background: back when both are over",
       false,
       {{AwayCause::background, true, true},
        {AwayCause::hidden, true, true},
        {AwayCause::background, false, true},
        {AwayCause::hidden, false, false}}},
      {"a desktop window losing focus keeps playing",
       false,
       {{AwayCause::focus, true, false}, {AwayCause::focus, false, false}}},
      {"a tablet losing focus pauses",
       true,
       {{AwayCause::focus, true, true}, {AwayCause::focus, false, false}}},
      {"a cause said twice is one cause",
       true,
       {{AwayCause::background, true, true},
        {AwayCause::background, true, true},
        {AwayCause::background, false, false}}},
      {"a return that was never left changes nothing",
       false,
       {{AwayCause::hidden, false, false}, {AwayCause::minimised, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state for each case, so no cause carries over from the one before.
    AwayState state(c.touchDevice);
    for (const Change& change : c.changes) {
      state.set(change.cause, change.on);
      EXPECT_EQ(state.away(), change.away) << awayCauseName(change.cause) << " " << change.on;
      // The latest cause is checked only when a change starts one that counts: focus lost on a
      // desktop is on but not away, so it is skipped.
      if (change.on && change.away) {
        EXPECT_EQ(state.latest(), change.cause);
      }
    }
  }
}

}  // namespace
}  // namespace bw
