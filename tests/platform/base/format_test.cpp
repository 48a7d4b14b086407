/*
 * Pins down the exact text produced for numbers, placeholders, dates and time spans, and the
 * errors raised for formats that cannot apply. Most tests are tables of an argument, a format and
 * the expected text, run through FormatArg, FormatPositional or FormatDate. The layers meet in the
 * placeholder tests, where the part after the colon is handed on as the format of the argument
 * itself. Dates are counted in ticks from the start of year 1, and their tests cover both ends of
 * the permitted range. The time zone tests change the TZ variable of the whole process, so they go
 * through InZone, which puts it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/base/clock.h"
#include "platform/base/date.h"
#include "platform/base/text.h"

namespace wf {
namespace {

// One table row: the value, the format applied to it and the exact text expected.
struct Case {
  TextArg arg;
  const char* format;
  const char* text;
};

// Precision and type both steer the result. With G3, 1234.5678 has exponent 3, which is not below
// the precision, so it turns to 1.23E+03, while plain G keeps 1234.5678. X writes the two's
// complement at the argument's own width: -1 gives eight F digits by default and sixteen when made
// with 64 bits. A value that rounds to zero loses its sign, so -0.001 under F2 is 0.00. R gives a
// third 16 digits, the empty format 15.
TEST(NumberFormat, StandardFormats) {
  for (const Case& c : std::vector<Case>{
           {TextArg::Single(3.14159f), "F2", "3.14"},
           {TextArg::Double(2.5), "F0", "3"},  // halves away from zero
           {TextArg::Double(-2.5), "F0", "-3"},
           {TextArg::Double(1.005), "F2", "1.01"},  // cut to 15 digits first
           {TextArg::Single(0.1f), "F10", "0.1000000000"},
           {TextArg::Double(-0.001), "F2", "0.00"},
           {TextArg::Int(5), "F3", "5.000"},
           {TextArg::Double(1234567.891), "N", "1,234,567.89"},
           {TextArg::Int(-1234), "N0", "-1,234"},
           {TextArg::Double(999.995), "N2", "1,000.00"},
           {TextArg::Int(42), "D5", "00042"},
           {TextArg::Int(-42), "d4", "-0042"},
           {TextArg::Int(255), "x", "ff"},
           {TextArg::Int(255), "X4", "00FF"},
           {TextArg::Int(-1), "X", "FFFFFFFF"},
           {TextArg::Int(-1, 64), "X", "FFFFFFFFFFFFFFFF"},
           {TextArg::UInt(3000000000u), "X", "B2D05E00"},
           {TextArg::Double(1234.5678), "E", "1.234568E+003"},
           {TextArg::Double(0.00012), "e2", "1.20e-004"},
           {TextArg::Double(0), "E2", "0.00E+000"},
           {TextArg::Double(1234.5678), "G", "1234.5678"},
           {TextArg::Double(1234.5678), "G3", "1.23E+03"},
           {TextArg::Single(0.00001f), "G", "1E-05"},
           {TextArg::Int(123456), "G3", "1.23E+05"},
           {TextArg::Int(-7), "G", "-7"},
           {TextArg::Double(0.5), "P", "50.00 %"},
           {TextArg::Double(-0.125), "P1", "-12.5 %"},
           {TextArg::Double(1234.5), "C", "\u00A41,234.50"},
           {TextArg::Double(-3), "C0", "(\u00A43)"},
           {TextArg::Double(0.1), "R", "0.1"},
           {TextArg::Single(0.1f), "R", "0.1"},
           {TextArg::Double(1.0 / 3), "R", "0.3333333333333333"},
           {TextArg::Double(1.0 / 3), "", "0.333333333333333"},
       })
    EXPECT_EQ(FormatArg(c.arg, c.format), c.text) << c.format << " -> " << c.text;
}

TEST(NumberFormat, CustomPatterns) {
  for (const Case& c : std::vector<Case>{
           {TextArg::Double(3.14159), "0.00", "3.14"},
           {TextArg::Double(0.5), "0.00", "0.50"},
           {TextArg::Double(0.5), "#.##", ".5"},
           {TextArg::Double(1), "0.##", "1"},
           {TextArg::Double(1.5), "0.##", "1.5"},
           {TextArg::Int(1234567), "#,##0", "1,234,567"},
           {TextArg::Int(12), "#,##0", "12"},
           {TextArg::Int(0), "#,##0", "0"},
           {TextArg::Int(0), "#", ""},
           {TextArg::Int(5), "000", "005"},
           {TextArg::Int(12345), "00", "12345"},
           {TextArg::Double(-1234.5), "#,##0.0", "-1,234.5"},
           {TextArg::Double(1234567), "#,##0,", "1,235"},  // a comma before the point scales by 1000
           {TextArg::Double(0.256), "0%", "26%"},
           {TextArg::Double(0.0256), "0.0\u2030", "25.6\u2030"},
           {TextArg::Double(12345), "0.0##E+00", "1.235E+04"},
           {TextArg::Double(0.000123), "0.0E0", "1.2E-4"},
           {TextArg::Double(-5), "0;(0)", "(5)"},
           {TextArg::Double(5), "0;(0);zero", "5"},
           {TextArg::Double(0), "0;(0);zero", "zero"},
           {TextArg::Double(0.001), "0.0;(0.0);zero", "zero"},  // rounds to zero: the zero section
           {TextArg::Int(7), "'#'0\\%", "#7%"},
           {TextArg::Int(42), "[0]", "[42]"},
           {TextArg::Double(1234567.890), "#,#", "1,234,568"},
           {TextArg::Double(0.45678), "0.00", "0.46"},
           {TextArg::Double(0.086), "#0.##%", "8.6%"},
           {TextArg::Double(86000), "0.###E+0", "8.6E+4"},
           {TextArg::Double(86000), "0.###E+000", "8.6E+004"},
           {TextArg::Double(86000), "0.###E-000", "8.6E004"},
           {TextArg::Int(1234567890, 64), "(###) ###-####", "(123) 456-7890"},
           {TextArg::Double(1234567890), "#,##0,,", "1,235"},
           {TextArg::Int(-1234), "##;(##)", "(1234)"},
           {TextArg::Double(0), "#0.0#;(#0.0#);-\\0-", "-0-"},
           {TextArg::Double(-12.345), "0.0", "-12.3"},
       })
    EXPECT_EQ(FormatArg(c.arg, c.format), c.text) << c.format << " -> " << c.text;
}

TEST(NumberFormat, FormatsThatDoNotApplyThrow) {
  // D and X take integers, so a double or a float is refused even though its value could be cut to
  // one; an unknown letter such as Z is refused for an integer too.
  EXPECT_THROW(FormatArg(TextArg::Double(1.5), "D2"), FormatError);
  EXPECT_THROW(FormatArg(TextArg::Single(1.5f), "X"), FormatError);
  EXPECT_THROW(FormatArg(TextArg::Int(1), "Z"), FormatError);
}

TEST(Positional, PlaceholdersWidthsAndBraces) {
  // The third argument is empty and writes nothing, which is why "[{2}]" gives "[]" instead of an
  // error.
  std::vector<TextArg> args{TextArg::Int(3), TextArg::Text("a"), TextArg(), TextArg::Bool(true), TextArg::Single(1.5f)};
  struct P {
    const char* format;
    const char* text;
  };
  // A positive width pads on the left and a negative one on the right. The format is applied first
  // and the padding after it: 1.5 under "{4,6:F2}" becomes 1.50 and then gets two spaces to reach
  // six.
  for (P p : std::initializer_list<P>{{"{0}-{1}", "3-a"},
                                      {"{{0}}", "{0}"},
                                      {"[{2}]", "[]"},
                                      {"{3}", "True"},
                                      {"[{0,4}]", "[   3]"},
                                      {"[{1,-3}]", "[a  ]"},
                                      {"[{4,6:F2}]", "[  1.50]"},
                                      {"{0:X2}{0:D3}", "03003"},
                                      {"{ 0 }", ""},
                                      {"}}{{", "}{"}}) {
    // A space before the index is an error, so this row's text is not compared; it is checked for
    // the throw and skipped.
    if (std::string(p.format) == "{ 0 }") {
      EXPECT_THROW(FormatPositional(p.format, std::span<const TextArg>(args)), FormatError);
      continue;
    }
    EXPECT_EQ(FormatPositional(p.format, std::span<const TextArg>(args)), p.text) << p.format;
  }
  // Covers an index past the five arguments, braces left open or closed without an opening, an
  // index that is no number, and a comma with no width after it.
  for (const char* bad : {"{5}", "{", "}", "{0", "{a}", "{0,}", "x{0:F2"})
    EXPECT_THROW(FormatPositional(bad, std::span<const TextArg>(args)), FormatError) << bad;
  // Widths count UTF-16 units: one Chinese character is one.
  std::vector<TextArg> cn{TextArg::Text("\xE4\xB8\xAD")};
  // The character takes three bytes in UTF-8 but counts as one unit, so two spaces are added; a
  // count of bytes would add none.
  EXPECT_EQ(FormatPositional("{0,3}|", std::span<const TextArg>(cn)), "  \xE4\xB8\xAD|");
}

// A formatter asked first for each item gets the argument's number and the item's format (none when the item
// gives none, "{0:}" too); its text is padded to the item's width, and where it answers nothing the argument writes
// itself. An index past the arguments is refused before it is asked.
TEST(Positional, AFormatterAskedFirstAnswersForEachItem) {
  // Records every question as "index" or "index:format", so the test can compare both the order
  // and the arguments. The list is mutable because Format is const.
  struct Asked final : ItemFormatter {
    mutable std::vector<std::string> calls;
    std::optional<std::string> Format(std::size_t index, std::optional<std::string_view> format) const override {
      calls.push_back(std::to_string(index) + (format ? ":" + std::string(*format) : ""));
      // Declining for argument 1 hands the item back to the argument, so 2.5 prints as 2.50 under
      // F2 and as 2.5 with no format.
      if (index == 1) return std::nullopt;
      return "<" + std::to_string(index) + ">";
    }
  } asked;
  const TextArg args[] = {TextArg::Int(5), TextArg::Double(2.5)};
  EXPECT_EQ(FormatPositional("{0,4}|{1:F2}|{0:}|{0:X}|{1}", args, &asked), " <0>|2.50|<0>|<0>|2.5");
  EXPECT_EQ(asked.calls, (std::vector<std::string>{"0", "1:F2", "0", "0:X", "1"}));
  EXPECT_THROW(FormatPositional("{2}", args, &asked), FormatError);
  // Still five calls: the bad index threw before the formatter was reached.
  EXPECT_EQ(asked.calls.size(), 5u);
}

TEST(Dates, TicksPartsAndRange) {
  DateTime epoch = MakeDate(1970, 1, 1);
  EXPECT_EQ(epoch.ticks, kUnixEpochTicks);
  DateParts p = PartsOf(MakeDate(2024, 2, 29, 13, 5, 9, 7));
  EXPECT_EQ(p.year, 2024);
  EXPECT_EQ(p.month, 2);
  EXPECT_EQ(p.day, 29);
  // Weekdays count from Sunday as 0, so Thursday is 4. The day of the year counts from 1: 31 days
  // of January plus 29 make 60.
  EXPECT_EQ(p.dayOfWeek, 4);
  EXPECT_EQ(p.dayOfYear, 60);
  EXPECT_EQ(p.millisecond, 7);
  EXPECT_EQ(PartsOf(epoch).dayOfWeek, 4);
  EXPECT_EQ(PartsOf(MakeDate(1, 1, 1)).dayOfWeek, 1);
  // The last permitted tick is itself valid; the range ends after it, not before it.
  EXPECT_EQ(DateFromTicks(kMaxDateTicks).ticks, kMaxDateTicks);
  EXPECT_EQ(PartsOf(DateFromTicks(kMaxDateTicks)).year, 9999);
  EXPECT_THROW(MakeDate(2023, 2, 29), DateRangeError);
  EXPECT_THROW(MakeDate(10000, 1, 1), DateRangeError);
  // One day past 31 December 9999, and below it one second before year 1, leave the range, so the
  // arithmetic throws and does not wrap.
  EXPECT_THROW(AddSeconds(MakeDate(9999, 12, 31), 86400), DateRangeError);
  EXPECT_THROW(AddSeconds(MakeDate(1, 1, 1), -1), DateRangeError);
  // 1900 divides by 100 but not by 400 and so is no leap year; 2000 divides by 400 and is one.
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
}

TEST(Dates, SecondsRoundToTheMillisecond) {
  // 10.0004 s is 10000.4 ms and rounds down to 10000. Halves go away from zero on both sides:
  // 10000.5 becomes 10001 and -0.5 becomes -1.
  DateTime d = FromUnixSeconds(10.0004);
  EXPECT_EQ(d.ticks - kUnixEpochTicks, 10'000 * kTicksPerMillisecond);
  EXPECT_EQ(FromUnixSeconds(10.0005).ticks - kUnixEpochTicks, 10'001 * kTicksPerMillisecond);
  EXPECT_EQ(FromUnixSeconds(-0.0005).ticks - kUnixEpochTicks, -1 * kTicksPerMillisecond);
  // The second argument is an offset in seconds: 28800 is eight hours, which moves the epoch to
  // 08:00.
  EXPECT_EQ(FormatDate(FromUnixSeconds(0, 28800), "yyyy-MM-dd HH:mm:ss"), "1970-01-01 08:00:00");
  EXPECT_EQ(SpanFromSeconds(1.2345).ticks, 1235 * kTicksPerMillisecond);
}

TEST(Dates, Patterns) {
  DateTime d = MakeDate(2009, 6, 15, 13, 45, 30, 123);
  struct P {
    const char* pattern;
    const char* text;
  };
  // A pattern of one letter names a whole standard layout, while the same letter inside a longer
  // pattern is a single field: "d" alone is 06/15/2009, but in "MMM d" it is 15. The empty pattern
  // writes date and time. FFFF drops trailing zeros, so 123 ms prints as .123 and not .1230.
  for (P p : std::initializer_list<P>{{"yyyy-MM-dd HH:mm:ss,fff", "2009-06-15 13:45:30,123"},
                                      {"yyyyMMdd", "20090615"},
                                      {"yyyy/MM/dd", "2009/06/15"},
                                      {"MM\xE6\x9C\x88"
                                       "dd\xE6\x97\xA5HH:mm:ss",
                                       "06\xE6\x9C\x88"
                                       "15\xE6\x97\xA5"
                                       "13:45:30"},
                                      {"d", "06/15/2009"},
                                      {"", "06/15/2009 13:45:30"},
                                      {"D", "Monday, 15 June 2009"},
                                      {"s", "2009-06-15T13:45:30"},
                                      {"t", "13:45"},
                                      {"M", "June 15"},
                                      {"ddd MMM d, h:mm tt", "Mon Jun 15, 1:45 PM"},
                                      {"yy y", "09 9"},
                                      {"HH:mm:ss.FFFF", "13:45:30.123"},
                                      {"'at' HH\\h", "at 13h"}})
    EXPECT_EQ(FormatDate(d, p.pattern), p.text) << p.pattern;
  // With no milliseconds FFF writes nothing and takes the point before it away as well.
  EXPECT_EQ(FormatDate(MakeDate(2009, 6, 15, 1, 2, 3), "ss.FFF|"), "03|");
  EXPECT_THROW(FormatDate(d, "Q"), FormatError);
  std::vector<TextArg> args{TextArg::Date(d.ticks)};
  EXPECT_EQ(FormatPositional("{0:yyyy}", std::span<const TextArg>(args)), "2009");
  // 90061 seconds are 86400 + 3600 + 60 + 1, hence one day and 01:01:01. The 5 extra ticks show up
  // in the seventh decimal, as a tick is 100 ns.
  EXPECT_EQ(FormatTimeSpan(TimeSpan{90061 * kTicksPerSecond + 5}), "1.01:01:01.0000005");
  EXPECT_EQ(FormatTimeSpan(TimeSpan{-5 * kTicksPerSecond}), "-00:00:05");
}

// A date made up of raw ticks outside the years 1-9999 is refused, in every pattern and inside a placeholder.
TEST(Dates, DatesOutsideTheYearsOneTo9999AreRefusedWhenWritten) {
  // The first and last values lie one tick outside either end of the range, the middle one three
  // whole days before it.
  for (std::int64_t ticks : {std::int64_t{-1}, -3 * kTicksPerDay, kMaxDateTicks + 1})
    for (const char* pattern : {"", "ddd", "dddd, MMMM", "o", "U"})
      EXPECT_THROW(FormatDate(DateTime{ticks}, pattern), DateRangeError) << ticks << " " << pattern;
  std::vector<TextArg> args{TextArg::Date(-3 * kTicksPerDay)};
  EXPECT_THROW(FormatPositional("{0:dddd}", std::span<const TextArg>(args)), DateRangeError);
  // The last valid tick still prints, so the check does not cut off the final day.
  EXPECT_EQ(FormatDate(DateTime{kMaxDateTicks}, "yyyy-MM-dd dddd"), "9999-12-31 Friday");
}

// "U" writes universal time: a local date goes back by its offset; UTC and unspecified dates print as they are.
TEST(Dates, TheUniversalPatternWritesALocalDateInUtc) {
  DateTime local = MakeDate(2024, 3, 5, 1, 30, 0, 0, DateKind::Local);
  // 150 minutes before 01:30 is 23:00 on the day before, so the weekday and the date have to
  // change along with the hour.
  local.offsetMinutes = 150;
  EXPECT_EQ(FormatDate(local, "U"), "Monday, 04 March 2024 23:00:00");
  // A negative offset is added: 01:30 plus five hours is 06:30 on the same day.
  local.offsetMinutes = -300;
  EXPECT_EQ(FormatDate(local, "U"), "Tuesday, 05 March 2024 06:30:00");
  EXPECT_EQ(FormatDate(local, "F"), "Tuesday, 05 March 2024 01:30:00") << "only U converts";
  for (DateKind kind : {DateKind::Utc, DateKind::Unspecified})
    EXPECT_EQ(FormatDate(MakeDate(2024, 3, 5, 1, 30, 0, 0, kind), "U"), "Tuesday, 05 March 2024 01:30:00");
}

// Runs `body` in the time zone `tz` (a POSIX rule, so that no zone files are needed), then restores the process's.
template <class F>
void InZone(const char* tz, F body) {
  const char* saved = std::getenv("TZ");
  // Copied before setenv runs, since changing the variable may invalidate the pointer getenv
  // returned.
  std::string keep = saved ? saved : "";
  setenv("TZ", tz, 1);
  // The C library reads TZ again here; the same call after the restore makes the old zone take
  // effect.
  tzset();
  body();
  if (saved)
    setenv("TZ", keep.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(Dates, TheLocalClockShowsTheZonesTime) {
  DateTime now;
  // POSIX writes the offset with the sign reversed, so "-8" lies east. Starting the wall clock at
  // 0 puts it at the Unix epoch, which reads 08:00 in this zone.
  InZone("XST-8", [&] {  // eight hours east of UTC, no summer time
    Clock::Instance().SetWallClockStart(0);
    now = NowLocal();
  });
  Clock::Instance().SetWallClockStart(-1);
  // Formatting happens after the old zone is back, so the +08:00 has to come from the date itself
  // and not from the current zone.
  EXPECT_EQ(FormatDate(now, "yyyy-MM-dd HH:mm zzz"), "1970-01-01 08:00 +08:00");
}

// A local date handed over by its wall-clock ticks takes the zone's offset at that wall time, summer time included.
TEST(Dates, ALocalDateTakesTheZonesOffsetAtItsWallTime) {
  std::vector<std::string> offsets;
  InZone("EST5EDT,M3.2.0,M11.1.0", [&] {  // summer time from the second Sunday of March to the first of November
    // The last two times stand on either side of the change on 10 March 2024, when clocks jump
    // from 02:00 to 03:00: 01:30 still has -05:00, 03:30 already -04:00.
    for (DateTime wall : {MakeDate(2024, 1, 15, 12, 0), MakeDate(2024, 7, 15, 12, 0), MakeDate(2024, 3, 10, 1, 30),
                          MakeDate(2024, 3, 10, 3, 30)})
      offsets.push_back(FormatDate(LocalDate(wall.ticks), "zzz"));
  });
  EXPECT_EQ(offsets, (std::vector<std::string>{"-05:00", "-04:00", "-05:00", "-04:00"}));
  // Zero ticks, the very start of year 1, is accepted as a local date; one tick less is refused.
  EXPECT_EQ(LocalDate(0).kind, DateKind::Local);
  EXPECT_THROW(LocalDate(-1), DateRangeError);
}

}  // namespace
}  // namespace wf
