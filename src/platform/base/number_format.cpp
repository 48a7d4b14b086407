// Numeric formats with invariant-culture rules: the standard ones (C, D, E, F, G, N, P, R, X) and custom patterns
// ("0.00", "#,##0", "0.###E+0", sections split by ';'). Real numbers are first cut to 7 (single) or 15 (double)
// significant digits, and every later rounding takes halves away from zero, as the texts stored by the original
// data expect.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/base/number_format.h"

namespace wf {

namespace {

// value = 0.dig * 10^scale; `dig` holds no trailing zeros and is empty for zero.
struct Number {
  std::string dig;
  int scale = 0;
  bool negative = false;
  bool IsZero() const { return dig.empty(); }
};

void StripTrailingZeros(Number& n) {
  while (!n.dig.empty() && n.dig.back() == '0') n.dig.pop_back();
  if (n.dig.empty()) n.scale = 0;
}

Number FromMagnitude(std::uint64_t magnitude, bool negative) {
  Number n;
  n.negative = negative;
  if (magnitude == 0) return n;
  n.dig = std::to_string(magnitude);
  n.scale = static_cast<int>(n.dig.size());
  StripTrailingZeros(n);
  return n;
}

Number FromReal(double value, int digits, bool shortest, bool single) {
  Number n;
  n.negative = std::signbit(value);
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
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  n.scale = exponent + 1;
  StripTrailingZeros(n);
  return n;
}

// Keeps `pos` digits, halves away from zero.
void Round(Number& n, int pos) {
  if (n.IsZero()) return;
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

char DigitAt(const Number& n, int i) { return i >= 0 && i < static_cast<int>(n.dig.size()) ? n.dig[i] : '0'; }

// Integer part with optional groups of three, then `decimals` digits.
std::string Fixed(const Number& n, int decimals, bool groups) {
  std::string out;
  int intDigits = std::max(n.scale, 1);
  for (int p = 0; p < intDigits; ++p) {
    int index = n.scale > 0 ? p : p - 1 + n.scale;  // for scale <= 0 the one integer digit is 0
    out += n.scale > 0 ? DigitAt(n, index) : '0';
    int left = intDigits - p - 1;
    if (groups && left > 0 && left % 3 == 0) out += ',';
  }
  if (decimals > 0) {
    out += '.';
    for (int k = 0; k < decimals; ++k) out += DigitAt(n, n.scale + k);
  }
  return out;
}

std::string Exponent(int value, char letter, int minDigits, bool plus) {
  std::string out(1, letter);
  if (value < 0)
    out += '-';
  else if (plus)
    out += '+';
  std::string digits = std::to_string(std::abs(value));
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return out + digits;
}

std::string Scientific(const Number& n, int decimals, char letter, int expDigits, bool trim) {
  std::string out(1, DigitAt(n, 0));
  int shown = trim ? std::min<int>(decimals, std::max<int>(0, static_cast<int>(n.dig.size()) - 1)) : decimals;
  if (shown > 0) {
    out += '.';
    for (int k = 1; k <= shown; ++k) out += DigitAt(n, k);
  }
  return out + Exponent(n.IsZero() ? 0 : n.scale - 1, letter, expDigits, true);
}

std::string Sign(const Number& n) { return n.negative && !n.IsZero() ? "-" : ""; }

bool IsInteger(const TextArg& a) { return a.kind == TextArg::Kind::Int || a.kind == TextArg::Kind::UInt; }

Number ToNumber(const TextArg& a, int digits = 0, bool shortest = false) {
  switch (a.kind) {
    case TextArg::Kind::Int: {
      bool neg = a.i < 0;
      std::uint64_t mag = neg ? std::uint64_t(0) - static_cast<std::uint64_t>(a.i) : static_cast<std::uint64_t>(a.i);
      return FromMagnitude(mag, neg);
    }
    case TextArg::Kind::UInt: return FromMagnitude(static_cast<std::uint64_t>(a.i), false);
    case TextArg::Kind::Single: return FromReal(a.d, digits ? digits : 7, shortest, true);
    default: return FromReal(a.d, digits ? digits : 15, shortest, false);
  }
}

int DefaultDigits(const TextArg& a) { return a.kind == TextArg::Kind::Single ? 7 : 15; }
int MaxDigits(const TextArg& a) { return a.kind == TextArg::Kind::Single ? 9 : 17; }

std::string General(const TextArg& a, int precision, char letter) {
  Number n;
  if (IsInteger(a)) {
    n = ToNumber(a);
    if (precision <= 0) return Sign(n) + (n.IsZero() ? "0" : Fixed(n, 0, false));
  } else {
    int source = precision <= 0 ? DefaultDigits(a) : std::clamp(precision, DefaultDigits(a), MaxDigits(a));
    n = ToNumber(a, source);
    if (precision <= 0) precision = DefaultDigits(a);
  }
  Round(n, precision);
  if (n.IsZero()) return "0";
  int exponent = n.scale - 1;
  if (exponent >= precision || exponent < -4) return Sign(n) + Scientific(n, precision, letter, 2, true);
  int decimals = std::max(0, static_cast<int>(n.dig.size()) - n.scale);
  return Sign(n) + Fixed(n, decimals, false);
}

std::string Hex(const TextArg& a, int precision, bool upper) {
  std::uint64_t bits = static_cast<std::uint64_t>(a.i);
  if (a.bits < 64) bits &= (std::uint64_t(1) << a.bits) - 1;
  char buf[32];
  std::snprintf(buf, sizeof buf, upper ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
  std::string out = buf;
  if (static_cast<int>(out.size()) < precision) out.insert(0, precision - out.size(), '0');
  return out;
}

[[noreturn]] void BadFormat(std::string_view format) {
  throw FormatError("format \"" + std::string(format) + "\" does not apply to this value");
}

std::string Standard(const TextArg& a, char spec, int precision, std::string_view format) {
  char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(spec)));
  bool integer = IsInteger(a);
  switch (upper) {
    case 'D': {
      if (!integer) BadFormat(format);
      Number n = ToNumber(a);
      std::string digits = n.IsZero() ? "0" : Fixed(n, 0, false);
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
      if (exponent >= std::max(limit - 2, 15) || exponent < -4)
        return Sign(n) + Scientific(n, limit, spec == 'r' ? 'e' : 'E', 2, true);
      return Sign(n) + Fixed(n, std::max(0, static_cast<int>(n.dig.size()) - n.scale), false);
    }
    default: break;
  }
  if (precision < 0) precision = (upper == 'E') ? 6 : 2;
  Number n =
      integer ? ToNumber(a) : ToNumber(a, upper == 'E' ? std::clamp(precision + 1, DefaultDigits(a), MaxDigits(a)) : 0);
  switch (upper) {
    case 'E': Round(n, precision + 1); return Sign(n) + Scientific(n, precision, spec == 'e' ? 'e' : 'E', 3, false);
    case 'F': Round(n, n.scale + precision); return Sign(n) + Fixed(n, precision, false);
    case 'N': Round(n, n.scale + precision); return Sign(n) + Fixed(n, precision, true);
    case 'P':
      if (!n.IsZero()) n.scale += 2;
      Round(n, n.scale + precision);
      return Sign(n) + Fixed(n, precision, true) + " %";
    case 'C': {
      Round(n, n.scale + precision);
      std::string body = "\u00A4" + Fixed(n, precision, true);
      return n.negative && !n.IsZero() ? "(" + body + ")" : body;
    }
    default: BadFormat(format);
  }
}

// Custom patterns ------------------------------------------------------------------------------------------------

std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '\\') {
      ++i;
    } else if (c == ';') {
      out.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(format.substr(start));
  return out;
}

struct Layout {
  int digitCount = 0;
  int decimalPos = -1;
  int firstDigit = 0x7FFFFFFF;
  int lastDigit = 0;
  bool scientific = false;
  bool thousandSeps = false;
  int scaleAdjust = 0;
};

const std::string_view kPerMille = "\u2030";

Layout Scan(std::string_view s) {
  Layout l;
  int thousandPos = -1, thousandCount = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    switch (c) {
      case '#': ++l.digitCount; break;
      case '0':
        if (l.firstDigit == 0x7FFFFFFF) l.firstDigit = l.digitCount;
        ++l.digitCount;
        l.lastDigit = l.digitCount;
        break;
      case '.':
        if (l.decimalPos < 0) l.decimalPos = l.digitCount;
        break;
      case ',':
        if (l.digitCount > 0 && l.decimalPos < 0) {
          if (thousandPos >= 0) {
            if (thousandPos == l.digitCount) {
              ++thousandCount;
              break;
            }
            l.thousandSeps = true;
          }
          thousandPos = l.digitCount;
          thousandCount = 1;
        }
        break;
      case '%': l.scaleAdjust += 2; break;
      case '\'':
      case '"':
        while (++i < s.size() && s[i] != c) {
        }
        break;
      case '\\': ++i; break;
      case 'E':
      case 'e':
        if (i + 1 < s.size() &&
            (s[i + 1] == '0' || ((s[i + 1] == '+' || s[i + 1] == '-') && i + 2 < s.size() && s[i + 2] == '0'))) {
          while (++i < s.size() && s[i] != '0') {
          }
          while (i + 1 < s.size() && s[i + 1] == '0') ++i;
          l.scientific = true;
        }
        break;
      default:
        if (s.substr(i, kPerMille.size()) == kPerMille) {
          l.scaleAdjust += 3;
          i += kPerMille.size() - 1;
        }
        break;
    }
  }
  if (l.decimalPos < 0) l.decimalPos = l.digitCount;
  if (thousandPos >= 0) {
    if (thousandPos == l.decimalPos)
      l.scaleAdjust -= thousandCount * 3;
    else
      l.thousandSeps = true;
  }
  return l;
}

std::string Emit(std::string_view s, const Layout& layout, Number& n, bool withSign) {
  Layout l = layout;
  int firstDigit = l.firstDigit < l.decimalPos ? l.decimalPos - l.firstDigit : 0;
  int lastDigit = l.lastDigit > l.decimalPos ? l.decimalPos - l.lastDigit : 0;
  int digPos, adjust;
  if (l.scientific) {
    digPos = l.decimalPos;
    adjust = 0;
  } else {
    digPos = std::max(n.scale, l.decimalPos);
    adjust = n.scale - l.decimalPos;
  }
  std::string out;
  if (withSign && n.negative && !n.IsZero()) out += '-';
  std::size_t next = 0;
  auto takeDigit = [&]() -> char { return next < n.dig.size() ? n.dig[next++] : 0; };
  auto group = [&] {
    if (l.thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
  };
  bool decimalWritten = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
      while (adjust > 0) {
        char d = takeDigit();
        out += d ? d : '0';
        group();
        --digPos;
        --adjust;
      }
    }
    switch (c) {
      case '#':
      case '0': {
        char d;
        if (adjust < 0) {
          ++adjust;
          d = digPos <= firstDigit ? '0' : 0;
        } else {
          d = takeDigit();
          if (!d) d = digPos > lastDigit ? '0' : 0;
        }
        if (d) {
          out += d;
          group();
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        if (lastDigit < 0 || (l.decimalPos < l.digitCount && next < n.dig.size())) {
          out += '.';
          decimalWritten = true;
        }
        break;
      case ',': break;
      case '%': out += '%'; break;
      case '\'':
      case '"':
        while (++i < s.size() && s[i] != c) out += s[i];
        break;
      case '\\':
        if (++i < s.size()) out += s[i];
        break;
      case 'E':
      case 'e': {
        if (!l.scientific) {
          out += c;
          break;
        }
        bool plus = false;
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) plus = s[j++] == '+';
        int zeros = 0;
        while (j < s.size() && s[j] == '0') ++zeros, ++j;
        if (zeros == 0) {
          out += c;
          break;
        }
        out += Exponent(n.IsZero() ? 0 : n.scale - l.decimalPos, c, zeros, plus).substr(0);
        i = j - 1;
        break;
      }
      default: out += c; break;
    }
  }
  return out;
}

std::string Custom(const TextArg& a, std::string_view format) {
  auto sections = Sections(format);
  Number n = ToNumber(a);
  bool negative = n.negative && !n.IsZero();
  std::size_t index = 0;
  if (sections.size() > 1) {
    if (negative) index = 1;
    if (n.IsZero() && sections.size() > 2) index = 2;
    if (sections[index].empty()) index = 0;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string_view s = sections[index];
    Layout l = Scan(s);
    Number work = n;
    if (!work.IsZero()) {
      work.scale += l.scaleAdjust;
      int pos = l.scientific ? l.digitCount : work.scale + l.digitCount - l.decimalPos;
      Round(work, pos);
      if (work.IsZero() && sections.size() > 2 && index != 2 && !sections[2].empty() && attempt == 0) {
        index = 2;  // rounded to zero: the zero section shows it
        n = work;
        continue;
      }
    }
    work.negative = negative;
    return Emit(s, l, work, index == 0);  // a negative section carries its own sign
  }
  return {};
}

}  // namespace

std::string FormatNumber(const TextArg& a, std::string_view format) {
  if (a.kind == TextArg::Kind::Single || a.kind == TextArg::Kind::Double) {
    if (std::isnan(a.d)) return "NaN";
    if (std::isinf(a.d)) return a.d > 0 ? "Infinity" : "-Infinity";
  }
  if (format.empty()) return General(a, 0, 'E');
  char spec = format[0];
  bool standard = std::isalpha(static_cast<unsigned char>(spec)) && format.size() <= 3;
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
