// Game maths: float32, left-handed, y up, forward +z. Euler angles are degrees applied z, x, y.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace wf {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr float kVectorEpsilon = 1e-5f;

// Length below kVectorEpsilon normalises to zero.
Vector3 Normalized(Vector3 v);
float Magnitude(Vector3 v);
float Distance(Vector3 a, Vector3 b);
// Equality within kVectorEpsilon, as branches on positions expect.
bool NearlyEqual(Vector3 a, Vector3 b);
Vector3 Lerp(Vector3 a, Vector3 b, float t);   // t clamped to [0, 1]
Vector3 Slerp(Vector3 a, Vector3 b, float t);  // t clamped to [0, 1]
float Angle(Vector3 from, Vector3 to);         // unsigned, degrees
float PingPong(float t, float length);         // triangle-wave fold

Quaternion Euler(Vector3 degrees);                                 // z, then x, then y
Vector3 EulerAngles(Quaternion q);                                 // each in [0, 360)
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});  // zero forward gives identity
Quaternion AngleAxis(float degrees, Vector3 axis);
Quaternion QuatSlerp(Quaternion a, Quaternion b, float t);

// Float-to-int goes through these: NaN gives 0, out-of-range values saturate.
std::int32_t SaturateToInt(double value);
std::int64_t SaturateToInt64(double value);
// Rounds halves to even, then saturates.
std::int32_t RoundToInt(double value);
float RoundHalfEven(float value);
std::int32_t FloorToInt(float value);
std::int32_t CeilToInt(float value);
float Clamp(float value, float lo, float hi);
float Clamp01(float value);

}  // namespace wf
