#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/Services.h"
#include "core/TsAdsManager.h"
#include "scenes/Engine.h"
#include "support/GameHarness.h"
#include "support/RecordingAds.h"

// The scene's timeline in its times (EngineTimes, WeldRoundTimes for the welds, the ending's
// SceneEnding::kNext*), at 60 frames a second (frame n runs at (n - 1) / 60 s; a tween made in a
// frame first moves in the next, so it ends duration (+ delay) after the step that made it; a
// delayed call fires in the first frame at or after its time):
//
//   0 (frame 1)       start: counters 0; after kFirstStep betweenIn
//   kFirstStep        betweenIn: chassis onto the carrier; carrier kCarrierIn to (1.35, 2.2159)
//   + kCarrierIn      betweenOut: chassis under scene6; carrier waits kCarrierWait, then
//                     kCarrierOut to x -8.35
//   + kCarrierWait + kCarrierOut
//                     step (1): w1 onto the arm; arm waits kArmWait, kArmRide to x -3.76
//   + kArmWait + kArmRide
//                     addDrag1: w1 under scene6, Arrow1, s6_Drag1; waits for placement at P1
//   PN                LiverBack: arm kArmRide back to x -7.01
//   PN + kArmRide     step (N + 1); addDrag1 kArmWait + kArmRide later ... after the eighth
//                     part at P8:
//   P8 + kArmRide     step (9): only after kBeforeBay step10
//   + kBeforeBay      step10: "bg2" grows kBayGrows to (1, 1)
//   + kBayGrows       PartsMoveIn (1): part1 waits kPartWait, slides kPartSlide to
//                     (-3.077, -2.031); then addDrag3: part1 under scene6, Arrow3, s6_Drag2;
//                     waits for placement at Q1
//   QN                PartsMoveIn (N + 1), run by the tool; addDrag3 kPartWait + kPartSlide
//                     later ... at Q5:
//   Q5                PartsMoveIn (6): only after kBeforeClose step11
//   + kBeforeClose    step11: "bg2" shrinks kBayShrinks to (0, 0)
//   + kBayShrinks     EngineShow: "engine" opaque, log; after kBeforeWelds welderIn
//   + kBeforeWelds    welderIn: welder kWelderMove home to (-2.868, -1.3377)
//   + kWelderMove     welderDrag1: Arrow5, s6_Drag3, p1; waits for the weld at S1
//   SN                sparkN: sparks and noise; after kSparks welderBackN (welderOut for N = 6)
//   SN + kSparks      welderBackN: praise, stop sparks, welder kWelderMove home; then
//                     welderDrag(N+1)
//   S6 + kSparks      welderOut: praise, welder kWelderMove down to y -8.3377; then step20:
//                     counters 0, log; kNextDelay later next1: the video ad, then the button
//
// With the shipped times the built-in player's trace (first part let go short once, placed at
// 9.167 s; the eighth at 30.667 s; the fifth engine part at 43.867 s; spark6 at 68.167 s)
// follows this to the frame: betweenIn 0.500, betweenOut 3.500, step 6.500, addDrag1 7.800, step
// 10.167, addDrag1 11.467, step (9) 31.667, step10 32.667, PartsMoveIn 33.667, addDrag3 34.967,
// step11 44.367, EngineShow 44.667, welderIn 45.667, welderDrag1 46.667, welderBack1 49.917
// (spark1 46.917), welderDrag2 50.917, welderOut 71.167, step20 72.167, next1 73.167.

namespace bw {
namespace {

constexpr float kEps = 1e-4f;
using T = EngineTimes;
constexpr float kHomeX = -2.868f;
constexpr float kHomeY = -1.3377f;
// Where the target arrow's tip is below the arrow (ui/hint-arrow's tip at 71/150 of its height),
// and how far the pulsing "next" reaches at (3.97, -2.48): ui/next's circle is 85/90 of its half
// size, at 1.1 times.
constexpr float kArrowTip = 71.0f / 150.0f * 1.1f;
constexpr float kNextX = 3.97f;
constexpr float kNextY = -2.48f;
constexpr float kNextReach = 0.9f * 85.0f / 90.0f * 1.1f;
constexpr std::array<const char*, 8> kBody{"w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8"};
constexpr std::array<const char*, 5> kEngine{"part1", "part2", "part3", "part4", "part5"};

struct WeldCase {
  float x, y;            // where the welder lands, relative to its parent
  float arrowX, arrowY;  // where the target arrow stands (it bounces down from there)
  const char* praise;    // played when the spark's sparks are over
};
constexpr std::array<WeldCase, 6> kWelds{{
    {2.95f, 0.64f, 2.9f, 1.2f, "coolsound"},
    {-0.33f, 0.64f, -0.355f, 1.2f, "bestsound"},
    {2.47f, -0.49f, 2.45f, 0.063f, "supersound"},
    {0.12f, -0.52f, 0.16f, 0.063f, "bestsound"},
    {3.55f, -2.025f, 3.52f, -1.5f, "awesomesound"},
    {-0.9275f, -2.05f, -0.94f, -1.5f, "coolsound"},
}};

// Records, with every ad shown, how many tweens the "next" button had at that moment.
class WatchingAds : public test::RecordingAds {
public:
  std::function<void()> onShow;
  void showVideo() override {
    RecordingAds::showVideo();
    if (onShow) onShow();
  }
  void showInterstitial() override {
    RecordingAds::showInterstitial();
    if (onShow) onShow();
  }
};

class EngineTest : public test::GameHarness {
protected:
  void SetUp() override {
    GameHarness::SetUp();
    TsAdsManager::resetForTests();
  }
  void TearDown() override {
    Services::reset();
    TsAdsManager::resetForTests();
    GameHarness::TearDown();
  }

  float alpha(const char* name) { return object(name).sprite->color.a; }
  scene6& controller() { return dynamic_cast<scene6&>(*object("scene6").behaviours().front()); }
  bool flag(int n) { return *GameManager::Instance().spot(n); }
  int flagsSet() {
    int set = 0;
    for (int n = 1; n <= 8; ++n)
      set += flag(n) ? 1 : 0;
    return set;
  }
  static std::string s6(const std::string& step) { return "scene6." + step; }
  double lastRun(const std::string& step) { return lastStepTime("scene6." + step); }

  // Drags the part in play onto its outline.
  void place(const char* part) {
    const Vec3 at = object(std::string(part) + "a").worldPosition();
    drag(part, at.x, at.y);
  }
  void toEngineParts() {
    boot(6);
    for (const char* p : kBody) {
      ASSERT_TRUE(runUntilStep(s6("addDrag1")));
      place(p);
    }
    ASSERT_TRUE(runUntilStep(s6("addDrag3"), 10.0));
  }
  void toWelds() {
    toEngineParts();
    for (const char* p : kEngine) {
      if (p != kEngine[0]) {
        ASSERT_TRUE(runUntilStep(s6("addDrag3")));
      }
      place(p);
    }
    ASSERT_TRUE(runUntilStep(s6("welderDrag1"), 10.0));
  }
  // Into the weld area from home; the welder lands on the way.
  void bringWelder() { drag("welder", 1.3f, -1.0f, 0.3); }
};

TEST_F(EngineTest, TheWholeScenePlaysToThePartsPuzzle) {
  boot(6);
  frames(1);
  EXPECT_EQ(controller().counter, 0);
  EXPECT_EQ(controller().counter1, 0);
  ASSERT_TRUE(runUntilStep(s6("step")));
  EXPECT_EQ(object("chasis").parent()->name(), "scene6");

  for (std::size_t i = 0; i < kBody.size(); ++i) {
    SCOPED_TRACE(kBody[i]);
    EXPECT_EQ(object(kBody[i]).parent()->name(), "liver1");
    ASSERT_TRUE(runUntilStep(s6("addDrag1")));
    EXPECT_EQ(controller().counter, static_cast<int>(i) + 1);
    EXPECT_EQ(object(kBody[i]).parent()->name(), "scene6");
    EXPECT_NEAR(object("liver1").worldPosition().x, -3.76f, kEps);
    EXPECT_NEAR(object("liver1").worldPosition().y, 1.3336f, kEps);
    EXPECT_EQ(alpha("Arrow1"), 1.0f);
    place(kBody[i]);
    EXPECT_EQ(stepCount(s6("LiverBack")), static_cast<int>(i) + 1);
    EXPECT_EQ(alpha((std::string(kBody[i]) + "a").c_str()), 1.0f);
    ASSERT_TRUE(runUntilStep(s6("step")));
    EXPECT_NEAR(object("liver1").worldPosition().x, -7.01f, kEps);
  }
  // The ninth step only schedules the engine bay.
  EXPECT_EQ(stepCount(s6("step")), 9);
  EXPECT_EQ(controller().counter, 9);
  EXPECT_EQ(stepCount(s6("addDrag1")), 8);
  ASSERT_TRUE(runUntilStep(s6("PartsMoveIn")));
  EXPECT_EQ(stepCount(s6("step10")), 1);
  EXPECT_NEAR(object("bg2").localScale().x, 1.0f, kEps);
  EXPECT_NEAR(object("bg2").localScale().y, 1.0f, kEps);

  for (std::size_t i = 0; i < kEngine.size(); ++i) {
    SCOPED_TRACE(kEngine[i]);
    ASSERT_TRUE(runUntilStep(s6("addDrag3")));
    EXPECT_EQ(controller().counter1, static_cast<int>(i) + 1);
    EXPECT_NEAR(object(kEngine[i]).worldPosition().x, -3.077f, kEps);
    EXPECT_NEAR(object(kEngine[i]).worldPosition().y, -2.031f, kEps);
    EXPECT_EQ(alpha("Arrow3"), 1.0f);
    place(kEngine[i]);
    EXPECT_EQ(stepCount(s6("PartsMoveIn")), static_cast<int>(i) + 2);
  }
  EXPECT_EQ(stepCount(s6("PartsMoveIn")), 6);
  EXPECT_EQ(stepCount(s6("addDrag3")), 5);
  EXPECT_EQ(alpha("engine"), 0.0f);
  ASSERT_TRUE(runUntilStep(s6("EngineShow")));
  EXPECT_EQ(alpha("engine"), 1.0f);
  EXPECT_NEAR(object("bg2").localScale().x, 0.0f, kEps);
  EXPECT_NEAR(object("bg2").localScale().y, 0.0f, kEps);

  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(runUntilStep(s6("welderDrag" + std::to_string(n)), 10.0));
    EXPECT_NEAR(object("welder").worldPosition().x, kHomeX, kEps);
    EXPECT_NEAR(object("welder").worldPosition().y, kHomeY, kEps);
    bringWelder();
    EXPECT_EQ(stepCount(s6("spark" + std::to_string(n))), 1);
  }
  ASSERT_TRUE(runUntilStep(s6("step20")));
  EXPECT_NEAR(object("welder").worldPosition().x, kHomeX, kEps);
  EXPECT_NEAR(object("welder").worldPosition().y, -8.3377f, kEps);
  EXPECT_EQ(controller().counter, 0);
  EXPECT_EQ(controller().counter1, 0);
  EXPECT_EQ(stepCount(s6("step")), 9);
  EXPECT_EQ(stepCount(s6("step10")), 1);
  EXPECT_EQ(stepCount(s6("PartsMoveIn")), 6);
  EXPECT_EQ(stepCount(s6("step11")), 1);
  const std::vector<std::string> logs = traceLines("log");
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find(" log  Welding Process"), std::string::npos);
  EXPECT_NE(logs[1].find(" log  Next Button Comes in scene 6 "), std::string::npos);
  ASSERT_TRUE(runUntilStep(s6("next1")));
  advance(SceneEnding::kNextFlyIn + 0.1);  // "next" has landed
  EXPECT_NEAR(object("next").worldPosition().x, kNextX, kEps);
  EXPECT_NEAR(object("next").worldPosition().y, kNextY, kEps);
  tap("next");
  EXPECT_EQ(world.loadedScene(), 7);
}

// The opening to the frame, and the carrier's hand-over of the chassis in place.
TEST_F(EngineTest, TheOpeningFollowsItsTimeline) {
  boot(6);
  ASSERT_TRUE(runUntilStep(s6("betweenIn")));
  EXPECT_EQ(object("chasis").parent()->name(), "between");
  ASSERT_TRUE(runUntilStep(s6("betweenOut")));
  EXPECT_NEAR(object("between").worldPosition().x, 1.35f, kEps);
  EXPECT_NEAR(object("between").worldPosition().y, 2.2159f, kEps);
  EXPECT_EQ(object("chasis").parent()->name(), "scene6");
  const Vec3 chassis = object("chasis").worldPosition();
  advance(T::kCarrierWait - 0.05);
  EXPECT_NEAR(object("between").worldPosition().x, 1.35f, kEps);  // still waiting
  ASSERT_TRUE(runUntilStep(s6("step")));
  EXPECT_NEAR(object("between").worldPosition().x, -8.35f, kEps);
  EXPECT_NEAR(object("chasis").worldPosition().x, chassis.x, kEps);  // left standing
  EXPECT_NEAR(object("chasis").worldPosition().y, chassis.y, kEps);
  ASSERT_TRUE(runUntilStep(s6("addDrag1")));
  const struct {
    const char* step;
    double at;
  } timeline[] = {
      {"Start", 0.0},
      {"betweenIn", T::kFirstStep},
      {"betweenOut", T::kFirstStep + T::kCarrierIn},
      {"step", T::kFirstStep + T::kCarrierIn + T::kCarrierWait + T::kCarrierOut},
      {"addDrag1", T::kFirstStep + T::kCarrierIn + T::kCarrierWait + T::kCarrierOut + T::kArmWait +
                       T::kArmRide},
  };
  for (const auto& t : timeline) {
    EXPECT_NEAR(lastRun(t.step), t.at, 1e-3) << t.step;
  }
}

// A part let go short goes back to the arm; nothing moves on until it is placed.
TEST_F(EngineTest, APartLetGoShortGoesBackAndTheSceneWaits) {
  boot(6);
  ASSERT_TRUE(runUntilStep(s6("addDrag1")));
  const Vec3 waiting = object("w1").worldPosition();
  const Vec3 outline = object("w1a").worldPosition();
  drag("w1", outline.x, outline.y + 0.5f);  // half a unit off in y: no snap
  EXPECT_NEAR(object("w1").worldPosition().x, waiting.x, kEps);
  EXPECT_NEAR(object("w1").worldPosition().y, waiting.y, kEps);
  EXPECT_EQ(alpha("w1a"), 0.0f);
  EXPECT_EQ(alpha("Arrow1"), 1.0f);
  advance(5.0);
  EXPECT_EQ(stepCount(s6("LiverBack")), 0);
  EXPECT_EQ(stepCount(s6("step")), 1);
  place("w1");
  EXPECT_EQ(stepCount(s6("LiverBack")), 1);
}

// The engine phase's unattended steps, from the ninth step and from the fifth engine part.
TEST_F(EngineTest, TheEnginePhaseFollowsItsTimeline) {
  toEngineParts();
  const double ninth = lastRun("step");
  EXPECT_NEAR(lastRun("step10") - ninth, T::kBeforeBay, 1e-3);
  EXPECT_NEAR(lastRun("PartsMoveIn") - ninth, T::kBeforeBay + T::kBayGrows, 1e-3);
  EXPECT_NEAR(lastRun("addDrag3") - ninth,
              T::kBeforeBay + T::kBayGrows + T::kPartWait + T::kPartSlide, 1e-3);
  for (const char* p : kEngine) {
    if (p != kEngine[0]) {
      ASSERT_TRUE(runUntilStep(s6("addDrag3")));
    }
    place(p);
  }
  const double fifth = lastRun("PartsMoveIn");
  ASSERT_TRUE(runUntilStep(s6("welderDrag1"), 10.0));
  const struct {
    const char* step;
    double after;
  } timeline[] = {
      {"step11", T::kBeforeClose},
      {"EngineShow", T::kBeforeClose + T::kBayShrinks},
      {"welderIn", T::kBeforeClose + T::kBayShrinks + T::kBeforeWelds},
      {"welderDrag1",
       T::kBeforeClose + T::kBayShrinks + T::kBeforeWelds + WeldRoundTimes::kWelderMove},
  };
  for (const auto& t : timeline) {
    EXPECT_NEAR(lastRun(t.step) - fifth, t.after, 1e-3) << t.step;
  }
}

// Each weld pass opens only its own flag; the welder lands on that pass's spot, its sparks and
// noise run exactly WeldRoundTimes::kSparks, and its praise is that weld's.
TEST_F(EngineTest, EachWeldOpensOnlyItsFlagLandsOnItsSpotAndIsPraisedAfterItsSparks) {
  toWelds();
  std::vector<std::string> praised;
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    const WeldCase& w = kWelds[static_cast<std::size_t>(n - 1)];
    const std::string num = std::to_string(n);
    if (n > 1) {
      ASSERT_TRUE(runUntilStep(s6("welderDrag" + num), 10.0));
    }
    EXPECT_TRUE(flag(n));
    EXPECT_EQ(flagsSet(), 1);
    EXPECT_EQ(alpha("Arrow5"), 1.0f);
    // Only the open spot takes the weld: its spark runs once, no later one runs.
    bringWelder();
    for (int m = 1; m <= 6; ++m)
      EXPECT_EQ(stepCount(s6("spark" + std::to_string(m))), m <= n ? 1 : 0) << m;
    EXPECT_EQ(flagsSet(), 0);
    EXPECT_NEAR(object("welder").localPosition().x, w.x, kEps);
    EXPECT_NEAR(object("welder").localPosition().y, w.y, kEps);
    // The flame lands where the target arrow points, and clear of where "next" will pulse.
    const Vec3 flame = object("welder").worldPosition();
    EXPECT_LT(length(flame - Vec3{w.arrowX, w.arrowY - kArrowTip, 0}), 0.4f);
    EXPECT_GT(length(flame - Vec3{kNextX, kNextY, 0}), kNextReach);
    const std::size_t soundsBefore = traceLines("sound").size();
    const double sparked = lastRun("spark" + num);
    advance(WeldRoundTimes::kSparks - 0.05 - (world.clock().time - sparked));
    EXPECT_TRUE(object("Flare").particles->isPlaying());
    EXPECT_TRUE(object("sparksound").audio->isPlaying());
    const std::string done = n < 6 ? "welderBack" + num : std::string("welderOut");
    ASSERT_TRUE(runUntilStep(s6(done), 1.0));
    EXPECT_NEAR(lastRun(done) - sparked, WeldRoundTimes::kSparks, 1e-3);
    EXPECT_FALSE(object("Flare").particles->isPlaying());
    EXPECT_FALSE(object("sparksound").audio->isPlaying());
    const std::vector<std::string> sounds = soundsSince(soundsBefore);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], w.praise);
    praised.push_back(sounds[0]);
  }
  EXPECT_EQ(praised, (std::vector<std::string>{"coolsound", "bestsound", "supersound", "bestsound",
                                               "awesomesound", "coolsound"}));
}

// The ad is asked for before the button has any tween; whichever ad there is (or none), the
// button comes in and loads the parts puzzle.
TEST_F(EngineTest, TheVideoAdComesBeforeTheButtonAndTheButtonWorksWithoutIt) {
  enum class Ads { videoReady, noVideo, none };
  const struct {
    const char* name;
    Ads ads;
    int videos, interstitials;
  } cases[] = {
      {"a video ready", Ads::videoReady, 1, 0},
      {"no video: the interstitial instead", Ads::noVideo, 0, 1},
      {"no ads service", Ads::none, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WatchingAds ads;
    TsAdsManager::resetForTests();
    Services::setAds(c.ads == Ads::none ? nullptr : &ads);
    if (c.ads != Ads::none) TsAdsManager::InitializeInterstitial();
    if (c.ads == Ads::videoReady) ads.initVideo("video");
    boot(6);
    frames(1);
    std::vector<std::size_t> tweensOnNext;
    ads.onShow = [&] { tweensOnNext.push_back(world.tweens().countOn(object("next"))); };
    controller().step20();  // straight to the ending
    ASSERT_TRUE(runUntilStep(s6("next1")));
    EXPECT_EQ(ads.count("showVideo"), c.videos);
    EXPECT_EQ(ads.count("showInterstitial"), c.interstitials);
    EXPECT_EQ(tweensOnNext, std::vector<std::size_t>(c.videos + c.interstitials, 0u));
    EXPECT_EQ(world.tweens().countOn(object("next")), 2u);  // the move and the pulse
    advance(SceneEnding::kNextFlyIn + 0.1);                 // "next" has landed
    EXPECT_NEAR(object("next").worldPosition().x, 3.97f, kEps);
    tap("next");
    EXPECT_EQ(world.loadedScene(), 7);
    Services::reset();
  }
}

}  // namespace
}  // namespace bw
