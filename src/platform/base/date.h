// Dates and time spans as 100 ns ticks from 0001-01-01 00:00, years 1 to 9999. Adding seconds rounds to the
// millisecond; leaving the years 1-9999 throws DateRangeError. Formatting follows the invariant culture's patterns.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wf {

class DateRangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 864'000'000'000;
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
inline constexpr std::int64_t kMaxDateTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

enum class DateKind : std::uint8_t { Unspecified, Utc, Local };

struct DateParts {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 1;  // 0 Sunday .. 6 Saturday
  int dayOfYear = 1;
  std::int64_t fraction = 0;  // ticks within the second, 0 .. 9,999,999
};

struct DateTime {
  std::int64_t ticks = 0;
  DateKind kind = DateKind::Unspecified;
  int offsetMinutes = 0;  // what "zzz" and "K" print for a local date

  bool operator==(const DateTime& o) const { return ticks == o.ticks; }
  auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

struct TimeSpan {
  std::int64_t ticks = 0;
  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }
  int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
  int Hours() const { return static_cast<int>(ticks / (3600 * kTicksPerSecond) % 24); }
  int Minutes() const { return static_cast<int>(ticks / (60 * kTicksPerSecond) % 60); }
  int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }
  bool operator==(const TimeSpan&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // throws DateRangeError for a month outside 1-12

// Throws DateRangeError for a field out of range.
DateTime MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
                  DateKind kind = DateKind::Unspecified);
DateTime DateFromTicks(std::int64_t ticks, DateKind kind = DateKind::Unspecified);
DateParts PartsOf(DateTime date);

// Seconds (or milliseconds) rounded to the nearest millisecond, halves away from zero.
DateTime AddSeconds(DateTime date, double seconds);
DateTime AddMilliseconds(DateTime date, double milliseconds);
// 1970-01-01 plus `seconds`, shifted by `offsetSeconds` (28800 for UTC+8); the result's kind is UTC when the
// offset is 0.
DateTime FromUnixSeconds(double seconds, double offsetSeconds = 0);
TimeSpan Difference(DateTime a, DateTime b);
TimeSpan SpanFromSeconds(double seconds);  // rounded to the millisecond

// The device's local date and time now (the platform clock's wall time).
DateTime NowLocal();
// A local date of the given wall-clock ticks, with the device zone's offset from UTC at that time.
DateTime LocalDate(std::int64_t ticks);

// Patterns: the standard letters (d D f F g G M O R s t T u U Y) and custom ones (yyyy MM dd HH mm ss fff tt
// ddd dddd MMM MMMM zzz K, quotes, '\'). An empty pattern is "G" ("MM/dd/yyyy HH:mm:ss").
std::string FormatDate(DateTime date, std::string_view pattern = {});
// "[-][d.]hh:mm:ss[.fffffff]".
std::string FormatTimeSpan(TimeSpan span);
// Under a format: "c" (the form above; also "t", "T" and no format), "g" ("[-][d:]h:mm:ss[.FFFFFFF]"), "G"
// ("[-]d:hh:mm:ss.fffffff"), both with the culture's decimal separator, or a custom pattern of d, h, m, s, f and F
// runs, quoted texts, '\\' escapes and "%x" for one letter alone. Anything else throws FormatError.
std::string FormatTimeSpan(TimeSpan span, std::string_view format);

}  // namespace wf
