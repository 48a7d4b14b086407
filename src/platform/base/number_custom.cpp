// Custom numeric patterns: '0' and '#' placeholders, the first '.', ',' for groups by the culture's number group
// sizes (or, right before the point, for scaling by 1000), '%' and the per-mille sign, "E+0" exponents, quoted
// literals, '\\' escapes, and up to three ';' sections (positive, negative, zero).
#include <algorithm>

#include "platform/base/culture.h"
#include "platform/base/number_digits.h"

namespace wf::number_detail {

namespace {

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
  const CultureRules& rules = CurrentRules();
  if (withSign && n.negative && !n.IsZero()) out += rules.negativeSign;
  std::size_t next = 0;
  auto takeDigit = [&]() -> char { return next < n.dig.size() ? n.dig[next++] : '\0'; };
  auto group = [&] {
    if (l.thousandSeps && GroupBreak(digPos - 1, rules.numberGroupSizes)) out += rules.groupSeparator;
  };
  bool decimalWritten = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (s.substr(i, kPerMille.size()) == kPerMille) {
      out += rules.perMilleSymbol;
      i += kPerMille.size() - 1;
      continue;
    }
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
          out += rules.decimalSeparator;
          decimalWritten = true;
        }
        break;
      case ',': break;
      case '%': out += rules.percentSymbol; break;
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

}  // namespace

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

}  // namespace wf::number_detail
