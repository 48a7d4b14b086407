// Text and numbers, all locale-free. Parsing is strict: blanks and a sign are allowed; empty text, trailing junk or
// an out-of-range value throws wf::FormatError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class Object;
class TypeInfo;
class Value;

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::int32_t ParseInt(std::string_view text);
std::uint32_t ParseUInt(std::string_view text);  // refuses negatives
std::int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
bool ParseBool(std::string_view text);  // "true"/"false" in any case
// Non-throwing forms: false when the text is not a number of that type.
bool TryParseInt(std::string_view text, std::int32_t& out);
bool TryParseUInt(std::string_view text, std::uint32_t& out);
bool TryParseInt64(std::string_view text, std::int64_t& out);
bool TryParseFloat(std::string_view text, float& out);

// Floats print with 7 significant digits, as %.7G does (1E-05, 1.234568E+07); doubles with 15 (R-style round trip
// where asked).
std::string FloatToText(float value);
std::string DoubleToText(double value);
// Shortest text that parses back to the same double, with "." (never exponent for |x| in [1e-5, 1e15)).
std::string DoubleToShortText(double value);
const char* BoolToText(bool value);  // "True" / "False"

// One argument of positional formatting. It keeps the width of an integer (hexadecimal of a negative int32 is
// eight digits) and whether a real number is single precision (7 significant digits) or double (15). An object
// is asked for its own text under the item's format, and prints as `text` (its type's name) when it has none. A
// described enumeration writes its name, number or hexadecimal as the item's format asks; a time span its days,
// hours, minutes, seconds and fractions.
struct TextArg {
  enum class Kind : std::uint8_t { None, Int, UInt, Single, Double, Bool, Text, Date, Object, Enum, Span };
  Kind kind = Kind::None;
  std::int64_t i = 0;      // Int, UInt (bit pattern), Enum, Date (100 ns ticks since year 1), Span (100 ns ticks)
  double d = 0;            // Single, Double
  std::string text;        // Text
  std::uint8_t bits = 32;  // Int, UInt, Enum: the width of the original type
  // Date: unspecified, UTC or local (DateKind), and a local date's offset from UTC, for the "K" and "zzz" patterns
  std::uint8_t dateKind = 0;
  std::int32_t offsetMinutes = 0;
  std::shared_ptr<const Object> object;  // Object
  const TypeInfo* enumType = nullptr;    // Enum: the description that names its values

  TextArg() = default;
  static TextArg Int(std::int64_t v, int bits = 32);
  static TextArg UInt(std::uint64_t v, int bits = 32);
  static TextArg Single(float v);
  static TextArg Double(double v);
  static TextArg Bool(bool v);
  static TextArg Text(std::string v);
  static TextArg Date(std::int64_t ticks, std::uint8_t dateKind = 0, std::int32_t offsetMinutes = 0);
  static TextArg Of(std::shared_ptr<const Object> object, std::string plainText);
  static TextArg Enum(std::int64_t v, const TypeInfo& type, int bits = 32);
  static TextArg Span(std::int64_t ticks);
  static TextArg From(const Value& v);
};

// Asked first for each item's text, as a provider's own formatter is: with the item's argument number and its
// format (none when the item gives none). No answer leaves the argument to write itself.
class ItemFormatter {
 public:
  virtual std::optional<std::string> Format(std::size_t index, std::optional<std::string_view> format) const = 0;

 protected:
  ~ItemFormatter() = default;
};

// Positional formatting: "{0}", "{1,-5}", "{0:F2}", "{0:X8}", "{{" and "}}". A bad index or brace throws
// FormatError; a none argument prints as "".
std::string FormatPositional(std::string_view format, std::span<const Value> args);
std::string FormatPositional(std::string_view format, std::span<const Value> args, const ItemFormatter* custom);
std::string FormatPositional(std::string_view format, std::span<const TextArg> args);
std::string FormatPositional(std::string_view format, std::span<const TextArg> args, const ItemFormatter* custom);
// One argument's text under a format ("F2", "X8", "0.00", "#,##0", "yyyy-MM-dd" ...); an empty format gives the
// general form. A format that does not apply to the argument (D on a float) throws FormatError.
std::string FormatArg(const TextArg& arg, std::string_view format);
// Pads to |width| characters counted in UTF-16 units: on the left when width > 0, on the right when < 0.
std::string Pad(std::string_view text, int width);

// Splitting. KeepEmpty keeps empty parts, trailing ones too ("" gives one part).
std::vector<std::string> SplitKeepEmpty(std::string_view text, std::string_view separators);
std::vector<std::string> SplitDropEmpty(std::string_view text, std::string_view separators);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string Trim(std::string_view text);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

// UTF-8: invalid sequences decode to U+FFFD; a leading BOM is dropped.
std::string SanitizeUtf8(std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::u32string Utf8ToUtf32(std::string_view text);
std::string Utf32ToUtf8(std::u32string_view text);
// Length in UTF-16 units, as widths and positions in this game count.
int Utf16Length(std::string_view text);

}  // namespace wf
