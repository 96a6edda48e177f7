#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/EndButtons.h"
#include "core/GameManager.h"
#include "core/ParentalGate.h"
#include "core/Services.h"
#include "core/TraceUrlOpener.h"
#include "core/TsAdsManager.h"
#include "scenes/Finale.h"
#include "support/GameHarness.h"
#include "support/RecordingAds.h"

// The scene's timeline in its times (FinaleTimes, EndButtonTimes), at 60 frames a second (frame n
// runs at (n - 1) / 60 s; a tween made in a frame first moves in the next, so it ends duration
// (+ delay) after the step that made it; a delayed call fires in the first frame at or after its
// time). The bus starts at (-3.7, -1.11), 8.5 from (4.8, -1.11): at kDriveSpeed the drive takes
// D = 8.5 / kDriveSpeed (kDriveTime beside the speed plays no part).
//
//   0 (frame 1)       start: "bus" / "tyre1a" / "tyre2a" in the chosen colours, the end buttons
//                     off; after kBeforeDrive Move, after kBeforeCamera CameraMove
//   kBeforeDrive      Move: engine noise; bus to (4.8, -1.11) at kDriveSpeed; wheels spin to
//                     -1080 at kWheelSpeed, looping
//   kBeforeCamera     CameraMove: waits kPanDelay, pans kPan: x 0 -> 4.8
//   kBeforeDrive + D  buttonComesIn: noise off, wheels stop where they are; after kBeforeButtons
//                     next11
//   + kBeforeButtons  next11: interstitial shown and reloaded; yeee, Line5, spiral1; replay
//                     kFlyIn to (7.8, 1.47), pulsing and spinning
//   + kFlyIn          move2: home kFlyIn to (5.19, 1.47)
//   + kFlyIn          move3: rateUs kFlyIn to (2.6, 1.47)
//   + kFlyIn          ssf: the three buttons on; a tap on replay / home / rateUs from here
//
// With the shipped times the trace of `--scene 11 --autoplay` matches it to the frame: Move and
// CameraMove 1.000 (61), buttonComesIn 2.700 (163), next11 3.700 (223), move2 4.700 (283), move3
// 5.700 (343), ssf 6.700 (403), then the player's tap on home at 7.017.

namespace bw {
namespace {

constexpr float kEps = 1e-4f;
using T = FinaleTimes;
constexpr double kDrive = 8.5 / T::kDriveSpeed;

class FinaleTest : public test::GameHarness {
protected:
  void TearDown() override {
    Services::reset();
    TsAdsManager::resetForTests();
    GameHarness::TearDown();
  }
  // The frame number of the last run of `scene9.<step>`, from its trace line.
  long frameOf(const std::string& step) {
    const std::string key = " step scene9." + step;
    long frame = -1;
    for (const std::string& line : traceLines("step")) {
      if (line.size() < key.size() || line.compare(line.size() - key.size(), key.size(), key) != 0)
        continue;
      const std::size_t a = line.find(' ');
      frame = std::stol(line.substr(a + 1, line.find(' ', a + 1) - a - 1));
    }
    return frame;
  }
  static long frameAt(double seconds) { return std::lround(seconds * 60.0) + 1; }
  float angle(const char* wheel) { return object(wheel).localEuler().z; }
  bool anyButtonOn() {
    return object("replay").button->on || object("home").button->on || object("rateUs").button->on;
  }
  int loads() { return static_cast<int>(traceLines("load").size()); }
  void toButtons() {
    boot(11);
    ASSERT_TRUE(runUntilStep("scene9.ssf", 10.0));
  }
};

TEST_F(FinaleTest, TheBusDrivesTheCameraFollowsAndTheButtonsFlyInOneAfterAnother) {
  boot(11);
  frames(1);
  EXPECT_FALSE(anyButtonOn());
  ASSERT_TRUE(runUntilStep("scene9.buttonComesIn", 5.0));
  EXPECT_NEAR(object("bus").worldPosition().x, 4.8f, kEps);
  EXPECT_NEAR(object("bus").worldPosition().y, -1.11f, kEps);
  // The pan began kBeforeCamera + kPanDelay in and is this far into its kPan.
  constexpr double kIntoPan = T::kBeforeDrive + kDrive - T::kBeforeCamera - T::kPanDelay;
  EXPECT_NEAR(object("Main Camera").worldPosition().x, 4.8 * (kIntoPan - 1.0 / 60.0) / T::kPan,
              0.03);
  ASSERT_TRUE(runUntilStep("scene9.ssf", 5.0));

  constexpr double kButtonsStart = T::kBeforeDrive + kDrive + T::kBeforeButtons;
  const struct {
    const char* step;
    double at;
  } kTimeline[] = {
      {"Move", T::kBeforeDrive},
      {"CameraMove", T::kBeforeCamera},
      {"buttonComesIn", T::kBeforeDrive + kDrive},
      {"next11", kButtonsStart},
      {"move2", kButtonsStart + EndButtonTimes::kFlyIn},
      {"move3", kButtonsStart + 2 * EndButtonTimes::kFlyIn},
      {"ssf", kButtonsStart + 3 * EndButtonTimes::kFlyIn},
  };
  for (const auto& t : kTimeline)
    EXPECT_EQ(frameOf(t.step), frameAt(t.at)) << t.step;

  const struct {
    const char* button;
    float x;
  } kRow[] = {{"replay", 7.8f}, {"home", 5.19f}, {"rateUs", 2.6f}};
  for (const auto& b : kRow) {
    EXPECT_NEAR(object(b.button).worldPosition().x, b.x, kEps) << b.button;
    EXPECT_NEAR(object(b.button).worldPosition().y, 1.47f, kEps) << b.button;
    EXPECT_TRUE(object(b.button).button->on) << b.button;
  }
  EXPECT_NEAR(object("Main Camera").worldPosition().x, 4.8f, kEps);
  EXPECT_NEAR(object("Main Camera").worldPosition().z, -10.0f, kEps);

  // They keep pulsing and spinning while the scene waits.
  const Vec3 scale = object("replay").localScale();
  const float turn = object("home").localEuler().z;
  advance(0.3);
  EXPECT_NE(object("replay").localScale().x, scale.x);
  EXPECT_NE(object("home").localEuler().z, turn);
  const std::vector<std::string> sounds = traceLines("sound");
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_NE(sounds[0].find("trucksound"), std::string::npos);
  EXPECT_NE(sounds[1].find("yeee"), std::string::npos);
}

struct End {
  const char* button;
  int scene;
};
void PrintTo(const End& e, std::ostream* os) {
  *os << e.button << " loads scene " << e.scene;
}
class FinaleEndTest : public FinaleTest, public ::testing::WithParamInterface<End> {};

TEST_P(FinaleEndTest, ClicksAndLoadsItsSceneInTheSameStep) {
  const End& e = GetParam();
  toButtons();
  tap(e.button);
  const std::vector<std::string> sounds = traceLines("sound");
  const std::vector<std::string> loadLines = traceLines("load");
  ASSERT_FALSE(sounds.empty());
  ASSERT_EQ(loadLines.size(), 2u);
  EXPECT_NE(sounds.back().find("nextsound"), std::string::npos);
  // Same time and frame: the click and the load request come from one step.
  EXPECT_EQ(sounds.back().substr(0, sounds.back().find(" sound")),
            loadLines.back().substr(0, loadLines.back().find(" load")));
  EXPECT_EQ(loadLines.back().substr(loadLines.back().rfind(' ') + 1), std::to_string(e.scene));
}

INSTANTIATE_TEST_SUITE_P(Ends, FinaleEndTest,
                         ::testing::Values(End{.button = "replay", .scene = 1},
                                           End{.button = "home", .scene = 0}),
                         [](const auto& c) { return std::string(c.param.button); });

TEST_F(FinaleTest, RateUsOpensTheStorePageOnlyThroughTheParentsGate) {
  ParentalGate gate{world};
  TraceUrlOpener urls{world.trace()};
  Services::setGate(&gate);
  Services::setUrls(&urls);
  toButtons();
  tap("rateUs");
  EXPECT_TRUE(traceLines("url").empty());
  ASSERT_EQ(traceLines("gate").size(), 1u);
  EXPECT_NE(traceLines("gate")[0].find("gate shown"), std::string::npos);
  EXPECT_NE(traceLines("sound").back().find("nextsound"), std::string::npos);
  passGate();
  const std::vector<std::string> url = traceLines("url");
  ASSERT_EQ(url.size(), 1u);
  // No menu ran in this process, so the package setting is still empty.
  EXPECT_EQ(url[0].substr(url[0].find(" url ") + 5), "market://details?id=");
  advance(1.0);
  EXPECT_EQ(loads(), 1);  // the scene stays
  EXPECT_TRUE(object("replay").button->on);
}

struct Colours {
  int bus, tyre;
  const char* busFile;
  const char* tyreFile;
};
void PrintTo(const Colours& c, std::ostream* os) {
  *os << "bus colour " << c.bus << ", tyre colour " << c.tyre;
}
class FinaleColourTest : public FinaleTest, public ::testing::WithParamInterface<Colours> {};

TEST_P(FinaleColourTest, TheBusAndItsWheelsShowTheColoursChosenEarlier) {
  const Colours& p = GetParam();
  GameManager::Instance().busColour = p.bus;
  GameManager::Instance().tyreColour = p.tyre;
  boot(11);
  frames(1);
  ASSERT_NE(object("bus").sprite->frame(), nullptr);
  EXPECT_EQ(object("bus").sprite->frame()->file, p.busFile);
  for (const char* wheel : {"tyre1a", "tyre2a"}) {
    ASSERT_NE(object(wheel).sprite->frame(), nullptr);
    EXPECT_EQ(object(wheel).sprite->frame()->file, p.tyreFile);
  }
  EXPECT_EQ(GameManager::Instance().busColour, p.bus);  // read, never written
  EXPECT_EQ(GameManager::Instance().tyreColour, p.tyre);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, FinaleColourTest,
    ::testing::Values(
        Colours{.bus = 2, .tyre = 3, .busFile = "bus/bus-3.svg", .tyreFile = "bus/tyre-5.svg"},
        Colours{.bus = 4, .tyre = 2, .busFile = "bus/bus-5.svg", .tyreFile = "bus/tyre-2.svg"}),
    [](const auto& c) {
      return "bus" + std::to_string(c.param.bus) + "tyre" + std::to_string(c.param.tyre);
    });

struct Start {
  float x, y;       // where the bus starts
  double distance;  // from there to where it stops
};
void PrintTo(const Start& s, std::ostream* os) {
  *os << "bus from (" << s.x << ", " << s.y << "), " << s.distance << " units to go";
}
class FinaleDriveTest : public FinaleTest, public ::testing::WithParamInterface<Start> {};

TEST_P(FinaleDriveTest, LastsItsDistanceOverFiveAndTheWheelsStopWhereTheBusArrives) {
  const Start& s = GetParam();
  const double seconds = s.distance / T::kDriveSpeed;
  boot(11);
  frames(1);
  object("bus").setWorldPosition({s.x, s.y, 0.0f});
  ASSERT_TRUE(runUntilStep("scene9.buttonComesIn", 5.0));
  EXPECT_EQ(frameOf("buttonComesIn"), frameAt(T::kBeforeDrive + seconds));
  EXPECT_NEAR(object("bus").worldPosition().x, 4.8f, kEps);
  EXPECT_NEAR(object("bus").worldPosition().y, -1.11f, kEps);
  // Turning at kWheelSpeed for the drive: stopped mid-turn, not put back.
  const float at = angle("tyre1a");
  EXPECT_NEAR(at, -T::kWheelSpeed * seconds, 6.5);
  EXPECT_EQ(angle("tyre2a"), at);
  advance(1.5);
  EXPECT_EQ(angle("tyre1a"), at);
  EXPECT_EQ(angle("tyre2a"), at);
  EXPECT_NEAR(object("bus").worldPosition().x, 4.8f, kEps);
}

// The scene's own start, and one 5 away on a slant: (4, -3).
INSTANTIATE_TEST_SUITE_P(Starts, FinaleDriveTest,
                         ::testing::Values(Start{.x = -3.7f, .y = -1.11f, .distance = 8.5},
                                           Start{.x = 0.8f, .y = 1.89f, .distance = 5.0}),
                         [](const auto& c) {
                           return c.index == 0 ? std::string("ownStart") : "fiveAway";
                         });

TEST_F(FinaleTest, TheEndButtonsRefuseTapsUntilTheLastHasArrived) {
  boot(11);
  ASSERT_TRUE(runUntilStep("scene9.move3", 10.0));
  // Replay and home are in their places, rate is still flying in.
  EXPECT_FALSE(anyButtonOn());
  tap("replay");
  tap("home");
  EXPECT_EQ(stepCount("scene9.replay") + stepCount("scene9.home"), 0);
  EXPECT_EQ(loads(), 1);
  EXPECT_EQ(traceLines("sound").back().find("nextsound"), std::string::npos);
  ASSERT_TRUE(runUntilStep("scene9.ssf", 2.0));
  tap("home");
  EXPECT_EQ(stepCount("scene9.home"), 1);
}

TEST_F(FinaleTest, TheInterstitialIsShownAndAFreshOneLoadedWhenTheButtonsCome) {
  test::RecordingAds ads;
  Services::setAds(&ads);
  boot(0);  // the menu sets the ads up once for the process
  frames(2);
  const std::size_t setUp = ads.actions().size();
  ASSERT_GT(setUp, 0u);
  world.requestLoad(11);
  ASSERT_TRUE(runUntilStep("scene9.move2", 10.0));
  const std::vector<std::string> all = ads.actions();
  const std::vector<std::string> later(all.begin() + static_cast<long>(setUp), all.end());
  EXPECT_EQ(later, (std::vector<std::string>{"showInterstitial", "createInterstitial ",
                                             "loadInterstitial child=1"}));
  EXPECT_EQ(stepCount("scene9.next11"), 1);
}

}  // namespace
}  // namespace bw
