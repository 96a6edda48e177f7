#include <gtest/gtest.h>

#include "core/MainMenu.h"
#include "core/ParentalGate.h"
#include "core/Services.h"
#include "core/TsAdsManager.h"
#include "support/GameHarness.h"
#include "support/RecordingAds.h"
#include "support/RecordingUrls.h"

namespace bw {
namespace {

// Long enough for the exit dialog's slide in or out.
constexpr double kDialogDone = MainMenuTimes::kDialog + 0.1;

class MainMenuTest : public test::GameHarness {
protected:
  void SetUp() override {
    GameHarness::SetUp();
    TsAdsManager::resetForTests();
    Services::setAds(&ads);
    Services::setUrls(&urls);
    Services::setGate(&gate);
  }
  void TearDown() override {
    Services::reset();
    TsAdsManager::resetForTests();
    GameHarness::TearDown();
  }
  float popX() { return object("pop").worldPosition().x; }
  // Boots the menu and plays its opening animation up to the moment the back key works.
  void toReady() {
    boot(0);
    ASSERT_TRUE(runUntilStep("mainmenu.exit1"));
  }

  void backOpensTheDialog(bool videoReady) {
    ads.videoLoads = videoReady;
    toReady();
    back();
    advance(kDialogDone);
    EXPECT_NEAR(popX(), 0.0f, 1e-4);
    EXPECT_EQ(ads.count("showVideo"), videoReady ? 1 : 0);
    EXPECT_EQ(ads.count("showInterstitial"), videoReady ? 0 : 1);
    EXPECT_FALSE(object("play").button->on);
    back();
    advance(0.5);
    EXPECT_EQ(ads.count("showVideo") + ads.count("showInterstitial"), 1);
  }

  test::RecordingAds ads;
  test::RecordingUrls urls;
  ParentalGate gate{world};
};

TEST_F(MainMenuTest, TheOpeningAnimationBringsEverythingInAndTurnsThePlayButtonOn) {
  boot(0);
  frames(1);
  EXPECT_FALSE(object("play").button->on);
  ASSERT_TRUE(runUntilStep("mainmenu.step4"));
  EXPECT_TRUE(object("play").button->on);
  EXPECT_TRUE(object("rate").button->on);
  const struct {
    const char* name;
    float x, y;
  } arrived[] = {{"man", 3.2417f, -1.07f},
                 {"bus", -1.584f, -1.263f},
                 {"text", -1.1542f, 0.91f},
                 {"play", 0.4772f, -2.38f},
                 {"rate", -1.688f, -2.38f}};
  for (const auto& a : arrived) {
    EXPECT_FLOAT_EQ(object(a.name).worldPosition().x, a.x) << a.name;
    EXPECT_FLOAT_EQ(object(a.name).worldPosition().y, a.y) << a.name;
  }
  // The wheels stopped turning when the bus arrived.
  const float wheel = object("tyre1").worldEuler().z;
  advance(0.5);
  EXPECT_EQ(object("tyre1").worldEuler().z, wheel);
}

TEST_F(MainMenuTest, BackDuringTheOpeningAnimationDoesNothing) {
  boot(0);
  ASSERT_TRUE(runUntilStep("mainmenu.step4"));
  back();
  advance(2.0);
  EXPECT_FLOAT_EQ(popX(), 10.6f);
  EXPECT_EQ(ads.count("showVideo") + ads.count("showInterstitial"), 0);
}

// Back once the menu is ready: the dialog slides in and an ad shows (the video when one is
// ready, else the interstitial); the open dialog ignores further back presses.
TEST_F(MainMenuTest, BackOnceReadyShowsTheVideo) {
  backOpensTheDialog(true);
}

TEST_F(MainMenuTest, BackOnceReadyFallsBackToTheInterstitial) {
  backOpensTheDialog(false);
}

TEST_F(MainMenuTest, NoClosesTheDialogAndTheBackKeyWorksAgainAtOnce) {
  toReady();
  back();
  advance(kDialogDone);
  tap("popNo");
  advance(kDialogDone);
  EXPECT_NEAR(popX(), 10.6f, 1e-4);
  EXPECT_TRUE(object("play").button->on);
  back();
  advance(kDialogDone);
  EXPECT_NEAR(popX(), 0.0f, 1e-4);
  EXPECT_EQ(ads.count("showVideo"), 2);
}

TEST_F(MainMenuTest, YesQuits) {
  toReady();
  back();
  advance(kDialogDone);
  tap("popYes");
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(MainMenuTest, ThePrivacyPanelRoundTripLeavesTheBackKeyWorking) {
  toReady();
  tap("PrivacyPolicies");
  EXPECT_TRUE(world.findIncludingInactive("Policy")->activeSelf());
  EXPECT_NE(world.find("policyLine1"), nullptr);
  EXPECT_FALSE(object("play").button->on);
  back();  // no dialog while the panel is open
  advance(kDialogDone);
  EXPECT_FLOAT_EQ(popX(), 10.6f);
  tap("CloseBtns");
  EXPECT_EQ(world.find("Policy"), nullptr);
  EXPECT_TRUE(object("play").button->on);
  back();
  advance(kDialogDone);
  EXPECT_NEAR(popX(), 0.0f, 1e-4);
}

TEST_F(MainMenuTest, PlayFillsTheBarAtItsSpeedAndThenLoadsTheScrapyard) {
  boot(0);
  ASSERT_TRUE(runUntilStep("mainmenu.step4"));
  const float startWidth = world.findIncludingInactive("FillingBar")->sprite->size.x;
  tap("play");
  const double tapped = world.clock().time;
  EXPECT_NE(world.find("LoadingBg"), nullptr);
  ASSERT_TRUE(runUntilLoad(1, 10.0));
  // At kBarSpeed from the content's start width to kBarFull, then the next frame loads.
  const double expected =
      (static_cast<double>(MainMenuTimes::kBarFull) - startWidth) / MainMenuTimes::kBarSpeed;
  EXPECT_NEAR(world.clock().time - tapped, expected, 3.0 / 60.0);
}

TEST_F(MainMenuTest, PlayJustBeforeExit1StillLoadsAndLeavesTheBackKeyOff) {
  boot(0);
  ASSERT_TRUE(runUntilStep("mainmenu.step4"));
  tap("play");
  ASSERT_TRUE(runUntilStep("mainmenu.exit1", 2.0));
  EXPECT_TRUE(GameManager::Instance().exit);
  back();
  advance(kDialogDone);
  EXPECT_FLOAT_EQ(popX(), 10.6f);
  EXPECT_EQ(ads.count("showVideo") + ads.count("showInterstitial"), 0);
  ASSERT_TRUE(runUntilLoad(1, 10.0));
}

TEST_F(MainMenuTest, ReturningToTheMenuReplaysTheAnimation) {
  toReady();
  tap("play");
  ASSERT_TRUE(runUntilLoad(1, 10.0));
  world.requestLoad(0);
  frames(1);
  EXPECT_GT(object("man").worldPosition().x, 9.0f);  // back at its start, off screen
  ASSERT_TRUE(runUntilStep("mainmenu.step4"));
  EXPECT_EQ(stepCount("mainmenu.step"), 2);
  EXPECT_EQ(ads.count("createBanner  Bottom smart"), 1);  // set up once per process
}

TEST_F(MainMenuTest, RateOpensTheStorePageOfThePackage) {
  toReady();
  tap("rate");
  passGate();  // the menu's content turns the parents' gate on
  ASSERT_EQ(urls.opened.size(), 1u);
  EXPECT_EQ(urls.opened[0], "market://details?id=org.busworkshop.busworkshop");
}

}  // namespace
}  // namespace bw
