// Numeric formats with the symbols of the culture in force (culture.h; the invariant culture's unless a caller
// formats for another): the standard ones (C, D, E, F, G, N, P, R, X) and custom patterns
// ("0.00", "#,##0", "0.###E+0", sections split by ';'). Real numbers are first cut to 7 (single) or 15 (double)
// significant digits, and every later rounding takes halves away from zero, as the texts stored by the original
// data expect.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/base/culture.h"
#include "platform/base/number_digits.h"
#include "platform/base/number_format.h"

namespace wf {

using namespace number_detail;

namespace number_detail {

namespace {

// Restores the form `Number` promises once digits are built or cut. Dropping a trailing zero
// leaves the value alone, because `scale` counts from the front: "1200" with scale 4 becomes "12"
// with scale 4.
void StripTrailingZeros(Number& n) {
  while (!n.dig.empty() && n.dig.back() == '0') n.dig.pop_back();
  // With no digits left the number is zero, and a leftover scale would make Fixed print extra
  // integer zeros.
  if (n.dig.empty()) n.scale = 0;
}

Number FromMagnitude(std::uint64_t magnitude, bool negative) {
  Number n;
  n.negative = negative;
  if (magnitude == 0) return n;
  n.dig = std::to_string(magnitude);
  // Taken before the zeros are stripped, since the scale is the count of whole digits: 1200 has
  // scale 4 but keeps only "12".
  n.scale = static_cast<int>(n.dig.size());
  StripTrailingZeros(n);
  return n;
}

// Prints the value in scientific notation and reads the digits and exponent back. With 7 digits,
// 1234.5 prints as "1.234500e+03", which gives "12345" and scale 4. `shortest` asks instead for
// the fewest digits that read back as the same value.
Number FromReal(double value, int digits, bool shortest, bool single) {
  Number n;
  n.negative = std::signbit(value);
  // Negative zero leaves here with `negative` set and no digits, so sign tests must also ask
  // IsZero.
  if (value == 0) return n;
  char buf[64];
  char* end;
  if (shortest) {
    end = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific).ptr
                 : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
  } else {
    end = buf + std::snprintf(buf, sizeof buf, "%.*e", digits - 1, value);
  }
  std::string_view text(buf, end - buf);
  auto e = text.find('e');
  for (char c : text.substr(0, e))
    if (c >= '0' && c <= '9') n.dig += c;
  int exponent = 0;
  // from_chars accepts a minus but not a plus, so a plus is stepped over first.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  // The printed form has one digit before the point and `Number` has none, hence one more:
  // 1.2345e3 is 0.12345e4.
  n.scale = exponent + 1;
  StripTrailingZeros(n);
  return n;
}

}  // namespace

// `pos` counts from the first digit, not from the point. A carry through all nines adds a digit in
// front: "996" cut to 2 becomes "99", then "100" with the scale one higher, then "1". At `pos` 0
// the first digit alone decides, so 0.6 becomes 1 and 0.4 becomes zero.
void Round(Number& n, int pos) {
  if (n.IsZero()) return;
  // The cut falls at least one place above the first digit, so the value is under half a unit
  // there and rounds to zero.
  if (pos < 0) {
    n.dig.clear();
    n.scale = 0;
    return;
  }
  if (pos >= static_cast<int>(n.dig.size())) return;
  bool up = n.dig[pos] >= '5';
  n.dig.resize(pos);
  if (up) {
    int i = pos - 1;
    while (i >= 0 && n.dig[i] == '9') n.dig[i--] = '0';
    if (i < 0) {
      n.dig.insert(n.dig.begin(), '1');
      ++n.scale;
    } else {
      ++n.dig[i];
    }
  }
  StripTrailingZeros(n);
}

// Adds up group sizes from the point leftwards and looks for an edge exactly at `digitsToRight`.
// Sizes {3} give edges 3, 6, 9; sizes {3, 2} give 3, 5, 7. So 5 is a break for the second and not
// for the first.
bool GroupBreak(int digitsToRight, const std::vector<int>& sizes) {
  if (digitsToRight <= 0 || sizes.empty()) return false;
  int edge = 0;
  for (std::size_t i = 0;; i = std::min(i + 1, sizes.size() - 1)) {
    if (sizes[i] <= 0) return false;
    edge += sizes[i];
    if (edge >= digitsToRight) return edge == digitsToRight;
  }
}

namespace {

// Supplies the zeros `dig` leaves out at either end. 0.05 is "5" with scale -1, so its first
// decimal asks for index -1 and gets '0', and its second gets '5'.
char DigitAt(const Number& n, int i) { return i >= 0 && i < static_cast<int>(n.dig.size()) ? n.dig[i] : '0'; }

// Integer part, grouped by `groups` when given, then `decimals` digits; amounts of money by the currency's
// separators.
std::string Fixed(const Number& n, int decimals, const std::vector<int>* groups = nullptr, bool money = false) {
  const CultureRules& rules = CurrentRules();
  const std::string& groupSeparator = money ? rules.currencyGroupSeparator : rules.groupSeparator;
  std::string out;
  // A value below one still shows a single integer digit, as in "0.5".
  int intDigits = std::max(n.scale, 1);
  for (int p = 0; p < intDigits; ++p) {
    int index = n.scale > 0 ? p : p - 1 + n.scale;  // for scale <= 0 the one integer digit is 0
    out += n.scale > 0 ? DigitAt(n, index) : '0';
    if (groups && GroupBreak(intDigits - p - 1, *groups)) out += groupSeparator;
  }
  if (decimals > 0) {
    out += money ? rules.currencyDecimalSeparator : rules.decimalSeparator;
    // Digits past `decimals` are dropped without rounding, so callers round first.
    for (int k = 0; k < decimals; ++k) out += DigitAt(n, n.scale + k);
  }
  return out;
}

}  // namespace

std::string Exponent(int value, char letter, int minDigits, bool plus) {
  std::string out(1, letter);
  if (value < 0)
    out += CurrentRules().negativeSign;
  else if (plus)
    out += CurrentRules().positiveSign;
  std::string digits = std::to_string(std::abs(value));
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return out + digits;
}

namespace {

// With `trim`, only decimals the number really has are shown: 1500 is "15" with scale 4 and gives
// "1.5E+03". Without it, zeros fill up to `decimals`.
std::string Scientific(const Number& n, int decimals, char letter, int expDigits, bool trim) {
  std::string out(1, DigitAt(n, 0));
  int shown = trim ? std::min<int>(decimals, std::max<int>(0, static_cast<int>(n.dig.size()) - 1)) : decimals;
  if (shown > 0) {
    out += CurrentRules().decimalSeparator;
    for (int k = 1; k <= shown; ++k) out += DigitAt(n, k);
  }
  return out + Exponent(n.IsZero() ? 0 : n.scale - 1, letter, expDigits, true);
}

// Ask this after rounding: -0.001 under "F2" has become zero by then and prints as "0.00" with no
// sign.
std::string Sign(const Number& n) { return n.negative && !n.IsZero() ? CurrentRules().negativeSign : ""; }

bool IsInteger(const TextArg& a) { return a.kind == TextArg::Kind::Int || a.kind == TextArg::Kind::UInt; }

}  // namespace

Number ToNumber(const TextArg& a, int digits, bool shortest) {
  switch (a.kind) {
    case TextArg::Kind::Int: {
      bool neg = a.i < 0;
      // Subtracting as unsigned wraps instead of overflowing, so the lowest 64-bit integer still
      // yields its magnitude, 9223372036854775808.
      std::uint64_t mag = neg ? std::uint64_t(0) - static_cast<std::uint64_t>(a.i) : static_cast<std::uint64_t>(a.i);
      return FromMagnitude(mag, neg);
    }
    case TextArg::Kind::UInt: return FromMagnitude(static_cast<std::uint64_t>(a.i), false);
    case TextArg::Kind::Single: return FromReal(a.d, digits ? digits : 7, shortest, true);
    default: return FromReal(a.d, digits ? digits : 15, shortest, false);
  }
}

namespace {

int DefaultDigits(const TextArg& a) { return a.kind == TextArg::Kind::Single ? 7 : 15; }
int MaxDigits(const TextArg& a) { return a.kind == TextArg::Kind::Single ? 9 : 17; }

// A precision of zero or less means none was given, so "G0" acts as "G". Integers then print in
// full, while reals get their default digits.
std::string General(const TextArg& a, int precision, char letter) {
  Number n;
  if (IsInteger(a)) {
    n = ToNumber(a);
    if (precision <= 0) return Sign(n) + (n.IsZero() ? "0" : Fixed(n, 0));
  } else {
    // Reals are cut to at least their default digits before the requested rounding. The double
    // nearest 2.675 lies slightly below it, but 15 digits restore "2675", so "G3" gives 2.68.
    int source = precision <= 0 ? DefaultDigits(a) : std::clamp(precision, DefaultDigits(a), MaxDigits(a));
    n = ToNumber(a, source);
    if (precision <= 0) precision = DefaultDigits(a);
  }
  Round(n, precision);
  if (n.IsZero()) return "0";
  int exponent = n.scale - 1;
  // The exponent is read after rounding. 1234567 under "G3" is "123" with exponent 6 and prints
  // "1.23E+06"; 0.0001 has exponent -4 and stays in plain form.
  if (exponent >= precision || exponent < -4) return Sign(n) + Scientific(n, precision, letter, 2, true);
  int decimals = std::max(0, static_cast<int>(n.dig.size()) - n.scale);
  return Sign(n) + Fixed(n, decimals);
}

std::string Hex(const TextArg& a, int precision, bool upper) {
  std::uint64_t bits = static_cast<std::uint64_t>(a.i);
  // Drops the sign extension above the type's own width, so an 8-bit -1 prints "FF". A shift by 64
  // is undefined, hence the test.
  if (a.bits < 64) bits &= (std::uint64_t(1) << a.bits) - 1;
  char buf[32];
  std::snprintf(buf, sizeof buf, upper ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
  std::string out = buf;
  if (static_cast<int>(out.size()) < precision) out.insert(0, precision - out.size(), '0');
  return out;
}

// The layouts of "N", "C" and "P" by pattern number: n the digits, $ the currency symbol, % the percent symbol,
// - the negative sign.
constexpr std::string_view kNumberNegative[] = {"(n)", "-n", "- n", "n-", "n -"};
// In these tables an entry's position is its pattern number, so reordering would change what a
// culture's rules select.
constexpr std::string_view kCurrencyPositive[] = {"$n", "n$", "$ n", "n $"};
constexpr std::string_view kCurrencyNegative[] = {"($n)", "-$n",  "$-n",   "$n-",   "(n$)", "-n$",
                                                  "n-$",  "n$-",  "-n $",  "-$ n",  "n $-", "$ n-",
                                                  "$ -n", "n- $", "($ n)", "(n $)", "$- n"};
constexpr std::string_view kPercentPositive[] = {"n %", "n%", "%n", "% n"};
constexpr std::string_view kPercentNegative[] = {"-n %", "-n%",  "-%n",  "%-n",  "%n-",  "n-%",
                                                 "n%-",  "-% n", "n %-", "% n-", "% -n", "n- %"};

// A pattern number outside the table is refused; CultureOf checks a script's culture when it arrives.
template <std::size_t N>
std::string_view PatternAt(const std::string_view (&table)[N], int pattern) {
  if (pattern < 0 || static_cast<std::size_t>(pattern) >= N)
    throw FormatError("no number layout " + std::to_string(pattern));
  return table[pattern];
}

std::string Lay(std::string_view pattern, const std::string& digits, const std::string& symbol) {
  std::string out;
  for (char c : pattern) {
    if (c == 'n')
      out += digits;
    else if (c == '$' || c == '%')
      out += symbol;
    else if (c == '-')
      out += CurrentRules().negativeSign;
    else
      out += c;
  }
  return out;
}

bool IsNegative(const Number& n) { return n.negative && !n.IsZero(); }

[[noreturn]] void BadFormat(std::string_view format) {
  throw FormatError("format \"" + std::string(format) + "\" does not apply to this value");
}

// D, X, G and R return from the first switch with their own handling of precision. The others take
// a missing precision from defaults, then round, and only then choose a sign or layout.
std::string Standard(const TextArg& a, char spec, int precision, std::string_view format) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(spec)));
  bool integer = IsInteger(a);
  switch (upper) {
    case 'D': {
      if (!integer) BadFormat(format);
      Number n = ToNumber(a);
      std::string digits = n.IsZero() ? "0" : Fixed(n, 0);
      // The padding counts digits without the sign: -42 under "D5" is "-00042".
      if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
      return Sign(n) + digits;
    }
    case 'X':
      if (!integer) BadFormat(format);
      return Hex(a, precision, spec == 'X');
    case 'G': return General(a, precision, spec == 'g' ? 'e' : 'E');
    case 'R': {
      if (integer) return General(a, 0, 'E');
      Number n = ToNumber(a, 0, true);
      if (n.IsZero()) return "0";
      int exponent = n.scale - 1;
      int limit = a.kind == TextArg::Kind::Single ? 9 : 17;
      // The bound works out at 15 for both kinds, so 1e14 prints in plain form and 1e15 as
      // "1E+15".
      if (exponent >= std::max(limit - 2, 15) || exponent < -4)
        return Sign(n) + Scientific(n, limit, spec == 'r' ? 'e' : 'E', 2, true);
      return Sign(n) + Fixed(n, std::max(0, static_cast<int>(n.dig.size()) - n.scale));
    }
    default: break;
  }
  const CultureRules& rules = CurrentRules();
  if (precision < 0) {
    switch (upper) {
      case 'E': precision = 6; break;
      case 'C': precision = rules.currencyDecimalDigits; break;
      case 'P': precision = rules.percentDecimalDigits; break;
      default: precision = rules.numberDecimalDigits; break;
    }
  }
  // "E" may need more digits than the default: "E16" on a double asks for 17, the most used.
  // Places beyond that are filled with zeros.
  Number n =
      integer ? ToNumber(a) : ToNumber(a, upper == 'E' ? std::clamp(precision + 1, DefaultDigits(a), MaxDigits(a)) : 0);
  switch (upper) {
    case 'E': Round(n, precision + 1); return Sign(n) + Scientific(n, precision, spec == 'e' ? 'e' : 'E', 3, false);
    // The scale turns a count of decimals into a digit position: 1234.565 has scale 4, so two
    // decimals keep 6 digits and give 1234.57.
    case 'F': Round(n, n.scale + precision); return Sign(n) + Fixed(n, precision);
    case 'N': {
      Round(n, n.scale + precision);
      std::string body = Fixed(n, precision, &rules.numberGroupSizes);
      return IsNegative(n) ? Lay(PatternAt(kNumberNegative, rules.numberNegativePattern), body, "") : body;
    }
    case 'P': {
      // Multiplies by 100 without touching the digits. Zero must keep scale 0, or Fixed would
      // write "00" for its integer part.
      if (!n.IsZero()) n.scale += 2;
      Round(n, n.scale + precision);
      std::string body = Fixed(n, precision, &rules.percentGroupSizes);
      return IsNegative(n) ? Lay(PatternAt(kPercentNegative, rules.percentNegativePattern), body, rules.percentSymbol)
                           : Lay(PatternAt(kPercentPositive, rules.percentPositivePattern), body, rules.percentSymbol);
    }
    case 'C': {
      Round(n, n.scale + precision);
      std::string body = Fixed(n, precision, &rules.currencyGroupSizes, true);
      return IsNegative(n)
                 ? Lay(PatternAt(kCurrencyNegative, rules.currencyNegativePattern), body, rules.currencySymbol)
                 : Lay(PatternAt(kCurrencyPositive, rules.currencyPositivePattern), body, rules.currencySymbol);
    }
    default: BadFormat(format);
  }
}

}  // namespace

}  // namespace number_detail

std::string FormatNumber(const TextArg& a, std::string_view format) {
  if (a.kind == TextArg::Kind::Single || a.kind == TextArg::Kind::Double) {
    if (std::isnan(a.d)) return CurrentRules().nanSymbol;
    if (std::isinf(a.d)) return a.d > 0 ? CurrentRules().positiveInfinity : CurrentRules().negativeInfinity;
  }
  if (format.empty()) return General(a, 0, 'E');
  char spec = format[0];
  // A letter with at most two digits is a standard format. Anything else, such as "0.00" or "F2x",
  // goes to Custom, but a lone unknown letter such as "Q" is refused.
  bool standard = std::isalpha(static_cast<unsigned char>(spec)) && format.size() <= 3;
  // Marks a missing precision, which "F0" must not be confused with.
  int precision = -1;
  for (std::size_t i = 1; standard && i < format.size(); ++i)
    standard = std::isdigit(static_cast<unsigned char>(format[i]));
  if (standard) {
    if (format.size() > 1) precision = std::stoi(std::string(format.substr(1)));
    if (std::string_view("CcDdEeFfGgNnPpRrXx").find(spec) == std::string_view::npos) BadFormat(format);
    return Standard(a, spec, precision, format);
  }
  return Custom(a, format);
}

}  // namespace wf
