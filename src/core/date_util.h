// Dates of server timestamps (Unix seconds as double), shown in UTC+8, and the device's local time now.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/date.h"

namespace game {

class DateUtil {
 public:
  static constexpr double EIGHT_H_S = 28800.0;
  static wf::DateTime inputDate();  // 1970-01-01 00:00:00
  // Seconds from 0001-01-01 to 1970-01-01 (62135596800); the script layer may change it.
  static double SecondsOf1970();
  static void set_SecondsOf1970(double seconds);

  static int NowYear();
  static int NowMonth();
  static int NowDay();
  static int NowHour();
  static int NowMinute();
  static int NowSecond();
  static int NowMillisecond();
  static std::int64_t NowTicks();

  // Parts of the UTC+8 date of a timestamp. A date outside the years 1-9999 throws wf::DateRangeError.
  static int GetDay(double timer);
  static int GetHour(double timer);
  static int GetMinute(double timer);
  static int GetSecond(double timer);
  static int GetDayOfWeek(double timer);  // 0 Sunday .. 6 Saturday
  static int GetDaysInMonth(double timer);
  static std::string ToShortDateString(double timer);  // MM/dd/yyyy
  // The midnight that starts the UTC+8 day, on the UTC+8 scale.
  static double GetAllDaySeconds(double timer);
  static double GetTimeSpanTotalSeconds(double timer1, double timer2);
  static wf::TimeSpan GetTimeSpan(double timer1, double timer2);

  static wf::DateTime Utc8(double timer);
};

}  // namespace game
