/*
 * Checks the bw easing functions at three points: the ends of the curves, the values in between,
 * and the names. The first tests walk the numbers from 0 up to bw::kEaseCount, so a curve added to
 * the enum comes under them without an edit here. Curves with a known equation are compared with a
 * table of sample values, while spring and punch, which have no row in it, are held to the shape
 * of their motion. The last tests tie names to numbers in both directions and set how a name is
 * matched.
 */
#include "engine/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace {

using bw::Ease;

// Nothing checks the range here: the loops stop below bw::kEaseCount, and a number outside the
// enum would be passed on as it is.
Ease easeAt(int i) {
  return static_cast<Ease>(i);
}
// Dividing a whole number avoids the drift of adding 0.01f again and again: k = 99 gives the same
// float as 0.99f.
float hundredths(int k) {
  return static_cast<float>(k) / 100.0f;
}

TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (int i = 0; i < bw::kEaseCount; ++i) {
    SCOPED_TRACE(bw::easeName(easeAt(i)));
    // The comparison is exact because an equation alone can miss its end: the one for easeInExpo
    // gives 2^-10, about 0.001, at t = 0.
    EXPECT_EQ(bw::ease(easeAt(i), 0.0f), 0.0f);
    EXPECT_EQ(bw::ease(easeAt(i), 1.0f), 1.0f);
  }
}

// Pinning the ends must not hide a jump: next to each end every curve is already close to it.
TEST(Easing, NoCurveJumpsAtItsEnds) {
  for (int i = 0; i < bw::kEaseCount; ++i) {
    SCOPED_TRACE(bw::easeName(easeAt(i)));
    // The tolerance has to admit curves that are steep at an end: easeOutCirc is already at
    // sqrt(2e-6), about 0.0014, here.
    EXPECT_NEAR(bw::ease(easeAt(i), 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(bw::ease(easeAt(i), 1.0f - 1e-6f), 1.0f, 0.01f);
  }
}

TEST(Easing, OutOfRangeProgressIsClampedToTheEnds) {
  for (int i = 0; i < bw::kEaseCount; ++i) {
    SCOPED_TRACE(bw::easeName(easeAt(i)));
    EXPECT_EQ(bw::ease(easeAt(i), -0.5f), 0.0f);
    EXPECT_EQ(bw::ease(easeAt(i), 1.5f), 1.0f);
  }
}

// Expected values worked out separately from the published equations in their general form
// (begin 0, change 1, duration 1), in double precision.
struct Samples {
  Ease ease;
  std::array<float, 5> at;  // at t = 0.1, 0.25, 0.5, 0.75, 0.97
};

// Paired by index with Samples::at, so a change of order or number here needs the same change in
// every row of the table.
constexpr std::array<float, 5> kSampleTimes = {0.1f, 0.25f, 0.5f, 0.75f, 0.97f};

constexpr Samples kNamedCurves[] = {
    {Ease::easeInQuad, {0.0100000f, 0.0625000f, 0.2500000f, 0.5625000f, 0.9409000f}},
    {Ease::easeOutQuad, {0.1900000f, 0.4375000f, 0.7500000f, 0.9375000f, 0.9991000f}},
    {Ease::easeInOutQuad, {0.0200000f, 0.1250000f, 0.5000000f, 0.8750000f, 0.9982000f}},
    {Ease::easeInCubic, {0.0010000f, 0.0156250f, 0.1250000f, 0.4218750f, 0.9126730f}},
    {Ease::easeOutCubic, {0.2710000f, 0.5781250f, 0.8750000f, 0.9843750f, 0.9999730f}},
    {Ease::easeInOutCubic, {0.0040000f, 0.0625000f, 0.5000000f, 0.9375000f, 0.9998920f}},
    {Ease::easeInQuart, {0.0001000f, 0.0039062f, 0.0625000f, 0.3164062f, 0.8852928f}},
    {Ease::easeOutQuart, {0.3439000f, 0.6835938f, 0.9375000f, 0.9960938f, 0.9999992f}},
    {Ease::easeInOutQuart, {0.0008000f, 0.0312500f, 0.5000000f, 0.9687500f, 0.9999935f}},
    {Ease::easeInQuint, {0.0000100f, 0.0009766f, 0.0312500f, 0.2373047f, 0.8587340f}},
    {Ease::easeOutQuint, {0.4095100f, 0.7626953f, 0.9687500f, 0.9990234f, 1.0000000f}},
    {Ease::easeInOutQuint, {0.0001600f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9999996f}},
    {Ease::easeInSine, {0.0123117f, 0.0761205f, 0.2928932f, 0.6173166f, 0.9528935f}},
    {Ease::easeOutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9988899f}},
    {Ease::easeInOutSine, {0.0244717f, 0.1464466f, 0.5000000f, 0.8535534f, 0.9977810f}},
    {Ease::easeInExpo, {0.0019531f, 0.0055243f, 0.0312500f, 0.1767767f, 0.8122524f}},
    {Ease::easeOutExpo, {0.5000000f, 0.8232233f, 0.9687500f, 0.9944757f, 0.9987977f}},
    {Ease::easeInOutExpo, {0.0019531f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9992599f}},
    {Ease::easeInCirc, {0.0050126f, 0.0317542f, 0.1339746f, 0.3385622f, 0.7568951f}},
    {Ease::easeOutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9995499f}},
    {Ease::easeInOutCirc, {0.0101021f, 0.0669873f, 0.5000000f, 0.9330127f, 0.9990992f}},
    {Ease::easeInBounce, {0.0118750f, 0.0273438f, 0.2343750f, 0.5273438f, 0.9931937f}},
    {Ease::easeOutBounce, {0.0756250f, 0.4726562f, 0.7656250f, 0.9726562f, 0.9861813f}},
    {Ease::easeInOutBounce, {0.0300000f, 0.1171875f, 0.5000000f, 0.8828125f, 0.9929875f}},
    {Ease::easeInBack, {-0.0143142f, -0.0641366f, -0.0876975f, 0.1825903f, 0.8646425f}},
    {Ease::easeOutBack, {0.4088280f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0014585f}},
    {Ease::easeInOutBack, {-0.0375186f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0042826f}},
    {Ease::easeInElastic, {0.0019531f, -0.0055243f, -0.0156250f, 0.0883883f, 0.6571260f}},
    {Ease::easeOutElastic, {1.2500000f, 0.9116117f, 1.0156250f, 1.0055243f, 0.9998743f}},
    {Ease::easeInOutElastic, {0.0003392f, 0.0119694f, 0.5000000f, 0.9880306f, 0.9993724f}},
    {Ease::linear, {0.1f, 0.25f, 0.5f, 0.75f, 0.97f}},
};

TEST(Easing, NamedCurvesFollowTheirEquations) {
  for (const Samples& s : kNamedCurves) {
    for (std::size_t k = 0; k < kSampleTimes.size(); ++k) {
      SCOPED_TRACE(testing::Message() << bw::easeName(s.ease) << " at t = " << kSampleTimes[k]);
      // The tolerance covers float arithmetic and the seven decimals of the table: easeOutQuint at
      // 0.97 is 1 - 0.03^5, which is written there as 1.
      EXPECT_NEAR(bw::ease(s.ease, kSampleTimes[k]), s.at[k], 1e-5f);
    }
  }
}

TEST(Easing, SpringOvershootsThenSettlesOnOne) {
  float peak = 0.0f;
  for (int k = 1; k < 100; ++k)
    peak = std::max(peak, bw::ease(Ease::spring, hundredths(k)));
  EXPECT_GT(peak, 1.1f);
  // From t = 0.90 on, the swing must have died down to within a hundredth of the target.
  for (int k = 90; k < 100; ++k)
    EXPECT_NEAR(bw::ease(Ease::spring, hundredths(k)), 1.0f, 0.01f);
}

TEST(Easing, PunchKicksPastTheTargetAndStaysAboveZero) {
  float peak = 0.0f;
  for (int k = 1; k < 100; ++k) {
    const float v = bw::ease(Ease::punch, hundredths(k));
    peak = std::max(peak, v);
    // The loop starts at k = 1 because the curve is exactly 0 at t = 0, which would fail this
    // strict comparison.
    EXPECT_GT(v, 0.0f) << "t = " << hundredths(k);
  }
  EXPECT_GT(peak, 1.1f);
}

// Scene files store the number; the names must sit at the numbers the scenes were written with.
TEST(Easing, NamesSitAtTheirStoredNumbers) {
  struct Case {
    const char* name;
    int number;
  };
  // A curve inserted in the middle of the enum shifts the numbers after it and fails here; new
  // ones have to leave these numbers alone.
  const Case cases[] = {{"easeInQuad", 0},  {"easeInOutQuint", 11},   {"easeOutExpo", 16},
                        {"linear", 21},     {"spring", 22},           {"easeInBounce", 23},
                        {"easeInBack", 26}, {"easeInOutElastic", 31}, {"punch", 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bw::easeName(easeAt(c.number)), c.name);
    // An empty optional equals no Ease, so a name that is not recognised fails too.
    EXPECT_EQ(bw::easeFromName(c.name), easeAt(c.number));
  }
  // The round trip also catches two numbers sharing one name, since the name can lead back to just
  // one of them.
  for (int i = 0; i < bw::kEaseCount; ++i)
    EXPECT_EQ(bw::easeFromName(bw::easeName(easeAt(i))), easeAt(i));
}

TEST(Easing, NamesMatchWithoutRegardToCase) {
  struct Case {
    const char* text;
    std::optional<Ease> expected;
  };
  // The whole text has to match: a missing letter, a trailing space, an extra letter and the empty
  // string all give no curve rather than the nearest one.
  const Case cases[] = {
      {"easeOutBounce", Ease::easeOutBounce},
      {"easeoutbounce", Ease::easeOutBounce},
      {"EASEOUTBOUNCE", Ease::easeOutBounce},
      {"EaseInOutSine", Ease::easeInOutSine},
      {"LINEAR", Ease::linear},
      {"easeOutBounc", std::nullopt},
      {"easeOutBounce ", std::nullopt},
      {"easeOutBounceX", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(bw::easeFromName(c.text), c.expected);
  }
}

}  // namespace
