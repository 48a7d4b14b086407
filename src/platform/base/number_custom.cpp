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

// Writes a number through one section of a pattern, a pattern character at a time. `digPos_` counts the places
// down to the point (0) and on past it; `adjust_` is how many more whole digits the number has than the pattern
// has places before the point (negative: how many of those places the number has no digit for).
class Emitter {
 public:
  Emitter(const Layout& l, const Number& n)
      : l_(l),
        n_(n),
        rules_(CurrentRules()),
        firstDigit_(l.firstDigit < l.decimalPos ? l.decimalPos - l.firstDigit : 0),
        lastDigit_(l.lastDigit > l.decimalPos ? l.decimalPos - l.lastDigit : 0),
        digPos_(l.scientific ? l.decimalPos : std::max(n.scale, l.decimalPos)),
        adjust_(l.scientific ? 0 : n.scale - l.decimalPos) {}

  std::string Write(std::string_view s, bool withSign) {
    if (withSign && n_.negative && !n_.IsZero()) out_ += rules_.negativeSign;
    for (std::size_t i = 0; i < s.size(); ++i) {
      char c = s[i];
      if (s.substr(i, kPerMille.size()) == kPerMille) {
        out_ += rules_.perMilleSymbol;
        i += kPerMille.size() - 1;
        continue;
      }
      if (adjust_ > 0 && (c == '#' || c == '0' || c == '.')) ExtraWholeDigits();
      switch (c) {
        case '#':
        case '0': Place(); break;
        case '.': Point(); break;
        case ',': break;
        case '%': out_ += rules_.percentSymbol; break;
        case '\'':
        case '"':
          while (++i < s.size() && s[i] != c) out_ += s[i];
          break;
        case '\\':
          if (++i < s.size()) out_ += s[i];
          break;
        case 'E':
        case 'e': i = ExponentAt(s, i); break;
        default: out_ += c; break;
      }
    }
    return out_;
  }

 private:
  char TakeDigit() { return next_ < n_.dig.size() ? n_.dig[next_++] : '\0'; }

  void Group() {
    if (l_.thousandSeps && GroupBreak(digPos_ - 1, rules_.numberGroupSizes)) out_ += rules_.groupSeparator;
  }

  // The whole digits the pattern has no place for all go before its first place.
  void ExtraWholeDigits() {
    while (adjust_ > 0) {
      char d = TakeDigit();
      out_ += d ? d : '0';
      Group();
      --digPos_;
      --adjust_;
    }
  }

  // A '0' or '#' place: '0' writes a digit always, '#' only one that the number has.
  void Place() {
    char d;
    if (adjust_ < 0) {
      ++adjust_;
      d = digPos_ <= firstDigit_ ? '0' : 0;
    } else {
      d = TakeDigit();
      if (!d) d = digPos_ > lastDigit_ ? '0' : 0;
    }
    if (d) {
      out_ += d;
      Group();
    }
    --digPos_;
  }

  // The first point, written only when a decimal follows it.
  void Point() {
    if (digPos_ != 0 || decimalWritten_) return;
    if (lastDigit_ < 0 || (l_.decimalPos < l_.digitCount && next_ < n_.dig.size())) {
      out_ += rules_.decimalSeparator;
      decimalWritten_ = true;
    }
  }

  // "E0", "E+0", "e-00" and the like write the exponent; an 'E' that starts none is a letter. Gives the index of
  // the last pattern character it used.
  std::size_t ExponentAt(std::string_view s, std::size_t i) {
    const char c = s[i];
    if (!l_.scientific) {
      out_ += c;
      return i;
    }
    bool plus = false;
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) plus = s[j++] == '+';
    int zeros = 0;
    while (j < s.size() && s[j] == '0') ++zeros, ++j;
    if (zeros == 0) {
      out_ += c;
      return i;
    }
    out_ += Exponent(n_.IsZero() ? 0 : n_.scale - l_.decimalPos, c, zeros, plus);
    return j - 1;
  }

  const Layout& l_;
  const Number& n_;
  const CultureRules& rules_;
  const int firstDigit_;
  const int lastDigit_;
  int digPos_;
  int adjust_;
  std::size_t next_ = 0;
  bool decimalWritten_ = false;
  std::string out_;
};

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
    return Emitter(l, work).Write(s, index == 0);  // a negative section carries its own sign
  }
  return {};
}

}  // namespace wf::number_detail
