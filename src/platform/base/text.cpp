/*
 * Reads numbers and bools from text, writes numbers back, and splits, trims, replaces and recases
 * text. The number parsers come down to two templates, one for integers and one for reals, which
 * report failure as false; the throwing forms wrap them and turn false into a FormatError quoting
 * the text. Both splits share one loop. No state is kept between calls.
 */
#include "platform/base/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace wf {

namespace {

// ASCII blanks only; a Unicode space such as U+00A0 is not stripped and makes a number invalid.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text and lives no longer than that text.
std::string_view StripBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
  throw FormatError(std::string("not ") + std::string(what) + ": \"" + std::string(text) + "\"");
}

// Blanks around, then one optional sign. from_chars takes '-' itself but never '+'.
template <class T>
bool ParseIntegral(std::string_view text, T& out) {
  // `out` is written only on success, here and in ParseReal, so a caller may preset a default and
  // ignore a failure.
  text = StripBlanks(text);
  if (text.empty()) return false;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A digit must follow the sign directly, which refuses "+-5" and "- 5".
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  // Parse the magnitude wide, so that the most negative value and "-0" for unsigned types work.
  unsigned long long magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // The error code catches a magnitude beyond 64 bits; an early end catches trailing junk, as in
  // "12a".
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_signed_v<T>) {
    using U = std::make_unsigned_t<T>;
    // The negative side reaches one further. For int32 "-2147483648" the magnitude 2147483648
    // equals the limit, and negating it as unsigned gives the right bits, where negating the
    // signed value would overflow.
    U limit = negative ? U(std::numeric_limits<T>::max()) + 1 : U(std::numeric_limits<T>::max());
    if (magnitude > limit) return false;
    out = negative ? T(U(0) - U(magnitude)) : T(magnitude);
  } else {
    if (negative && magnitude != 0) return false;
    if (magnitude > std::numeric_limits<T>::max()) return false;
    out = T(magnitude);
  }
  return true;
}

// The casts matter: std::tolower is undefined for the negative values a plain char can hold.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Decimal text with '.', an optional exponent, and the named values "Infinity", "-Infinity", "NaN".
template <class T>
bool ParseReal(std::string_view text, T& out) {
  text = StripBlanks(text);
  if (text.empty()) return false;
  bool negative = false;
  std::string_view body = text;
  if (body.front() == '+' || body.front() == '-') {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (EqualsNoCase(body, "Infinity")) {
    out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return true;
  }
  // A sign before NaN is accepted and dropped.
  if (EqualsNoCase(body, "NaN")) {
    out = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  // from_chars would also take "inf" and hex forms; require a digit or '.' then digits.
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.')) return false;
  if (body.front() == '.' && (body.size() < 2 || !std::isdigit(static_cast<unsigned char>(body[1])))) return false;
  T value{};
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  // Tested before the error code, because from_chars sets the end past the whole number even when
  // it is out of range; junk after such a number is thus still refused.
  if (end != body.data() + body.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too small to hold is zero; too large is out of range.
    double wide = 0;
    auto [wend, wec] = std::from_chars(body.data(), body.data() + body.size(), wide, std::chars_format::general);
    (void)wend;
    // Reading as a float, "1e-50" fails but fits a double below 1, so it becomes zero, while
    // "1e50" is refused. "1e-400" does not fit a double either, and there the minus in the
    // exponent decides.
    bool tiny = (wec == std::errc() && std::fabs(wide) < 1) ||
                (wec == std::errc::result_out_of_range && body.find_first_of("eE") != std::string_view::npos &&
                 body.find("-", body.find_first_of("eE")) != std::string_view::npos);
    if (!tiny) return false;
    value = 0;
  } else if (ec != std::errc()) {
    return false;
  }
  // The sign goes on last, so "-0" and a negative value too small to hold both give negative zero.
  out = negative ? -value : value;
  return true;
}

}  // namespace

bool TryParseInt(std::string_view text, std::int32_t& out) { return ParseIntegral(text, out); }
bool TryParseUInt(std::string_view text, std::uint32_t& out) { return ParseIntegral(text, out); }
bool TryParseInt64(std::string_view text, std::int64_t& out) { return ParseIntegral(text, out); }
bool TryParseFloat(std::string_view text, float& out) { return ParseReal(text, out); }

std::int32_t ParseInt(std::string_view text) {
  std::int32_t v;
  if (!TryParseInt(text, v)) Fail("an int32", text);
  return v;
}

std::uint32_t ParseUInt(std::string_view text) {
  std::uint32_t v;
  if (!TryParseUInt(text, v)) Fail("a uint32", text);
  return v;
}

std::int64_t ParseInt64(std::string_view text) {
  std::int64_t v;
  if (!TryParseInt64(text, v)) Fail("an int64", text);
  return v;
}

float ParseFloat(std::string_view text) {
  float v;
  if (!TryParseFloat(text, v)) Fail("a float", text);
  return v;
}

double ParseDouble(std::string_view text) {
  double v;
  if (!ParseReal(text, v)) Fail("a double", text);
  return v;
}

bool ParseBool(std::string_view text) {
  auto t = StripBlanks(text);
  if (EqualsNoCase(t, "true")) return true;
  if (EqualsNoCase(t, "false")) return false;
  Fail("a bool", text);
}

namespace {

// %.nG with the exponent written as .NET does ("E+07", "E-05") and the named non-finite values.
std::string GeneralText(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, value);
  return buf;
}

}  // namespace

std::string FloatToText(float value) { return FormatArg(TextArg::Single(value), ""); }
std::string DoubleToText(double value) { return FormatArg(TextArg::Double(value), ""); }

// to_chars without a precision yields the fewest digits that round-trip; the rest only moves the
// decimal point. 1234.5 arrives as "1.2345e+03", which gives the digits "12345" and exponent 3,
// and so "1234" + "." + "5".
std::string DoubleToShortText(double value) {
  if (std::isnan(value) || std::isinf(value)) return GeneralText(value, 17);
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  (void)ec;
  std::string sci(buf, end);  // d[.ddd]e[+-]xx
  auto ePos = sci.find('e');
  int exponent = std::stoi(sci.substr(ePos + 1));
  std::string mantissa = sci.substr(0, ePos);
  bool negative = mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  std::string out = negative ? "-" : "";
  // Outside the plain range the exponent form stays, with at least two exponent digits: 0.0000015
  // gives "1.5E-06" and 1e15 gives "1E+15".
  if (exponent >= 15 || exponent < -5) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + e;
  }
  // For 0.00001 the exponent is -5, so four zeros go between "0." and the digit.
  if (exponent < 0) return out + "0." + std::string(-exponent - 1, '0') + digits;
  // Whole numbers may have fewer digits than places: 1200 has the digits "12" and exponent 3, so
  // two zeros are added.
  if (static_cast<int>(digits.size()) <= exponent + 1)
    return out + digits + std::string(exponent + 1 - digits.size(), '0');
  return out + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

const char* BoolToText(bool value) { return value ? "True" : "False"; }

namespace {

// `separators` is a set of single bytes, not one string: "ab" splits at either letter. The loop
// runs one step past the text so that its end closes the last part. With ",a," the keeping form
// gives "", "a", "" and the dropping form just "a"; empty text gives the dropping form no parts.
std::vector<std::string> Split(std::string_view text, std::string_view separators, bool keepEmpty) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && separators.find(text[i]) == std::string_view::npos) continue;
    if (keepEmpty || i > start) parts.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

}  // namespace

std::vector<std::string> SplitKeepEmpty(std::string_view text, std::string_view separators) {
  return Split(text, separators, true);
}

std::vector<std::string> SplitDropEmpty(std::string_view text, std::string_view separators) {
  return Split(text, separators, false);
}

// One pass from left to right; inserted text is not searched again, so replacing "aa" by "a" in
// "aaa" gives "aa". An empty `from` would match everywhere without moving on, hence the early
// return.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t pos = 0;
  while (true) {
    auto hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos)).append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string Trim(std::string_view text) { return std::string(StripBlanks(text)); }

// Only the bytes A to Z change, so multibyte UTF-8 characters pass through intact.
std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace wf
