/*
 * Plays the real menu with taps and keys and reads from the trace how the parents' gate and the
 * store links follow one another. A request from RateUs or LoadMoreFun passes the exit dialog
 * flag, then the gate's panel if one is due, and then goes to the link opener, where it ends at
 * the store app, its web page or neither. The tests compare the gate, url and store lines in their
 * order, and some also check that the back key and the buttons work again afterwards. The gate's
 * mode for the run can overrule the content's setting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/InputDriver.h"
#include "core/ParentalGate.h"
#include "core/ParentalGatePanel.h"
#include "core/Services.h"
#include "core/TraceUrlOpener.h"
#include "core/TsAdsManager.h"
#include "support/GameHarness.h"
#include "support/RecordingAds.h"
#include "support/RecordingUrls.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

using Lines = std::vector<std::string>;

// From the menu's settings: the game's package and its publisher account.
const std::string kRateLink = "market://details?id=org.busworkshop.busworkshop";
// The web form of kRateLink, tried when the store app is missing or refuses.
const std::string kRatePage =
    "https://play.google.com/store/apps/details?id=org.busworkshop.busworkshop";
// The menu's account is Quillmere; in a web link the colon of "pub:Quillmere Games" is written %3A
// and the blank %20.
const std::string kMoreGamesPage = "https://play.google.com/store/search?q=pub%3AQuillmere%20Games";

// Without its time and frame.
std::string rest(const std::string& line) {
  // Cuts after the second blank: in "1.50 90 gate shown" the blanks are at 4 and 7, and the text
  // from 8 is "gate shown". A line with fewer than two blanks comes back whole, since npos + 1
  // wraps round to 0.
  const std::size_t a = line.find(' ');
  return line.substr(line.find(' ', a + 1) + 1);
}

// GoogleTest takes letters, digits and underscores in these names and wants them unique within a
// suite, so each case's what has to keep to that.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.what;
}

// The keys are named by their digit, 1 to 9, so a test can tap a number without knowing where the
// panel puts it.
std::string keyName(int digit) {
  return std::string(kGateKeyPrefix) + std::to_string(digit);
}

// The real menu, with links traced as "url" lines so that their order against the gate's own
// lines shows.
class ParentalGateTest : public test::GameHarness {
protected:
  // The gate is left out here because its mode differs from test to test; toReady or the test
  // itself makes and registers it.
  void SetUp() override {
    GameHarness::SetUp();
    Services::setAds(&ads);
    Services::setUrls(&urls);
  }
  void TearDown() override {
    // Clears the services first, while the objects they point to still exist, and lets the harness
    // clean up afterwards.
    Services::reset();
    GameHarness::TearDown();
  }
  // Boots the menu and plays it to the moment every button and the back key work.
  void toReady(GateMode mode = GateMode::content) {
    // The optional lets a test choose the mode at run time. The gate is registered before boot, so
    // it is in place from the first frame.
    gate.emplace(world, mode);
    Services::setGate(&*gate);
    boot(0);
    ASSERT_TRUE(runUntilStep("mainmenu.exit1"));
  }
  // The gate and url lines so far, in order, without time and frame.
  Lines gateAndUrls() {
    Lines out;
    std::istringstream in(traceText());
    for (std::string line; std::getline(in, line);) {
      const std::string r = rest(line);
      // The blank belongs to each prefix, so a longer word that begins the same way is not taken.
      // Lines starting with "store " are left out here; the store tests have their own reader.
      if (r.rfind("gate ", 0) == 0 || r.rfind("url ", 0) == 0) out.push_back(r);
    }
    return out;
  }
  // True as well for the notice that nothing could open, which uses the same panel name even with
  // the gate off.
  bool gateOpen() { return world.find(kGatePanelName) != nullptr; }
  float popX() { return object("pop").worldPosition().x; }

  test::RecordingAds ads;
  // world belongs to the base fixture, so it is built before this member and outlives it.
  TraceUrlOpener urls{world.trace()};
  std::optional<ParentalGate> gate;
};

TEST_F(ParentalGateTest, TheLinkOpensRightAfterTheThirdRightKeyAndTheMenuWorksAgain) {
  toReady();
  tap("rate");
  ASSERT_TRUE(gateOpen());
  EXPECT_EQ(gateAndUrls(), (Lines{"gate shown"}));
  const std::array<int, 3> code = gateCode();
  // The three digits differ from one another; the repeated-key case below relies on this, since
  // the first digit can then not be the second answer.
  EXPECT_NE(code[0], code[1]);
  EXPECT_NE(code[1], code[2]);
  EXPECT_NE(code[0], code[2]);
  tap(keyName(code[0]));
  tap(keyName(code[1]));
  EXPECT_EQ(gateAndUrls(), (Lines{"gate shown"})) << "two of three open nothing";
  tap(keyName(code[2]));
  EXPECT_EQ(gateAndUrls(), (Lines{"gate shown", "gate passed", "url " + kRateLink}));
  // "url" is the very next line after "gate passed".
  const std::string text = traceText();
  // The blank in front and the line break behind make this match the whole message. passed is the
  // index of that blank, so the next line starts one past the following line break.
  const std::size_t passed = text.find(" gate passed\n");
  ASSERT_NE(passed, std::string::npos);
  const std::size_t next = text.find('\n', passed) + 1;
  EXPECT_EQ(rest(text.substr(next, text.find('\n', next) - next)), "url " + kRateLink);
  EXPECT_FALSE(gateOpen());
  tap("rate");
  EXPECT_TRUE(gateOpen()) << "the rate button reacts again";
}

// The words on the panel are the numbers it checks.
TEST_F(ParentalGateTest, ThePanelAsksForItsNumbersInWords) {
  toReady();
  tap("rate");
  const std::array<int, 3> code = gateCode();
  static const char* const kWords[] = {"one", "two",   "three", "four", "five",
                                       "six", "seven", "eight", "nine"};
  // The digits run from 1 to 9 and the words from index 0, hence the minus one: 3, 1, 7 asks for
  // "three, one, seven".
  const std::string expected = std::string("Grown-ups, please tap\n") + kWords[code[0] - 1] + ", " +
                               kWords[code[1] - 1] + ", " + kWords[code[2] - 1];
  EXPECT_EQ(object(std::string(kGatePromptName)).text->text, expected);
}

enum class Way { wrongFirstKey, rightThenTheSameKeyAgain, closeButton, backKey };
struct WayCase {
  const char* what;
  Way way;
};
void PrintTo(const WayCase& c, std::ostream* os) {
  *os << c.what;
}
class ParentalGateWayTest : public ParentalGateTest,
                            public ::testing::WithParamInterface<WayCase> {};

TEST_P(ParentalGateWayTest, AnyOtherWayOutOpensNothingAndGivesTheMenuBack) {
  toReady();
  tap("rate");
  const std::array<int, 3> code = gateCode();
  switch (GetParam().way) {
    case Way::wrongFirstKey:
      // Any digit but the right one will do: 4 gives 5, and 9 goes round to 1 because there is no
      // key 10.
      tap(keyName(code[0] == 9 ? 1 : code[0] + 1));
      break;
    case Way::rightThenTheSameKeyAgain:
      tap(keyName(code[0]));
      // The digits differ, so the first one again is wrong as the second answer.
      tap(keyName(code[0]));
      break;
    case Way::closeButton:
      tap(std::string(kGateCloseName));
      break;
    case Way::backKey:
      back();
      break;
  }
  frames(1);
  EXPECT_EQ(gateAndUrls(), (Lines{"gate shown", "gate dismissed"}));
  EXPECT_FALSE(gateOpen());
  // The open gate claims the back key. If it kept the claim, the menu would not get its back key
  // again.
  EXPECT_FALSE(world.input().backClaimed());
  // The back key that closed the gate did not also open the exit dialog.
  advance(1.6);
  // The dialog rests at x 10.6 when closed and at 0 when open. The wait gives it time to slide in,
  // so a dialog opened by the same back key would be seen here, and the ad that comes with it in
  // the next check.
  EXPECT_FLOAT_EQ(popX(), 10.6f);
  EXPECT_EQ(ads.count("showVideo") + ads.count("showInterstitial"), 0);
  // The game's back key and buttons react again.
  back();
  advance(1.6);
  EXPECT_NEAR(popX(), 0.0f, 1e-4);
  // The dialog has to go first, as RateUs does nothing while the exit dialog is up.
  tap("popNo");
  advance(1.6);
  tap("rate");
  EXPECT_TRUE(gateOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Gate, ParentalGateWayTest,
    ::testing::Values(WayCase{"wrongFirstKey", Way::wrongFirstKey},
                      WayCase{"rightThenTheSameKeyAgain", Way::rightThenTheSameKeyAgain},
                      WayCase{"closeButton", Way::closeButton}, WayCase{"backKey", Way::backKey}),
    caseName<ParentalGateWayTest::ParamType>);

TEST_F(ParentalGateTest, PressesBehindTheOpenGateDoNotReachTheGame) {
  toReady();
  tap("rate");
  // Beside the panel, and on it between the keys (the keys themselves cover play and rate).
  for (const char* under : {"PrivacyPolicies", "man"}) {
    tap(under);
  }
  // A press that got through to PrivacyPolicies would leave this step in the trace.
  EXPECT_EQ(stepCount("mainmenu.PrivacyPolicy"), 0);
  EXPECT_TRUE(gateOpen()) << "a press beside the keys is no answer";
  EXPECT_EQ(gateAndUrls(), (Lines{"gate shown"}));
}

// One scripted menu run in a world of its own: rate twice, then play into the scrapyard. Gives
// the trace and the random source's next value.
std::pair<std::string, float> rateRun(GateMode mode, bool contentGate) {
  // The caller makes two runs in one process and compares them, so state kept in statics must
  // start the same for both.
  GameManager::resetForTests();
  BgSoundController::resetForTests();
  TsAdsManager::resetForTests();
  BehaviourRegistry registry;
  registerGameBehaviours(registry);
  DirectoryAssets assets(BW_SOURCE_ASSETS);
  SceneLibrary library(registry, assets);
  EXPECT_EQ(library.loadAll(), std::nullopt);
  World world;
  world.setSceneProvider(&library);
  // Attached before boot so that the trace holds the run from its start.
  test::TraceCapture trace(world);
  test::RecordingAds ads;
  TraceUrlOpener urls(world.trace());
  ParentalGate gate(world, mode);
  // Declared after the three objects it points to, so it is destroyed before them.
  const ServicesScope services(&ads, &urls, &gate);
  using A = InputAction;
  // Both rate taps have to leave the menu usable, otherwise the tap on play would not lead to
  // scene 1 and the driver would not finish.
  InputDriver driver(world,
                     {A::waitStep("mainmenu", "exit1"), A::tap("rate"), A::waitFor(0.5),
                      A::tap("rate"), A::tap("play"), A::waitLoad(1), A::waitFor(1.0)},
                     1.0 / 60.0);
  EXPECT_TRUE(world.boot(0));
  // Written after boot has built the manager and before the first frame starts it, so set-up sees
  // this value in place of the content's.
  world.find("ads")->get<TsAdsManager>()->ParentalGate = contentGate;
  // At most 3600 frames, which is 60 seconds of play at 1/60 each; a script that is done or has
  // failed stops sooner.
  for (int i = 0; i < 60 * 60 && !driver.finished() && !driver.failed(); ++i) {
    // The driver acts first, so its input is there for the frame that follows.
    driver.beforeFrame();
    world.runFrame(1.0 / 60.0);
  }
  EXPECT_TRUE(driver.finished()) << driver.error();
  // One more draw after the run: if one run had taken more numbers from the source than the other,
  // the two results would almost surely differ.
  return {trace.text(), world.random01()};
}

// Off for the run, the rate button does what it did before there was a gate: the link opens in
// the tap's frame with nothing else, and the run goes exactly as with a content that has no
// gate, frame for frame, down to the random source.
TEST(ParentalGateOff, RateOpensTheLinkAtOnceAndTheRunIsUnchanged) {
  // Two ways to have no gate: the content asks for one but the run forbids it, and the run leaves
  // it to a content that has none.
  const auto [off, offRandom] = rateRun(GateMode::off, true);
  const auto [noGate, noGateRandom] = rateRun(GateMode::content, false);
  EXPECT_EQ(off, noGate);
  EXPECT_EQ(offRandom, noGateRandom);
  EXPECT_EQ(off.find(" gate "), std::string::npos);
  // Two runs that both got stuck could also be equal, so the load of scene 1 is checked on its
  // own.
  EXPECT_NE(off.find(" load 1\n"), std::string::npos);
  // The first tap's frame: the step, its click and the link.
  const std::size_t at = off.find(" step mainmenu.rate\n");
  ASSERT_NE(at, std::string::npos);
  // Walks back to the start of the line holding the first rate step; with no line break before it,
  // npos + 1 gives 0. From "7.50 450 step mainmenu.rate" the cut below keeps "7.50 450".
  const std::size_t lineStart = off.rfind('\n', at) + 1;
  const std::string frame = off.substr(lineStart, at - lineStart);  // "<time> <frame>"
  Lines sameFrame;
  std::istringstream in(off);
  for (std::string line; std::getline(in, line);) {
    // The blank after the frame number keeps frame 450 from matching a longer number such as 4501.
    if (line.rfind(frame + " ", 0) == 0) sameFrame.push_back(rest(line));
  }
  EXPECT_EQ(sameFrame,
            (Lines{"step mainmenu.rate", "sound click", "url " + kRateLink, "store app"}));
}

// Where the gate setting comes from: the menu's file as it stands, the same scene with the setting
// turned off, or a start in scene 1, where no manager sets itself up.
enum class Content { menuFile, off, neverSetUp };
struct SettingCase {
  const char* what;
  Content content;
  GateMode mode;
  bool gated;
};
void PrintTo(const SettingCase& c, std::ostream* os) {
  *os << c.what;
}
class ParentalGateSettingTest : public ParentalGateTest,
                                public ::testing::WithParamInterface<SettingCase> {};

// A mode of on or off decides alone. With GateMode::content the manager's setting decides, and
// where no set-up has run the gate counts as on.
TEST_P(ParentalGateSettingTest, TheContentTurnsTheGateOnAndTheRunCanForceItEitherWay) {
  const SettingCase& c = GetParam();
  gate.emplace(world, c.mode);
  Services::setGate(&*gate);
  // Started past the menu, nothing sets the ads manager up.
  boot(c.content == Content::neverSetUp ? 1 : 0);
  // Changed before the first frame, in which the manager starts.
  if (c.content == Content::off) world.find("ads")->get<TsAdsManager>()->ParentalGate = false;
  frames(2);
  // Makes sure the case is what it claims to be: the flag is up once set-up has run.
  EXPECT_EQ(TsAdsManager::FirstTimeFlag, c.content != Content::neverSetUp);
  // Called directly, since a start in scene 1 goes past the menu and its rate button.
  TsAdsManager::RateUs();
  frames(1);
  EXPECT_EQ(gateOpen(), c.gated);
  // Never set up, the package name is not known: the link names none.
  const std::string link = c.content == Content::neverSetUp ? "market://details?id=" : kRateLink;
  // Without a gate the url line stands alone, with no gate line before it.
  EXPECT_EQ(gateAndUrls(), c.gated ? Lines{"gate shown"} : Lines{"url " + link});
}

INSTANTIATE_TEST_SUITE_P(
    Gate, ParentalGateSettingTest,
    ::testing::Values(SettingCase{"menuFile", Content::menuFile, GateMode::content, true},
                      SettingCase{"menuFileOffForTheRun", Content::menuFile, GateMode::off, false},
                      SettingCase{"contentOff", Content::off, GateMode::content, false},
                      SettingCase{"contentOffOnForTheRun", Content::off, GateMode::on, true},
                      SettingCase{"noSetUp", Content::neverSetUp, GateMode::content, true},
                      SettingCase{"noSetUpOffForTheRun", Content::neverSetUp, GateMode::off,
                                  false}),
    caseName<ParentalGateSettingTest::ParamType>);

struct LinkCase {
  const char* what;
  void (*open)();
  bool exitDialog;
  const char* link;  // opened once a grown-up answers the gate; null: no gate, nothing opens
};
void PrintTo(const LinkCase& c, std::ostream* os) {
  *os << c.what;
}
class ParentalGateLinkTest : public ParentalGateTest,
                             public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ParentalGateLinkTest, BothLinksGoThroughTheGateAndTheExitDialogFlagStillComesFirst) {
  const LinkCase& c = GetParam();
  toReady();
  // Set by hand without opening the dialog, so the flag's effect is tested alone.
  GameManager::Instance().b_ExitDialogEnable = c.exitDialog;
  c.open();
  frames(1);
  // The flag is looked at before the gate, so not even "gate shown" may appear. There is then no
  // panel to answer, hence the return before passGate.
  if (c.link == nullptr) {
    EXPECT_FALSE(gateOpen());
    EXPECT_EQ(gateAndUrls(), Lines{});
    return;
  }
  passGate();
  EXPECT_EQ(gateAndUrls(), (Lines{"gate shown", "gate passed", std::string("url ") + c.link}));
}

INSTANTIATE_TEST_SUITE_P(
    Gate, ParentalGateLinkTest,
    ::testing::Values(LinkCase{"rate", &TsAdsManager::RateUs, false,
                               "market://details?id=org.busworkshop.busworkshop"},
                      LinkCase{"moreGames", &TsAdsManager::LoadMoreFun, false,
                               "market://search?q=pub:Quillmere Games"},
                      LinkCase{"rateWithTheExitDialogFlag", &TsAdsManager::RateUs, true, nullptr},
                      LinkCase{"moreGamesWithTheExitDialogFlag", &TsAdsManager::LoadMoreFun, true,
                               nullptr}),
    caseName<ParentalGateLinkTest::ParamType>);

struct ScreenCase {
  const char* what;
  int scene;  // the menu, or the portrait road run whose end screen will have a rate button
  int w, h;
  float minTarget;  // 1.5, unless a view too narrow for that makes the panel fill its width
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.what;
}
class ParentalGateScreenTest : public ParentalGateTest,
                               public ::testing::WithParamInterface<ScreenCase> {};

// Big keys, all in view, over the middle of the view wherever the camera is and whatever the
// screen's shape.
TEST_P(ParentalGateScreenTest, TheGateFitsTheViewAndFollowsTheCamera) {
  const ScreenCase& s = GetParam();
  // The size is set before boot, so the scene starts with the tested shape.
  world.setScreenSize(s.w, s.h);
  gate.emplace(world);
  Services::setGate(&*gate);
  boot(s.scene);
  frames(2);
  // Scene 10 is started without the menu, so its manager set-up has not run; the gate counts as on
  // in that case too.
  TsAdsManager::RateUs();
  GameObject& cam = *world.camera();
  // Moves the camera while the panel is open. A panel left at its old place would fail the checks
  // below.
  cam.setLocalPosition({2.0f, -1.0f, -10.0f});
  frames(1);
  const float halfH = cam.camera->halfHeight;
  // The view's half width follows from the screen's shape: with a half height of 5, 1280 by 720
  // gives 8.89 and 720 by 1600 gives 2.25.
  const float halfW = halfH * static_cast<float>(s.w) / static_cast<float>(s.h);
  const Vec3 panel = object(std::string(kGatePanelName)).worldPosition();
  EXPECT_FLOAT_EQ(panel.x, 2.0f);
  EXPECT_FLOAT_EQ(panel.y, -1.0f);
  std::vector<std::string> targets{std::string(kGateCloseName)};
  for (int d = 1; d <= 9; ++d)
    targets.push_back(keyName(d));
  for (const std::string& name : targets) {
    SCOPED_TRACE(name);
    const GameObject& o = object(name);
    const Vec3 p = o.worldPosition();
    const Vec3 size = o.collider->size;
    EXPECT_GE(std::min(size.x, size.y), s.minTarget);
    // The distance from the camera's centre (2, -1) plus half the target's own size must stay
    // within the half view. A key 1.5 wide centred at x 4 reaches 2 + 0.75 = 2.75. Taking away the
    // centre's y of -1 gives the plus sign in the next line.
    EXPECT_LE(std::fabs(p.x - 2.0f) + size.x / 2, halfW);
    EXPECT_LE(std::fabs(p.y + 1.0f) + size.y / 2, halfH);
  }
  // The veil under the panel covers the whole view, so no press goes past it.
  const Vec3 veil = object(std::string(kGateVeilName)).collider->size;
  // The collider's size is a full width and height, so it is compared with twice the halves.
  EXPECT_GT(veil.x, 2 * halfW);
  EXPECT_GT(veil.y, 2 * halfH);
}

INSTANTIATE_TEST_SUITE_P(Gate, ParentalGateScreenTest,
                         ::testing::Values(ScreenCase{"menu16by9", 0, 1280, 720, 1.5f},
                                           ScreenCase{"menu4by3", 0, 960, 720, 1.5f},
                                           ScreenCase{"menu20by9", 0, 1600, 720, 1.5f},
                                           ScreenCase{"roadRun9by16", 10, 720, 1280, 1.5f},
                                           ScreenCase{"roadRun9by20", 10, 720, 1600, 1.2f}),
                         caseName<ParentalGateScreenTest::ParamType>);

// The device decides where a passed gate's link goes: the store app, the store's web page, or
// nowhere, which the panel then tells the grown-up until they close it. While the device has
// not answered, the panel says the store is opening and cannot be closed.
struct StoreCase {
  const char* what;
  void (*open)();
  bool storeApp;
  // appAnswer counts where storeApp is true, and webAnswer where the web page is tried, after a
  // missing or refusing store app.
  LinkAnswer appAnswer, webAnswer;
  // A value of waiting here marks a case whose answers come at once.
  LinkAnswer later;  // what a waiting answer becomes
  Lines lines;       // url and store lines once passed
};
void PrintTo(const StoreCase& c, std::ostream* os) {
  *os << c.what;
}
class ParentalGateStoreTest : public ParentalGateTest,
                              public ::testing::WithParamInterface<StoreCase> {
protected:
  // Like gateAndUrls, with the store lines that tell where the link ended up.
  Lines gateUrlsAndStore() {
    Lines out;
    std::istringstream in(traceText());
    for (std::string line; std::getline(in, line);) {
      const std::string r = rest(line);
      if (r.rfind("gate ", 0) == 0 || r.rfind("url ", 0) == 0 || r.rfind("store ", 0) == 0)
        out.push_back(r);
    }
    return out;
  }
  std::string promptText() { return object(std::string(kGatePromptName)).text->text; }
  // An object that is present but switched off counts as not active, since find passes over those.
  bool active(std::string_view name) { return world.find(name) != nullptr; }

  // Used in place of the fixture's urls: its answers can be set, and it is given the same trace,
  // so its lines fall in order with the gate's.
  test::RecordingUrls device{world.trace()};
};

TEST_P(ParentalGateStoreTest, APassedGateOpensTheStoreOrItsWebPageOrSaysNeitherCanBeReached) {
  const StoreCase& c = GetParam();
  Services::setUrls(&device);
  device.storeApp = c.storeApp;
  device.appAnswer = c.appAnswer;
  device.webAnswer = c.webAnswer;
  toReady();
  c.open();
  frames(1);
  ASSERT_TRUE(gateOpen());
  EXPECT_TRUE(device.opened.empty()) << "nothing goes out before the gate is passed";
  passGate();
  Lines expected{"gate shown", "gate passed"};
  // In theStoreAppAnswersLater the app's answer is waiting and later becomes taken: the trace
  // stops after the url line and then gains "store app".
  const bool answersLater = c.later != LinkAnswer::waiting;
  if (answersLater) {
    EXPECT_TRUE(gateOpen());
    EXPECT_EQ(promptText(), ParentalGatePanel::kOpeningText);
    EXPECT_FALSE(active(keyName(1)));
    EXPECT_FALSE(active(kGateCloseName)) << "no way out until the device answers";
    back();
    frames(30);
    EXPECT_TRUE(gateOpen()) << "the back key waits for the answer too";
    // While the answer is out, the link has been sent but no store line may follow; front() is
    // that link.
    EXPECT_EQ(gateUrlsAndStore(), (Lines{"gate shown", "gate passed", c.lines.front()}));
    // Gives the outstanding answer; one frame is enough for the panel to take it up.
    device.later = c.later;
    frames(1);
  }
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  EXPECT_EQ(gateUrlsAndStore(), expected);
  // A link that reached the app or the web page closes the panel by itself. After "store none" it
  // stays and turns into the notice.
  if (c.lines.back() != "store none") {
    EXPECT_FALSE(gateOpen());
  } else {
    ASSERT_TRUE(gateOpen());
    EXPECT_EQ(promptText(), ParentalGatePanel::kUnreachableText);
    EXPECT_FALSE(active(keyName(1)));
    frames(60);
    EXPECT_TRUE(gateOpen()) << "it stays until the grown-up has read it";
    tap(std::string(kGateCloseName));
    EXPECT_FALSE(gateOpen());
    // The back key has to be free again once the notice is gone.
    EXPECT_FALSE(world.input().backClaimed());
  }
  EXPECT_EQ(gateUrlsAndStore(), expected) << "closing the notice adds nothing";
  tap("rate");
  EXPECT_TRUE(gateOpen()) << "the rate button reacts again";
}

INSTANTIATE_TEST_SUITE_P(Gate, ParentalGateStoreTest,
                         ::testing::Values(StoreCase{"theStoreApp",
                                                     &TsAdsManager::RateUs,
                                                     true,
                                                     LinkAnswer::taken,
                                                     LinkAnswer::taken,
                                                     LinkAnswer::waiting,
                                                     {"url " + kRateLink, "store app"}},
                                           StoreCase{"noStoreAppTheWebPage",
                                                     &TsAdsManager::RateUs,
                                                     false,
                                                     LinkAnswer::taken,
                                                     LinkAnswer::taken,
                                                     LinkAnswer::waiting,
                                                     {"url " + kRatePage, "store web"}},
                                           StoreCase{"moreGamesOnTheWeb",
                                                     &TsAdsManager::LoadMoreFun,
                                                     false,
                                                     LinkAnswer::taken,
                                                     LinkAnswer::taken,
                                                     LinkAnswer::waiting,
                                                     {"url " + kMoreGamesPage, "store web"}},
                                           StoreCase{"theStoreAppRefusesTheWebPage",
                                                     &TsAdsManager::RateUs,
                                                     true,
                                                     LinkAnswer::refused,
                                                     LinkAnswer::taken,
                                                     LinkAnswer::waiting,
                                                     {"url " + kRateLink, "url " + kRatePage,
                                                      "store web"}},
                                           StoreCase{"nothingCanOpenIt",
                                                     &TsAdsManager::RateUs,
                                                     false,
                                                     LinkAnswer::taken,
                                                     LinkAnswer::refused,
                                                     LinkAnswer::waiting,
                                                     {"url " + kRatePage, "store none"}},
                                           StoreCase{"theStoreAppAnswersLater",
                                                     &TsAdsManager::RateUs,
                                                     true,
                                                     LinkAnswer::waiting,
                                                     LinkAnswer::refused,
                                                     LinkAnswer::taken,
                                                     {"url " + kRateLink, "store app"}},
                                           StoreCase{"theWebPageIsRefusedLater",
                                                     &TsAdsManager::RateUs,
                                                     false,
                                                     LinkAnswer::taken,
                                                     LinkAnswer::waiting,
                                                     LinkAnswer::refused,
                                                     {"url " + kRatePage, "store none"}}),
                         caseName<ParentalGateStoreTest::ParamType>);

// With the gate off nothing is asked, but a grown-up still learns that nothing could open.
TEST_F(ParentalGateTest, WithTheGateOffTheNoticeAloneTellsThatNothingCouldOpen) {
  test::RecordingUrls device{world.trace()};
  Services::setUrls(&device);
  device.storeApp = false;
  // No store app and a refused web page leave nothing more to try, which is what brings up the
  // notice.
  device.webAnswer = LinkAnswer::refused;
  toReady(GateMode::off);
  tap("rate");
  ASSERT_TRUE(gateOpen());
  EXPECT_EQ(object(std::string(kGatePromptName)).text->text, ParentalGatePanel::kUnreachableText);
  // Looks among inactive objects too, so keys that were made and then hidden would be found.
  for (int d = 1; d <= 9; ++d)
    EXPECT_EQ(world.findIncludingInactive(keyName(d)), nullptr) << "no keypad without a gate";
  tap(std::string(kGateCloseName));
  EXPECT_FALSE(gateOpen());
  const std::string text = traceText();
  // The run leaves no gate line although a panel was up: the notice is not traced as a gate.
  EXPECT_EQ(text.find(" gate "), std::string::npos);
  EXPECT_NE(text.find(" url " + kRatePage + "\n"), std::string::npos);
  EXPECT_NE(text.find(" store none\n"), std::string::npos);
}

TEST_F(ParentalGateTest, ASceneLoadTakesTheGateAwayAndGivesTheBackKeyBack) {
  toReady();
  tap("rate");
  // Makes sure the key was claimed, so that its release below means something.
  ASSERT_TRUE(world.input().backClaimed());
  world.requestLoad(0);
  frames(2);
  EXPECT_FALSE(gateOpen());
  EXPECT_FALSE(world.input().backClaimed());
  // Losing the panel to a load is no answer: neither "gate passed" nor "gate dismissed" is
  // written, and no link opens.
  EXPECT_EQ(gateAndUrls(), (Lines{"gate shown"}));
}

}  // namespace
}  // namespace bw
