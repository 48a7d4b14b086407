/*
 * Draws integers and floats from one engine, but both Range overloads first take a queued scripted
 * value, unscaled and unclamped, which leaves the engine's sequence where it was.
 */
#include "platform/base/random.h"

#include "platform/base/application.h"

namespace wf {

Random& Random::Instance() { return Lazy<Random>(); }

void Random::Seed(std::uint32_t seed) {
  seed_ = seed;
  engine_.seed(seed);
}

bool Random::Scripted(double& out) {
  if (scripted_.empty()) return false;
  out = scripted_.front();
  scripted_.pop_front();
  return true;
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
  if (double v = 0; Scripted(v)) return static_cast<std::int32_t>(v);
  if (max <= min) return min;
  // Scaling a 32-bit draw keeps the result the same on every standard library, unlike the distributions.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // The high 32 bits of draw times span are always below the span, so `max` is never drawn: with
  // span 6, a draw of 2147483648 picks 3.
  std::uint64_t pick = (static_cast<std::uint64_t>(engine_()) * span) >> 32;
  return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float Random::Range(float min, float max) {
  if (double v = 0; Scripted(v)) return static_cast<float>(v);
  double unit = static_cast<double>(engine_()) / 4294967295.0;  // both ends reachable
  return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * unit);
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace wf
