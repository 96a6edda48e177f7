// The one-per-object-and-kind rule and the update order with many objects and tweens at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TweenService.h"

namespace bw {
namespace {

class Owner : public Behaviour {
public:
  std::string_view className() const override { return "Owner"; }
};

// Records which object's tween ended, in what frame, by the object's name in the step.
struct Recorder : TweenListener {
  static constexpr double kDt = 1.0 / 60.0;
  TweenService tweens;
  std::uint64_t frame = 1;
  std::vector<std::string> ends;
  std::vector<std::uint64_t> endFrames;
  void tweenCycleEnded(Behaviour&, std::string_view step) override {
    ends.emplace_back(step);
    endFrames.push_back(frame);
  }
  void run(int n) {
    for (int i = 0; i < n; ++i)
      tweens.update(kDt, ++frame, *this);
  }
};

TweenRequest linear(std::optional<float> x, std::optional<float> y, float time,
                    std::string_view step) {
  return {.x = x, .y = y, .time = time, .ease = Ease::linear, .oncomplete = step};
}

struct Objects {
  explicit Objects(int n) {
    for (int i = 0; i < n; ++i) {
      names.push_back("o" + std::to_string(i));
      all.push_back(std::make_unique<GameObject>(names.back()));
    }
  }
  GameObject& operator[](int i) { return *all[static_cast<std::size_t>(i)]; }
  std::vector<std::string> names;  // also the on-complete steps (they must outlive the tweens)
  std::vector<std::unique_ptr<GameObject>> all;
};

TEST(TweenMany, EachObjectKeepsOneTweenPerKindAndEndsComeInTheOrderTheyWereAdded) {
  constexpr int kObjects = 600;
  Recorder rec;
  Owner owner;
  Objects objs(kObjects);
  const std::string_view first = "first";
  for (int i = 0; i < kObjects; ++i)
    rec.tweens.add(objs[i], TweenKind::Move, linear(10.0f, {}, 1.0f, first), &owner, rec.frame);
  rec.run(30);
  // Every third object is asked for the identical move again (dropped, the first runs on);
  // the others get a different move, which replaces the first where it stands. Each object
  // also turns, which does not conflict with its move.
  std::vector<float> xWhenReplaced(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    const TweenRequest again =
        i % 3 == 0 ? linear(10.0f, {}, 1.0f, first) : linear({}, 3.0f, 1.0f, objs.names[i]);
    rec.tweens.add(objs[i], TweenKind::Move, again, &owner, rec.frame);
    TweenRequest turn{.z = 90.0f, .time = 0.5f, .ease = Ease::linear, .oncomplete = "turn"};
    rec.tweens.add(objs[i], TweenKind::Rotate, turn, &owner, rec.frame);
  }
  rec.run(1);  // frame 32: the new ones start
  EXPECT_EQ(rec.tweens.size(), 2u * kObjects);
  for (int i = 0; i < kObjects; ++i) {
    EXPECT_TRUE(rec.tweens.hasRunning(objs[i], TweenKind::Move));
    EXPECT_TRUE(rec.tweens.hasRunning(objs[i], TweenKind::Rotate));
    EXPECT_FALSE(rec.tweens.hasRunning(objs[i], TweenKind::Scale));
    EXPECT_EQ(rec.tweens.countOn(objs[i]), 2u);
    xWhenReplaced[static_cast<std::size_t>(i)] = objs[i].worldPosition().x;
  }
  rec.run(120);

  // Frame 61: the kept first moves (added first), then every turn; frame 91: the replacements.
  std::vector<std::string> want;
  std::vector<std::uint64_t> wantFrames;
  for (int i = 0; i < kObjects; i += 3) {
    want.emplace_back(first);
    wantFrames.push_back(61);
  }
  for (int i = 0; i < kObjects; ++i) {
    want.emplace_back("turn");
    wantFrames.push_back(61);
  }
  for (int i = 0; i < kObjects; ++i) {
    if (i % 3 == 0) continue;
    want.push_back(objs.names[static_cast<std::size_t>(i)]);
    wantFrames.push_back(91);
  }
  EXPECT_EQ(rec.ends, want);
  EXPECT_EQ(rec.endFrames, wantFrames);
  for (int i = 0; i < kObjects; ++i) {
    SCOPED_TRACE(objs.names[static_cast<std::size_t>(i)]);
    if (i % 3 == 0) {
      EXPECT_EQ(objs[i].worldPosition().x, 10.0f);
    } else {
      EXPECT_EQ(objs[i].worldPosition().x, xWhenReplaced[static_cast<std::size_t>(i)]);
      EXPECT_EQ(objs[i].worldPosition().y, 3.0f);
    }
  }
  EXPECT_EQ(rec.tweens.size(), 0u);
}

TEST(TweenMany, TweensAddedAfterOthersWereStoppedStillEndAfterTheEarlierOnes) {
  Recorder rec;
  Owner owner;
  Objects objs(20);
  for (int i = 0; i < 10; ++i) {
    rec.tweens.add(objs[i], TweenKind::Move, linear(1.0f, {}, 0.5f, objs.names[i]), &owner,
                   rec.frame);
  }
  // Stopping six of ten frees their places; the next six tweens take them.
  for (int i : {1, 3, 5, 7, 8, 9})
    rec.tweens.stop(objs[i]);
  EXPECT_EQ(rec.tweens.size(), 4u);
  for (int i = 10; i < 16; ++i) {
    rec.tweens.add(objs[i], TweenKind::Move, linear(1.0f, {}, 0.5f, objs.names[i]), &owner,
                   rec.frame);
  }
  rec.run(40);
  EXPECT_EQ(rec.ends, (std::vector<std::string>{"o0", "o2", "o4", "o6", "o10", "o11", "o12", "o13",
                                                "o14", "o15"}));
}

TEST(TweenMany, StoppingOneObjectAmongManyLeavesTheOthersAndFreesItsKinds) {
  Recorder rec;
  Owner owner;
  Objects objs(200);
  for (int i = 0; i < 200; ++i) {
    rec.tweens.add(objs[i], TweenKind::Scale, {.x = 2.0f, .time = 1.0f}, &owner, rec.frame);
  }
  // Object 50 also has two moves waiting one after the other.
  TweenRequest later = linear(4.0f, {}, 0.5f, "later");
  later.delay = 0.5f;
  rec.tweens.add(objs[50], TweenKind::Move, linear(2.0f, {}, 0.5f, "soon"), &owner, rec.frame);
  rec.tweens.add(objs[50], TweenKind::Move, later, &owner, rec.frame);
  rec.run(10);
  EXPECT_EQ(rec.tweens.countOn(objs[50]), 3u);
  rec.tweens.stop(objs[50]);
  EXPECT_EQ(rec.tweens.countOn(objs[50]), 0u);
  EXPECT_FALSE(rec.tweens.hasRunning(objs[50], TweenKind::Scale));
  EXPECT_EQ(rec.tweens.size(), 199u);
  // A new tween on it starts with nothing left to replace.
  rec.tweens.add(objs[50], TweenKind::Move, linear(-1.0f, {}, 0.25f, "new"), &owner, rec.frame);
  rec.run(60);
  EXPECT_EQ(rec.ends, std::vector<std::string>{"new"});
  EXPECT_EQ(objs[50].worldPosition().x, -1.0f);
  EXPECT_EQ(objs[51].localScale().x, 2.0f);
}

}  // namespace
}  // namespace bw
