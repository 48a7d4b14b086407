/*
 * Checks the text, list, date and utility helpers by calling them with small inputs and comparing
 * exact results. The culture builders near the top return rule sets that the formatting tests pass
 * to EFormat or install with a CultureScope, so an expected text has to be read beside the builder
 * that shaped it. Plain TEST cases need no set-up, while the date tests and the last utility test
 * run on the FreshGame fixture, since they set the wall clock, the random seed or a static value.
 * Many tests are tables of cases that print their input on failure.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/date_util.h"
#include "core/elist.h"
#include "core/estring.h"
#include "core/util.h"
#include "platform/base/date.h"
#include "platform/base/error.h"
#include "platform/base/random.h"
#include "platform/base/value.h"
#include "support/fresh_game.h"

namespace game {
namespace {

TEST(EStringTest, FormatsByPosition) {
  EXPECT_EQ(EString::EFormat("{0}-{1}", 3, "a"), "3-a");
  // Doubled braces stand for literal ones, so nothing is substituted and the argument 5 goes
  // unused.
  EXPECT_EQ(EString::EFormat("{{0}}", 5), "{0}");
  // A width pads on the left: "True" has four characters and {2,5} asks for five, hence the one
  // space before it.
  EXPECT_EQ(EString::EFormat("{0:F3}|{1:x}|{2,5}", 1.5f, 255, true), "1.500|ff| True");
  EXPECT_EQ(EString::EFormat("[{0}]", static_cast<const char*>(nullptr)), "[]");
  // Hex shows the two's complement bits at the argument's own width, so a 64-bit -1 gives sixteen
  // digits.
  EXPECT_EQ(EString::EFormat("{0:X}", std::int64_t{-1}), "FFFFFFFFFFFFFFFF");
  EXPECT_EQ(EString::EFormat("{0}", 0.1), "0.1");
  std::vector<wf::Value> args{wf::Value(7), wf::Value(), wf::Value(2.5f)};
  // The pieces are "7", nothing for the empty Value, and "2.50", which join to "72.50".
  EXPECT_EQ(EString::EFormat("{0}{1}{2:0.00}", args), "72.50");
  EXPECT_EQ(EString::EFormat(CultureInfo::InvariantCulture(), "{0:N0}", std::vector<wf::Value>{wf::Value(12345)}),
            "12,345");
  // An index beyond the arguments and a brace left open both throw instead of yielding partial
  // text.
  EXPECT_THROW(EString::EFormat("{1}", 1), wf::FormatError);
  EXPECT_THROW(EString::EFormat("{0", 1), wf::FormatError);
}

// A culture with separators, symbols, names and date patterns of its own, as a script hands over German rules.
CultureInfo German() {
  // Starts from the default rules, so whatever is not assigned below stays as CultureInfo sets it
  // up.
  CultureInfo c;
  wf::CultureRules& r = c.rules;
  r.name = "de-DE";
  r.decimalSeparator = r.currencyDecimalSeparator = ",";
  r.groupSeparator = r.currencyGroupSeparator = ".";
  r.currencySymbol = "€";
  r.currencyPositivePattern = 3;  // "n $"
  r.currencyNegativePattern = 8;  // "-n $"
  // Month names count from 0 for January, so 2 is March; day names count from 0 for Sunday, so 2
  // is Tuesday.
  r.monthNames[2] = "März";
  r.abbreviatedMonthNames[2] = "Mär";
  r.dayNames[2] = "Dienstag";
  r.abbreviatedDayNames[2] = "Di";
  r.dateSeparator = ".";
  // The slashes are placeholders for dateSeparator, so this pattern writes 05.03.2024 and not
  // 05/03/2024.
  r.shortDatePattern = "dd/MM/yyyy";
  r.longTimePattern = "HH:mm:ss";
  return c;
}

TEST(EStringTest, TheProviderFormWritesByTheCulturesRulesAndOnlyThere) {
  // One argument list serves both calls below, so a difference between the two texts comes from
  // the culture alone.
  std::vector<wf::Value> args{wf::Value(1234.5),   wf::Value(0.256f), wf::Value(1.5f),
                              wf::Value(-1234.56), wf::Value(-7),     wf::Value(2.5)};
  EXPECT_EQ(EString::EFormat(German(), "{0:N2}|{1:P1}|{2}|{3:#,##0.0}|{4}|{1:0.0%}|{5:C}|{5:E1}", args),
            "1.234,50|25,6 %|1,5|-1.234,6|-7|25,6%|2,50 €|2,5E+000");
  // Runs after the German call on purpose: rules left behind by it would show up here as
  // "1.234,50".
  EXPECT_EQ(EString::EFormat("{0:N2}|{2}|{5:C}", args), "1,234.50|1.5|¤2.50") << "the other forms keep the "
                                                                                 "invariant rules";

  CultureInfo german = German();
  wf::DateTime date = wf::MakeDate(2024, 3, 5, 14, 7, 9, 0, wf::DateKind::Unspecified);
  // FormatDate takes no culture argument, so the scope supplies the rules for the calls that
  // follow in this test.
  wf::CultureScope scope(german.rules);
  EXPECT_EQ(wf::FormatDate(date, "G"), "05.03.2024 14:07:09");
  EXPECT_EQ(wf::FormatDate(date, "dddd, d. MMMM | ddd MMM"), "Dienstag, 5. März | Di Mär");
  EXPECT_EQ(wf::FormatDate(date, "r"), "Tue, 05 Mar 2024 14:07:09 GMT") << "a fixed pattern keeps its names";
}

// Cultures whose layouts, default digits and group sizes differ, as scripts hand over en-IN and ja-JP, and one
// made up to group only the last three digits and write the sign after the number.
CultureInfo Indian() {
  CultureInfo c;
  wf::CultureRules& r = c.rules;
  r.name = "en-IN";
  r.currencySymbol = "₹";
  r.currencyPositivePattern = 2;   // "$ n"
  r.currencyNegativePattern = 12;  // "$ -n"
  r.percentPositivePattern = 1;    // "n%"
  r.percentNegativePattern = 1;    // "-n%"
  // Sizes are read from the decimal point leftwards and the last one repeats: 1234567 splits into
  // 567, 34 and 12, giving 12,34,567.
  r.numberGroupSizes = r.currencyGroupSizes = r.percentGroupSizes = {3, 2};
  return c;
}

CultureInfo Japanese() {
  CultureInfo c;
  wf::CultureRules& r = c.rules;
  r.name = "ja-JP";
  r.currencySymbol = "￥";
  r.currencyNegativePattern = 1;  // "-$n"
  // With no currency decimals the amount is rounded, not cut: 1234567.891 becomes 1,234,568.
  r.currencyDecimalDigits = 0;
  r.percentPositivePattern = r.percentNegativePattern = 1;
  return c;
}

// sv-SE groups numbers with a no-break space and money with '.'.
CultureInfo Swedish() {
  CultureInfo c;
  wf::CultureRules& r = c.rules;
  r.name = "sv-SE";
  r.decimalSeparator = r.currencyDecimalSeparator = ",";
  // Differs from the currency separator below, so a formatter that mixes up the two shows in
  // either the N or the C texts.
  r.groupSeparator = "\u00A0";
  r.currencyGroupSeparator = ".";
  r.currencySymbol = "kr";
  r.currencyPositivePattern = 3;  // "n $"
  r.currencyNegativePattern = 8;  // "-n $"
  return c;
}

CultureInfo LastThreeGrouped() {
  CultureInfo c;
  wf::CultureRules& r = c.rules;
  // The 0 ends grouping after the first three digits: 1234567 becomes 1234,567.
  r.numberGroupSizes = {3, 0};
  r.numberNegativePattern = 3;  // "n-"
  // Applies to N and F without a precision, which therefore write .891 in full where the other
  // cultures write .89.
  r.numberDecimalDigits = 3;
  r.percentDecimalDigits = 0;
  r.percentPositivePattern = 2;  // "%n"
  r.percentNegativePattern = 4;  // "%n-"
  return c;
}

// The expected texts are what the script runtime's own formatting gives for these cultures.
TEST(EStringTest, TheProviderFormLaysOutNumbersByTheCulturesPatternsDigitsAndGroupSizes) {
  const std::vector<wf::Value> args{wf::Value(1234567.891), wf::Value(-1234567.891), wf::Value(0.1234), wf::Value(-0.5),
                                    wf::Value(12)};
  // N, C, P and F carry no precision here, so the digits come from the culture. N0 overrides that,
  // and the custom pattern fixes its own one decimal while still using the culture's separators
  // and group sizes.
  const char* format = "{0:N}|{1:N}|{0:C}|{1:C}|{2:P}|{3:P}|{0:F}|{0:#,##0.0}|{4:N0}|{4:C}";
  struct Case {
    CultureInfo culture;
    const char* text;
  };
  for (const Case& c : {
           Case{CultureInfo::InvariantCulture(),
                "1,234,567.89|-1,234,567.89|¤1,234,567.89|(¤1,234,567.89)|12.34 %|"
                "-50.00 %|1234567.89|1,234,567.9|12|¤12.00"},
           Case{German(),
                "1.234.567,89|-1.234.567,89|1.234.567,89 €|-1.234.567,89 €|12,34 %|-50,00 %|1234567,89|"
                "1.234.567,9|12|12,00 €"},
           Case{Indian(),
                "12,34,567.89|-12,34,567.89|₹ 12,34,567.89|₹ -12,34,567.89|12.34%|-50.00%|1234567.89|"
                "12,34,567.9|12|₹ 12.00"},
           Case{Japanese(),
                "1,234,567.89|-1,234,567.89|￥1,234,568|-￥1,234,568|12.34%|-50.00%|1234567.89|"
                "1,234,567.9|12|￥12"},
           Case{Swedish(),
                "1\u00A0234\u00A0567,89|-1\u00A0234\u00A0567,89|1.234.567,89 kr|-1.234.567,89 kr|12,34 %|-50,00 %|"
                "1234567,89|1\u00A0234\u00A0567,9|12|12,00 kr"},
           Case{LastThreeGrouped(),
                "1234,567.891|1234,567.891-|¤1,234,567.89|(¤1,234,567.89)|%12|%50-|1234567.891|"
                "1234,567.9|12|¤12.00"},
       })
    EXPECT_EQ(EString::EFormat(c.culture, format, args), c.text) << c.culture.rules.name;

  CultureInfo broken;
  // Argument 1 is negative, so formatting it as currency needs the negative layout, and 17 names
  // none.
  broken.rules.currencyNegativePattern = 17;
  EXPECT_THROW(EString::EFormat(broken, "{1:C}", args), wf::FormatError) << "no layout of that number";
}

// Group sizes that stop grouping: none at all, a lone 0, or a 0 after the first group; and a size that repeats.
TEST(EStringTest, GroupSizesThatStopGroupingLeaveTheRestWhole) {
  // One whole and one fractional number, so that both the N forms and the custom pattern are seen
  // to follow the same sizes.
  const std::vector<wf::Value> args{wf::Value(-1234567), wf::Value(1234567.5)};
  struct Case {
    std::vector<int> sizes;
    const char* text;
  };
  // Worked on 1234567: {2, 0} cuts off 67 and leaves 12345 whole, while {2} goes on repeating and
  // gives 1,23,45,67.
  for (const Case& c :
       {Case{{}, "-1234567|1234567.50|1234567.5"}, Case{{0}, "-1234567|1234567.50|1234567.5"},
        Case{{2, 0}, "-12345,67|12345,67.50|12345,67.5"}, Case{{2}, "-1,23,45,67|1,23,45,67.50|1,23,45,67.5"}}) {
    CultureInfo culture;
    culture.rules.numberGroupSizes = c.sizes;
    EXPECT_EQ(EString::EFormat(culture, "{0:N0}|{1:N}|{1:#,##0.0}", args), c.text) << c.sizes.size();
  }
}

// A date keeps its kind through a boxed argument: "K" and "o" mark a UTC date, and a local one by its offset.
TEST(EStringTest, DatesFormatByTheirPatternsAndKind) {
  wf::DateTime utc = wf::MakeDate(2024, 3, 5, 14, 7, 9, 250, wf::DateKind::Utc);
  wf::DateTime local = wf::MakeDate(2024, 3, 5, 14, 7, 9, 0, wf::DateKind::Local);
  // Minus 150 minutes is two and a half hours behind UTC, written as -02:30.
  local.offsetMinutes = -150;
  // The third date is given no kind, and its %K comes out empty, which explains the two adjacent
  // bars in the expected text.
  const std::vector<wf::Value> args{wf::Value(utc), wf::Value(local), wf::Value(wf::MakeDate(2024, 3, 5))};
  // The percent sign makes a lone K a custom pattern; a single letter by itself would be read as a
  // standard format name. "o" writes seven fraction digits, so 250 ms appears as .2500000.
  EXPECT_EQ(EString::EFormat("{0:yyyy-MM-dd HH:mm}|{0:o}|{1:%K}|{1:zzz}|{2:%K}|{2}", args),
            "2024-03-05 14:07|2024-03-05T14:07:09.2500000Z|-02:30|-02:30||03/05/2024 00:00:00");
  EXPECT_EQ(EString::EFormat("{0:%K}{1:%K}", utc, local), "Z-02:30") << "the forms with arguments in line";
  EXPECT_EQ(EString::EFormat(German(), "{0:d}", args), "05.03.2024");
}

// The three-argument form replaces the first match only. The four-argument form cuts from the
// start marker through the first character of the end marker and puts the new text there; the
// cases below show what happens when a marker is absent.
TEST(EStringTest, ReplacesFirstOccurrenceAndBetweenMarkers) {
  EXPECT_EQ(EString::EReplace("aXbXc", "X", "-"), "a-bXc");
  EXPECT_EQ(EString::EReplace("abc", "X", "-"), "abc");
  struct Case {
    const char* text;
    const char* start;
    const char* end;
    const char* result;
  };
  // Without an end marker the cut runs to the end of the text; without a start marker nothing is
  // cut and the new text is appended. In the last case the first character of the end marker also
  // occurs earlier by itself, which must not count as a match.
  for (Case c : std::initializer_list<Case>{{"head[old]tail", "[", "]", "headnewtail"},
                                            {"head[old]]tail", "[", "]]", "headnew]tail"},  // one char of the end
                                            {"head[old", "[", "]", "headnew"},
                                            {"headtail", "[", "]", "headtailnew"},
                                            {"a[x]b[y]c", "[", "]", "anewb[y]c"},
                                            {"a[\xE4\xB8\xADx\xE4\xB8\xAD\xE6\x96\x87", "[", "\xE4\xB8\xAD\xE6\x96\x87",
                                             "anew\xE6\x96\x87"}})  // a character is removed whole
    EXPECT_EQ(EString::EReplace(c.text, c.start, c.end, "new"), c.result) << c.text;
}

// Parts are compared as numbers from the left, so 10 beats 9 although it sorts lower as text. When
// the shared parts are equal, the version with fewer parts is the smaller.
TEST(EStringTest, ComparesDottedVersions) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  for (Case c : std::initializer_list<Case>{{"1.2.10", "1.2.9", 1},
                                            {"1.2", "1.2.0", -1},
                                            {"3.0", "2.9.9", 1},
                                            {"1.0.0", "1.0.0", 0},
                                            {"0.9", "1", -1}}) {
    int r = EString::ECompareOrdinal(c.a, c.b, ".");
    // Reduces the result to -1, 0 or 1, so the table tests the direction and not the magnitude.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
  EXPECT_EQ(EString::ECompareOrdinal("1.2.10", "1.2.9", "."), 1);
  EXPECT_EQ(EString::ECompareOrdinal("1.2", "1.2.0", "."), -1);
  // An empty or non-numeric part throws; it is not taken as 0.
  EXPECT_THROW(EString::ECompareOrdinal("1..2", "1.0.2", "."), wf::FormatError);
  EXPECT_THROW(EString::ECompareOrdinal("1.a", "1.0", "."), wf::FormatError);
}

TEST(EListTest, AddSwapAndStableDescendingSort) {
  std::vector<int> list{1, 2};
  // 2 is already in the list, so this Add changes nothing, while 3 is appended.
  EList::Add(list, 2);
  EList::Add(list, 3);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
  EList::Swap(list, 0, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
  EXPECT_THROW(EList::Swap(list, 0, 3), std::out_of_range);
  using Item = std::pair<int, char>;
  std::vector<Item> items{{1, 'a'}, {3, 'b'}, {2, 'c'}, {3, 'd'}};
  // The comparison is written in ascending form, yet Sort puts the largest first. The two items
  // with key 3 keep their order, b before d.
  EList::Sort(items, [](const Item& x, const Item& y) { return x.first - y.first; });
  EXPECT_EQ(items, (std::vector<Item>{{3, 'b'}, {3, 'd'}, {2, 'c'}, {1, 'a'}}));
}

// The optional arguments are a start index and a count. IndexOf walks forwards from the start and
// LastIndexOf walks backwards from it; a miss gives -1 and a range outside the data throws.
TEST(EArrayTest, IndexOfForms) {
  std::vector<int> a{5, 7, 5, 9};
  std::span<const int> s(a);
  EXPECT_EQ(EArray::IndexOf(a, 5), 0);
  EXPECT_EQ(EArray::IndexOf(s, 5, 1), 2);
  // Looks at indices 0 to 2, so the 9 at index 3 is out of reach.
  EXPECT_EQ(EArray::IndexOf(s, 9, 0, 3), -1);
  EXPECT_EQ(EArray::IndexOf(s, 8), -1);
  EXPECT_EQ(EArray::LastIndexOf(a, 5), 2);
  EXPECT_EQ(EArray::LastIndexOf(s, 5, 1), 0);
  // Counts three elements backwards from index 2, that is 2, 1 and 0, and again misses the 9.
  EXPECT_EQ(EArray::LastIndexOf(s, 9, 2, 3), -1);
  EXPECT_EQ(EArray::LastIndexOf(std::span<const int>(), 1), -1);
  EXPECT_THROW(EArray::IndexOf(s, 5, 5), std::out_of_range);
  // Start 2 plus count 3 would reach 5 in an array of four.
  EXPECT_THROW(EArray::IndexOf(s, 5, 2, 3), std::out_of_range);
  EXPECT_THROW(EArray::LastIndexOf(s, 5, 4), std::out_of_range);
}

using DateUtilTest = wf::testing::FreshGame;

// Timestamps are Unix seconds read at a fixed eight hours ahead of UTC, so 0 is 08:00 on Thursday,
// 1 January 1970, with Sunday as day 0.
TEST_F(DateUtilTest, TimestampsInUtc8) {
  EXPECT_EQ(DateUtil::GetDay(0), 1);
  EXPECT_EQ(DateUtil::GetHour(0), 8);
  EXPECT_EQ(DateUtil::GetDayOfWeek(0), 4);
  EXPECT_EQ(DateUtil::GetMinute(90), 1);
  EXPECT_EQ(DateUtil::GetSecond(90), 30);
  EXPECT_EQ(DateUtil::GetDaysInMonth(951782400), 29);  // 2000-02-29 UTC+8
  EXPECT_EQ(DateUtil::ToShortDateString(0), "01/01/1970");
  EXPECT_EQ(DateUtil::GetAllDaySeconds(0), 0);
  // 57600 s is 16:00 UTC, which is midnight at UTC+8. The result is the whole local days passed,
  // in seconds, so it steps from 0 to 86400 exactly here.
  EXPECT_EQ(DateUtil::GetAllDaySeconds(57600), 86400);
  EXPECT_EQ(DateUtil::GetAllDaySeconds(57599), 0);
  // Differences are rounded to whole milliseconds: 5.0004 s becomes 5000 ms, and 5.0006 s in the
  // next check becomes 5001 ms.
  EXPECT_EQ(DateUtil::GetTimeSpanTotalSeconds(10.0004, 5), 5);
  EXPECT_EQ(DateUtil::GetTimeSpan(10.0006, 5).ticks, 5001 * wf::kTicksPerMillisecond);
  // The number of seconds from 0001-01-01 to 1970-01-01. It is a settable value, as the next lines
  // show.
  EXPECT_EQ(DateUtil::SecondsOf1970(), 62135596800.0);
  DateUtil::set_SecondsOf1970(1);
  EXPECT_EQ(DateUtil::SecondsOf1970(), 1);
  EXPECT_THROW(DateUtil::GetDay(1e12), wf::DateRangeError);
  // Taking off 28800 s reaches midnight of 0001-01-01 at UTC+8, the earliest date that can be
  // held; one second less falls out of range.
  EXPECT_THROW(DateUtil::GetDay(-62135596800.0 - 28800 - 1), wf::DateRangeError);
  wf::Clock::Instance().SetWallClockStart(86400000);  // 1970-01-02 00:00:00.000
  EXPECT_EQ(DateUtil::NowDay(), 2);
  EXPECT_EQ(DateUtil::NowYear(), 1970);
  // The ticks carry no eight-hour shift: they are the epoch plus exactly the 86400 s set above.
  EXPECT_EQ(DateUtil::NowTicks(), wf::kUnixEpochTicks + 86400 * wf::kTicksPerSecond);
}

TEST(UtilTest, SeparatedNumbers) {
  using V = wf::Vector3;
  // Empty pieces between or after commas are skipped, whereas a piece that is not a number throws.
  EXPECT_EQ(Util::GetArticle_Int("1,,2,"), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(Util::GetArticle_Int("").empty());
  EXPECT_TRUE(Util::GetArticle_Int(std::nullopt).empty());
  // A leading space is accepted, and 4294967295 is the largest value 32 unsigned bits can hold.
  EXPECT_EQ(Util::GetArticle_Uint(" 7, 4294967295"), (std::vector<std::uint32_t>{7, 4294967295u}));
  EXPECT_THROW(Util::GetArticle_Uint("-1"), wf::FormatError);
  EXPECT_THROW(Util::GetArticle_Int("1,x"), wf::FormatError);
  EXPECT_EQ(Util::GetArticle_Float("1.5,-2"), (std::vector<float>{1.5f, -2.f}));
  // Missing components become 0 and a fourth number is dropped, unlike FormatVector3ByStr, which
  // returns zero for four.
  EXPECT_EQ(Util::GetVector3("5"), V(5, 0, 0));
  EXPECT_EQ(Util::GetVector3("1,2,3,4"), V(1, 2, 3));
  EXPECT_EQ(Util::GetVector3_Arr("1,2,3;4,5,6;"), (std::vector<V>{V(1, 2, 3), V(4, 5, 6)}));
  // Two numbers are taken as x and z, with y left at 0.
  EXPECT_EQ(Util::FormatVector3ByStr("3,4"), V(3, 0, 4));
  EXPECT_EQ(Util::FormatVector3ByStr("1,2,3,4"), V(0, 0, 0));
  EXPECT_EQ(Util::FormatVector3ByStr("1|2|3", '|'), V(1, 2, 3));
  EXPECT_EQ(Util::FormatVector3ByStr(std::nullopt), V(0, 0, 0));
  // An empty piece is an error here, while GetArticle_Int skips it.
  EXPECT_THROW(Util::FormatVector3ByStr("1,,3"), wf::FormatError);
  EXPECT_EQ(Util::FormatColorByStr("255,0,0"), (wf::Color{1, 0, 0, 1}));
  // Components are divided by 255, so 51 gives 0.2. With two numbers the second goes to blue and
  // green stays 0.
  EXPECT_EQ(Util::FormatColorByStr("255,51"), (wf::Color{1, 0, 0.2f, 1}));
  // Input with no usable count of numbers gives zero alpha too, which tells it apart from black at
  // alpha 1.
  EXPECT_EQ(Util::FormatColorByStr(""), (wf::Color{0, 0, 0, 0}));
  EXPECT_EQ(Util::FormatColorByStr("1,2,3,4"), (wf::Color{0, 0, 0, 0}));
  EXPECT_EQ(Util::SplitStr(std::nullopt, ","), std::nullopt);
  // Every character of the second argument is a separator in its own right, and empty pieces are
  // dropped.
  EXPECT_EQ(Util::SplitStr("a;b,,c", ";,"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Util::SplitStr_commn(",a,"), (std::vector<std::string>{"a"}));
}

TEST(UtilTest, TextMeasuresAndRegex) {
  // A question mark counts as two, as a non-ASCII UTF-16 unit does: 1 + 1 + 2 = 4.
  EXPECT_EQ(Util::getBytesNum("ab?"), 4);
  EXPECT_EQ(Util::getBytesNum("\xE4\xB8\xAD"), 2);
  EXPECT_EQ(Util::getBytesNum("\xF0\x9F\x98\x80"), 4);  // two UTF-16 units
  // 0xFF can't occur in UTF-8, so it is replaced by U+FFFD, whose encoding is the three bytes
  // expected. A leading byte-order mark, in the next check, is kept.
  EXPECT_EQ(Util::EncodingUTF8("a\xFF"), "a\xEF\xBF\xBD");
  EXPECT_EQ(Util::EncodingUTF8("\xEF\xBB\xBFx"), "\xEF\xBB\xBFx");
  // The pattern may match anywhere in the text; it need not cover the whole of it.
  EXPECT_TRUE(Util::RegexIsMatch("\\d{3}", "ab123"));
  EXPECT_EQ(Util::Replace("a1b22", "(\\d+)", "<$1>"), "a<1>b<22>");
}

TEST(UtilTest, TimesAndSizes) {
  EXPECT_EQ(Util::FormatTimeYYMMDD(0), "1970/01/01 00:00:00");
  // The literal is split because a hex escape takes in every hex digit after it, so "\x88"
  // followed directly by 01 would be read as one oversized escape.
  EXPECT_EQ(Util::FormatTimeMMDD(86399),
            "01\xE6\x9C\x88"
            "01\xE6\x97\xA5"
            "23:59:59");
  EXPECT_EQ(Util::GetYYMMDD(951782400), "2000/02/29");
  // 3723.4 s is 1 h, 2 min and 3.4 s; the fraction is dropped.
  EXPECT_EQ(Util::GetHHMMSS(3723.4), "01:02:03");
  // FormatDateTime adds eight hours and FormatDateTime_world does not, so the same 0 gives 08 here
  // and 00 two checks below.
  EXPECT_EQ(wf::FormatDate(Util::FormatDateTime(0u), "yyyy-MM-dd HH:mm:ss"), "1970-01-01 08:00:00");
  EXPECT_EQ(wf::FormatDate(Util::FormatDateTime(0.5), "HH:mm:ss.fff"), "08:00:00.500");
  EXPECT_EQ(wf::FormatDate(Util::FormatDateTime_world(0), "HH"), "00");
  wf::TimeSpan span = Util::FormatTimeSpan(3600);
  // The span runs from year 1 and includes the eight-hour shift, so 3600 s gives hour 1 + 8 = 9.
  EXPECT_EQ(span.Hours(), 9);
  EXPECT_EQ(span.Days(), 719162);  // 0001-01-01 to 1970-01-01
  struct Case {
    float num;
    const char* text;
  };
  // Below 1024 the number is written as it is. Above, the quotient is rounded to one decimal and
  // then shown with two, so 1.25 becomes 1.20 and 1.35 becomes 1.40.
  for (Case c : std::initializer_list<Case>{{1023, "1023b"},
                                            {512, "512b"},
                                            {0.5f, "0.5b"},
                                            {1024, "1.00kb"},
                                            {1048576, "1.00m"},
                                            {1.5f * 1048576, "1.50m"},
                                            {1024 * 1.25f, "1.20kb"},  // halves to even
                                            {1024 * 1.35f, "1.40kb"}})
    EXPECT_EQ(Util::FormatIntToString_KB(c.num), c.text) << c.num;
}

using UtilGame = wf::testing::FreshGame;

TEST_F(UtilGame, DigestsIdsAndRandomText) {
  EXPECT_EQ(Util::MD5Encrypt("\xE4\xB8\xAD"), "aed1dfbc31703955e64806b799b67645");
  EXPECT_EQ(Util::ToBase64String({0, 255}), "AP8=");
  EXPECT_EQ(Util::FromBase64String("AP8="), (std::vector<std::uint8_t>{0, 255}));
  std::string id = Util::GetOnlyId();
  EXPECT_EQ(id.size(), 32u);
  // In a random UUID written without dashes, the digit at index 12 is the version, which is 4.
  EXPECT_EQ(id[12], '4');
  wf::Random::Instance().Seed(3);
  // The upper bound is exclusive, so 'd' must not occur; equal bounds, checked below, repeat that
  // one character.
  std::string text = Util::GetRandomString('a', 'd', 50);
  EXPECT_EQ(text.size(), 50u);
  EXPECT_EQ(text.find_first_not_of("abc"), std::string::npos);
  EXPECT_EQ(Util::GetRandomString('x', 'x', 3), "xxx");
  // Character 200 lies outside ASCII and comes out as a question mark.
  EXPECT_EQ(Util::GetRandomString(200, 201, 2), "??");
  wf::Clock::Instance().SetWallClockStart(0);
  // Seconds since year 1 at 1970 are 62135596800, which wraps as 32-bit arithmetic.
  auto now = static_cast<std::int32_t>(static_cast<std::uint32_t>(62135596800ULL));
  // The wrapped value is 62135596800 - 14 * 4294967296 = 2006054656, which still fits a signed
  // 32-bit integer. An end time 100 s after it leaves 100.
  EXPECT_EQ(Util::GetCurProtectTime(now + 100), 100);
  // A row holds four texts in the order of the keys below, and the numbers stay quoted strings. A
  // shorter row throws.
  std::string json = Util::ToJsoin({{"1", "2", "3", "\xE5\x90\x8D"}});
  EXPECT_EQ(json,
            "[\n  {\n    \"roleid\": \"1\",\n    \"intimacy\": \"2\",\n    \"nexusid\": \"3\",\n    "
            "\"nexusname\": \"\xE5\x90\x8D\"\n  }\n]");
  EXPECT_THROW(Util::ToJsoin({{"1"}}), wf::Error);
}

}  // namespace
}  // namespace game
