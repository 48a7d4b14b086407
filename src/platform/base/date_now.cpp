// Apart from the rest of the dates, so that date arithmetic links without the clock.
#include <ctime>

#include "platform/base/clock.h"
#include "platform/base/date.h"

namespace wf {

DateTime NowLocal() {
  std::int64_t ms = Clock::Instance().WallClockMs();
  DateTime out = DateFromTicks(kUnixEpochTicks + ms * kTicksPerMillisecond, DateKind::Local);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  out.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return out;
}

}  // namespace wf
