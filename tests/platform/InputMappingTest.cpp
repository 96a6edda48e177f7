/*
 * Feeds scripted finger, mouse and focus events to a PointerRouter and checks whether each acts on
 * the one primary pointer, on an extra touch point, or on nothing. Table tests go through play,
 * which starts a new router, turns each Step into one router call with apply and compares the
 * answer. Tests that need both coordinates, the limit on touch points or repeated cancels call the
 * router directly. The router remembers who is down and where, so the order of events is part of
 * what is tested. Key mapping is checked apart, through keyAction, which gets all its input as
 * arguments.
 */
#include "platform/InputMapping.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace bw {
namespace {

using Kind = PointerAction::Kind;

// A sequence of device events and what the router makes of each.
enum class To : unsigned char { primary, touch };
struct Step {
  enum class Device : unsigned char {
    fingerDown,
    fingerMove,
    fingerUp,
    mouseDown,
    mouseMove,
    mouseUp,
    cancel
  };
  Device device;
  // Mouse steps write 0 here; apply doesn't pass it on for them.
  std::int64_t finger;
  // The only coordinate a table varies; apply sets y to 0.
  float x;
  std::optional<Kind> expected;  // nothing: ignored
  // Compared only when an action is expected, so ignored steps can leave the default.
  To to = To::primary;
};

std::optional<PointerAction> apply(PointerRouter& p, const Step& s) {
  const Vec2 at{s.x, 0.0f};
  switch (s.device) {
    case Step::Device::fingerDown:
      return p.fingerDown(s.finger, at);
    case Step::Device::fingerMove:
      return p.fingerMove(s.finger, at);
    case Step::Device::fingerUp:
      return p.fingerUp(s.finger, at);
    case Step::Device::mouseDown:
      return p.mouseDown(at);
    case Step::Device::mouseMove:
      return p.mouseMove(at);
    case Step::Device::mouseUp:
      return p.mouseUp(at);
    case Step::Device::cancel:
      return p.cancel();
  }
  // Each enumerator returns above, so only a value outside the enum gets here.
  return std::nullopt;
}

// Returns void because ASSERT_EQ leaves the function with a plain return. That ends this play
// only, not the test that called it.
void play(const std::vector<Step>& steps) {
  PointerRouter pointer;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Counts from 0, so "step 0" is the first row of the table.
    SCOPED_TRACE("step " + std::to_string(i));
    const Step& s = steps[i];
    const std::optional<PointerAction> got = apply(pointer, s);
    // Stops at the first mismatch: later steps build on the router's state, and the checks below
    // dereference both optionals.
    ASSERT_EQ(got.has_value(), s.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->kind, *s.expected);
    EXPECT_EQ(got->touch, s.to == To::touch);
    // The finger id is checked for touch points alone; for the primary pointer no test here relies
    // on it.
    if (s.to == To::touch) {
      EXPECT_EQ(got->finger, s.finger);
    }
    // A cancel brings no position of its own, so the step's x says nothing about where the release
    // happens.
    if (s.device != Step::Device::cancel) {
      EXPECT_FLOAT_EQ(got->at.x, s.x);
    }
  }
}

using D = Step::Device;

// Roles are fixed when a finger goes down. Finger 7 lifts while 9 is held, yet 9 is not promoted:
// it remains a touch point, and the next new finger, 10, becomes the primary.
TEST(InputMappingTest, TheFirstFingerDownOwnsThePrimaryPointerAndEveryOtherIsATouchPoint) {
  play({
      {D::fingerDown, 7, 10, Kind::press},
      {D::fingerDown, 8, 20, Kind::press, To::touch},
      {D::fingerMove, 8, 21, Kind::move, To::touch},  // never moves the primary pointer
      {D::fingerMove, 7, 11, Kind::move},
      {D::fingerDown, 8, 25, std::nullopt},            // a finger already down
      {D::fingerUp, 8, 22, Kind::release, To::touch},  // releases its own point, not the primary
      {D::fingerMove, 7, 12, Kind::move},
      {D::fingerDown, 9, 40, Kind::press, To::touch},
      {D::fingerUp, 7, 13, Kind::release},
      {D::fingerMove, 9, 41, Kind::move, To::touch},  // still down: it stays a touch point
      {D::fingerDown, 10, 30, Kind::press},           // a new touch owns the primary afresh
      {D::fingerUp, 9, 42, Kind::release, To::touch},
      {D::fingerUp, 10, 31, Kind::release},
      {D::fingerUp, 10, 31, std::nullopt},
      {D::fingerMove, 11, 1, std::nullopt},  // never went down
      {D::fingerUp, 11, 1, std::nullopt},
  });
}

// The two sides differ: a finger that lands while the mouse is held becomes a touch point, but
// mouse events while a finger owns the primary are dropped, even plain moves. Without any button
// or finger down, a mouse move still moves the primary.
TEST(InputMappingTest, MouseAndFingerDoNotTakeThePrimaryPointerFromEachOther) {
  play({
      {D::mouseMove, 0, 1, Kind::move},  // hover
      {D::mouseDown, 0, 2, Kind::press},
      {D::fingerDown, 3, 5, Kind::press, To::touch},  // a finger beside the held mouse
      {D::fingerUp, 3, 6, Kind::release, To::touch},
      {D::mouseMove, 0, 3, Kind::move},
      {D::mouseUp, 0, 4, Kind::release},
      {D::mouseUp, 0, 4, std::nullopt},  // nothing down any more
      {D::fingerDown, 3, 7, Kind::press},
      {D::mouseMove, 0, 8, std::nullopt},
      {D::mouseDown, 0, 9, std::nullopt},
      {D::mouseUp, 0, 9, std::nullopt},
      {D::fingerUp, 3, 10, Kind::release},
  });
}

TEST(InputMappingTest, FingersBeyondTheTouchPointsAreIgnoredUntilOneLifts) {
  PointerRouter pointer;
  // Finger 100 takes the primary first, so that the ids in the loop all land in touch points. In
  // total kMax + 1 fingers fit.
  ASSERT_TRUE(pointer.fingerDown(100, {0.0f, 0.0f}));  // the primary
  for (std::int64_t id = 0; id < static_cast<std::int64_t>(TouchPoints::kMax); ++id) {
    const auto a = pointer.fingerDown(id, {1.0f, 0.0f});
    ASSERT_TRUE(a.has_value());
    EXPECT_TRUE(a->touch);
  }
  EXPECT_FALSE(pointer.fingerDown(50, {2.0f, 0.0f}).has_value());
  // The refused finger was not remembered, so its lift has nothing to release.
  EXPECT_FALSE(pointer.fingerUp(50, {2.0f, 0.0f}).has_value());
  // Frees one place. Finger 50 gets it only by going down again, not by having been held before.
  ASSERT_TRUE(pointer.fingerUp(3, {1.0f, 0.0f}).has_value());
  const auto late = pointer.fingerDown(50, {2.0f, 0.0f});
  ASSERT_TRUE(late.has_value());
  EXPECT_TRUE(late->touch);
  EXPECT_EQ(late->finger, 50);
}

// Each cancel releases one pointer, the primary before the touch point, so a caller repeats it
// until it returns nothing. With nothing down the first call already does.
TEST(InputMappingTest, LosingFocusReleasesEveryPointerWhereItWasLastSeen) {
  PointerRouter pointer;
  EXPECT_FALSE(pointer.cancel().has_value());
  ASSERT_TRUE(pointer.fingerDown(1, {5.0f, 6.0f}));
  ASSERT_TRUE(pointer.fingerMove(1, {50.0f, 60.0f}));
  ASSERT_TRUE(pointer.fingerDown(2, {7.0f, 8.0f}));
  ASSERT_TRUE(pointer.fingerMove(2, {70.0f, 80.0f}));
  const std::optional<PointerAction> r = pointer.cancel();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->kind, Kind::release);
  EXPECT_FALSE(r->touch);
  // The release is at the last move, (50, 60), not at the press, (5, 6).
  EXPECT_FLOAT_EQ(r->at.x, 50.0f);
  EXPECT_FLOAT_EQ(r->at.y, 60.0f);
  // This speaks of the primary alone: finger 2 is still held as a touch point and needs the next
  // cancel.
  EXPECT_FALSE(pointer.down());
  const std::optional<PointerAction> t = pointer.cancel();
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->kind, Kind::release);
  EXPECT_TRUE(t->touch);
  EXPECT_EQ(t->finger, 2);
  EXPECT_FLOAT_EQ(t->at.x, 70.0f);
  EXPECT_FLOAT_EQ(t->at.y, 80.0f);
  EXPECT_FALSE(pointer.cancel().has_value());
  EXPECT_FALSE(pointer.fingerUp(1, {0.0f, 0.0f}).has_value());  // their lifts come too late
  EXPECT_FALSE(pointer.fingerUp(2, {0.0f, 0.0f}).has_value());
  // Shows that the primary is free again; with finger 1 still owning it, this press would be
  // ignored.
  EXPECT_TRUE(pointer.mouseDown({1.0f, 1.0f}).has_value());
}

// Back acts when the key is released, the debug view when it is first pressed. Repeats do nothing,
// so holding F1 toggles the view once.
TEST(InputMappingTest, KeysMapToBackAndTheDebugView) {
  const struct {
    Key key;
    bool released;
    bool repeat;
    KeyAction expected;
  } cases[] = {
      {Key::escape, true, false, KeyAction::back},
      {Key::escape, false, false, KeyAction::none},
      {Key::escape, false, true, KeyAction::none},
      {Key::androidBack, true, false, KeyAction::back},
      {Key::androidBack, false, false, KeyAction::none},
      {Key::f1, false, false, KeyAction::toggleDebugView},
      {Key::f1, false, true, KeyAction::none},
      {Key::f1, true, false, KeyAction::none},
      {Key::other, true, false, KeyAction::none},
      {Key::other, false, false, KeyAction::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.key)) + (c.released ? " up" : " down") +
                 (c.repeat ? " repeat" : ""));
    EXPECT_EQ(keyAction(c.key, c.released, c.repeat), c.expected);
  }
}

// One coordinate that is NaN or infinite is enough to drop a press or a move. A release is never
// dropped for it, since the pointer would then stay held.
TEST(InputMappingTest, APositionThatIsNoPlaceIsDroppedAndALiftThereLiftsWhereItWasLastSeen) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  PointerRouter pointer;
  EXPECT_FALSE(pointer.mouseDown({nan, 1.0f}).has_value());
  EXPECT_FALSE(pointer.fingerDown(1, {1.0f, inf}).has_value());
  // Succeeds because the two dropped presses left nothing down; had finger 1 been registered, the
  // mouse would be ignored.
  ASSERT_TRUE(pointer.mouseDown({3.0f, 4.0f}).has_value());
  EXPECT_FALSE(pointer.mouseMove({-inf, 4.0f}).has_value());
  const std::optional<PointerAction> up = pointer.mouseUp({nan, nan});
  ASSERT_TRUE(up.has_value());
  EXPECT_EQ(up->kind, Kind::release);
  // The dropped move did not touch the stored place, so the release is at the press, (3, 4).
  EXPECT_EQ(up->at, (Vec2{3.0f, 4.0f}));
  // The same for the primary finger and for an extra one.
  ASSERT_TRUE(pointer.fingerDown(1, {5.0f, 6.0f}).has_value());
  ASSERT_TRUE(pointer.fingerDown(2, {7.0f, 8.0f}).has_value());
  EXPECT_FALSE(pointer.fingerMove(1, {nan, 0.0f}).has_value());
  // The valid 0 in x is discarded with the NaN in y: finger 2 later lifts at (7, 8), not (0, 8).
  EXPECT_FALSE(pointer.fingerMove(2, {0.0f, nan}).has_value());
  const std::optional<PointerAction> extraUp = pointer.fingerUp(2, {inf, inf});
  ASSERT_TRUE(extraUp.has_value());
  EXPECT_EQ(extraUp->at, (Vec2{7.0f, 8.0f}));
  const std::optional<PointerAction> primaryUp = pointer.fingerUp(1, {nan, 0.0f});
  ASSERT_TRUE(primaryUp.has_value());
  EXPECT_EQ(primaryUp->at, (Vec2{5.0f, 6.0f}));
}

}  // namespace
}  // namespace bw
