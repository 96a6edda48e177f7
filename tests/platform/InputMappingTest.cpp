#include "platform/InputMapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

namespace bw {
namespace {

using Kind = PointerAction::Kind;

// A sequence of device events and what the primary pointer makes of each.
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
  std::int64_t finger;
  float x;
  std::optional<Kind> expected;  // nothing: ignored
};

std::optional<PointerAction> apply(PrimaryPointer& p, const Step& s) {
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
  return std::nullopt;
}

void play(const std::vector<Step>& steps) {
  PrimaryPointer pointer;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const std::optional<PointerAction> got = apply(pointer, steps[i]);
    ASSERT_EQ(got.has_value(), steps[i].expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->kind, *steps[i].expected);
    if (steps[i].device != Step::Device::cancel) {
      EXPECT_FLOAT_EQ(got->at.x, steps[i].x);
    }
  }
}

using D = Step::Device;

TEST(InputMappingTest, OnlyTheFirstFingerDownDrivesThePointerUntilItLifts) {
  play({
      {D::fingerDown, 7, 10, Kind::press},
      {D::fingerDown, 8, 20, std::nullopt},  // second finger
      {D::fingerMove, 8, 21, std::nullopt},
      {D::fingerMove, 7, 11, Kind::move},
      {D::fingerUp, 8, 22, std::nullopt},  // the second lifting releases nothing
      {D::fingerMove, 7, 12, Kind::move},
      {D::fingerUp, 7, 13, Kind::release},
      {D::fingerMove, 8, 23, std::nullopt},  // still down, but it was never the first
      {D::fingerUp, 8, 24, std::nullopt},
      {D::fingerDown, 8, 30, Kind::press},  // a new touch starts afresh with any finger
      {D::fingerUp, 8, 31, Kind::release},
  });
}

TEST(InputMappingTest, MouseAndFingerDoNotTakeThePointerFromEachOther) {
  play({
      {D::mouseMove, 0, 1, Kind::move},  // hover
      {D::mouseDown, 0, 2, Kind::press},
      {D::fingerDown, 3, 5, std::nullopt},
      {D::fingerUp, 3, 6, std::nullopt},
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

TEST(InputMappingTest, LosingFocusReleasesWhereThePointerWasLastSeen) {
  PrimaryPointer pointer;
  EXPECT_FALSE(pointer.cancel().has_value());
  ASSERT_TRUE(pointer.fingerDown(1, {5.0f, 6.0f}));
  ASSERT_TRUE(pointer.fingerMove(1, {50.0f, 60.0f}));
  const std::optional<PointerAction> r = pointer.cancel();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->kind, Kind::release);
  EXPECT_FLOAT_EQ(r->at.x, 50.0f);
  EXPECT_FLOAT_EQ(r->at.y, 60.0f);
  EXPECT_FALSE(pointer.down());
  EXPECT_FALSE(pointer.fingerUp(1, {0.0f, 0.0f}).has_value());  // its lift comes too late
  EXPECT_TRUE(pointer.mouseDown({1.0f, 1.0f}).has_value());
}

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

TEST(InputMappingTest, WindowSizesFollowTheOrientationAndFitTheDisplay) {
  const struct {
    Orientation o;
    int usableW, usableH;
    int w, h;
  } cases[] = {
      {Orientation::landscapeLeft, 1920, 1050, 1280, 720},  // the default fits
      {Orientation::landscapeLeft, 3840, 2100, 1280, 720},  // a big display: still the default
      {Orientation::landscapeLeft, 1366, 728, 1152, 648},   // a small laptop: 90% of its height
      {Orientation::landscapeLeft, 1024, 1300, 912, 513},   // narrow: 90% of its width
      {Orientation::portrait, 1920, 1050, 531, 944},        // 90% of the usable height
      {Orientation::portrait, 1600, 900, 450, 800},
      {Orientation::portrait, 3840, 2100, 1062, 1888},
      {Orientation::portrait, 500, 2000, 450, 800},  // narrow: 90% of its width
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH) +
                 (c.o == Orientation::portrait ? " portrait" : " landscape"));
    const WindowSize s = windowSizeFor(c.o, c.usableW, c.usableH);
    EXPECT_EQ(s.w, c.w);
    EXPECT_EQ(s.h, c.h);
    EXPECT_LE(s.w * 10, c.usableW * 9);
    EXPECT_LE(s.h * 10, c.usableH * 9);
    EXPECT_EQ(s.w * (c.o == Orientation::portrait ? 16 : 9),
              s.h * (c.o == Orientation::portrait ? 9 : 16));  // no letterbox bars when windowed
  }
}

TEST(InputMappingTest, FrameTimeIsTheRealTimeUpToATenthOfASecond) {
  const struct {
    double real;
    double game;
  } cases[] = {
      {0.0, 0.0},  {1.0 / 60.0, 1.0 / 60.0}, {0.099, 0.099}, {0.1, 0.1}, {0.25, 0.1}, {30.0, 0.1},
      {-0.01, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.real);
    EXPECT_DOUBLE_EQ(frameSeconds(c.real), c.game);
  }
}

}  // namespace
}  // namespace bw
