#include "fight/time_mgr.h"

#include <cmath>

#include "platform/base/application.h"
#include "platform/base/clock.h"

namespace game {

TimeMgr& TimeMgr::Instance() { return wf::Lazy<TimeMgr>(); }

TimeMgr::TimeMgr() {
  // Until the server answers, the device's own wall clock stands in (local time, as the device shows it).
  const double seconds = std::floor(static_cast<double>(wf::Clock::Instance().WallClockMs()) / 1000.0);
  if (seconds >= 1) serverTime_ = seconds;
  serverSetAt_ = wf::Clock::Instance().realtimeSinceStartup();
}

void TimeMgr::AddTimeScale(float factor, const std::string& timeKey) {
  if (timeEvents.count(timeKey)) DelTimeScale(factor, timeKey);
  timeEvents[timeKey] = factor;
  if (factor > 0) {
    timeScale *= factor;
    wf::Clock::Instance().set_timeScale(timeScale);
  } else {
    wf::Clock::Instance().set_timeScale(0);
  }
}

void TimeMgr::DelTimeScale(float /*timeScale*/, const std::string& timeKey) {
  auto it = timeEvents.find(timeKey);
  if (it == timeEvents.end()) return;
  const float factor = it->second;
  timeEvents.erase(it);
  if (factor > 0) timeScale /= factor;
  wf::Clock::Instance().set_timeScale(timeScale);
}

void TimeMgr::SetServerTime(double time) {
  if (time > 0) serverTime_ = time;
  serverSetAt_ = wf::Clock::Instance().realtimeSinceStartup();
}

double TimeMgr::serverTime() const {
  return serverTime_ + static_cast<double>(wf::Clock::Instance().realtimeSinceStartup() - serverSetAt_);
}

}  // namespace game
