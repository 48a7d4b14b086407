// Time is an input: game code reads only this clock. In fixed-step mode every frame advances by the same real
// and scaled amounts, so a seeded run repeats exactly and as fast as the machine allows.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace wf {

class Clock {
 public:
  static Clock& Instance();

  // Seconds of real time since start-up; runs on at time scale 0.
  float realtimeSinceStartup() const { return realtime_; }
  // Scaled time since start-up and this frame's scaled and unscaled steps.
  float time() const { return time_; }
  float deltaTime() const { return delta_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  std::int64_t frameCount() const { return frame_; }
  float fixedDeltaTime() const { return 0.02f; }

  float timeScale() const { return timeScale_; }
  void set_timeScale(float scale);

  // -1 when unset.
  int targetFrameRate() const { return targetFrameRate_; }
  void set_targetFrameRate(int fps) { targetFrameRate_ = fps; }

  // A fixed step: each frame advances real time by `seconds`. Zero returns to the wall clock.
  void SetFixedStep(float seconds) { fixedStep_ = seconds; }
  float fixedStep() const { return fixedStep_; }
  bool IsFixedStep() const { return fixedStep_ > 0; }

  // Milliseconds of wall time since the Unix epoch (UTC; NowLocal adds the zone). Fixed-step runs start it at a
  // set value.
  std::int64_t WallClockMs() const;
  void SetWallClockStart(std::int64_t ms) { wallStartMs_ = ms; }

  // Called by the frame loop once per frame, before any callback, with the real seconds since the last frame
  // (ignored in fixed-step mode).
  void BeginFrame(float realSeconds);
  void MarkLevelLoaded() { levelLoadTime_ = time_; }

 private:
  float realtime_ = 0;
  float time_ = 0;
  float delta_ = 0;
  float unscaledDelta_ = 0;
  float levelLoadTime_ = 0;
  float timeScale_ = 1;
  float fixedStep_ = 0;
  int targetFrameRate_ = -1;
  std::int64_t frame_ = 0;
  std::int64_t wallStartMs_ = -1;
  double realSinceStart_ = 0;
};

}  // namespace wf
