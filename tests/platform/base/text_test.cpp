/*
 * Pins down the text helpers: strict parsing of numbers and bools, number formatting, splitting
 * and trimming, and conversion between UTF-8, UTF-16 and UTF-32. Larger groups of inputs sit in
 * tables of literal input and expected result, and the parsing and float tables stream the row's
 * text so that a failure names its row. The tests share no state and need no fixture, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/base/text.h"

namespace wf {
namespace {

TEST(Parse, IntegersAllowBlanksAndSignButNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  // The rows sit on the edges of the range: 2147483647 passes, and 2147483648 is refused rather
  // than wrapped to the minimum. Blanks are allowed only around the number, so "1 2" fails.
  for (Case c : std::initializer_list<Case>{{"42", true, 42},
                                            {"  -7 ", true, -7},
                                            {"+3", true, 3},
                                            {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
                                            {"2147483647", true, 2147483647},
                                            {"2147483648", false, 0},
                                            {"", false, 0},
                                            {"  ", false, 0},
                                            {"12a", false, 0},
                                            {"1.0", false, 0},
                                            {"--1", false, 0},
                                            {"+", false, 0},
                                            {"0x10", false, 0},
                                            {"1 2", false, 0}}) {
    std::int32_t v = 0;
    // Both forms must agree: where the Try form returns false, the throwing form raises
    // FormatError. The 0 in refused rows is filler, since v is compared only after a success.
    EXPECT_EQ(TryParseInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    } else {
      EXPECT_THROW(ParseInt(c.text), FormatError) << c.text;
    }
  }
}

TEST(Parse, UnsignedRefusesNegativesAndInt64HoldsItsRange) {
  EXPECT_EQ(ParseUInt("4294967295"), 4294967295u);
  // A minus sign alone is not refused, only a value below zero, so "-0" parses.
  EXPECT_EQ(ParseUInt("-0"), 0u);
  EXPECT_THROW(ParseUInt("-1"), FormatError);
  // This is 2 to the 32nd, one past the largest value; a wrapping parser would return 0 here.
  EXPECT_THROW(ParseUInt("4294967296"), FormatError);
  EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  // The magnitude 2 to the 63rd fits only with a minus sign, as the line above shows.
  EXPECT_THROW(ParseInt64("9223372036854775808"), FormatError);
}

TEST(Parse, RealsAreLocaleFreeAndStrict) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // Too small and too large are treated differently: 1e-60 underflows to 0 and passes, while 1e60
  // is refused instead of turning into infinity. Infinity has to be spelled out in full, and the
  // hexadecimal form that strtof takes is refused.
  for (Case c : std::initializer_list<Case>{{"1.5", true, 1.5f},
                                            {" -0.25 ", true, -0.25f},
                                            {"+2", true, 2.f},
                                            {".5", true, 0.5f},
                                            {"5.", true, 5.f},
                                            {"1e3", true, 1000.f},
                                            {"1E-2", true, 0.01f},
                                            {"1e-60", true, 0.f},
                                            {"Infinity", true, std::numeric_limits<float>::infinity()},
                                            {"1e60", false, 0},
                                            {"1,5", false, 0},
                                            {"", false, 0},
                                            {"abc", false, 0},
                                            {"inf", false, 0},
                                            {"0x1p3", false, 0},
                                            {".", false, 0},
                                            {"1.5f", false, 0}}) {
    float v = 0;
    EXPECT_EQ(TryParseFloat(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  // NaN is unequal to itself, so it cannot be a row in a table checked with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(ParseFloat("NaN")));
  EXPECT_DOUBLE_EQ(ParseDouble("0.1"), 0.1);
  EXPECT_THROW(ParseDouble("1e400"), FormatError);
}

TEST(Parse, BoolsInAnyCase) {
  EXPECT_TRUE(ParseBool("True"));
  EXPECT_TRUE(ParseBool(" TRUE "));
  EXPECT_FALSE(ParseBool("false"));
  EXPECT_THROW(ParseBool("1"), FormatError);
  EXPECT_THROW(ParseBool(""), FormatError);
}

TEST(FloatText, SevenSignificantDigitsAsPercentG) {
  struct Case {
    float value;
    const char* text;
  };
  // The exponent form starts below 0.0001 and above seven integer digits: 1234567 stays plain,
  // while 12345678 is rounded to 1.234568E+07. Negative zero loses its sign.
  for (Case c : std::initializer_list<Case>{{1e-5f, "1E-05"},
                                            {12345678.f, "1.234568E+07"},
                                            {0.1f, "0.1"},
                                            {1.5f, "1.5"},
                                            {100.f, "100"},
                                            {1234567.f, "1234567"},
                                            {0.0001f, "0.0001"},
                                            {-2.75f, "-2.75"},
                                            {0.f, "0"},
                                            {-0.f, "0"},
                                            {std::numeric_limits<float>::quiet_NaN(), "NaN"},
                                            {-std::numeric_limits<float>::infinity(), "-Infinity"}})
    EXPECT_EQ(FloatToText(c.value), c.text) << c.text;
  // Agrees with the C library's %.7G over a spread of magnitudes.
  for (float v = 1.1e-8f; v < 1e12f; v *= 3.7f) {
    // The sweep crosses from exponent form to plain digits and back. Zero, NaN and infinity stay
    // in the table above, because printf spells them differently, negative zero as "-0" for one.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", v);
    EXPECT_EQ(FloatToText(v), buf);
  }
  // The sum is not exactly 0.3 in binary. DoubleToText rounds the error away, while
  // DoubleToShortText keeps the digits needed to read the same double back.
  EXPECT_EQ(DoubleToText(0.1 + 0.2), "0.3");
  EXPECT_EQ(DoubleToShortText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(DoubleToShortText(1e15), "1E+15");
  EXPECT_EQ(DoubleToShortText(123.0), "123");
  // Small values stay plain here, where FloatToText writes 1E-05 for the same number.
  EXPECT_EQ(DoubleToShortText(0.00001), "0.00001");
  EXPECT_STREQ(BoolToText(true), "True");
}

TEST(Split, KeepsOrDropsEmptyParts) {
  using V = std::vector<std::string>;
  // Keeping empties gives one part more than there are separators: three commas make four parts,
  // and an empty text makes one empty part rather than an empty list.
  EXPECT_EQ(SplitKeepEmpty("1,,2,", ","), (V{"1", "", "2", ""}));
  EXPECT_EQ(SplitKeepEmpty("", ","), (V{""}));
  EXPECT_EQ(SplitDropEmpty("1,,2,", ","), (V{"1", "2"}));
  EXPECT_EQ(SplitDropEmpty("", ","), V{});
  // The separators are a set of characters, not a sequence, so ",;" cuts at either one.
  EXPECT_EQ(SplitDropEmpty("a;b,c", ",;"), (V{"a", "b", "c"}));
  EXPECT_EQ(ReplaceAll("aXbXc", "X", "--"), "a--b--c");
  EXPECT_EQ(Trim("\t x y \n"), "x y");
  // The bytes of é lie outside ASCII and pass through unchanged.
  EXPECT_EQ(ToUpperAscii("aé"), "Aé");
}

TEST(Utf, InvalidSequencesBecomeReplacementAndBomIsDropped) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // The UTF-8 bytes of U+FFFD, the replacement character.
  const std::string r = "\xEF\xBF\xBD";
  // The second row's literal is split after \xFF because b is a hexadecimal digit and would
  // otherwise join the escape. The row starting with F4 90 encodes a value above U+10FFFF, so each
  // of its four bytes is replaced.
  for (const Case& c : std::vector<Case>{{"\xEF\xBB\xBFhi", "hi"},
                                         {"a\xFF"
                                          "b",
                                          "a" + r + "b"},
                                         {"\xC3\xA9", "\xC3\xA9"},
                                         {"\xC3", r},
                                         {"\xE4\xB8", r},              // a truncated three-byte form is one
                                         {"\xC0\xAF", r + r},          // overlong: each byte
                                         {"\xED\xA0\x80", r + r + r},  // an encoded surrogate
                                         {"\xF4\x90\x80\x80", r + r + r + r},
                                         {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                                         {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"}})  // only a leading BOM goes
    EXPECT_EQ(SanitizeUtf8(c.bytes), c.text);
  // U+1F600 needs a surrogate pair: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give D83D
  // and whose lower ten bits 0x200 give DE00.
  EXPECT_EQ(Utf8ToUtf16("\xE4\xB8\xAD\xF0\x9F\x98\x80"), (std::u16string{0x4E2D, 0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0x4E2D, 0xD83D, 0xDE00}), "\xE4\xB8\xAD\xF0\x9F\x98\x80");
  // A high surrogate with no partner is replaced alone; the letter after it must survive.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, 'a'}), r + "a");
  EXPECT_EQ(Utf8ToUtf32("a\xE4\xB8\xAD"), (std::u32string{'a', 0x4E2D}));
  // The length counts UTF-16 units, not bytes or characters: 1 + 1 + 2 = 4 for eight bytes of
  // UTF-8.
  EXPECT_EQ(Utf16Length("a\xE4\xB8\xAD\xF0\x9F\x98\x80"), 4);
}

}  // namespace
}  // namespace wf
