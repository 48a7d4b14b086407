// Apart from the rest of the dates, so that date arithmetic links without the clock.
#include <ctime>

#include "platform/base/clock.h"
#include "platform/base/date.h"

namespace wf {

// The wall clock read in the device's time zone: the zone's offset at that instant is added to the ticks, as a
// local date's fields show local time, and kept for the "zzz" and "K" patterns.
DateTime NowLocal() {
  std::int64_t ms = Clock::Instance().WallClockMs();
  std::time_t at = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&at, &local);
  std::int64_t offsetMs = static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
  DateTime out = DateFromTicks(kUnixEpochTicks + (ms + offsetMs) * kTicksPerMillisecond, DateKind::Local);
  out.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return out;
}

}  // namespace wf
