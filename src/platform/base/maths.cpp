/*
 * Vector, rotation, rounding and clamping helpers. Angles are degrees at the public functions and
 * radians inside. Vectors too short to have a direction are caught by Normalized, which returns
 * exact zero, and LookRotation and AngleAxis test for that zero to return the identity.
 * Conversions to integers pass through the saturating casts at the end.
 */
#include "platform/base/maths.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace wf {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// fmod keeps the sign of its input, so negative results are moved up one turn: -90 gives 270, and
// 725 gives 5.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d = 0;  // -1e-9 wraps to 360 in float
  return d;
}

// The shortest rotation between two directions, which must not be zero. Parallel and opposite
// inputs are handled apart because their cross product is too short to give an axis. For opposite
// ones any perpendicular axis serves: the X axis is tried first, then Y when `a` lies along X.
Quaternion FromTo(Vector3 from, Vector3 to) {
  Vector3 a = Normalized(from), b = Normalized(to);
  float d = glm::dot(a, b);
  if (d >= 1.0f - 1e-6f) return Quaternion(1, 0, 0, 0);
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
    if (Magnitude(axis) < kVectorEpsilon) axis = glm::cross(Vector3(0, 1, 0), a);
    return glm::angleAxis(3.14159265f, Normalized(axis));
  }
  return glm::angleAxis(std::acos(d), Normalized(glm::cross(a, b)));
}
}  // namespace

float Magnitude(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vector3 Normalized(Vector3 v) {
  float m = Magnitude(v);
  return m > kVectorEpsilon ? v / m : Vector3(0, 0, 0);
}

float Distance(Vector3 a, Vector3 b) { return Magnitude(a - b); }

bool NearlyEqual(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < kVectorEpsilon * kVectorEpsilon;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  return a + (b - a) * t;
}

// Turns the direction at an even rate and blends the length separately: halfway from (2, 0, 0) to
// (0, 4, 0) is a vector of length 3 at 45 degrees. If either input is too short to have a
// direction, it falls back to a straight blend.
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  float ma = Magnitude(a), mb = Magnitude(b);
  if (ma < kVectorEpsilon || mb < kVectorEpsilon) return Lerp(a, b, t);
  Vector3 da = a / ma, db = b / mb;
  // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
  float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
  Vector3 dir;
  if (angle < 1e-6f) {
    dir = da;
  } else {
    Vector3 axis = glm::cross(da, db);
    if (Magnitude(axis) < kVectorEpsilon) {  // opposite: any perpendicular axis
      axis = glm::cross(da, Vector3(0, 1, 0));
      if (Magnitude(axis) < kVectorEpsilon) axis = glm::cross(da, Vector3(1, 0, 0));
    }
    dir = glm::angleAxis(angle * t, Normalized(axis)) * da;
  }
  return dir * (ma + (mb - ma) * t);
}

float Angle(Vector3 from, Vector3 to) {
  float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0;
  float c = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(c) * kRadToDeg;
}

float PingPong(float t, float length) {
  if (length <= 0) return 0;
  float period = length * 2;
  // Floor rather than fmod keeps negative times in step. With length 3 the period is 6: t = 4
  // gives r = 4 and result 2, and t = -1 gives r = 5 and result 1.
  float r = Clamp(t - std::floor(t / period) * period, 0, period);
  return length - std::fabs(r - length);
}

Quaternion Euler(Vector3 degrees) {
  Quaternion qx = glm::angleAxis(degrees.x * kDegToRad, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(degrees.y * kDegToRad, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(degrees.z * kDegToRad, Vector3(0, 0, 1));
  // The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
  // EulerAngles relies on this order.
  return qy * qx * qz;
}

// Returns angles for the same rotation, not always those given to Euler: asin limits the pitch to
// 90 degrees either way, so (100, 0, 0) comes back as about (80, 180, 180).
Vector3 EulerAngles(Quaternion q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[c][r]. For R = Ry Rx Rz, R(1,2) = -sin x.
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold the roll into the yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = Normalized(forward);
  if (f == Vector3(0, 0, 0)) return Quaternion(1, 0, 0, 0);
  Vector3 right = glm::cross(up, f);
  // With `up` parallel to the view direction there is no sideways axis, so the shortest turn from
  // +Z is used.
  if (Magnitude(right) < kVectorEpsilon) return FromTo(Vector3(0, 0, 1), f);
  right = Normalized(right);
  // Recomputed so that the three axes are perpendicular even when `up` is tilted towards
  // `forward`.
  Vector3 newUp = glm::cross(f, right);
  glm::mat3 m(right, newUp, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  Vector3 a = Normalized(axis);
  if (a == Vector3(0, 0, 0)) return Quaternion(1, 0, 0, 0);
  return glm::angleAxis(degrees * kDegToRad, a);
}

Quaternion QuatSlerp(Quaternion a, Quaternion b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

// Limits are tested first because casting an out-of-range double or NaN to an integer is undefined
// in C++. The cast drops the fraction: -2.7 gives -2.
std::int32_t SaturateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::int64_t SaturateToInt64(double value) {
  if (std::isnan(value)) return 0;
  // This literal rounds to 2^63 as a double, so the test must be >= to keep 2^63 itself from the
  // cast.
  if (value >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

namespace {
double HalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double r = std::floor(v + 0.5);
  // 2.5 first gives 3, which is odd, so it becomes 2; 3.5 gives 4 and stays. Comparing with 0 also
  // covers negative odd values, where fmod returns -1: -1.5 becomes -2.
  if (r - v == 0.5 && std::fmod(r, 2.0) != 0) r -= 1;  // exactly halfway: take the even neighbour
  return r;
}
}  // namespace

std::int32_t RoundToInt(double value) { return SaturateToInt(HalfEven(value)); }

float RoundHalfEven(float value) { return static_cast<float>(HalfEven(static_cast<double>(value))); }

std::int32_t FloorToInt(float value) { return SaturateToInt(std::floor(static_cast<double>(value))); }
std::int32_t CeilToInt(float value) { return SaturateToInt(std::ceil(static_cast<double>(value))); }

// NaN fails both comparisons and is returned unchanged.
float Clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }
float Clamp01(float value) { return Clamp(value, 0, 1); }

}  // namespace wf
