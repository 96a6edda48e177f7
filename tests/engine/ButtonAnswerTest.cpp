/*
 * Presses and releases a button through the world's input and checks the answer sound, the steps
 * that run and whether the button looks pressed. The fixture boots a scene with one button, whose
 * steps live in a script on the controller object. Tests give input with down() or up(), then call
 * frame(), which runs one frame and returns the sound and step lines that frame added to the
 * trace. State such as buttonPressed() is mostly read after that frame.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/World.h"
#include "support/CodeScene.h"
#include "support/TraceCapture.h"

namespace bw {
namespace {

using test::addCamera;
using test::CodeScenes;
using test::runFrames;

class Pad : public Script<Pad> {
public:
  static constexpr std::string_view kClassName = "Pad";
  static const StepTable<Pad>& stepTable() {
    // The keys are the names SetUp puts in press.step and tap.step. The methods can stay empty
    // because the tests check the step's trace line.
    static const StepTable<Pad> t{{"pressed", &Pad::pressed}, {"tapped", &Pad::tapped}};
    return t;
  }
  void pressed() {}
  void tapped() {}
};

// The button stays at the origin with a 2 by 2 collider, so it reaches 1 unit each way; (6, 4) is
// well outside.
constexpr Vec3 kOnButton{0, 0, 0};
constexpr Vec3 kOffButton{6, 4, 0};
constexpr double kAnswerLength = 0.25;  // seconds

// One button (its press and tap bound) in a scene whose world answers presses with "answer".
class ButtonAnswerTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto build = [this](World& w) {
      addCamera(w);
      GameObject& c = w.createObject("controller");
      w.attach<Pad>(c);
      w.setControllerObject(&c);
      button = &w.createObject("button");
      button->sprite.emplace();
      button->collider.emplace();
      button->collider->size = {2, 2, 1};
      button->button.emplace();
      button->button->press.step = "pressed";
      button->button->tap.step = "tapped";
    };
    // Both scenes share the builder, so loading scene 1 makes a new button and points the button
    // member at it.
    scenes.add(0, build);
    scenes.add(1, build);
    world.setSceneProvider(&scenes);
    AudioSource a;
    a.clip = "answer.ogg";
    a.clipLength = static_cast<float>(kAnswerLength);
    world.ownSounds().add("answer", a);
    world.setButtonAnswer("answer");
    ASSERT_TRUE(world.boot(0));
    runFrames(world, 1);
  }
  void down(int who, Vec3 p) {
    const Vec2 s = world.worldToScreen(p);
    if (who == 0) {
      world.input().press(s.x, s.y);
    } else {
      world.input().touchDown(who, s.x, s.y);
    }
  }
  void up(int who, Vec3 p) {
    const Vec2 s = world.worldToScreen(p);
    if (who == 0) {
      world.input().release(s.x, s.y);
    } else {
      world.input().touchUp(who, s.x, s.y);
    }
  }
  // Runs one frame; its sound and step lines, "sound answer step Pad.pressed".
  std::string frame() {
    // Text before this point belongs to earlier frames and is cut off, so a call reports its own
    // frame only.
    const std::size_t from = trace.text().size();
    runFrames(world, 1);
    std::istringstream in(trace.text().substr(from));
    std::string out, line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string time, frameNo, event, detail;
      words >> time >> frameNo >> event >> detail;
      if (event != "sound" && event != "step") continue;
      out += (out.empty() ? "" : " ") + event + " " + detail;
    }
    return out;
  }
  const AudioSource& answer() const { return world.ownSounds().find("answer")->audio; }

  CodeScenes scenes;
  World world;
  test::TraceCapture trace{world};
  GameObject* button = nullptr;
};

TEST_F(ButtonAnswerTest, AButtonAnswersInTheFrameItGoesDownAndLooksPressedUntilLetGo) {
  struct Case {
    const char* what;
    int who;  // 0: the primary pointer, else an extra finger
    bool on;
    bool ownSound;
    const char* answerSound;  // the world's answer; empty: none set
    const char* pressFrame;
    bool looksPressed;
  } cases[] = {
      {"pointer", 0, true, false, "answer", "sound answer step Pad.pressed", true},
      {"extra finger", 2, true, false, "answer", "sound answer step Pad.pressed", true},
      {"a button with a sound of its own", 0, true, true, "answer", "step Pad.pressed", true},
      {"a button that is off", 0, false, false, "answer", "", false},
      {"a world with no answer", 0, true, false, "", "step Pad.pressed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One button and one world serve all the rows, so each row sets all three settings again, and
    // its release clears the press for the next.
    button->button->on = c.on;
    button->button->ownSound = c.ownSound;
    world.setButtonAnswer(c.answerSound);
    down(c.who, kOnButton);
    EXPECT_EQ(frame(), c.pressFrame);
    EXPECT_EQ(world.buttonPressed(*button), c.looksPressed);
    EXPECT_EQ(frame(), "");  // held: nothing more
    EXPECT_EQ(world.buttonPressed(*button), c.looksPressed);
    up(c.who, kOnButton);
    frame();
    EXPECT_FALSE(world.buttonPressed(*button));  // springs back as it is let go
  }
}

TEST_F(ButtonAnswerTest, ASecondPointerOnAHeldButtonDoesNotAnswerAgain) {
  down(0, kOnButton);
  EXPECT_EQ(frame(), "sound answer step Pad.pressed");
  down(1, kOnButton);
  EXPECT_EQ(frame(), "");
  // The empty result also means no Pad.tapped: letting go with one pointer is no tap while another
  // holds the button.
  up(0, kOnButton);
  EXPECT_EQ(frame(), "");
  EXPECT_TRUE(world.buttonPressed(*button));  // the finger still holds it
  up(1, kOffButton);
  frame();
  EXPECT_FALSE(world.buttonPressed(*button));
}

TEST_F(ButtonAnswerTest, AButtonSwitchedOffWhileHeldNoLongerLooksPressed) {
  down(0, kOnButton);
  frame();
  // No frame runs after this, so buttonPressed has to take the switch into account at once, not at
  // the next frame.
  button->button->on = false;
  EXPECT_FALSE(world.buttonPressed(*button));
  // The object's own look is never touched: the press shows only in the drawing.
  EXPECT_EQ(button->localScale().x, 1.0f);
  EXPECT_EQ(button->sprite->color.r, 1.0f);
}

TEST_F(ButtonAnswerTest, TheAnswerPlaysForItsClipLengthAcrossASceneLoad) {
  down(0, kOnButton);
  frame();
  up(0, kOnButton);
  world.requestLoad(1);  // as a tap that loads the next scene
  // The tap's step still runs in the frame that ends with scene 1 loaded.
  EXPECT_EQ(frame(), "step Pad.tapped");
  ASSERT_EQ(world.loadedScene(), 1);
  EXPECT_TRUE(answer().isPlaying());
  EXPECT_EQ(answer().playCount, 1u);
  // 0.25 s at 60 frames a second is 15 frames; the extra one takes the clip past its end.
  runFrames(world, static_cast<int>(kAnswerLength * 60.0) + 1);
  EXPECT_FALSE(answer().isPlaying());
}

TEST_F(ButtonAnswerTest, OnlySoundsTheWorldHoldsPlay) {
  // An unknown name returns false and leaves no trace line.
  EXPECT_FALSE(world.playOwnSound("nosuch"));
  EXPECT_EQ(trace.text().find("nosuch"), std::string::npos);
  EXPECT_TRUE(world.playOwnSound("answer"));
  EXPECT_TRUE(trace.contains(" sound answer\n"));
  EXPECT_EQ(world.find("answer"), nullptr);  // no scene object: no step can find it
}

}  // namespace
}  // namespace bw
