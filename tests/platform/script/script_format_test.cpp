// Native formatting held against the script runtime's own string.Format: every text expected here is the one the
// runtime writes for the same call, asked of it in the fixture (Formatting.cs).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/estring.h"
#include "platform/base/culture.h"
#include "platform/script/script_fixture.h"

namespace wf::testing {
namespace {

using Crossing = ScriptTest;

// The fixture lists (ours, the runtime's) pairs, or ours then the runtime's for several forms at once.
void ExpectHalvesAgree(const Value& texts, const std::string& what) {
  const ValueArray& all = texts.AsArray();
  ASSERT_FALSE(all.empty());
  ASSERT_EQ(all.size() % 2, 0u);
  const std::size_t half = all.size() / 2;
  for (std::size_t i = 0; i < half; ++i) EXPECT_EQ(all[i].AsText(), all[half + i].AsText()) << what << ", form " << i;
}

// Flags that sum ("Sight, Sound"), one member that is two flags (Loud, 6), no name at all (8), the zero member,
// and a negative value, whose hexadecimal is the int's eight digits. The enumeration is no flag set to the
// runtime (the API writes no attribute), so "G" names only a member's own value.
TEST_F(Crossing, DescribedEnumerationsFormatAsTheRuntimeWritesThem) {
  for (int value : {0, 1, 3, 6, 7, 8, -1})
    for (const char* item : {"{0}", "{0:}", "{0:G}", "{0:g}", "{0:F}", "{0:f}", "{0:D}", "{0:d}", "{0:X}", "{0:x}",
                             "{0,-14:F}.", "{0,4:D}", "{0:X8}", "{0:N}", "{0:E}", "{0:FG}"}) {
      std::string what = std::to_string(value) + " " + item;
      Value texts = rt().InvokeStatic("Fixture.Formats", "Sense", {Value(value), Value(item)});
      ExpectHalvesAgree(texts, what);
    }
  auto runtime = [&](int value, const char* item) {
    return rt().InvokeStatic("Fixture.Formats", "Sense", {Value(value), Value(item)}).AsArray()[2].AsText();
  };
  EXPECT_EQ(runtime(3, "{0:F}"), "Sight, Sound");
  EXPECT_EQ(runtime(7, "{0:F}"), "Sight, Loud");
  EXPECT_EQ(runtime(3, "{0:G}"), "3");
  EXPECT_EQ(runtime(-1, "{0:X}"), "FFFFFFFF");
}

// A native span under the standard forms (the short and long ones take the culture's decimal separator) and custom
// patterns; a pattern the runtime refuses is a format error here too.
TEST_F(Crossing, NativeTimeSpansFormatAsTheRuntimeWritesThem) {
  const std::int64_t day = kTicksPerDay, second = kTicksPerSecond;
  const std::int64_t spans[] = {0,
                                1,
                                93784 * second + 5670000,  // 1.02:03:04.567
                                -(93784 * second + 5670000),
                                5 * second,
                                1234567,
                                123 * day + 45 * second + 1000,
                                -7 * second};
  const char* items[] = {"{0}",
                         "{0:c}",
                         "{0:t}",
                         "{0:T}",
                         "{0:g}",
                         "{0:G}",
                         "{0,16:g}|",
                         "{0:hh\\:mm\\:ss}",
                         "{0:%d}",
                         "{0:%h}",
                         "{0:d\\.hh\\:mm}",
                         "{0:dddddddd}",
                         "{0:h\\h\\ m\\m}",
                         "{0:ff}",
                         "{0:FFF}",
                         "{0:fffffff}",
                         "{0:FFFFFFF}",
                         "{0:F}",
                         "{0:'Tag 'd}",
                         "{0:\"t\\\"\"s}",
                         "{0:d}",
                         "{0:x}",
                         "{0:hh:mm}",
                         "{0:hhh}",
                         "{0:ddddddddd}",
                         "{0:ffffffff}",
                         "{0:%}",
                         "{0:%%}",
                         "{0:'open}",
                         "{0:s\\}"};
  CultureRules german;
  german.decimalSeparator = ",";
  for (const char* culture : {"", "de-DE"})
    for (std::int64_t ticks : spans)
      for (const char* item : items) {
        std::string expected =
            rt().InvokeStatic("Fixture.Formats", "Span", {Value(ticks), Value(item), Value(culture)}).AsText();
        std::string ours;
        try {
          std::optional<CultureScope> scope;
          if (*culture) scope.emplace(german);
          ours = game::EString::EFormat(item, TimeSpan{ticks});
        } catch (const FormatError&) {
          ours = "FormatError";
        }
        EXPECT_EQ(ours, expected) << culture << " " << ticks << " " << item;
      }
}

// A single array is one argument in every form, printed as the runtime prints it; an object[] or string[] is the
// argument array itself.
TEST_F(Crossing, OneArrayIsOneArgumentUnlessItIsTheArgumentArray) {
  Value pairs = rt().InvokeStatic("Fixture.Formats", "Arrays");
  const ValueArray& texts = pairs.AsArray();
  ASSERT_EQ(texts.size() % 2, 0u);
  for (std::size_t i = 0; i < texts.size(); i += 2)
    EXPECT_EQ(texts[i].AsText(), texts[i + 1].AsText()) << "case " << i / 2;
  EXPECT_EQ(texts[1].AsText(), "System.Int32[]");
}

// A provider's own formatter is asked first for each item, with the item's format or null, the argument as the
// script handed it (a script enumeration, not its number) and the provider; where it answers null the argument
// writes itself by the provider's culture; an exception it throws reaches the script as itself.
TEST_F(Crossing, AProvidersOwnFormatterIsAskedFirstForEachItem) {
  for (const char* item : {"{0}", "{0:X}", "{0:}", "{1:N2}", "{1}", "{2}", "{3:F}", "{4}", "{5,8}", "{6:g}", "{6}",
                           "{0,12}|{1,-10:N1}|{2,3}", "{7}", "{7:D}", "{8}", "{0}{8}", "{9}", "{0:{}"}) {
    Value texts = rt().InvokeStatic("Fixture.Formats", "Custom", {Value(item)});
    ExpectHalvesAgree(texts, item);
  }
  EXPECT_EQ(rt().InvokeStatic("Fixture.Formats", "Custom", {Value("{7}")}).AsArray()[0].AsText(), "[Mood Angry null]");
  EXPECT_EQ(rt().InvokeStatic("Fixture.Formats", "Custom", {Value("{8}")}).AsArray()[0].AsText(),
            "KeyNotFoundException: no tea here");
}

}  // namespace
}  // namespace wf::testing
