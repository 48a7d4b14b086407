// Text and numbers, all locale-free. Parsing is strict: blanks and a sign are allowed; empty text, trailing junk or
// an out-of-range value throws wf::FormatError.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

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

// Positional formatting: "{0}", "{1,-5}", "{0:F2}", "{0:X8}", "{{" and "}}". A bad index or brace throws
// FormatError; a none argument prints as "".
std::string FormatPositional(std::string_view format, std::span<const Value> args);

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
// Length in UTF-16 units, as widths and positions in this game count.
int Utf16Length(std::string_view text);

}  // namespace wf
