/*
 * Converts between calendar dates and a count of ticks since 0001-01-01, and writes dates and time
 * spans as text. MakeDate and DateFromTicks check the range; the arithmetic functions for dates
 * end in DateFromTicks, so their results are checked too. FormatDate turns a one-letter pattern
 * into a full one and hands it to Custom, which splits the date with PartsOf and writes it run by
 * run. Names, separators and patterns come from the thread's current culture rules, except where a
 * pattern is fixed.
 */
#include "platform/base/date.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/base/culture.h"
#include "platform/base/text.h"

namespace wf {

namespace {

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the end of its year.
  y -= m <= 2;
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  // Day within the March-based year; the 153 / 5 term gives the days before each month, as five
  // months from March have 153 days. For 29 February 2024 it is (153 * 11 + 2) / 5 + 28 = 365, the
  // last day.
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years. For 0001-01-01 era and yoe are 0 and doe is 306, so
  // the result is 0.
  return era * 146097 + doe - 306;  // 0000-03-01 based, shifted to 0001-01-01
}

// The inverse of DaysFromCivil, on the same March-based years. Day 0 becomes 306, which gives mp =
// 10 and so 1 January of year 1.
void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
  days += 306;
  std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  std::int64_t doe = days - era * 146097;
  // Takes the leap days out before dividing by 365. The last term keeps the final day of the 400
  // years, 146096, in year 399 rather than 400.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March = 0, so 10 and 11 are January and February, which also need the
  // year moved on by one.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

[[noreturn]] void OutOfRange(const char* what) { throw DateRangeError(std::string("date out of range: ") + what); }

// Pads with zeros to at least width and does not cut longer numbers: 7 at width 2 is "07", 2024
// stays "2024".
std::string Num(std::int64_t v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
  return buf;
}

std::string Offset(const DateTime& date, int letters) {
  int minutes = date.kind == DateKind::Utc ? 0 : date.offsetMinutes;
  // The sign is taken from the whole offset, since the hours alone would lose it: -30 minutes is
  // "-00:30" with three letters. One or two letters leave the minutes out.
  std::string sign = minutes < 0 ? "-" : "+";
  int m = std::abs(minutes);
  if (letters == 1) return sign + std::to_string(m / 60);
  if (letters == 2) return sign + Num(m / 60, 2);
  return sign + Num(m / 60, 2) + ":" + Num(m % 60, 2);
}

// The one-letter patterns: the culture's own, and the fixed ones that every culture writes alike.
std::optional<std::string> StandardPattern(char c) {
  const CultureRules& rules = CurrentRules();
  switch (c) {
    case 'd': return rules.shortDatePattern;
    case 'D': return rules.longDatePattern;
    case 'f': return rules.longDatePattern + " " + rules.shortTimePattern;
    case 'F':
    case 'U': return rules.fullDateTimePattern;
    case 'g': return rules.shortDatePattern + " " + rules.shortTimePattern;
    case 'G': return rules.shortDatePattern + " " + rules.longTimePattern;
    case 'M':
    case 'm': return rules.monthDayPattern;
    case 'O':
    // Separators in the fixed patterns are quoted, because a bare ':' or '/' would be replaced by
    // the culture's own.
    case 'o': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'R':
    case 'r': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return rules.shortTimePattern;
    case 'T': return rules.longTimePattern;
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'Y':
    case 'y': return rules.yearMonthPattern;
    default: return std::nullopt;
  }
}

// The invariant culture's names for the fixed patterns "r" and "R", the culture's for every other.
std::string Custom(const DateTime& date, std::string_view p, const CultureRules& rules) {
  DateParts d = PartsOf(date);
  std::string out;
  for (std::size_t i = 0; i < p.size();) {
    char c = p[i];
    // n is the length of the run of equal letters and the amount i moves on. Cases that take a
    // different stretch of the pattern set n themselves.
    std::size_t n = 1;
    while (i + n < p.size() && p[i + n] == c) ++n;
    switch (c) {
      case 'y':
        // For 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005.
        out += n == 1 ? std::to_string(d.year % 100) : n == 2 ? Num(d.year % 100, 2) : Num(d.year, static_cast<int>(n));
        break;
      case 'M':
        out += n == 1   ? std::to_string(d.month)
               : n == 2 ? Num(d.month, 2)
               : n == 3 ? rules.abbreviatedMonthNames[static_cast<std::size_t>(d.month - 1)]
                        : rules.monthNames[static_cast<std::size_t>(d.month - 1)];
        break;
      case 'd':
        out += n == 1   ? std::to_string(d.day)
               : n == 2 ? Num(d.day, 2)
               : n == 3 ? rules.abbreviatedDayNames[static_cast<std::size_t>(d.dayOfWeek)]
                        : rules.dayNames[static_cast<std::size_t>(d.dayOfWeek)];
        break;
      case 'H': out += Num(d.hour, n == 1 ? 1 : 2); break;
      case 'h': {
        // The 12-hour clock has no 0: hours 0 and 12 both write 12, and 13 writes 1.
        int h = d.hour % 12 == 0 ? 12 : d.hour % 12;
        out += Num(h, n == 1 ? 1 : 2);
        break;
      }
      case 'm': out += Num(d.minute, n == 1 ? 1 : 2); break;
      case 's': out += Num(d.second, n == 1 ? 1 : 2); break;
      case 'f':
      case 'F': {
        if (n > 7) throw FormatError("bad date pattern \"" + std::string(p) + "\"");
        // The fraction is padded to seven digits first and then cut, not rounded: 1234567 under
        // "fff" gives 123, and 50000 gives 005.
        std::string digits = Num(d.fraction, 7).substr(0, n);
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();  // "ss.FFF" drops a bare point
        }
        out += digits;
        break;
      }
      case 't': {
        const std::string& designator = d.hour < 12 ? rules.amDesignator : rules.pmDesignator;
        out += n == 1 ? designator.substr(0, 1) : designator;
        break;
      }
      case '/':
        out += rules.dateSeparator;
        // Only one character is taken, so "//" writes the separator twice.
        n = 1;
        break;
      case ':':
        out += rules.timeSeparator;
        n = 1;
        break;
      case 'z': out += Offset(date, static_cast<int>(std::min<std::size_t>(n, 3))); break;
      case 'K':
        // An unspecified date writes nothing for K, so its text makes no claim about a zone.
        if (date.kind == DateKind::Utc) out += 'Z';
        if (date.kind == DateKind::Local) out += Offset(date, 3);
        n = 1;
        break;
      case 'g': out += "A.D."; break;
      case '\'':
      case '"': {
        std::size_t j = i + 1;
        while (j < p.size() && p[j] != c) out += p[j++];
        if (j >= p.size()) throw FormatError("unclosed quote in date pattern \"" + std::string(p) + "\"");
        // Covers both quotes, in place of the run length counted above; an empty pair writes
        // nothing.
        n = j - i + 1;
        break;
      }
      case '\\':
        if (i + 1 >= p.size()) throw FormatError("bad date pattern \"" + std::string(p) + "\"");
        out += p[i + 1];
        n = 2;
        break;
      case '%': n = 1; break;  // "%d" is the one-letter custom pattern d
      default: out.append(n, c); break;
    }
    i += n;
  }
  return out;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) OutOfRange("month");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime MakeDate(int year, int month, int day, int hour, int minute, int second, int millisecond, DateKind kind) {
  if (year < 1 || year > 9999) OutOfRange("year");
  // DaysInMonth checks the month, and must do so before using it as a table index; no separate
  // month test is needed here.
  if (day < 1 || day > DaysInMonth(year, month)) OutOfRange("day");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) OutOfRange("time");
  if (millisecond < 0 || millisecond > 999) OutOfRange("millisecond");
  std::int64_t ticks = DaysFromCivil(year, month, day) * kTicksPerDay +
                       ((hour * 3600LL + minute * 60LL + second) * 1000 + millisecond) * kTicksPerMillisecond;
  return DateTime{ticks, kind};
}

DateTime DateFromTicks(std::int64_t ticks, DateKind kind) {
  if (ticks < 0 || ticks > kMaxDateTicks) OutOfRange("ticks");
  return DateTime{ticks, kind};
}

// Expects ticks that are not negative, since / and % round towards zero and would split earlier
// times wrongly.
DateParts PartsOf(DateTime date) {
  DateParts p;
  std::int64_t days = date.ticks / kTicksPerDay;
  std::int64_t rest = date.ticks % kTicksPerDay;
  CivilFromDays(days, p.year, p.month, p.day);
  p.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
  p.minute = static_cast<int>(rest / (60 * kTicksPerSecond) % 60);
  p.second = static_cast<int>(rest / kTicksPerSecond % 60);
  p.fraction = rest % kTicksPerSecond;
  p.millisecond = static_cast<int>(p.fraction / kTicksPerMillisecond);
  // Day 0 gives 1, so Sunday is 0, which matches the order of the culture's day names.
  p.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday
  p.dayOfYear = static_cast<int>(days - DaysFromCivil(p.year, 1, 1) + 1);
  return p;
}

DateTime AddMilliseconds(DateTime date, double milliseconds) {
  if (std::isnan(milliseconds)) OutOfRange("NaN");
  // Rounds to whole milliseconds, halves away from zero: 1.5 becomes 2 and -1.5 becomes -2 once
  // the cast drops the fraction.
  double rounded = milliseconds + (milliseconds >= 0 ? 0.5 : -0.5);
  constexpr double kMaxMillis = 315537897600000.0;  // the whole range, in milliseconds
  // Must come before the cast, as converting a double outside the range of int64 is undefined.
  // Infinities are caught here too.
  if (rounded <= -kMaxMillis || rounded >= kMaxMillis) OutOfRange("offset");
  std::int64_t ticks = date.ticks + static_cast<std::int64_t>(rounded) * kTicksPerMillisecond;
  DateTime out = DateFromTicks(ticks, date.kind);
  // DateFromTicks takes no offset, so the original one is copied over.
  out.offsetMinutes = date.offsetMinutes;
  return out;
}

DateTime AddSeconds(DateTime date, double seconds) { return AddMilliseconds(date, seconds * 1000); }

DateTime FromUnixSeconds(double seconds, double offsetSeconds) {
  // With an offset the result is a shifted clock reading that is no longer UTC: 0 s with offset
  // 3600 gives 01:00 on 1970-01-01, unspecified.
  DateTime base{kUnixEpochTicks, offsetSeconds == 0 ? DateKind::Utc : DateKind::Unspecified};
  return AddSeconds(base, seconds + offsetSeconds);
}

// Subtracts the stored ticks as they are; kinds and offsets are not brought to a common zone. The
// result is negative when a is earlier.
TimeSpan Difference(DateTime a, DateTime b) { return TimeSpan{a.ticks - b.ticks}; }

TimeSpan SpanFromSeconds(double seconds) {
  if (std::isnan(seconds)) throw DateRangeError("time span of NaN");
  double ms = seconds * 1000 + (seconds >= 0 ? 0.5 : -0.5);
  // The bound is about the largest int64 divided by 10,000 ticks per millisecond, so the
  // multiplication below cannot overflow.
  if (std::fabs(ms) >= 922337203685477.0) throw DateRangeError("time span too long");
  return TimeSpan{static_cast<std::int64_t>(ms) * kTicksPerMillisecond};
}

std::string FormatDate(DateTime date, std::string_view pattern) {
  // A date put together by hand, not by MakeDate or DateFromTicks, may lie outside the years 1-9999; its parts
  // would index the name tables out of bounds.
  if (date.ticks < 0 || date.ticks > kMaxDateTicks) OutOfRange("ticks");
  if (pattern.empty()) pattern = "G";
  // A single letter is a standard pattern here; to use it as a custom one the caller writes "%d",
  // which has two characters.
  if (pattern.size() == 1) {
    std::optional<std::string> standard = StandardPattern(pattern[0]);
    if (!standard) throw FormatError("unknown date pattern \"" + std::string(pattern) + "\"");
    // Near either end of the range this shift can leave it, and DateFromTicks then throws.
    if (pattern[0] == 'U' && date.kind == DateKind::Local) {
      // "U" writes universal time: a local date goes back by its own offset (an unspecified one is taken as is).
      date = DateFromTicks(date.ticks - std::int64_t{date.offsetMinutes} * 60 * kTicksPerSecond, DateKind::Utc);
    }
    if (pattern[0] == 'u' || pattern[0] == 'R' || pattern[0] == 'r') date.kind = DateKind::Unspecified;
    // Month and day names stay English in these two patterns, whatever culture is in force.
    bool fixedNames = pattern[0] == 'R' || pattern[0] == 'r';
    return Custom(date, *standard, fixedNames ? InvariantRules() : CurrentRules());
  }
  return Custom(date, pattern, CurrentRules());
}

std::string FormatTimeSpan(TimeSpan span) {
  std::string out;
  // Negated as unsigned, because the smallest int64 has no positive counterpart.
  std::uint64_t t = span.ticks < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(span.ticks)
                                   : static_cast<std::uint64_t>(span.ticks);
  if (span.ticks < 0) out += '-';
  std::uint64_t days = t / kTicksPerDay;
  std::uint64_t rest = t % kTicksPerDay;
  // Days and fraction appear only when they are not zero: -90061.5 s gives "-1.01:01:01.5000000",
  // and 5 s gives "00:00:05".
  if (days) out += std::to_string(days) + ".";
  out += Num(static_cast<std::int64_t>(rest / (3600 * kTicksPerSecond)), 2) + ":" +
         Num(static_cast<std::int64_t>(rest / (60 * kTicksPerSecond) % 60), 2) + ":" +
         Num(static_cast<std::int64_t>(rest / kTicksPerSecond % 60), 2);
  if (std::uint64_t fraction = rest % kTicksPerSecond) {
    out += '.';  // appended apart: GCC 12 at -O3 warns falsely (restrict) on "." + text
    out += Num(static_cast<std::int64_t>(fraction), 7);
  }
  return out;
}

}  // namespace wf
