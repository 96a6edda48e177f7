#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/DesktopAds.h"
#include "core/GameManager.h"
#include "core/Services.h"
#include "core/TraceUrlOpener.h"
#include "core/TsAdsManager.h"
#include "engine/World.h"
#include "support/CodeScene.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

using Lines = std::vector<std::string>;

// A game button for the card to cover: counts its taps.
class Underneath : public Script<Underneath> {
public:
  static constexpr std::string_view kClassName = "Underneath";
  // The button below names its step as text, "hit", and this table ties that name to the method.
  static const StepTable<Underneath>& stepTable() {
    static const StepTable<Underneath> t{{"hit", &Underneath::hit}};
    return t;
  }
  void hit() { ++hits; }
  int hits = 0;
};

// The lines of one event kind, without their time and frame.
Lines linesOf(const std::string& trace, const std::string& kind) {
  // A trace line holds time, frame and event, parted by spaces. In "0.016 1 ad banner-show" the
  // first two spaces are at 5 and 7, so the text from 8 on, "ad banner-show", is kept. Lines with
  // fewer than two spaces are skipped.
  Lines out;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b == std::string::npos) continue;
    const std::string rest = line.substr(b + 1);
    // The kind must be the whole rest or be followed by a space, so "ad" does not match an event
    // whose name merely starts with those letters.
    if (rest == kind || rest.rfind(kind + " ", 0) == 0) out.push_back(rest);
  }
  return out;
}

// Holds a booted world with its trace, and helpers to tap in it and to look for ad objects.
class DesktopAdsTest : public ::testing::Test {
protected:
  void SetUp() override {
    GameManager::resetForTests();
    TsAdsManager::resetForTests();
    // Both scenes are built alike, so a test can load the other one and still find the same camera
    // and button.
    for (int i : {0, 1}) {
      scenes.add(i, [this](World& w) {
        // The builder runs for each scene it builds, so this pointer is renewed with every load
        // and does not keep pointing at the camera of the scene before.
        camera = &test::addCamera(w);
        GameObject& under = w.createObject("under");
        under.sprite.emplace();
        under.sprite->order = 10;
        under.collider.emplace();
        under.collider->size = {3, 3, 1};
        under.button.emplace();
        under.button->tap = {"hit", "under", false, 0};
        w.attach<Underneath>(under);
      });
    }
    world.setSceneProvider(&scenes);
    ASSERT_TRUE(world.boot(0));
    // One frame is run here, so each test begins with a scene that has already started.
    test::runFrames(world, 1);
  }
  // Runs after the test body, when a DesktopAds local to it is already gone, and clears the
  // pointers Services was given.
  void TearDown() override { Services::reset(); }

  Lines adLines() { return linesOf(trace.text(), "ad"); }
  void frame() { world.runFrame(test::kDt); }
  // Takes a world point, turns it into screen coordinates, and presses and releases there in two
  // frames.
  void tapAt(Vec2 worldPoint) {
    const Vec2 s = world.worldToScreen({worldPoint.x, worldPoint.y, 0});
    world.input().press(s.x, s.y);
    frame();
    world.input().release(s.x, s.y);
    frame();
  }
  void tapObject(std::string_view name) {
    GameObject* o = world.find(name);
    ASSERT_NE(o, nullptr) << name;
    const Vec3 p = o->worldPosition();
    tapAt({p.x, p.y});
  }
  // Reads the button of the current scene; after a scene load that is a new object whose count
  // starts at 0.
  int underHits() { return world.find("under")->get<Underneath>()->hits; }
  // All three steps are needed in this order: a card comes up only for an interstitial that has
  // been created and loaded.
  void showInterstitial(DesktopAds& ads) {
    ads.createInterstitial("int");
    ads.loadInterstitial({true});
    ads.showInterstitial();
  }
  // Objects marked for destruction may still be in the list, so they are passed over and do not
  // count as present.
  bool adObjectsPresent() const {
    for (const auto& o : world.objects()) {
      if (!o->destroyPending() && o->name().rfind("ad-", 0) == 0) return true;
    }
    return false;
  }

  test::CodeScenes scenes;
  World world;
  // Built from the world, so it has to be declared after it.
  test::TraceCapture trace{world};
  GameObject* camera = nullptr;
};

// The cases share one DesktopAds and depend on their order: a load line names the unit of the
// create before it, so the loads after createBanner("") print an empty unit.
TEST_F(DesktopAdsTest, EveryCallIsTracedAsOneAdLine) {
  struct Case {
    std::function<void(DesktopAds&)> call;
    const char* line;
  };
  const Case cases[] = {
      {[](DesktopAds& a) { a.createBanner("ban-1", AMPosition::Top, BannerSize::Smart); },
       "ad banner-create unit=ban-1 position=Top size=smart"},
      {[](DesktopAds& a) { a.loadBanner({true}); }, "ad banner-load unit=ban-1 child_directed=1"},
      {[](DesktopAds& a) { a.loadBanner({false}); }, "ad banner-load unit=ban-1 child_directed=0"},
      {[](DesktopAds& a) { a.showBanner(); }, "ad banner-show"},
      {[](DesktopAds& a) { a.hideBanner(); }, "ad banner-hide"},
      {[](DesktopAds& a) { a.createBanner("", AMPosition::Bottom, BannerSize::Smart); },
       "ad banner-create unit= position=Bottom size=smart"},
      {[](DesktopAds& a) { a.loadBanner({true}); }, "ad banner-load unit= child_directed=1"},
      {[](DesktopAds& a) { a.createInterstitial("int-1"); }, "ad interstitial-create unit=int-1"},
      {[](DesktopAds& a) { a.loadInterstitial({true}); },
       "ad interstitial-load unit=int-1 child_directed=1"},
      {[](DesktopAds& a) { a.showInterstitial(); }, "ad interstitial-show"},
      {[](DesktopAds& a) { a.createInterstitial(""); }, "ad interstitial-create unit="},
      {[](DesktopAds& a) { a.loadInterstitial({false}); },
       "ad interstitial-load unit= child_directed=0"},
      {[](DesktopAds& a) { a.initVideo("vid-1"); }, "ad video-init game=vid-1"},
      {[](DesktopAds& a) { a.initVideo(""); }, "ad video-init game="},
      {[](DesktopAds& a) { a.showVideo(); }, "ad video-show"},
  };
  // The trace has to be the same whether or not anything is drawn.
  for (bool placeholders : {true, false}) {
    SCOPED_TRACE(placeholders ? "placeholders on" : "placeholders off");
    DesktopAds ads(world, placeholders);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.line);
      // The trace keeps growing over both rounds, so each case checks that exactly one line was
      // added and then compares the last one.
      const std::size_t before = adLines().size();
      c.call(ads);
      const Lines lines = adLines();
      ASSERT_EQ(lines.size(), before + 1);
      EXPECT_EQ(lines.back(), c.line);
    }
  }
}

// Joins the manager to this service and the trace opener, with no scene text in between. The video
// was initialised in set-up, so ShowVideoAd shows it and no interstitial is shown.
TEST_F(DesktopAdsTest, TheManagersSetUpAndStoreLinksReadAsTheseTraceLines) {
  DesktopAds ads(world, true);
  TraceUrlOpener opener(world.trace());
  Services::setAds(&ads);
  Services::setUrls(&opener);
  GameObject& holder = world.createObject("admanager");
  auto& manager = world.attach<TsAdsManager>(holder);
  // The fields are filled in before the frame below, on which the manager starts and reads them.
  manager.PSBannerID = "ca-ban";
  manager.PSInterstitialID = "ca-int";
  manager.PSVideoID = "1234";
  manager.GooglePackage = "org.bus.app";
  manager.BannerPosition = AMPosition::Bottom;
  manager.GameAccount = AccountName::Caskfen;
  frame();
  TsAdsManager::ShowVideoAd();
  TsAdsManager::RateUs();
  TsAdsManager::LoadMoreFun();
  EXPECT_EQ(adLines(), (Lines{"ad banner-create unit=ca-ban position=Bottom size=smart",
                              "ad banner-load unit=ca-ban child_directed=1", "ad banner-show",
                              "ad interstitial-create unit=ca-int",
                              "ad interstitial-load unit=ca-int child_directed=1",
                              "ad video-init game=1234", "ad video-show"}));
  EXPECT_EQ(linesOf(trace.text(), "url"),
            (Lines{"url market://details?id=org.bus.app", "url market://search?q=pub:Caskfen"}));
}

// One camera set-up under which the card has to fit the view.
struct View {
  const char* what;
  Orientation orientation;
  float halfHeight;
  Vec2 cameraAt;
};

// Three of the four cameras stand away from the origin, so a card placed at the world's origin
// instead of the camera would be found out.
const View kViews[] = {
    {"landscape", Orientation::landscapeLeft, 5.0f, {0, 0}},
    {"camera moved", Orientation::landscapeLeft, 5.0f, {12.0f, -3.0f}},
    {"portrait, wider camera", Orientation::portrait, 8.0f, {1.0f, 2.0f}},
    {"zoomed in", Orientation::landscapeLeft, 3.0f, {-2.0f, 1.0f}},
};

// Changes the camera of the running scene; its z stays at -10, so only the picture's place and
// size differ.
void useView(World& world, GameObject& camera, const View& v) {
  world.setOrientation(v.orientation);
  camera.camera->halfHeight = v.halfHeight;
  camera.setLocalPosition({v.cameraAt.x, v.cameraAt.y, -10});
}

// The half height times the screen's aspect ratio: on a screen twice as wide as it is high, 5
// gives 10. The casts keep the division from being done in whole numbers.
float halfWidthOf(const World& world, float halfHeight) {
  return halfHeight * static_cast<float>(world.screenWidth()) /
         static_cast<float>(world.screenHeight());
}

TEST_F(DesktopAdsTest, TheBannerIsTheWindowsStripOnTheEdgeTheSettingNames) {
  struct Case {
    AMPosition position;
    ScreenEdge edge;
  } cases[] = {{AMPosition::Top, ScreenEdge::top}, {AMPosition::Bottom, ScreenEdge::bottom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(positionName(c.position));
    DesktopAds ads(world, true);
    ads.createBanner("b", c.position, BannerSize::Smart);
    ads.loadBanner({true});
    ads.showBanner();
    frame();
    // Compared as a whole, so the edge and the picture count as well as the shown flag.
    const BannerStrip shown{.shown = true, .edge = c.edge, .picture = "ui/ad-banner.svg"};
    EXPECT_EQ(world.bannerStrip(), shown);
    // Beside the scene, not in it: nothing of the banner is among the scene's objects.
    EXPECT_FALSE(adObjectsPresent());
    ads.hideBanner();
    EXPECT_FALSE(world.bannerStrip().shown);
  }
}

// A show before the load is remembered and takes effect once the load arrives. After a hide, a
// show alone brings the strip back, with no new load.
TEST_F(DesktopAdsTest, TheBannerAppearsOnceLoadedAndShownStaysAcrossLoadsAndHides) {
  DesktopAds ads(world, true);
  ads.createBanner("b", AMPosition::Top, BannerSize::Smart);
  ads.showBanner();
  EXPECT_FALSE(world.bannerStrip().shown) << "not loaded yet";
  ads.loadBanner({true});
  EXPECT_TRUE(world.bannerStrip().shown);
  // Loads the other scene and then the first again; the strip belongs to the world, not to a
  // scene, and must keep its edge too.
  for (int scene : {1, 0}) {
    world.requestLoad(scene);
    frame();
    EXPECT_TRUE(world.bannerStrip().shown);
    EXPECT_EQ(world.bannerStrip().edge, ScreenEdge::top);
  }
  ads.hideBanner();
  EXPECT_FALSE(world.bannerStrip().shown);
  ads.showBanner();
  EXPECT_TRUE(world.bannerStrip().shown);
}

TEST_F(DesktopAdsTest, AButtonOnTheViewsEdgeStaysTheGamesWhileTheBannerShows) {
  // The banner's strip is outside the scene's picture, so the scene's edge is never under it
  // (the window keeps presses on the strip itself from the game: see the window's tests).
  DesktopAds ads(world, true);
  ads.createBanner("b", AMPosition::Bottom, BannerSize::Smart);
  ads.loadBanner({true});
  ads.showBanner();
  world.find("under")->setLocalPosition({0, -4.6f, 0});
  // Taps the button's centre at y -4.6; its collider, 3 units high, reaches from -6.1 to -3.1.
  tapObject("under");
  EXPECT_EQ(underHits(), 1);
}

TEST_F(DesktopAdsTest, TheCardCoversTheViewAndClosesAfterFiveSecondsOfGameTime) {
  for (const View& v : kViews) {
    SCOPED_TRACE(v.what);
    useView(world, *camera, v);
    frame();
    DesktopAds ads(world, true);
    showInterstitial(ads);
    // The card exists as soon as the show returns, before any frame has run.
    GameObject* card = world.find("ad-card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->sprite->frame()->file, "ui/ad-card.svg");
    EXPECT_GE(card->sprite->order, 1000);
    const float halfW = halfWidthOf(world, v.halfHeight);
    // This is the first of the card's 300 frames, and by its end the card must lie over the camera
    // and fill the view.
    test::runFrames(world, 1);
    EXPECT_NEAR(card->worldPosition().x, v.cameraAt.x, 1e-4);
    EXPECT_NEAR(card->worldPosition().y, v.cameraAt.y, 1e-4);
    EXPECT_NEAR(card->sprite->size.x, 2 * halfW, 1e-4);
    EXPECT_NEAR(card->sprite->size.y, 2 * v.halfHeight, 1e-4);
    // The close button: big, on the card, inside the view.
    GameObject* close = world.find("ad-card-close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->sprite->frame()->file, "ui/close.svg");
    EXPECT_GT(close->sprite->order, card->sprite->order);
    EXPECT_GE(close->collider->size.x, 1.8f);
    EXPECT_GE(close->collider->size.y, 1.8f);
    const Vec3 c = close->worldPosition();
    // The distance from the view's centre plus half the collider must not pass the view's half
    // size, so no part of the button is cut off, even in the narrowest view.
    EXPECT_LE(std::fabs(c.x - v.cameraAt.x) + close->collider->size.x / 2, halfW);
    EXPECT_LE(std::fabs(c.y - v.cameraAt.y) + close->collider->size.y / 2, v.halfHeight);
    // Up for five seconds from the show: 299 more frames of 1/60 s, then gone with the 300th.
    test::runFrames(world, 298);
    EXPECT_NE(world.find("ad-card"), nullptr);
    test::runFrames(world, 1);
    EXPECT_EQ(world.find("ad-card"), nullptr);
    // The objects that come with the card have to go with it, or an unseen one could go on taking
    // presses.
    EXPECT_EQ(world.find("ad-catcher"), nullptr);
    EXPECT_EQ(world.find("ad-card-close"), nullptr);
  }
}

TEST_F(DesktopAdsTest, ATapOnCloseShutsTheCard) {
  DesktopAds ads(world, true);
  ads.initVideo("v");
  ads.showVideo();
  ASSERT_NE(world.find("ad-card"), nullptr);
  // The text is optional, so it is checked before it is read.
  ASSERT_TRUE(world.find("ad-card")->text.has_value());
  EXPECT_EQ(world.find("ad-card")->text->text, "Video ad");
  tapObject("ad-card-close");
  EXPECT_EQ(world.find("ad-card"), nullptr);
  EXPECT_EQ(underHits(), 0);
}

// For each view the game's button is stretched under the whole card, so a press that got through
// anywhere would raise the count. The card is up for 9 frames in a round, far from the 300 after
// which it would close by itself.
TEST_F(DesktopAdsTest, TheCardSwallowsPressesMeantForTheGameUnderIt) {
  for (const View& v : kViews) {
    SCOPED_TRACE(v.what);
    useView(world, *camera, v);
    GameObject& under = *world.find("under");
    under.setLocalPosition({v.cameraAt.x, v.cameraAt.y, 0});
    under.collider->size = {100, 100, 1};  // the whole view is game button
    frame();
    // The same button serves all four views and gains one hit at the end of each round, so the
    // count is compared with its value at the start of the round.
    const int before = underHits();
    DesktopAds ads(world, true);
    showInterstitial(ads);
    const float halfW = halfWidthOf(world, v.halfHeight);
    // The middle of the view, and a point 0.05 units inside its lower left corner, where a card
    // too small or out of place would leave a gap.
    const Vec2 points[] = {{v.cameraAt.x, v.cameraAt.y},
                           {v.cameraAt.x - halfW + 0.05f, v.cameraAt.y - v.halfHeight + 0.05f}};
    for (Vec2 p : points) {
      tapAt(p);
      EXPECT_EQ(underHits(), before) << p.x << "," << p.y;
    }
    // The camera pans under the card (as in a scene that follows the bus): the card follows.
    const Vec2 panned{v.cameraAt.x + 40.0f, v.cameraAt.y - 10.0f};
    camera->setLocalPosition({panned.x, panned.y, -10});
    // Moved along with the camera, so the button stays centred under the tap and an unchanged
    // count really means that the card took the press.
    under.setLocalPosition({panned.x, panned.y, 0});
    frame();
    EXPECT_NEAR(world.find("ad-card")->worldPosition().x, panned.x, 1e-4);
    EXPECT_NEAR(world.find("ad-card")->worldPosition().y, panned.y, 1e-4);
    tapAt(panned);
    EXPECT_EQ(underHits(), before);
    tapObject("ad-card-close");
    ASSERT_EQ(world.find("ad-card"), nullptr);
    // The counter-check: this tap does count, so the earlier ones were stopped by the card and not
    // by a wrong aim.
    tapAt(panned);
    EXPECT_EQ(underHits(), before + 1) << "the same tap reaches the game once the card is gone";
  }
}

// The 60 and 240 frames add up to the usual 300, counted from the show although a scene load falls
// among them.
TEST_F(DesktopAdsTest, TheCardSurvivesASceneLoadAndKeepsItsTime) {
  DesktopAds ads(world, true);
  showInterstitial(ads);
  world.requestLoad(1);
  test::runFrames(world, 60);
  EXPECT_NE(world.find("ad-card"), nullptr);
  test::runFrames(world, 240);
  EXPECT_EQ(world.find("ad-card"), nullptr);
}

// Walks one DesktopAds through its states, so each step builds on those before it.
TEST_F(DesktopAdsTest, AnInterstitialShowsOncePerLoadAndAVideoOnlyOnceInitialised) {
  DesktopAds ads(world, true);
  EXPECT_TRUE(ads.videoSupported());
  EXPECT_FALSE(ads.videoReady());
  ads.showVideo();
  EXPECT_EQ(world.find("ad-card"), nullptr);
  ads.initVideo("v");
  EXPECT_TRUE(ads.videoReady());

  ads.showInterstitial();
  EXPECT_EQ(world.find("ad-card"), nullptr) << "none created";
  ads.createInterstitial("i");
  ads.showInterstitial();
  EXPECT_EQ(world.find("ad-card"), nullptr) << "created, not loaded";
  ads.loadInterstitial({true});
  ads.showInterstitial();
  ASSERT_NE(world.find("ad-card"), nullptr);
  EXPECT_EQ(world.find("ad-card")->text->text, "Ad");
  tapObject("ad-card-close");
  // A show uses up its load. Another load is enough for the next show, with no new create.
  ads.showInterstitial();
  EXPECT_EQ(world.find("ad-card"), nullptr) << "already shown";
  ads.loadInterstitial({true});
  ads.showInterstitial();
  EXPECT_NE(world.find("ad-card"), nullptr);
  // A video while the card is up replaces it: one card at a time.
  ads.showVideo();
  // The replaced card may stay in the object list until a frame has run, and the count below does
  // not leave out objects waiting to be destroyed.
  frame();
  int cards = 0;
  for (const auto& o : world.objects())
    cards += o->name() == "ad-card" ? 1 : 0;
  EXPECT_EQ(cards, 1);
  EXPECT_EQ(world.find("ad-card")->text->text, "Video ad");
}

TEST_F(DesktopAdsTest, WithAdsOffNothingIsShownButEveryCallIsTraced) {
  DesktopAds ads(world, false);
  // Taken before any ad call, so an object added under any name would show as a difference, not
  // just one that begins with "ad-".
  const std::size_t objects = world.objects().size();
  ads.createBanner("b", AMPosition::Top, BannerSize::Smart);
  ads.loadBanner({true});
  ads.showBanner();
  showInterstitial(ads);
  ads.initVideo("v");
  ads.showVideo();
  test::runFrames(world, 2);
  EXPECT_FALSE(adObjectsPresent());
  EXPECT_FALSE(world.bannerStrip().shown) << "no placeholder, so no strip kept for it";
  EXPECT_EQ(world.objects().size(), objects);
  EXPECT_EQ(adLines(), (Lines{"ad banner-create unit=b position=Top size=smart",
                              "ad banner-load unit=b child_directed=1", "ad banner-show",
                              "ad interstitial-create unit=int",
                              "ad interstitial-load unit=int child_directed=1",
                              "ad interstitial-show", "ad video-init game=v", "ad video-show"}));
  // With no card drawn, nothing may hold back the game's presses either.
  tapObject("under");
  EXPECT_EQ(underHits(), 1);
}

}  // namespace
}  // namespace bw
