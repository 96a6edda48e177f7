/*
 * Runs the ads manager in a small made-up scene and checks the calls it makes to recorded ad and
 * link services. The scene text is built from a settings string, loaded into the library and
 * booted; the manager then sets itself up in the first frame, after which tests call its static
 * methods or tap the two buttons. Its ids, handles and set-up flag are static and outlive a scene,
 * so they are reset before each test and again between the cases of a table. Tests that look at
 * later calls first note how many actions set-up made and compare from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run/DirectoryAssets.h"
#include "app/scenefile/GameBehaviours.h"
#include "app/scenefile/SceneLibrary.h"
#include "core/GameManager.h"
#include "core/Services.h"
#include "core/TsAdsManager.h"
#include "engine/BehaviourRegistry.h"
#include "engine/World.h"
#include "support/RecordingAds.h"
#include "support/RecordingUrls.h"

namespace bw {
namespace {

using Calls = std::vector<std::string>;

// A menu-like scene: the manager with the given settings, and two buttons bound to its steps.
std::string sceneWith(const std::string& settings) {
  // The settings go straight after the class name inside the braces, so the string must be empty
  // or begin with a comma: ", BannerPosition: Top" gives {class: TsAdsManager, BannerPosition:
  // Top}.
  return R"(controller: admanager
objects:
  - name: Main Camera
    position: [0, 0, -10]
    camera: {halfHeight: 5}
  - name: admanager
    behaviours:
      - {class: TsAdsManager)" +
         settings + R"(}
  - name: rate
    position: [-3, 0]
    collider: {size: [2, 2]}
    button: {tap: {step: RateUs, target: admanager}}
  - name: more
    position: [3, 0]
    collider: {size: [2, 2]}
    button: {tap: {step: LoadMoreFun, target: admanager}}
)";
}

// Begins with a comma because sceneWith puts it after the class name. The Apple ids and URL start
// with "ap-" so that a test can search the calls for them.
const std::string kMenuSettings =
    ", PSBannerID: ban-1, PSInterstitialID: int-1, PSVideoID: vid-1, GooglePackage: org.bus.app,"
    " BannerPosition: Bottom, GameAccount: Wendlow, APBannerID: ap-ban, APInterstitialID: ap-int,"
    " APVideoID: ap-vid, AppleURL: ap-url, IOSBannerTest: true";

// registry and assets come before library, which is built from both. No gate service is set, so
// links opened here go out without a question.
class AdsTest : public ::testing::Test {
protected:
  AdsTest() : assets(BW_SOURCE_ASSETS), library(registry, assets) {
    registerGameBehaviours(registry);
  }
  void SetUp() override {
    // Both classes keep process-wide state that a previous test in the same run may have changed.
    GameManager::resetForTests();
    TsAdsManager::resetForTests();
    Services::setAds(&ads);
    Services::setUrls(&urls);
    world.setSceneProvider(&library);
  }
  // Runs before the members are destroyed, so the services stop pointing at ads and urls while
  // both still exist.
  void TearDown() override { Services::reset(); }

  void load(int index, const std::string& settings) {
    ASSERT_EQ(library.loadText(index, "fixture.yaml", sceneWith(settings)), std::nullopt);
  }
  // Loads scene 0 with `settings` and builds it; the manager starts with the first frame.
  void boot(const std::string& settings) {
    load(0, settings);
    ASSERT_TRUE(world.boot(0)) << world.fatalError();
  }
  // Finds the manager of the scene now loaded, so boot must have come first. Fetch it again after
  // a load, since the new scene has a manager of its own.
  TsAdsManager& manager() {
    GameObject* o = world.find("admanager");
    EXPECT_NE(o, nullptr);
    return *o->get<TsAdsManager>();
  }
  void frame() { world.runFrame(1.0 / 60.0); }
  // Presses at the object's place on the screen and lets go one frame later, so press and release
  // fall in separate frames. The second frame lets the release be handled before the test looks at
  // the result.
  void tap(std::string_view name) {
    GameObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << name;
    const Vec2 s = world.worldToScreen(o->worldPosition());
    world.input().press(s.x, s.y);
    frame();
    world.input().release(s.x, s.y);
    frame();
  }
  // The calls that changed something, from index `from` on.
  Calls actionsFrom(std::size_t from) const {
    // A start past the end is cut to the size, which gives an empty list instead of an invalid
    // range. With six actions from set-up and one showVideo after it, a start of 6 gives just
    // showVideo.
    const Calls all = ads.actions();
    return Calls(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
  }

  BehaviourRegistry registry;
  DirectoryAssets assets;
  SceneLibrary library;
  World world;
  test::RecordingAds ads;
  test::RecordingUrls urls;
};

TEST_F(AdsTest, SetUpCreatesAndShowsTheBannerLoadsAnInterstitialAndStartsTheVideoService) {
  boot(kMenuSettings);
  EXPECT_TRUE(ads.calls.empty()) << "nothing before the manager starts";
  frame();
  // The whole list is compared, so the order counts too: the banner is complete before the
  // interstitial is made, and the video service comes last.
  EXPECT_EQ(ads.actions(),
            (Calls{"createBanner ban-1 Bottom smart", "loadBanner child=1", "showBanner",
                   "createInterstitial int-1", "loadInterstitial child=1", "initVideo vid-1"}));
  EXPECT_TRUE(TsAdsManager::FirstTimeFlag);
  EXPECT_EQ(TsAdsManager::AMBannerLoc, "ban-1");
  EXPECT_EQ(TsAdsManager::AMInterstitialLoc, "int-1");
  EXPECT_EQ(TsAdsManager::AndroidVideoIDLoc, "vid-1");
  EXPECT_EQ(TsAdsManager::GooglePackageLoc, "org.bus.app");
  EXPECT_EQ(TsAdsManager::BannerPosLoc, "Bottom");
  EXPECT_EQ(TsAdsManager::AccountNameLoc, "Wendlow");
  // A handle of 0 means nothing was made, as the test without services shows.
  EXPECT_NE(TsAdsManager::banner, 0);
  EXPECT_NE(TsAdsManager::interstitial, 0);
  // The Apple-build settings reach the object but nothing reads them.
  EXPECT_EQ(manager().APBannerID, "ap-ban");
  EXPECT_EQ(manager().AppleURL, "ap-url");
  EXPECT_TRUE(manager().IOSBannerTest);
  EXPECT_TRUE(TsAdsManager::IOSVideoIDLoc.empty());
  EXPECT_TRUE(TsAdsManager::AppleUrlLoc.empty());
  EXPECT_FALSE(TsAdsManager::BannerTestLoc);
  // Looks through calls and not actions(), so that calls which change nothing are searched as
  // well.
  for (const std::string& c : ads.calls)
    EXPECT_EQ(c.find("ap-"), std::string::npos) << c;
}

TEST_F(AdsTest, SetUpRunsOncePerProcessWhateverLaterManagersSay) {
  boot(kMenuSettings);
  frame();
  const Calls first = ads.actions();
  const int banner = TsAdsManager::banner;
  const int interstitial = TsAdsManager::interstitial;
  // Each value given here differs from the first scene's, so a second set-up would show in the
  // statics or in the calls.
  load(1,
       ", PSBannerID: other-ban, PSInterstitialID: other-int, PSVideoID: other-vid,"
       " BannerPosition: Top, GameAccount: Caskfen, GooglePackage: other.pkg");
  // Goes to the scene with other settings, back to the first, and then loads the first over
  // itself.
  for (int scene : {1, 0, 0}) {
    SCOPED_TRACE(scene);
    world.requestLoad(scene);
    frame();
    frame();
    ASSERT_TRUE(world.fatalError().empty()) << world.fatalError();
    ASSERT_NE(world.find("admanager"), nullptr);
    // Without this the unchanged calls would prove little: a manager that had not started could
    // not have set anything up again.
    EXPECT_TRUE(world.find("admanager")->get<TsAdsManager>()->started());
    EXPECT_EQ(ads.actions(), first) << "no second banner, no reload";
    EXPECT_EQ(TsAdsManager::banner, banner);
    EXPECT_EQ(TsAdsManager::interstitial, interstitial);
    EXPECT_EQ(TsAdsManager::AMBannerLoc, "ban-1");
    EXPECT_EQ(TsAdsManager::BannerPosLoc, "Bottom");
    EXPECT_EQ(TsAdsManager::AccountNameLoc, "Wendlow");
    EXPECT_EQ(TsAdsManager::GooglePackageLoc, "org.bus.app");
  }
}

TEST_F(AdsTest, EveryBannerAndInterstitialRequestIsChildDirected) {
  boot(kMenuSettings);
  frame();
  TsAdsManager::ShowInterstitial();
  TsAdsManager::InitializeInterstitial();
  ads.videoLoads = false;
  TsAdsManager::ShowVideoAd();
  TsAdsManager::InitializeInterstitial();
  int loads = 0;
  for (const std::string& c : ads.calls)
    loads += c.rfind("load", 0) == 0 ? 1 : 0;
  // Set-up loads a banner and an interstitial, and the two InitializeInterstitial calls load one
  // each, so 2 + 2 = 4. The shows add none.
  EXPECT_EQ(loads, 4);
  // One request per load, so the loop below misses none of them.
  ASSERT_EQ(ads.requests.size(), static_cast<std::size_t>(loads));
  for (const AdRequest& r : ads.requests)
    EXPECT_TRUE(r.childDirected);
}

TEST_F(AdsTest, TheBannerSitsAtTheTopOrTheBottomAsTheSettingSays) {
  struct Case {
    int value;  // of BannerPosition: 0 Top, 1 Bottom, others outside the names
    const char* posLoc;
    const char* created;
  };
  const Case cases[] = {
      {0, "Top", "createBanner b Top smart"},
      {1, "Bottom", "createBanner b Bottom smart"},
      {2, "2", "createBanner b Bottom smart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TsAdsManager::resetForTests();
    // The recorder lives for the whole test; without this, front() would be the first case's call.
    ads.calls.clear();
    boot(", PSBannerID: b, BannerPosition: Bottom");
    // Content takes names alone, so a number outside them has to be written into the object, after
    // the boot that builds it and before the frame in which set-up reads it. The content says
    // Bottom, so the Top case also shows that the written value is the one used. The value 2 is
    // kept as the text "2" while its banner goes to the bottom.
    manager().BannerPosition = static_cast<AMPosition>(c.value);
    frame();
    EXPECT_EQ(TsAdsManager::BannerPosLoc, c.posLoc);
    ASSERT_FALSE(ads.actions().empty());
    EXPECT_EQ(ads.actions().front(), c.created);
  }
}

TEST_F(AdsTest, ContentNamesThePositionAndTheAccountByTheirNames) {
  struct Case {
    const char* settings;
    const char* posLoc;
    const char* accountLoc;
  };
  const Case cases[] = {
      {", BannerPosition: Top, GameAccount: Quillmere", "Top", "Quillmere"},
      {", BannerPosition: Bottom, GameAccount: Caskfen", "Bottom", "Caskfen"},
      {"", "Top", "Quillmere"},  // unset: the first of each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    TsAdsManager::resetForTests();
    boot(c.settings);
    frame();
    EXPECT_EQ(TsAdsManager::BannerPosLoc, c.posLoc);
    EXPECT_EQ(TsAdsManager::AccountNameLoc, c.accountLoc);
  }
  // An unknown name is refused while the text is loaded, before a scene is built from it; loadText
  // then returns something other than nullopt.
  EXPECT_NE(library.loadText(0, "bad.yaml", sceneWith(", BannerPosition: Middle")), std::nullopt);
  EXPECT_NE(library.loadText(0, "bad.yaml", sceneWith(", GameAccount: Nobody")), std::nullopt);
}

TEST_F(AdsTest, AVideoAdShowsWhenReadyElseTheLoadedInterstitialWithoutAReload) {
  // supported and videoLoads prepare the recorder; initialised tells whether set-up is expected to
  // call initVideo.
  struct Case {
    const char* what;
    bool supported;
    bool videoLoads;
    bool initialised;
    Calls after;  // calls made by ShowVideoAd
  };
  const Case cases[] = {
      {"ready", true, true, true, {"showVideo"}},
      {"supported, none ready", true, false, true, {"showInterstitial"}},
      {"unsupported", false, true, false, {"showInterstitial"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TsAdsManager::resetForTests();
    // Assigns to the same object, so the pointer given to Services stays good while the recorded
    // calls and answers start afresh.
    ads = test::RecordingAds{};
    ads.supported = c.supported;
    ads.videoLoads = c.videoLoads;
    boot(kMenuSettings);
    frame();
    EXPECT_EQ(ads.count("initVideo vid-1"), c.initialised ? 1 : 0);
    const std::size_t mark = ads.actions().size();
    TsAdsManager::ShowVideoAd();
    // One more frame, so that a reload made a little later would also land in the compared list.
    frame();
    EXPECT_EQ(actionsFrom(mark), c.after);
  }
}

TEST_F(AdsTest, ShowThenReloadGivesAFreshInterstitial) {
  boot(kMenuSettings);
  frame();
  const std::size_t mark = ads.actions().size();
  const int before = TsAdsManager::interstitial;
  // Showing does not fetch the next interstitial; the caller has to follow it with
  // InitializeInterstitial, in this order.
  TsAdsManager::ShowInterstitial();
  TsAdsManager::InitializeInterstitial();
  EXPECT_EQ(actionsFrom(mark),
            (Calls{"showInterstitial", "createInterstitial int-1", "loadInterstitial child=1"}));
  EXPECT_NE(TsAdsManager::interstitial, before);
  EXPECT_NE(TsAdsManager::interstitial, 0);
}

TEST_F(AdsTest, BannerShowAndHideReachTheBannerOnlyOnceItExists) {
  // SetUp has cleared the handles and no scene has run, so these three calls have nothing to act
  // on.
  TsAdsManager::ShowBanner();
  TsAdsManager::HideBanner();
  TsAdsManager::ShowInterstitial();
  EXPECT_TRUE(ads.actions().empty()) << "no set-up yet: no banner, no interstitial";
  boot(kMenuSettings);
  frame();
  const std::size_t mark = ads.actions().size();
  TsAdsManager::HideBanner();
  TsAdsManager::ShowBanner();
  EXPECT_EQ(actionsFrom(mark), (Calls{"hideBanner", "showBanner"}));
}

TEST_F(AdsTest, AScrapyardStartedDirectlyLoadsAnInterstitialWithAnEmptyUnit) {
  // No menu, so no set-up: the scrapyard's show finds nothing, its reload makes one.
  TsAdsManager::ShowInterstitial();
  // Set-up has not stored a unit id, so the create call carries an empty one, seen as the blank at
  // the end of "createInterstitial ". The video service was not started either, so ShowVideoAd
  // falls back to the interstitial made here.
  TsAdsManager::InitializeInterstitial();
  TsAdsManager::ShowVideoAd();
  EXPECT_EQ(ads.actions(),
            (Calls{"createInterstitial ", "loadInterstitial child=1", "showInterstitial"}));
  // Loading an interstitial this way does not count as set-up.
  EXPECT_FALSE(TsAdsManager::FirstTimeFlag);
}

TEST_F(AdsTest, RateUsOpensTheStorePageUnlessTheExitDialogIsUp) {
  struct Case {
    const char* settings;
    bool exitDialog;
    bool byButton;
    Calls opened;
  };
  const Case cases[] = {
      {", GooglePackage: org.bus.app", false, false, {"market://details?id=org.bus.app"}},
      {", GooglePackage: org.bus.app", false, true, {"market://details?id=org.bus.app"}},
      {", GooglePackage: org.bus.app", true, false, {}},
      {", GooglePackage: org.bus.app", true, true, {}},
      {"", false, false, {"market://details?id="}},
      {"", false, true, {"market://details?id="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + (c.exitDialog ? " exit dialog" : "") +
                 (c.byButton ? " button" : " call"));
    TsAdsManager::resetForTests();
    // Clears the exit dialog flag a former case may have left on, which would keep the next link
    // from opening.
    GameManager::resetForTests();
    urls.opened.clear();
    boot(c.settings);
    frame();
    GameManager::Instance().b_ExitDialogEnable = c.exitDialog;
    if (c.byButton) {
      tap("rate");
    } else {
      // No frame runs between this call and the check: the link opens within the call.
      TsAdsManager::RateUs();
    }
    EXPECT_EQ(urls.opened, c.opened);
  }
}

TEST_F(AdsTest, LoadMoreFunOpensTheAccountsSearchAndNothingForANameOutsideTheTable) {
  struct Case {
    const char* account;  // content name, or empty for a value outside the names
    const char* link;     // empty: nothing opens
  };
  const Case cases[] = {
      {"Quillmere", "market://search?q=pub:Quillmere Games"},
      {"Bramblecot", "market://search?q=pub:Bramblecot Games"},
      {"Tindervale", "market://search?q=pub:Tindervale Games"},
      {"Orrinwood", "market://search?q=pub:Orrinwood Games"},
      {"Plumtrace", "market://search?q=pub:Plumtrace Games"},
      {"Wendlow", "market://search?q=pub:Wendlow Games"},
      {"Caskfen", "market://search?q=pub:Caskfen"},
      {"", ""},
  };
  // Eight accounts, with the flag down and up, by call and by button: 32 boots. Caskfen's link has
  // no " Games" after the name, so the search text cannot be made from the account's name by one
  // rule.
  for (const Case& c : cases) {
    for (bool exitDialog : {false, true}) {
      for (bool byButton : {false, true}) {
        SCOPED_TRACE(std::string(c.account) + (exitDialog ? " exit dialog" : "") +
                     (byButton ? " button" : " call"));
        TsAdsManager::resetForTests();
        GameManager::resetForTests();
        urls.opened.clear();
        const std::string account = *c.account ? c.account : "Quillmere";
        boot(", GameAccount: " + account);
        // Seven names are listed above and content refuses unknown ones, so 7 is written over the
        // loaded Quillmere before the first frame.
        if (!*c.account) manager().GameAccount = static_cast<AccountName>(7);
        frame();
        GameManager::Instance().b_ExitDialogEnable = exitDialog;
        if (byButton) {
          tap("more");
        } else {
          TsAdsManager::LoadMoreFun();
        }
        // A link is expected when the case names one and the exit dialog flag is down; otherwise
        // the list must be empty.
        const Calls expected = *c.link && !exitDialog ? Calls{c.link} : Calls{};
        EXPECT_EQ(urls.opened, expected);
      }
    }
  }
}

// With no gate service, a link still goes to the store app where one takes it, else to the
// store's web page for the same place.
TEST_F(AdsTest, WithoutAGateTheStoreAppElseItsWebPageOpens) {
  // rate and more list each link tried, in order, so a refusal by the store app shows as two
  // entries. Where storeApp is false, appAnswer has no effect. In the web link the colon and the
  // blank of "pub:Wendlow Games" become %3A and %20.
  struct Case {
    bool storeApp;
    LinkAnswer appAnswer;
    Calls rate, more;
  } cases[] = {
      {true,
       LinkAnswer::taken,
       {"market://details?id=org.bus.app"},
       {"market://search?q=pub:Wendlow Games"}},
      {false,
       LinkAnswer::taken,
       {"https://play.google.com/store/apps/details?id=org.bus.app"},
       {"https://play.google.com/store/search?q=pub%3AWendlow%20Games"}},
      {true,
       LinkAnswer::refused,
       {"market://details?id=org.bus.app",
        "https://play.google.com/store/apps/details?id=org.bus.app"},
       {"market://search?q=pub:Wendlow Games",
        "https://play.google.com/store/search?q=pub%3AWendlow%20Games"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.storeApp ? "store app" : "no store app") +
                 (c.appAnswer == LinkAnswer::refused ? ", refusing" : ""));
    TsAdsManager::resetForTests();
    boot(kMenuSettings);
    frame();
    urls.storeApp = c.storeApp;
    urls.appAnswer = c.appAnswer;
    urls.opened.clear();
    tap("rate");
    EXPECT_EQ(urls.opened, c.rate);
    // Cleared again so that the second tap is compared without the links of the first.
    urls.opened.clear();
    tap("more");
    EXPECT_EQ(urls.opened, c.more);
  }
}

TEST_F(AdsTest, WithoutServicesEveryOperationDoesNothing) {
  // Takes back what SetUp registered, so the manager starts with no service at all.
  Services::reset();
  boot(kMenuSettings);
  frame();
  // Set-up counts as done even though there was no service to call, and the banner handle stays 0.
  EXPECT_TRUE(TsAdsManager::FirstTimeFlag);
  EXPECT_EQ(TsAdsManager::banner, 0);
  TsAdsManager::ShowInterstitial();
  TsAdsManager::InitializeInterstitial();
  TsAdsManager::ShowVideoAd();
  TsAdsManager::ShowBanner();
  TsAdsManager::HideBanner();
  TsAdsManager::RateUs();
  TsAdsManager::LoadMoreFun();
  EXPECT_TRUE(ads.calls.empty());
  EXPECT_TRUE(urls.opened.empty());
}

}  // namespace
}  // namespace bw
