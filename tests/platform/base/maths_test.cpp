/*
 * Checks the vector, rotation and rounding functions against values worked out by hand, including
 * the inputs where a plain formula breaks down. Rotations are mostly compared by what they do to a
 * vector, because different angles or quaternions can describe the same turn. The remaining tests
 * cover zero-length vectors, interpolation outside its range and conversion of doubles that no
 * integer can hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/base/maths.h"

namespace wf {
namespace {

// Compares each component on its own, so a failure shows which axis is off; the default tolerance
// leaves room for float rounding in the trigonometry.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Maths, LeftHandedTurnsAndAxes) {
  ExpectNear(Euler({0, 90, 0}) * Vector3(0, 0, 1), {1, 0, 0});   // yaw 90 takes forward to right
  ExpectNear(Euler({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0});  // pitch 90 looks down
  ExpectNear(Euler({0, 0, 90}) * Vector3(1, 0, 0), {0, 1, 0});
  // z first, then x, then y
  Quaternion composed = AngleAxis(30, {0, 1, 0}) * AngleAxis(20, {1, 0, 0}) * AngleAxis(10, {0, 0, 1});
  // In a product the rightmost rotation acts first, so the vector turns 10 degrees about z, then
  // 20 about x, then 30 about y. Three unequal angles make any other order give a different
  // result.
  ExpectNear(Euler({20, 30, 10}) * Vector3(0.3f, 0.5f, 0.7f), composed * Vector3(0.3f, 0.5f, 0.7f));
}

TEST(Maths, EulerAnglesReadBackInRange) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30}},     {{-10, -20, -30}, {350, 340, 330}}, {{0, 360, 0}, {0, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},       {{45, 180, 0}, {45, 180, 0}},       {{0, 0, 0}, {0, 0, 0}},
      {{89.9f, 10, 0}, {89.9f, 10, 0}}, {{300, 200, 100}, {300, 200, 100}},
  };
  for (const auto& c : cases) {
    Vector3 got = EulerAngles(Euler(c.in));
    for (int i = 0; i < 3; ++i) {
      // Angles read back lie from 0 up to but not including 360: -10 returns as 350, and 360 as 0.
      EXPECT_GE(got[i], 0.0f);
      EXPECT_LT(got[i], 360.0f);
    }
    // Compare rotations, since some triples name the same one.
    ExpectNear(Euler(got) * Vector3(0.2f, 0.4f, 0.9f), Euler(c.in) * Vector3(0.2f, 0.4f, 0.9f), 1e-3f);
    // Close to a pitch of 90 yaw and roll act about nearly the same axis, so small rounding shifts
    // them a lot; the 89.9 row is therefore judged by its rotation alone.
    if (c.in.x < 89) ExpectNear(got, c.out, 2e-3f);
  }
  // Straight up: the roll folds into the yaw and the rotation is kept.
  Vector3 up = EulerAngles(Euler({90, 30, 20}));
  ExpectNear(Euler(up) * Vector3(1, 0, 0), Euler({90, 30, 20}) * Vector3(1, 0, 0), 1e-3f);
}

TEST(Maths, ZeroVectorsAreHarmless) {
  ExpectNear(Normalized({0, 0, 0}), {0, 0, 0});
  // A length of 1e-6 is treated as zero, which avoids scaling rounding noise up to a unit vector.
  ExpectNear(Normalized({1e-6f, 0, 0}), {0, 0, 0});
  ExpectNear(Normalized({3, 0, 4}), {0.6f, 0, 0.8f});
  // A zero direction gives the identity rotation; the quaternion's arguments start with w.
  EXPECT_EQ(LookRotation({0, 0, 0}), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(Angle({0, 0, 0}, {1, 0, 0}), 0);
  ExpectNear(LookRotation({1, 0, 0}) * Vector3(0, 0, 1), {1, 0, 0});
  ExpectNear(LookRotation({0, 1, 0}) * Vector3(0, 0, 1), {0, 1, 0});  // along up still looks there
  EXPECT_NEAR(Angle({1, 0, 0}, {0, 0, 1}), 90, 1e-4);
}

TEST(Maths, InterpolationClampsAndFolds) {
  ExpectNear(Lerp({0, 0, 0}, {10, 0, 0}, 2), {10, 0, 0});
  ExpectNear(Lerp({0, 0, 0}, {10, 0, 0}, -1), {0, 0, 0});
  // Direction and length are blended separately: halfway between the axes is 45 degrees, and
  // halfway between lengths 1 and 2 is 1.5.
  ExpectNear(Slerp({1, 0, 0}, {0, 0, 2}, 0.5f), Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 1.5f);
  // The value runs up to 2 and back: 3 folds to 4 - 3 = 1, and 5 is 1 past a full cycle of 4.
  EXPECT_FLOAT_EQ(PingPong(3, 2), 1);
  EXPECT_FLOAT_EQ(PingPong(5, 2), 1);
  EXPECT_FLOAT_EQ(PingPong(1.5f, 2), 1.5f);
  EXPECT_TRUE(NearlyEqual({1, 1, 1}, {1, 1, 1.000001f}));
  EXPECT_FALSE(NearlyEqual({1, 1, 1}, {1, 1, 1.001f}));
}

TEST(Maths, FloatToIntSaturatesAndRoundsHalvesToEven) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Saturating cuts toward zero, so 2.6 gives 2; rounding takes halves to the even neighbour, so
  // 1.5 and 2.5 both give 2. NaN becomes 0, and values out of range stop at the nearest limit in
  // both.
  struct Case {
    double in;
    std::int32_t saturate, round;
  } cases[] = {
      {0.5, 0, 0},
      {1.5, 1, 2},
      {2.5, 2, 2},
      {-0.5, 0, 0},
      {-1.5, -1, -2},
      {-2.5, -2, -2},
      {2.6, 2, 3},
      {-2.6, -2, -3},
      {nan, 0, 0},
      {inf, INT32_MAX, INT32_MAX},
      {-inf, INT32_MIN, INT32_MIN},
      {1e20, INT32_MAX, INT32_MAX},
      {-1e20, INT32_MIN, INT32_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaturateToInt(c.in), c.saturate) << c.in;
    EXPECT_EQ(RoundToInt(c.in), c.round) << c.in;
  }
  EXPECT_EQ(RoundHalfEven(3.5f), 4.0f);
  // 3.5 and 4.5 both reach 4, which rounding halves upward would not give.
  EXPECT_EQ(RoundHalfEven(4.5f), 4.0f);
  EXPECT_EQ(FloorToInt(-0.5f), -1);
  EXPECT_EQ(CeilToInt(0.1f), 1);
  EXPECT_EQ(SaturateToInt64(1e30), INT64_MAX);
}

}  // namespace
}  // namespace wf
