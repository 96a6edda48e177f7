#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/TouchAnswers.h"
#include "platform/OffscreenCanvas.h"
#include "platform/SceneRenderer.h"
#include "support/GameHarness.h"

// The game's own answers to a touch, played in the real scene files: a press sound and a pressed
// look for every button that has no sound of its own, an "almost" for a part let go short of its
// place, and a pick-up sound for each scrap piece the hook takes.
namespace bw {
namespace {

class TouchAnswerTest : public test::GameHarness {
public:
  // Brings a scene to where the built-in player would first touch `object`, then waits for
  // `button` too.
  static std::function<void(TouchAnswerTest&, const std::string&)> byPlanTo(const char* object) {
    return [object](TouchAnswerTest& t, const std::string& button) {
      t.playPlanUntil(object);
      t.waitReady(button);
    };
  }
  // Taps each object in turn, once it is ready, then waits for `button`.
  static std::function<void(TouchAnswerTest&, const std::string&)> byTapping(
      std::vector<std::string> objects) {
    return [objects](TouchAnswerTest& t, const std::string& button) {
      for (const std::string& o : objects) {
        t.waitReady(o);
        t.tap(o);
      }
      t.waitReady(button);
    };
  }

  // The menu's exit dialog, opened by the back key once the menu takes it.
  static void toExitDialog(TouchAnswerTest& t, const std::string& button) {
    t.playPlanUntil("play");
    t.runUntilStep("mainmenu.exit1");
    t.back();
    t.waitReady(button);
  }

  const AudioSource& pressSound() const { return world.ownSounds().find(kPressSound)->audio; }

  // The sound lines of the frame just run.
  std::vector<std::string> soundsOfThisFrame() {
    const std::string frame = " " + std::to_string(world.clock().frame) + " sound ";
    std::vector<std::string> out;
    for (const std::string& line : traceLines("sound")) {
      const std::size_t at = line.find(frame);
      if (at != std::string::npos) out.push_back(line.substr(at + frame.size()));
    }
    return out;
  }

  // How bright the button's picture is drawn in the world as it stands, pressed or not: the sum
  // of the pixels' channels over the box its sprite covers at rest.
  long brightness(GameObject& button, bool pressedLook) {
    const bool on = button.button->on;
    if (!pressedLook) button.button->on = false;  // a button that is off is never drawn pressed
    OffscreenCanvas canvas(world.screenWidth(), world.screenHeight());
    EXPECT_TRUE(canvas.ok()) << canvas.error();
    SceneRenderer renderer(canvas.renderer(), assets);
    renderer.setDiagnostics(nullptr);
    renderer.draw(world, {});
    button.button->on = on;
    const Vec3 c = button.worldPosition();
    const Vec2 half{button.sprite->size.x * 0.5f * button.worldScale().x,
                    button.sprite->size.y * 0.5f * button.worldScale().y};
    const Vec2 a = world.worldToScreen({c.x - half.x, c.y + half.y, 0});
    const Vec2 b = world.worldToScreen({c.x + half.x, c.y - half.y, 0});
    long sum = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
        if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height()) continue;
        const OffscreenCanvas::Pixel p = canvas.pixel(x, y);
        sum += p.r + p.g + p.b;
      }
    }
    return sum;
  }
};

using Reach = std::function<void(TouchAnswerTest&, const std::string&)>;

struct Control {
  int scene;
  const char* button;
  Reach reach;
};

std::string nameOf(int scene, const char* button) {
  return "scene" + std::to_string(scene) + "_" + button;
}

// Every control whose steps give the child no sound of their own: pressed in its scene, it
// answers in that very frame with the press sound, and is drawn pressed while held.
class PressAnswer : public TouchAnswerTest, public ::testing::WithParamInterface<Control> {};

TEST_P(PressAnswer, InTheFrameItIsPressed) {
  const Control& c = GetParam();
  boot(c.scene);
  c.reach(*this, c.button);
  if (HasFatalFailure()) return;
  press(c.button);
  const std::vector<std::string> sounds = soundsOfThisFrame();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), kPressSound);
  EXPECT_TRUE(pressSound().isPlaying());
  GameObject& b = object(c.button);
  ASSERT_TRUE(world.buttonPressed(b));
  EXPECT_LT(brightness(b, true), brightness(b, false)) << "not drawn darker while held";
  release(c.button);
  EXPECT_EQ(pressSound().playCount, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PressAnswer,
    ::testing::Values(Control{0, "PrivacyPolicies", TouchAnswerTest::byPlanTo("play")},
                      Control{0, "CloseBtns", TouchAnswerTest::byTapping({"PrivacyPolicies"})},
                      Control{1, "up", TouchAnswerTest::byPlanTo("down")},
                      Control{1, "down", TouchAnswerTest::byPlanTo("down")},
                      Control{1, "loaderBtn", TouchAnswerTest::byPlanTo("loaderBtn")},
                      Control{3, "gol", TouchAnswerTest::byPlanTo("gol")},
                      Control{3, "liver1", TouchAnswerTest::byPlanTo("liver1")},
                      Control{5, "button1", TouchAnswerTest::byPlanTo("button1")},
                      Control{8, "button", TouchAnswerTest::byPlanTo("button")},
                      Control{8, "rang1", TouchAnswerTest::byPlanTo("rang1")},
                      Control{8, "rang2", TouchAnswerTest::byPlanTo("rang1")},
                      Control{8, "rang3", TouchAnswerTest::byPlanTo("rang1")},
                      Control{8, "rang4", TouchAnswerTest::byPlanTo("rang1")},
                      Control{9, "t1", TouchAnswerTest::byPlanTo("t1")},
                      Control{9, "t2", TouchAnswerTest::byPlanTo("t1")},
                      Control{9, "t3", TouchAnswerTest::byPlanTo("t1")},
                      Control{10, "ok", TouchAnswerTest::byTapping({})},
                      Control{10, "left", TouchAnswerTest::byTapping({"ok"})},
                      Control{10, "right", TouchAnswerTest::byTapping({"ok"})}),
    [](const ::testing::TestParamInfo<Control>& i) {
      return nameOf(i.param.scene, i.param.button);
    });

// "next" loads the following scene in the frame of its tap: the press sound goes on in the new
// scene all the same.
TEST_F(TouchAnswerTest, TheNextButtonAnswersAndItsSoundOutlastsTheLoad) {
  boot(8);
  playPlanUntil("next");
  press("next");
  EXPECT_EQ(soundsOfThisFrame(), std::vector<std::string>{std::string(kPressSound)});
  release("next");
  ASSERT_EQ(world.loadedScene(), 9);
  EXPECT_TRUE(pressSound().isPlaying());
  EXPECT_EQ(pressSound().playCount, 1u);
}

struct Sounding {
  int scene;
  const char* button;
  Reach reach;
  const char* own;  // the sound its own steps play, on the press or on the tap
};

// Buttons whose steps answer by themselves keep their own sound and get no press sound on top;
// they still look pressed while held.
class OwnSound : public TouchAnswerTest, public ::testing::WithParamInterface<Sounding> {};

TEST_P(OwnSound, GetsNoPressSound) {
  const Sounding& s = GetParam();
  boot(s.scene);
  s.reach(*this, s.button);
  if (HasFatalFailure()) return;
  const std::size_t before = traceLines("sound").size();
  press(s.button);
  EXPECT_TRUE(world.buttonPressed(object(s.button)));
  release(s.button);
  const std::vector<std::string> sounds = soundsSince(before);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), s.own), sounds.end());
  EXPECT_EQ(std::find(sounds.begin(), sounds.end(), kPressSound), sounds.end());
  EXPECT_EQ(pressSound().playCount, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, OwnSound,
    ::testing::Values(Sounding{0, "play", TouchAnswerTest::byPlanTo("play"), "click"},
                      Sounding{0, "rate", TouchAnswerTest::byPlanTo("play"), "click"},
                      Sounding{0, "popNo", TouchAnswerTest::toExitDialog, "click"},
                      Sounding{1, "left", TouchAnswerTest::byPlanTo("down"), "trucksound"},
                      Sounding{1, "right", TouchAnswerTest::byPlanTo("down"), "trucksound"},
                      Sounding{11, "home", TouchAnswerTest::byPlanTo("home"), "nextsound"},
                      Sounding{11, "replay", TouchAnswerTest::byPlanTo("home"), "nextsound"},
                      Sounding{11, "rateUs", TouchAnswerTest::byPlanTo("home"), "nextsound"}),
    [](const ::testing::TestParamInfo<Sounding>& i) {
      return nameOf(i.param.scene, i.param.button);
    });

struct Release {
  const char* what;
  int scene;
  const char* reachedBy;  // the object the built-in player touches first there
  const char* object;
  float x, y;  // where it is dragged, or held for a while
  bool hold;
  bool almost;
};

// A part let go short of its place (or a carried tool short of its spot) answers with "almost"
// as it goes back; a placement, a piece with no place and a tool that works while held do not.
class LetGo : public TouchAnswerTest, public ::testing::WithParamInterface<Release> {};

TEST_P(LetGo, SaysAlmostOnlyShortOfAPlace) {
  const Release& r = GetParam();
  boot(r.scene);
  playPlanUntil(r.reachedBy);
  waitReady(r.object);
  if (HasFatalFailure()) return;
  const std::size_t before = traceLines("sound").size();
  if (r.hold) {
    hold(r.object, r.x, r.y, 0.5);
  } else {
    drag(r.object, r.x, r.y);
  }
  const std::vector<std::string> sounds = soundsSince(before);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), kAlmostSound), r.almost ? 1 : 0);
  if (r.almost) {
    // In the release frame, as the part jumps back.
    EXPECT_EQ(soundsOfThisFrame(), std::vector<std::string>{std::string(kAlmostSound)});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, LetGo,
    ::testing::Values(Release{"FramePieceShort", 4, "w1", "w1", -5.0f, -1.0f, false, true},
                      Release{"FramePiecePlaced", 4, "w1", "w1", -2.005f, -2.46f, false, false},
                      Release{"PuzzlePartShort", 7, "w12", "w1", 0.0f, -3.0f, false, true},
                      Release{"PuzzleJunkWithNoPlace", 7, "w12", "w12", -0.65f, 2.7f, false, false},
                      Release{"TyreShort", 9, "tyre1", "tyre1", 4.0f, -1.0f, false, true},
                      Release{"ScrapBesideTheBowl", 2, "scrap1", "scrap1", 3.0f, -3.0f, false,
                              true},
                      Release{"DrillLiftedMidWork", 3, "drill", "drill", 5.5f, -0.5f, true, false}),
    [](const ::testing::TestParamInfo<Release>& i) { return std::string(i.param.what); });

// Each of the five pieces the hook takes sounds once, in the frame it sticks.
TEST_F(TouchAnswerTest, EachScrapPieceTheHookTakesSoundsOnce) {
  boot(1);
  playPlanUntil("loaderBtn");
  ASSERT_EQ(GameManager::Instance().collide, 5);
  std::vector<std::string> pickUpFrames, stickFrames;
  const auto frameOf = [](const std::string& line) {
    const std::size_t a = line.find(' ');
    return line.substr(a + 1, line.find(' ', a + 1) - a - 1);
  };
  for (const std::string& line : traceLines("sound")) {
    if (line.ends_with(" " + std::string(kPickUpSound))) pickUpFrames.push_back(frameOf(line));
  }
  for (const std::string& line : traceLines("log")) {
    if (line.find("Collision Occures are = ") != std::string::npos)
      stickFrames.push_back(frameOf(line));
  }
  EXPECT_EQ(stickFrames.size(), 5u);
  EXPECT_EQ(pickUpFrames, stickFrames);
}

}  // namespace
}  // namespace bw
