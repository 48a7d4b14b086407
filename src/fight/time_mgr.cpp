#include "fight/time_mgr.h"

#include <cmath>

#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/date.h"

namespace game {

TimeMgr& TimeMgr::Instance() { return wf::Lazy<TimeMgr>(); }

TimeMgr::TimeMgr() {
  // Until the server answers, the device's own wall clock stands in: its local date and time counted from
  // 1970-01-01 00:00 as if that were UTC, so east of Greenwich the first clock runs ahead of the server's.
  const double seconds = std::trunc(wf::Difference(wf::NowLocal(), wf::MakeDate(1970, 1, 1)).TotalSeconds());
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
