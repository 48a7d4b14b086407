// Measures the real time between Start and Stop as the platform clock counts it, so a fixed-step run measures
// the same each time.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/base/clock.h"

namespace wf {

class Stopwatch {
 public:
  void Reset() {
    running_ = false;
    elapsed_ = 0;
  }
  void Start() {
    if (running_) return;
    running_ = true;
    startedAt_ = Now();
  }
  void Stop() {
    if (!running_) return;
    elapsed_ += Now() - startedAt_;
    running_ = false;
  }
  bool IsRunning() const { return running_; }
  // Whole milliseconds, as a stopwatch counts them.
  std::int64_t ElapsedMilliseconds() const {
    const double seconds = elapsed_ + (running_ ? Now() - startedAt_ : 0);
    return static_cast<std::int64_t>(std::floor(seconds * 1000));
  }

 private:
  static double Now() { return static_cast<double>(Clock::Instance().realtimeSinceStartup()); }
  bool running_ = false;
  double startedAt_ = 0;
  double elapsed_ = 0;
};

}  // namespace wf
