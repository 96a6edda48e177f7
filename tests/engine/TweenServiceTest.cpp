/*
 * Exercises the tween service frame by frame with no game loop: a test makes a Rig, adds requests
 * to it, and steps it at 1/60 s while reading the objects back. The service reports finished
 * cycles to the Rig, which logs the owner, step, frame number and a watched value. Durations are
 * therefore checked as exact frame numbers, counted from the frame in which a tween was added.
 * Tests add tweens through the Rig so that they carry its current frame, and the counter must go
 * up before each update for a new tween to advance. The cases go from timing and values through
 * cycle ends and replacement to pausing, stopping and changes made during an update.
 */
#include "engine/TweenService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Easing.h"
#include "engine/GameObject.h"

namespace {

using bw::Ease;
using bw::GameObject;
using bw::LoopType;
using bw::TweenKind;
using bw::TweenRequest;
using bw::Vec3;

// The smallest concrete behaviour, used as the receiver named in a request. The tests care about
// its identity, not about anything it does.
class Owner : public bw::Behaviour {
public:
  std::string_view className() const override { return "Owner"; }
};

struct Report {
  // Compared by address only, to tell which of two owners a report was for.
  const bw::Behaviour* owner;
  // An own copy, because the listener is handed a string_view that need not outlive the call.
  std::string step;
  std::uint64_t frame;
  float value;  // x of the watched property when the report arrived
};

// A small world: one service, a recording listener and a frame counter advanced at 60 fps.
struct Rig : bw::TweenListener {
  static constexpr double kDt = 1.0 / 60.0;

  bw::TweenService tweens;
  std::uint64_t frame = 1;  // current frame; add() stamps tweens with it
  std::vector<Report> reports;
  // Sampled at the moment of each report. The default gives 0, so Report::value means something
  // only in tests that set this.
  std::function<float()> watch = [] { return 0.0f; };
  // Runs inside the service's update, which lets a test add or stop tweens while the service is
  // still walking through them.
  std::function<void(std::string_view)> onReport;

  void tweenCycleEnded(bw::Behaviour& owner, std::string_view step) override {
    // Recorded before onReport runs, so the value is the one the finished cycle left and not one
    // changed by the callback.
    reports.push_back({&owner, std::string(step), frame, watch()});
    if (onReport) onReport(step);
  }

  void add(GameObject& o, TweenKind kind, const TweenRequest& r, bw::Behaviour* owner) {
    tweens.add(o, kind, r, owner, frame);
  }

  // Runs `n` further frames.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted up before the update. A tween added between two runs is stamped with the old
      // number and so advances in the very next update, while one added from a callback carries
      // the number of the update in progress and has to wait.
      ++frame;
      tweens.update(kDt, frame, *this);
    }
  }

  std::vector<std::string> steps() const {
    std::vector<std::string> s;
    for (const Report& r : reports)
      s.push_back(r.step);
    return s;
  }
  std::vector<std::uint64_t> frames() const {
    std::vector<std::uint64_t> f;
    for (const Report& r : reports)
      f.push_back(r.frame);
    return f;
  }
};

// Reads the property a kind drives: world space for moves and rotations, local for scale. It has
// to stay paired with write(), or the tests that loop over kinds would compare different spaces.
Vec3 read(const GameObject& o, TweenKind kind) {
  switch (kind) {
    case TweenKind::Move:
      return o.worldPosition();
    case TweenKind::Scale:
      return o.localScale();
    case TweenKind::Rotate:
      return o.worldEuler();
  }
  // Reached only if kind holds none of the listed values; it also gives every path a return value.
  return {};
}

void write(GameObject& o, TweenKind kind, Vec3 v) {
  switch (kind) {
    case TweenKind::Move:
      o.setWorldPosition(v);
      break;
    case TweenKind::Scale:
      o.setLocalScale(v);
      break;
    case TweenKind::Rotate:
      o.setWorldEuler(v);
      break;
  }
}

// Sets x alone and leaves y and z not given, which matters to the tests on missing axes. With
// linear easing the expected positions are plain fractions: 6 units in 1 s is 0.1 a frame.
TweenRequest linearX(float x, float time, std::string_view step = {}) {
  TweenRequest r;
  r.x = x;
  r.time = time;
  r.ease = Ease::linear;
  r.oncomplete = step;
  return r;
}

// ---------------------------------------------------------------- timing and duration

TEST(TweenService, ATweenAddedInAFrameFirstMovesInTheNext) {
  Rig rig;
  GameObject o("o");
  rig.frame = 10;
  rig.add(o, TweenKind::Move, linearX(6.0f, 1.0f), nullptr);
  // Calls update directly, since run() would first move the counter on to 11. The frame passed
  // equals the tween's stamp, so the object must stay at 0; the next call with 11 moves it by 6 /
  // 60 = 0.1.
  rig.tweens.update(Rig::kDt, 10, rig);
  EXPECT_EQ(o.worldPosition().x, 0.0f);
  rig.tweens.update(Rig::kDt, 11, rig);
  EXPECT_NEAR(o.worldPosition().x, 0.1f, 1e-5f);
}

// Each case states how many updates lead to the on-complete. Speed turns distance into time: the
// diagonal (6, 8) is 10 units long, so at speed 5 it takes 2 s or 120 frames, and 90 degrees at 45
// a second takes the same. A speed that is zero or negative finishes in the first update instead
// of falling back on the 3 s given as time.
TEST(TweenService, CycleLengthFollowsTimeSpeedAndDelay) {
  struct Case {
    const char* what;
    TweenKind kind;
    std::optional<float> x, y;
    float time;
    // When set, it decides the length and time is ignored.
    std::optional<float> speed;
    float delay;
    int frames;  // updates until the on-complete, counted from the frame of creation
  };
  const Case cases[] = {
      {"time only", TweenKind::Move, 10.0f, {}, 2.0f, {}, 0.0f, 120},
      {"speed overrides time", TweenKind::Move, 10.0f, {}, 5.0f, 5.0f, 0.0f, 120},
      {"speed over a diagonal", TweenKind::Move, 6.0f, 8.0f, 1.0f, 5.0f, 0.0f, 120},
      {"speed in degrees", TweenKind::Rotate, {}, {}, 1.0f, 45.0f, 0.0f, 120},
      {"delay then time", TweenKind::Move, 10.0f, {}, 1.0f, {}, 0.5f, 90},
      {"zero time", TweenKind::Move, 10.0f, {}, 0.0f, {}, 0.0f, 1},
      {"zero time after a delay", TweenKind::Move, 10.0f, {}, 0.0f, {}, 0.25f, 15},
      {"zero speed", TweenKind::Move, 10.0f, {}, 3.0f, 0.0f, 0.0f, 1},
      {"negative speed", TweenKind::Move, 10.0f, {}, 3.0f, -2.0f, 0.0f, 1},
      {"speed with nowhere to go", TweenKind::Move, 0.0f, {}, 3.0f, 5.0f, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    Owner owner;
    GameObject o("o");
    TweenRequest r;
    r.x = c.x;
    r.y = c.y;
    // The rotation case has no x or y, so its target is fixed here; the 120 frames in the table
    // depend on these 90 degrees.
    if (c.kind == TweenKind::Rotate) r.z = 90.0f;
    r.time = c.time;
    r.speed = c.speed;
    r.delay = c.delay;
    r.oncomplete = "done";
    rig.add(o, c.kind, r, &owner);
    const std::uint64_t created = rig.frame;
    // Stopping one frame short and then taking one more pins the end from both sides: a report
    // that came early fails the first check, a late one the second.
    rig.run(c.frames - 1);
    EXPECT_TRUE(rig.reports.empty());
    rig.run(1);
    EXPECT_EQ(rig.frames(), std::vector<std::uint64_t>{created + c.frames});
    const Vec3 v = read(o, c.kind);
    if (c.kind == TweenKind::Rotate) {
      EXPECT_EQ(v.z, 90.0f);
    } else {
      // Exact comparison is intended, because a finished tween must land on its target without
      // rounding left over from the easing. An axis not given is expected at its starting 0.
      EXPECT_EQ(v.x, c.x.value_or(0.0f));
      EXPECT_EQ(v.y, c.y.value_or(0.0f));
    }
    EXPECT_EQ(rig.tweens.size(), 0u);
  }
}

// ---------------------------------------------------------------- values

TEST(TweenService, KindsDriveWorldPositionLocalScaleAndWorldRotation) {
  Rig rig;
  GameObject parent("parent");
  GameObject child("child");
  parent.attachChildRaw(child);
  // The parent is moved, scaled and turned so that world and local values differ; with an identity
  // parent, a mix-up of the two spaces would go unnoticed.
  parent.setLocalPosition({10.0f, 0.0f, 0.0f});
  parent.setLocalScale({2.0f, 2.0f, 1.0f});
  parent.setLocalEuler({0.0f, 0.0f, 30.0f});

  TweenRequest move;
  move.x = 20.0f;
  move.y = 4.0f;
  TweenRequest scale;
  scale.x = 3.0f;
  TweenRequest turn;
  turn.z = 90.0f;
  rig.add(child, TweenKind::Move, move, nullptr);
  rig.add(child, TweenKind::Scale, scale, nullptr);
  rig.add(child, TweenKind::Rotate, turn, nullptr);
  // The requests keep the default time, which these 60 frames have to cover. All three kinds run
  // on one object together, so a move, a scale and a rotation must not replace one another.
  rig.run(60);

  EXPECT_NEAR(child.worldPosition().x, 20.0f, 1e-4f);
  EXPECT_NEAR(child.worldPosition().y, 4.0f, 1e-4f);
  EXPECT_EQ(child.localScale().x, 3.0f);
  EXPECT_EQ(child.localScale().y, 1.0f);
  EXPECT_NEAR(child.worldEuler().z, 90.0f, 1e-4f);
  // World 90 less the parent's 30 degrees.
  EXPECT_NEAR(child.localEuler().z, 60.0f, 1e-4f);
}

// The expected ends fit one rule: if the target is more than 180 degrees from the start, it is
// shifted by a single turn towards it. From 0 to 1080 gives 720, not 0, so whole turns survive;
// from 350 to 10 the difference is -340, which makes the end 370 and the path 20 degrees forward.
TEST(TweenService, RotationTakesTheEndNearestInTurnsAndRunsThroughEveryAngle) {
  struct Case {
    float startAngle;
    float target;
    float end;
  };
  const Case cases[] = {
      {0.0f, 1080.0f, 720.0f},
      {90.0f, 1080.0f, 720.0f},
      {0.0f, -1080.0f, -720.0f},
      {0.0f, 360.0f, 0.0f},
      {90.0f, 0.0f, 0.0f},
      {350.0f, 10.0f, 370.0f},
      {10.0f, 350.0f, -10.0f},
      // The start angle is read back in [0, 360): -90 is 270, 450 is 90.
      {-90.0f, 0.0f, 360.0f},
      {450.0f, 1080.0f, 720.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.startAngle << " to " << c.target);
    Rig rig;
    GameObject o("o");
    o.setWorldEuler({0.0f, 0.0f, c.startAngle});
    TweenRequest r;
    r.z = c.target;
    r.time = 1.0f;
    r.ease = Ease::linear;
    rig.add(o, TweenKind::Rotate, r, nullptr);
    // Brings the start into [0, 360) as the service is expected to read it: -90 becomes 270 and
    // 450 becomes 90. Adding 360 first keeps fmod from returning a negative angle.
    const float from = std::fmod(c.startAngle + 360.0f, 360.0f);
    rig.run(30);
    // The halfway angle shows the way taken, which the end alone could not. From 0 to 1080 it is
    // 360, so the angles read back are not wrapped.
    EXPECT_NEAR(o.worldEuler().z, from + (c.end - from) / 2.0f, 1e-3f);
    rig.run(30);
    EXPECT_EQ(o.worldEuler().z, c.end);
  }
}

TEST(TweenService, LoopingSpinAtSpeedTurnsTwiceEveryTwoSecondsWithoutASeam) {
  Rig rig;
  Owner owner;
  GameObject wheel("wheel");
  rig.watch = [&] { return wheel.worldEuler().z; };
  TweenRequest r;
  // From 0 the target -1080 is brought one turn nearer, to -720. At 360 degrees a second that is a
  // cycle of 2 s, or 120 frames of 6 degrees.
  r.z = -1080.0f;
  r.speed = 360.0f;
  r.ease = Ease::linear;
  r.loop = LoopType::loop;
  r.oncomplete = "turned";
  rig.add(wheel, TweenKind::Rotate, r, &owner);
  const std::uint64_t created = rig.frame;

  for (int k = 1; k <= 360; ++k) {
    rig.run(1);
    // -6 degrees a frame, every frame, across the cycle boundaries (720 is a whole turn).
    const double expected = k % 120 == 0 ? -720.0 : -6.0 * (k % 120);
    // On the last frame of a cycle the wheel shows the full -720, and one frame later -6. Since
    // 720 degrees is two whole turns, the picture moves by the same 6 degrees there as elsewhere.
    ASSERT_NEAR(wheel.worldEuler().z, expected, 1e-3) << "frame " << k;
  }
  EXPECT_EQ(rig.frames(),
            (std::vector<std::uint64_t>{created + 120, created + 240, created + 360}));
  for (const Report& rep : rig.reports)
    EXPECT_EQ(rep.value, -720.0f);
}

// Axes not given keep the value they have when the tween starts, not when it was requested.
TEST(TweenService, AxesNotGivenKeepWhereAnEarlierTweenLeftThem) {
  for (TweenKind kind : {TweenKind::Move, TweenKind::Scale}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Rig rig;
    GameObject o("o");
    write(o, kind, {1.0f, 1.0f, 5.0f});
    rig.add(o, kind, linearX(3.0f, 0.5f), nullptr);
    TweenRequest upOnly;
    upOnly.y = 4.0f;
    upOnly.time = 1.0f;
    // The delay lets the first tween, over after 30 frames, finish before this one starts at 60.
    // Had x been captured when the request was made, it would be pulled back from 3 to 1.
    upOnly.delay = 1.0f;
    upOnly.ease = Ease::linear;
    rig.add(o, kind, upOnly, nullptr);

    rig.run(45);  // the first has finished; the second is still in its delay
    EXPECT_EQ(read(o, kind).x, 3.0f);
    EXPECT_EQ(read(o, kind).y, 1.0f);
    rig.run(45);  // halfway through the second
    EXPECT_EQ(read(o, kind).x, 3.0f);
    // Frame 90 is halfway through the second tween: y runs from 1 to 4, so it stands at 2.5.
    EXPECT_NEAR(read(o, kind).y, 2.5f, 1e-5f);
    EXPECT_EQ(read(o, kind).z, 5.0f);
    rig.run(30);
    EXPECT_EQ(read(o, kind).x, 3.0f);
    EXPECT_EQ(read(o, kind).y, 4.0f);
    EXPECT_EQ(read(o, kind).z, 5.0f);
  }
}

// A child's move that leaves x out while its parent drives along x (two controls held at once):
// the child rides the parent, every frame and at the end; the given axis still goes to its world
// value. Put under another parent mid-move, the child stays where that left it.
TEST(TweenService, AxesNotGivenRideAParentThatMovesMeanwhile) {
  for (const bool reparented : {false, true}) {
    SCOPED_TRACE(reparented ? "put under another parent" : "riding");
    Rig rig;
    GameObject crane("crane");
    GameObject other("other");
    GameObject hook("hook");
    crane.setWorldPosition({-5.0f, -1.82f, 0.0f});
    crane.attachChildRaw(hook);
    hook.setLocalPosition({2.128f, 0.97f, 0.0f});
    TweenRequest drive = linearX(2.0f, 7.0f);
    // Equal to the crane's present y, so it drives along x only, 7 units in 7 s.
    drive.y = -1.82f;
    rig.add(crane, TweenKind::Move, drive, nullptr);
    TweenRequest up;
    up.y = -0.6f;
    // The hook starts at world y -1.82 + 0.97 = -0.85 and has 0.25 to climb, so at speed 1 its
    // move takes 15 frames. The parent is changed after 10, while the move is still running.
    up.speed = 1.0f;
    up.ease = Ease::linear;
    rig.add(hook, TweenKind::Move, up, nullptr);
    rig.run(10);
    ASSERT_NEAR(hook.localPosition().x, 2.128f, 1e-5f);
    if (reparented) hook.setParent(&other);
    // Read after the change of parent, so the check concerns what the remaining frames of the
    // tween do to x and not what setParent did.
    const float left = hook.worldPosition().x;
    for (int i = 0; i < 20; ++i) {
      rig.run(1);
      if (reparented) {
        ASSERT_EQ(hook.worldPosition().x, left) << "frame " << i;
      } else {
        ASSERT_NEAR(hook.localPosition().x, 2.128f, 1e-5f) << "frame " << i;
      }
    }
    EXPECT_NEAR(hook.worldPosition().y, -0.6f, 1e-5f);
    // Guards against an empty pass: after 30 frames the crane should be near -4.5, which shows
    // that the parent really moved while the hook kept its local x.
    EXPECT_GT(crane.worldPosition().x, -5.0f + 29.0f / 60.0f);
  }
}

// ---------------------------------------------------------------- cycle ends

TEST(TweenService, EachCycleEndsOnItsExactFinalValue) {
  struct Case {
    LoopType loop;
    std::vector<float> atReports;
    std::size_t aliveAfter;
  };
  const Case cases[] = {
      {LoopType::none, {3.0f}, 0},
      {LoopType::loop, {3.0f, 3.0f, 3.0f}, 1},
      {LoopType::pingPong, {3.0f, 1.0f, 3.0f}, 1},
  };
  // Curves that are not a plain run from start to end, so an exact final value has to come from
  // the end of the cycle itself and not from evaluating the curve.
  for (Ease e : {Ease::easeOutElastic, Ease::easeInOutBack, Ease::spring, Ease::punch}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << bw::easeName(e) << " loop " << static_cast<int>(c.loop));
      Rig rig;
      Owner owner;
      GameObject o("o");
      rig.watch = [&] { return o.localScale().x; };
      TweenRequest r = linearX(3.0f, 0.5f, "cycle");
      r.ease = e;
      r.loop = c.loop;
      rig.add(o, TweenKind::Scale, r, &owner);
      // Three cycles of 30 frames. A ping-pong tween ends its second one back at the starting
      // scale 1, hence 3, 1, 3, and stays alive like a loop.
      rig.run(90);
      std::vector<float> values;
      for (const Report& rep : rig.reports)
        values.push_back(rep.value);
      EXPECT_EQ(values, c.atReports);
      EXPECT_EQ(rig.tweens.size(), c.aliveAfter);
    }
  }
}

TEST(TweenService, PingPongRunsBackwardAsTheMirrorOfItsForwardCycle) {
  Rig rig;
  GameObject o("o");
  TweenRequest r = linearX(3.0f, 0.5f);
  r.ease = Ease::easeOutBounce;  // lopsided, so running it backward differs from running it again
  r.loop = LoopType::pingPong;
  rig.add(o, TweenKind::Scale, r, nullptr);
  std::vector<float> forward;
  for (int k = 1; k <= 30; ++k) {
    rig.run(1);
    forward.push_back(o.localScale().x);
  }
  for (int k = 1; k < 30; ++k) {
    rig.run(1);
    // forward[i] holds the value after i + 1 frames. Frame 31 therefore has to match frame 29,
    // which is forward[28]. The start value was never recorded, so frame 60 is checked separately
    // against 1.
    EXPECT_NEAR(o.localScale().x, forward[29 - k], 1e-5f) << "frame " << 30 + k;
  }
  rig.run(1);
  EXPECT_EQ(o.localScale().x, 1.0f);
  rig.run(15);  // forward again
  EXPECT_NEAR(o.localScale().x, forward[14], 1e-5f);
}

TEST(TweenService, LoopWithDelayRestsBetweenCycles) {
  Rig rig;
  Owner owner;
  GameObject o("o");
  TweenRequest r = linearX(6.0f, 1.0f, "cycle");
  r.delay = 0.5f;
  r.loop = LoopType::loop;
  rig.add(o, TweenKind::Move, r, &owner);
  const std::uint64_t created = rig.frame;

  // One frame short of the 30-frame delay. The 31 that follow use up its last frame and half of
  // the move, giving 3.
  rig.run(29);
  EXPECT_EQ(o.worldPosition().x, 0.0f);  // first delay
  rig.run(31);
  EXPECT_NEAR(o.worldPosition().x, 3.0f, 1e-5f);
  rig.run(30);
  EXPECT_EQ(o.worldPosition().x, 6.0f);
  // The rest after a cycle holds the end value; the jump back to the start comes only when the
  // next cycle begins.
  for (int k = 1; k < 30; ++k) {
    rig.run(1);
    ASSERT_EQ(o.worldPosition().x, 6.0f) << "resting, frame " << k;
  }
  // Frame 119 is behind us: one more ends the rest, and 30 frames of movement lead to 3 again.
  rig.run(31);  // rest over, then half a cycle from the start again
  EXPECT_NEAR(o.worldPosition().x, 3.0f, 1e-5f);
  rig.run(120);
  EXPECT_EQ(rig.frames(), (std::vector<std::uint64_t>{created + 90, created + 180, created + 270}));
}

// Cycles that end part-way through a frame hand the rest of that frame to what follows, so a
// loop ends at the first frame at or after k x (delay + time) from its creation.
TEST(TweenService, LoopsDoNotDriftWhenCyclesSplitFrames) {
  struct Case {
    float time;
    float delay;
    std::vector<std::uint64_t> ends;  // frames after creation
  };
  const Case cases[] = {
      {0.125f, 0.0f, {8, 15, 23, 30}},   // 7.5 frames a cycle
      {0.125f, 0.1f, {14, 27, 41, 54}},  // 13.5 frames a cycle, rest included
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "time " << c.time << " delay " << c.delay);
    Rig rig;
    Owner owner;
    GameObject o("o");
    TweenRequest r = linearX(1.0f, c.time, "cycle");
    r.delay = c.delay;
    r.loop = LoopType::loop;
    rig.add(o, TweenKind::Move, r, &owner);
    rig.run(static_cast<int>(c.ends.back()));
    std::vector<std::uint64_t> ends;
    for (std::uint64_t f : rig.frames())
      ends.push_back(f - 1);
    EXPECT_EQ(ends, c.ends);
  }
}

// ---------------------------------------------------------------- conflict rule

TEST(TweenService, ASecondMoveReplacesTheRunningOneUnlessIdentical) {
  struct Case {
    const char* what;
    bool sameRequest;
    bool sameOwner;
    const char* step;     // the one on-complete that is reported
    std::uint64_t frame;  // and when
  };
  const Case cases[] = {
      // The second starts in frame 32 and replaces the first where it stands.
      {"different request", false, true, "second", 91},
      {"same request, other owner", true, false, "first", 91},
      // The second is dropped; the first runs its own course.
      {"identical", true, true, "first", 61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    Owner a;
    Owner b;
    GameObject o("o");
    const TweenRequest first = linearX(10.0f, 1.0f, "first");
    rig.add(o, TweenKind::Move, first, &a);
    rig.run(30);
    TweenRequest second = first;
    if (!c.sameRequest) {
      // Leaves x out, so x must stay where the replaced tween had brought it.
      second.x.reset();
      second.y = 3.0f;
      second.oncomplete = "second";
    }
    Owner* secondOwner = c.sameOwner ? &a : &b;
    rig.add(o, TweenKind::Move, second, secondOwner);
    rig.run(1);
    const float xWhenSecondStarted = o.worldPosition().x;
    // Checked after an update and not straight after add(), because the conflict is settled when
    // the second tween starts.
    EXPECT_EQ(rig.tweens.size(), 1u);
    // Long enough to pass both 61 and 91, so an unwanted second report would show up in the count.
    rig.run(120);

    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].step, c.step);
    EXPECT_EQ(rig.reports[0].frame, c.frame);
    EXPECT_EQ(rig.reports[0].owner, secondOwner);
    if (c.sameRequest) {
      EXPECT_EQ(o.worldPosition().x, 10.0f);
    } else {
      EXPECT_EQ(o.worldPosition().x, xWhenSecondStarted);
      EXPECT_EQ(o.worldPosition().y, 3.0f);
    }
  }
}

TEST(TweenService, StaggeredDelayedMovesPlayOneAfterTheOther) {
  Rig rig;
  Owner owner;
  GameObject o("o");
  const char* steps[] = {"a", "b", "c"};
  for (int i = 0; i < 3; ++i) {
    TweenRequest r = linearX(static_cast<float>(i + 1), 0.5f, steps[i]);
    // Each delay runs out just as the tween before it ends. The one that starts must not replace
    // the other before it has landed and reported, or a step would be missing from the list.
    r.delay = 0.5f * static_cast<float>(i);
    rig.add(o, TweenKind::Move, r, &owner);
  }
  // A tween that has not started does not count as running, though countOn includes those still
  // waiting in their delay.
  EXPECT_FALSE(rig.tweens.hasRunning(o, TweenKind::Move));
  rig.run(1);
  EXPECT_TRUE(rig.tweens.hasRunning(o, TweenKind::Move));
  EXPECT_EQ(rig.tweens.countOn(o), 3u);
  rig.run(44);
  EXPECT_NEAR(o.worldPosition().x, 1.5f, 1e-5f);
  rig.run(60);
  EXPECT_EQ(rig.steps(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(rig.frames(), (std::vector<std::uint64_t>{31, 61, 91}));
  EXPECT_EQ(o.worldPosition().x, 3.0f);
  EXPECT_EQ(rig.tweens.size(), 0u);
}

// ---------------------------------------------------------------- pause, resume, stop

TEST(TweenService, PauseDuringTheDelayKeepsTheRestOfTheDelay) {
  Rig rig;
  Owner owner;
  GameObject o("o");
  TweenRequest r = linearX(6.0f, 1.0f, "done");
  r.delay = 1.0f;
  rig.add(o, TweenKind::Move, r, &owner);
  rig.run(30);
  rig.tweens.pause(o);
  rig.run(100);
  rig.tweens.resume(o);
  // With the 30 frames before the pause this makes 59 of the 60 delay frames. The 100 paused ones
  // do not count, so nothing has moved yet; the next 31 finish the delay and half the move.
  rig.run(29);
  EXPECT_EQ(o.worldPosition().x, 0.0f);
  EXPECT_FALSE(rig.tweens.hasRunning(o, TweenKind::Move));
  rig.run(31);
  EXPECT_NEAR(o.worldPosition().x, 3.0f, 1e-5f);
  rig.run(30);
  EXPECT_EQ(rig.frames(), std::vector<std::uint64_t>{1 + 30 + 100 + 30 + 60});
}

TEST(TweenService, PauseFreezesOnlyThatObjectAndResumeContinues) {
  Rig rig;
  Owner owner;
  GameObject o("o");
  GameObject child("child");
  o.attachChildRaw(child);
  rig.add(o, TweenKind::Scale, linearX(3.0f, 1.0f, "o"), &owner);
  rig.add(
      child, TweenKind::Rotate,
      [] {
        TweenRequest r;
        r.z = 90.0f;
        r.ease = Ease::linear;
        return r;
      }(),
      nullptr);
  rig.run(30);
  rig.tweens.pause(o);
  rig.run(60);
  // The scale goes from 1 to 3 in 60 frames and was halfway at the pause, so it has to hold 2
  // through all 60 paused frames.
  EXPECT_NEAR(o.localScale().x, 2.0f, 1e-5f);
  EXPECT_EQ(child.localEuler().z, 90.0f);  // the child's own tween went on
  // A paused tween still counts as running.
  EXPECT_TRUE(rig.tweens.hasRunning(o, TweenKind::Scale));
  EXPECT_TRUE(rig.reports.empty());
  rig.tweens.resume(o);
  rig.run(15);
  EXPECT_NEAR(o.localScale().x, 2.5f, 1e-5f);
  rig.run(15);
  EXPECT_EQ(rig.frames(), std::vector<std::uint64_t>{1 + 30 + 60 + 30});
  EXPECT_EQ(o.localScale().x, 3.0f);
}

TEST(TweenService, StopLeavesAPulsingScaleWhereItStood) {
  Rig rig;
  Owner owner;
  GameObject button("next");
  TweenRequest pulse;
  pulse.x = 1.1f;
  pulse.y = 1.1f;
  pulse.time = 0.5f;
  pulse.ease = Ease::easeInBounce;
  pulse.loop = LoopType::pingPong;
  pulse.oncomplete = "pulsed";
  rig.add(button, TweenKind::Scale, pulse, &owner);
  TweenRequest move = linearX(5.0f, 1.0f, "moved");
  rig.add(button, TweenKind::Move, move, &owner);
  rig.run(40);  // one forward cycle, a third of the way back
  const Vec3 atStop = button.localScale();
  const Vec3 posAtStop = button.worldPosition();
  // Makes sure the scale was caught strictly between its two ends; otherwise a stop that snapped
  // to one of them could pass.
  ASSERT_GT(atStop.x, 1.0f);
  ASSERT_LT(atStop.x, 1.1f);
  rig.tweens.stop(button);
  EXPECT_EQ(rig.tweens.countOn(button), 0u);
  rig.run(200);
  EXPECT_EQ(button.localScale(), atStop);
  EXPECT_EQ(button.worldPosition(), posAtStop);
  // The one report is from the forward cycle finished before the stop. The stopped move must not
  // report "moved".
  EXPECT_EQ(rig.steps(), std::vector<std::string>{"pulsed"});
}

// ---------------------------------------------------------------- lifetimes and re-entry

TEST(TweenService, ForgottenOwnerTweensRunOnSilently) {
  Rig rig;
  Owner owner;
  GameObject o("o");
  rig.add(o, TweenKind::Move, linearX(4.0f, 1.0f, "done"), &owner);
  rig.run(10);
  // Cuts the link to the receiver only: the object still arrives after the remaining 50 frames,
  // but nobody is told.
  rig.tweens.forgetOwner(owner);
  rig.run(50);
  EXPECT_EQ(o.worldPosition().x, 4.0f);
  EXPECT_TRUE(rig.reports.empty());
}

TEST(TweenService, SceneLoadKeepsOnlyTweensOfKeptObjects) {
  Rig rig;
  GameObject kept("kept");
  kept.setKeptAcrossLoads(true);
  GameObject gone("gone");
  rig.add(gone, TweenKind::Move, linearX(4.0f, 1.0f), nullptr);
  rig.add(kept, TweenKind::Move, linearX(4.0f, 1.0f), nullptr);
  // Placed after the kept tween, so the removal has to work on both sides of a survivor.
  rig.add(gone, TweenKind::Scale, linearX(4.0f, 1.0f), nullptr);
  rig.run(30);
  rig.tweens.clearForSceneLoad();
  EXPECT_EQ(rig.tweens.size(), 1u);
  EXPECT_EQ(rig.tweens.countOn(gone), 0u);
  rig.run(30);
  EXPECT_EQ(kept.worldPosition().x, 4.0f);
  // Half of the way to 4, where the load caught it; the 30 frames since then must not have moved
  // it.
  EXPECT_NEAR(gone.worldPosition().x, 2.0f, 1e-5f);
}

TEST(TweenService, AListenerMayAddAndStopTweensDuringTheUpdate) {
  Rig rig;
  Owner owner;
  GameObject a("a");
  GameObject b("b");
  GameObject c("c");
  TweenRequest looping = linearX(1.0f, 0.5f, "a-looped");
  looping.loop = LoopType::loop;
  rig.add(a, TweenKind::Move, looping, &owner);
  // Moves 1 unit a frame. The looping tween reports in frame 30 before this one's turn, so
  // stopping it there must leave it at 29.
  rig.add(c, TweenKind::Move, linearX(60.0f, 1.0f), nullptr);  // after a's: same frame, later
  rig.onReport = [&](std::string_view) {
    rig.tweens.stop(c);
    rig.tweens.stop(a);  // the tween that is reporting
    // Enough to grow the array while the update walks it; all identical, so one survives.
    for (int i = 0; i < 50; ++i)
      rig.add(b, TweenKind::Move, linearX(6.0f, 1.0f), &owner);
  };
  rig.run(30);
  EXPECT_EQ(rig.steps(), std::vector<std::string>{"a-looped"});
  EXPECT_EQ(c.worldPosition().x, 29.0f);  // not advanced after being stopped
  EXPECT_EQ(b.worldPosition().x, 0.0f);   // not advanced in the frame it was added
  // The two stopped tweens are gone and the 50 new ones are all still waiting; duplicates are
  // dropped when they start, in the next update, not when they are added.
  EXPECT_EQ(rig.tweens.size(), 50u);
  rig.run(1);
  EXPECT_NEAR(b.worldPosition().x, 0.1f, 1e-5f);
  EXPECT_EQ(rig.tweens.size(), 1u);
  rig.run(100);
  // The surviving tween on b names no step, so its end brings no report and the callback does not
  // add another batch.
  EXPECT_EQ(rig.steps(), std::vector<std::string>{"a-looped"});
  EXPECT_EQ(b.worldPosition().x, 6.0f);
  EXPECT_EQ(a.worldPosition().x, 1.0f);
}

}  // namespace
