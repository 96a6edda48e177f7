#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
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
  // Once `clsDotStep` has run (empty: at once), taps each object in turn when it is ready, then
  // waits for `button`.
  static std::function<void(TouchAnswerTest&, const std::string&)> byTapping(
      std::string clsDotStep, std::vector<std::string> objects) {
    return [clsDotStep, objects](TouchAnswerTest& t, const std::string& button) {
      if (!clsDotStep.empty()) t.runUntilStep(clsDotStep);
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

  // The picture of the world as it stands, with the button drawn pressed or not.
  struct Picture {
    int width = 0, height = 0;
    std::vector<OffscreenCanvas::Pixel> pixels;
    const OffscreenCanvas::Pixel& at(int x, int y) const {
      return pixels[static_cast<std::size_t>(y * width + x)];
    }
  };
  Picture draw(GameObject& button, bool pressedLook) {
    const bool on = button.button->on;
    if (!pressedLook) button.button->on = false;  // a button that is off is never drawn pressed
    OffscreenCanvas canvas(world.screenWidth(), world.screenHeight());
    EXPECT_TRUE(canvas.ok()) << canvas.error();
    SceneRenderer renderer(canvas.renderer(), assets);
    renderer.setDiagnostics(nullptr);
    renderer.draw(world, {});
    button.button->on = on;
    Picture p{canvas.width(), canvas.height(), {}};
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x)
        p.pixels.push_back(canvas.pixel(x, y));
    }
    return p;
  }

  // The button drawn pressed against the same world drawn with it at rest: darker in the middle
  // of its picture (the middle stays covered as it shrinks), and nothing else on screen changed.
  void expectDrawnPressed(GameObject& button) {
    const Picture pressed = draw(button, true);
    const Picture rest = draw(button, false);
    const Vec3 c = button.worldPosition();
    const Vec2 half{button.sprite->size.x * 0.5f * std::abs(button.worldScale().x),
                    button.sprite->size.y * 0.5f * std::abs(button.worldScale().y)};
    const auto box = [&](float share, int margin) {
      const Vec2 a = world.worldToScreen({c.x - half.x * share, c.y + half.y * share, 0});
      const Vec2 b = world.worldToScreen({c.x + half.x * share, c.y - half.y * share, 0});
      return std::array<int, 4>{static_cast<int>(a.x) - margin, static_cast<int>(a.y) - margin,
                                static_cast<int>(b.x) + margin, static_cast<int>(b.y) + margin};
    };
    const auto inside = [](const std::array<int, 4>& r, int x, int y) {
      return x >= r[0] && x < r[2] && y >= r[1] && y < r[3];
    };
    const std::array<int, 4> middle = box(0.5f, 0), whole = box(1.0f, 2);
    long pressedMiddle = 0, restMiddle = 0;
    int changedElsewhere = 0;
    for (int y = 0; y < rest.height; ++y) {
      for (int x = 0; x < rest.width; ++x) {
        const OffscreenCanvas::Pixel& p = pressed.at(x, y);
        const OffscreenCanvas::Pixel& q = rest.at(x, y);
        if (inside(middle, x, y)) {
          pressedMiddle += p.r + p.g + p.b;
          restMiddle += q.r + q.g + q.b;
        } else if (!inside(whole, x, y) && (p.r != q.r || p.g != q.g || p.b != q.b)) {
          ++changedElsewhere;
        }
      }
    }
    EXPECT_LT(pressedMiddle, restMiddle) << "not drawn darker while held";
    EXPECT_EQ(changedElsewhere, 0) << "the press shows outside the button";
  }
};

using Reach = std::function<void(TouchAnswerTest&, const std::string&)>;

struct Control {
  int scene;
  const char* button;
  Reach reach;
};
void PrintTo(const Control& c, std::ostream* os) {
  *os << c.button << " in scene " << c.scene;
}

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
  const std::uint32_t answered = pressSound().playCount;
  press(c.button);
  const std::vector<std::string> sounds = soundsOfThisFrame();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), kPressSound);
  EXPECT_TRUE(pressSound().isPlaying());
  GameObject& b = object(c.button);
  ASSERT_TRUE(world.buttonPressed(b));
  expectDrawnPressed(b);
  release(c.button);
  EXPECT_EQ(pressSound().playCount, answered + 1);  // once for the press, nothing on the tap
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PressAnswer,
    ::testing::Values(Control{0, "PrivacyPolicies", TouchAnswerTest::byPlanTo("play")},
                      Control{0, "CloseBtns",
                              TouchAnswerTest::byTapping("mainmenu.step4", {"PrivacyPolicies"})},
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
                      Control{10, "ok", TouchAnswerTest::byTapping("race.okTrue", {})},
                      Control{10, "left", TouchAnswerTest::byTapping("race.okTrue", {"ok"})},
                      Control{10, "right", TouchAnswerTest::byTapping("race.okTrue", {"ok"})}),
    [](const ::testing::TestParamInfo<Control>& i) {
      return nameOf(i.param.scene, i.param.button);
    });

// "next" loads the following scene in the frame of its tap: the press sound goes on in the new
// scene all the same.
TEST_F(TouchAnswerTest, TheNextButtonAnswersAndItsSoundOutlastsTheLoad) {
  boot(8);
  playPlanUntil("next");
  const std::uint32_t answered = pressSound().playCount;
  press("next");
  EXPECT_EQ(soundsOfThisFrame(), std::vector<std::string>{std::string(kPressSound)});
  release("next");
  ASSERT_EQ(world.loadedScene(), 9);
  EXPECT_TRUE(pressSound().isPlaying());
  EXPECT_EQ(pressSound().playCount, answered + 1);
}

struct Sounding {
  int scene;
  const char* button;
  Reach reach;
  const char* own;  // the sound its own steps play, on the press or on the tap
};
void PrintTo(const Sounding& s, std::ostream* os) {
  *os << s.button << " in scene " << s.scene << " (sounds " << s.own << ")";
}

// Buttons whose steps answer by themselves keep their own sound and get no press sound on top;
// they still look pressed while held.
class OwnSound : public TouchAnswerTest, public ::testing::WithParamInterface<Sounding> {};

TEST_P(OwnSound, GetsNoPressSound) {
  const Sounding& s = GetParam();
  boot(s.scene);
  s.reach(*this, s.button);
  if (HasFatalFailure()) return;
  const std::size_t before = traceLines("sound").size();
  const std::uint32_t answered = pressSound().playCount;
  press(s.button);
  EXPECT_TRUE(world.buttonPressed(object(s.button)));
  release(s.button);
  const std::vector<std::string> sounds = soundsSince(before);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), s.own), sounds.end());
  EXPECT_EQ(std::find(sounds.begin(), sounds.end(), kPressSound), sounds.end());
  EXPECT_EQ(pressSound().playCount, answered);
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
  bool ontoItsPlace = false;  // dragged onto its outline wherever the scene puts it, not (x, y)
};
void PrintTo(const Release& r, std::ostream* os) {
  *os << r.what << ": " << r.object << " in scene " << r.scene;
}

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
  } else if (r.ontoItsPlace) {
    const GameObject* place = world.find(std::string(r.object) + "a");
    ASSERT_NE(place, nullptr);
    const Vec3 p = place->worldPosition();
    drag(r.object, p.x, p.y);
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
                      Release{"FramePiecePlaced", 4, "w1", "w1", 0.0f, 0.0f, false, false, true},
                      Release{"PuzzlePartShort", 7, "w12", "w1", 0.0f, -3.0f, false, true},
                      Release{"PuzzleJunkWithNoPlace", 7, "w12", "w12", -0.65f, 2.7f, false, false},
                      Release{"TyreShort", 9, "tyre1", "tyre1", 4.0f, -1.0f, false, true},
                      Release{"ScrapBesideTheBowl", 2, "scrap1", "scrap1", -7.0f, 3.0f, false,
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
