/*
 * Advances game time once per frame in BeginFrame; the getters return what that call stored, so
 * they hold still within a frame.
 */
#include "platform/base/clock.h"

#include <chrono>

#include "platform/base/application.h"

namespace wf {

namespace {
// A fixed-step run without a set start begins its wall clock at 2024-01-01 00:00:00 UTC, so it repeats.
constexpr std::int64_t kFixedWallStartMs = 1704067200000;
}  // namespace

Clock& Clock::Instance() { return Lazy<Clock>(); }

void Clock::set_timeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

std::int64_t Clock::WallClockMs() const {
  // Simulated wall time: 1.5 s into a fixed-step run with no set start gives 1704067201500.
  if (IsFixedStep() || wallStartMs_ >= 0) {
    std::int64_t start = wallStartMs_ >= 0 ? wallStartMs_ : kFixedWallStartMs;
    return start + static_cast<std::int64_t>(realSinceStart_ * 1000.0);
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::BeginFrame(float realSeconds) {
  // A negative or NaN frame time counts as 0, so real time never runs backwards.
  float step = IsFixedStep() ? fixedStep_ : (realSeconds > 0 ? realSeconds : 0);
  realSinceStart_ += step;
  realtime_ = static_cast<float>(realSinceStart_);
  unscaledDelta_ = step;
  delta_ = step * timeScale_;
  time_ += delta_;
  ++frame_;
}

}  // namespace wf
