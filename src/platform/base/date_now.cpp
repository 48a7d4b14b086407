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

namespace {

// The zone's offset in seconds at an instant given in seconds since 1970; 0 where the system cannot tell.
long ZoneOffsetAt(std::int64_t unixSeconds) {
  std::time_t at = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  return localtime_r(&at, &local) ? local.tm_gmtoff : 0;
}

}  // namespace

DateTime LocalDate(std::int64_t ticks) {
  DateTime out = DateFromTicks(ticks, DateKind::Local);
  std::int64_t wall = (ticks - kUnixEpochTicks) / kTicksPerSecond;
  // The offset at the instant that shows this wall time: taken once at the wall time read as UTC, then again at
  // the instant that gives, which settles it away from the hour the clocks change.
  long offset = ZoneOffsetAt(wall - ZoneOffsetAt(wall));
  out.offsetMinutes = static_cast<int>(offset / 60);
  return out;
}

}  // namespace wf
