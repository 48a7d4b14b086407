/*
 * Checks the dynamic Value type together with the type descriptions and the formatting built on
 * it. Values are boxed, read back strictly through the As calls or leniently through the To calls,
 * and printed. Builders then describe enumerations and classes by name, and the tests reach fields
 * and methods through those descriptions, with Values carrying arguments and results. A class name
 * can be described only once, so each description here has a name of its own.
 */
#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/base/value.h"
#include "support/fresh_game.h"

namespace wf {
namespace {

using ValueTest = testing::FreshGame;

TEST_F(ValueTest, KeepsItsKindAndRefusesOtherReads) {
  EXPECT_EQ(Value(std::int32_t{3}).kind(), ValueKind::Int);
  EXPECT_EQ(Value(std::uint32_t{3}).kind(), ValueKind::UInt);
  EXPECT_EQ(Value(3.0f).kind(), ValueKind::Float);
  EXPECT_EQ(Value("a").kind(), ValueKind::Text);
  // Equality compares the kind as well as the number, so a signed 3 and an unsigned 3 differ.
  EXPECT_NE(Value(std::int32_t{3}), Value(std::uint32_t{3}));
  // The As reads never convert, not even when the number would fit the requested type.
  EXPECT_THROW(Value(std::uint32_t{3}).AsInt(), ValueError);
  EXPECT_THROW(Value("3").AsFloat(), ValueError);
  EXPECT_THROW(Value().AsText(), ValueError);
  // An empty value reads as a null object, although reading it as text throws.
  EXPECT_EQ(Value().AsObject(), nullptr);
}

TEST_F(ValueTest, TextFormsAsLogsShowThem) {
  // A vector writes at least one decimal for each component, so 1 becomes 1.0 there, while a float
  // on its own prints without a needless fraction.
  struct Case {
    Value in;
    const char* text;
  } cases[] = {
      {Value(), ""},
      {Value(std::int32_t{-7}), "-7"},
      {Value(std::uint32_t{4000000000u}), "4000000000"},
      {Value(1e-5f), "1E-05"},
      {Value(12345678.0f), "1.234568E+07"},
      {Value(0.1f), "0.1"},
      {Value(true), "True"},
      {Value(false), "False"},
      {Value("x"), "x"},
      {Value(Vector3(1, 2.5f, -3)), "(1.0, 2.5, -3.0)"},
      {Value(ValueArray{Value(std::int32_t{1}), Value("b")}), "[1, b]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.in.ToText(), c.text);

  enum class Element { Fire = 2 };
  const TypeInfo& type = EnumBuilder("Element").Entry("Fire", 2);
  // The description travels with the value and supplies the name; 9 has no entry, so its number is
  // printed.
  EXPECT_EQ(Value::Enum(Element::Fire, &type).ToText(), "Fire");
  EXPECT_EQ(Value::Enum(static_cast<Element>(9), &type).ToText(), "9");
}

// A described enumeration under each format: its name or number, the flags it sums, its number, its hexadecimal at
// the width of its type. Other formats are refused, as the script runtime refuses them.
TEST_F(ValueTest, DescribedEnumerationsWriteTheirNameNumberFlagsOrHexadecimal) {
  const TypeInfo& type = EnumBuilder("Reach").Entry("Near", 1).Entry("Far", 2).Entry("Both", 3).Entry("Wide", 8);
  struct Case {
    std::int64_t value;
    int bits;
    const char* format;
    const char* text;
  };
  // With F, 9 splits into 1 + 8, and 11 into 3 + 8, where the combined entry Both is preferred to
  // Near and Far. 4 matches no entry and 0 has none, so both stay numbers. X writes two digits per
  // byte of the given width: -2 in 32 bits is FFFFFFFE and 10 in 8 bits is 0A.
  for (const Case& c : std::initializer_list<Case>{{3, 32, "", "Both"},
                                                   {9, 32, "G", "9"},
                                                   {9, 32, "F", "Near, Wide"},
                                                   {11, 32, "f", "Both, Wide"},
                                                   {4, 32, "F", "4"},
                                                   {0, 32, "F", "0"},
                                                   {-2, 32, "D", "-2"},
                                                   {-2, 32, "X", "FFFFFFFE"},
                                                   {10, 8, "x", "0A"},
                                                   {10, 64, "X", "000000000000000A"}})
    EXPECT_EQ(FormatArg(TextArg::Enum(c.value, type, c.bits), c.format), c.text) << c.value << " " << c.format;
  for (const char* bad : {"X8", "N", "e", "GG"}) EXPECT_THROW(FormatArg(TextArg::Enum(1, type), bad), FormatError);
  // A boxed value with its description formats the same way.
  const Value args[] = {Value::Enum(std::int32_t{9}, &type)};
  // The boxed int32 sets the width to eight hexadecimal digits. That already exceeds the field
  // width of 3, which pads but never cuts.
  EXPECT_EQ(FormatPositional("{0}|{0:F}|{0:D}|{0,-3:X}|", args), "9|Near, Wide|9|00000009|");
}

// An object with a text of its own is handed each item's format (empty when the item has none), and the item's
// width pads what it writes; one without prints by its description's name.
TEST_F(ValueTest, AnObjectWithATextOfItsOwnIsHandedTheItemsFormat) {
  // Echoes the format it receives, so the expected text shows exactly what was handed over.
  struct Priced : Object {
    std::optional<std::string> FormatText(std::string_view format) const override {
      return "<" + std::string(format) + ">";
    }
  };
  const Value args[] = {Value(std::make_shared<Priced>()), Value(std::make_shared<Object>()), Value(std::int32_t{5})};
  // A positive width aligns right and a negative one left: "<N2>" gains two blanks in front to
  // reach six, and "<>" two behind to reach four. The plain object ignores N2, while D3 pads 5
  // with zeros.
  EXPECT_EQ(FormatPositional("{0}|{0,6:N2}|{0,-4:}|{1:N2}|{2:D3}", args), "<>|  <N2>|<>  |Object|005");
  EXPECT_EQ(args[0].ToText(), "<>");
  EXPECT_EQ(args[1].ToText(), "Object");
}

TEST_F(ValueTest, LenientReadsConvertNumbersAndParseTextStrictly) {
  // The argument is the fallback returned for an empty value.
  EXPECT_EQ(Value().ToInt(5), 5);
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(Value(2.5f).ToInt(), 2);
  EXPECT_EQ(Value(3.5f).ToInt(), 4);
  // A number out of range is clamped to the nearest limit, whereas text out of range throws, as
  // "99999999999" does below.
  EXPECT_EQ(Value(std::uint32_t{4000000000u}).ToInt(), INT32_MAX);
  EXPECT_EQ(Value(" -12 ").ToInt(), -12);
  EXPECT_EQ(Value("+3").ToInt(), 3);
  EXPECT_FLOAT_EQ(Value("1.5").ToFloat(), 1.5f);
  for (const char* bad : {"", "1.5", "12x", "99999999999"}) EXPECT_THROW(Value(bad).ToInt(), ValueError) << bad;
  EXPECT_THROW(Value(Vector3()).ToInt(), ValueError);
}

struct Sample : Object {
  int hp = 0;
  int Add(int a, int b) { return a + b; }
  void Ping() { ++hp; }
};

TEST_F(ValueTest, MethodsFoundByNameAndArityAndCheckedOnCall) {
  const TypeInfo& base = TypeBuilder<Sample>("SampleBase").Method<&Sample::Ping>("Ping");
  const TypeInfo& type = TypeBuilder<Sample>("Sample").Base(base).Field("hp", &Sample::hp).Method<&Sample::Add>("Add");
  EXPECT_TRUE(type.IsA(base));
  // Lookup needs both name and argument count to match, and a mismatch gives null rather than an
  // exception.
  EXPECT_EQ(type.FindMethod("Add", 1), nullptr);
  ASSERT_NE(type.FindMethod("Ping", 0), nullptr);  // found on the base
  Sample s;
  Value args[] = {Value(std::int32_t{2}), Value(std::int32_t{3})};
  EXPECT_EQ(type.FindMethod("Add", 2)->invoke(&s, args).AsInt(), 5);
  // The call checks the argument count again, because the caller may pass fewer values than the
  // method it looked up takes.
  EXPECT_THROW(type.FindMethod("Add", 2)->invoke(&s, std::span<const Value>(args, 1)), Error);
  type.FindField("hp")->set(&s, Value(std::int32_t{9}));
  EXPECT_EQ(s.hp, 9);
  EXPECT_THROW(TypeBuilder<Sample>("Sample"), Error);  // one description per name
  ASSERT_TRUE(type.construct);
  // The cast shows that the created object really is a Sample and not just a plain Object.
  EXPECT_NE(dynamic_cast<Sample*>(type.create().get()), nullptr);
}

struct Diary : Object {
  DateTime lastSeen;
  DateTime Later(DateTime from, double seconds) { return AddSeconds(from, seconds); }
};

// A date is a kind of its own: it is no long integer, prints as a date, and crosses described members as a date.
TEST_F(ValueTest, DatesKeepTheirKindThroughDescribedMembers) {
  DateTime date = MakeDate(2024, 3, 5, 14, 7, 9, 0, DateKind::Utc);
  Value boxed(date);
  EXPECT_EQ(boxed.kind(), ValueKind::Date);
  EXPECT_EQ(boxed.AsDate().kind, DateKind::Utc);
  EXPECT_EQ(boxed.ToText(), "03/05/2024 14:07:09");
  // The same ticks boxed as an integer are another kind, so they neither compare equal nor read as
  // a date.
  EXPECT_NE(boxed, Value(date.ticks));
  EXPECT_THROW(Value(date.ticks).AsDate(), ValueError);

  const TypeInfo& type = TypeBuilder<Diary>("Diary").Field("lastSeen", &Diary::lastSeen).Method<&Diary::Later>("Later");
  Diary diary;
  type.FindField("lastSeen")->set(&diary, boxed);
  EXPECT_EQ(type.FindField("lastSeen")->get(&diary), boxed);
  Value args[] = {boxed, Value(60.0)};
  // The arguments are unboxed to a DateTime and a double, and the returned DateTime is boxed again
  // with its kind intact.
  Value later = type.FindMethod("Later", 2)->invoke(&diary, args);
  ASSERT_EQ(later.kind(), ValueKind::Date);
  EXPECT_EQ(later.AsDate().ticks, date.ticks + 60 * kTicksPerSecond);
  EXPECT_EQ(later.AsDate().kind, DateKind::Utc);
}

}  // namespace
}  // namespace wf
