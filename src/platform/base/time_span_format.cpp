// A time span under an item's format, as the script runtime writes a TimeSpan: the constant, short and long
// standard forms and the custom patterns.
#include <string>

#include "platform/base/culture.h"
#include "platform/base/date.h"
#include "platform/base/text.h"

namespace wf {

namespace {

constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;

// The span's parts, without its sign.
struct Parts {
  bool negative;
  std::int64_t days;
  int hours, minutes, seconds;
  std::int64_t fraction;  // 100 ns units within the second
};

Parts PartsOf(TimeSpan span) {
  std::int64_t days = span.ticks / kTicksPerDay;
  std::int64_t time = span.ticks % kTicksPerDay;
  if (span.ticks < 0) days = -days, time = -time;
  return {span.ticks < 0,
          days,
          static_cast<int>(time / kTicksPerHour % 24),
          static_cast<int>(time / kTicksPerMinute % 60),
          static_cast<int>(time / kTicksPerSecond % 60),
          time % kTicksPerSecond};
}

std::string Digits(std::int64_t v, int width) {
  std::string text = std::to_string(v);
  return text.size() < static_cast<std::size_t>(width) ? std::string(width - text.size(), '0') + text : text;
}

// The first `count` of the seven fraction digits; with `trim`, less its trailing zeros (nothing when all are).
std::string Fraction(std::int64_t fraction, int count, bool trim) {
  for (int i = count; i < 7; ++i) fraction /= 10;
  if (trim)
    while (count > 0 && fraction % 10 == 0) fraction /= 10, --count;
  return count > 0 ? Digits(fraction, count) : std::string();
}

[[noreturn]] void Bad(std::string_view format, const char* why) {
  throw FormatError(std::string(why) + " in the time span format \"" + std::string(format) + "\"");
}

std::size_t RunLength(std::string_view format, std::size_t at) {
  std::size_t end = at;
  while (end < format.size() && format[end] == format[at]) ++end;
  return end - at;
}

void Custom(const Parts& p, std::string_view format, std::string& out) {
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    std::size_t run = RunLength(format, i);
    auto limit = [&](std::size_t most) {
      if (run > most) Bad(format, "a run of letters too long");
    };
    switch (c) {
      case 'd': limit(8), out += Digits(p.days, static_cast<int>(run)); break;
      case 'h': limit(2), out += Digits(p.hours, static_cast<int>(run)); break;
      case 'm': limit(2), out += Digits(p.minutes, static_cast<int>(run)); break;
      case 's': limit(2), out += Digits(p.seconds, static_cast<int>(run)); break;
      case 'f': limit(7), out += Fraction(p.fraction, static_cast<int>(run), false); break;
      case 'F': limit(7), out += Fraction(p.fraction, static_cast<int>(run), true); break;
      case '\'':
      case '"': {
        // Quoted text stands as it is; a backslash inside takes the next character literally.
        std::size_t at = i + 1;
        for (;; ++at) {
          if (at >= format.size()) Bad(format, "an unclosed quote");
          if (format[at] == c) break;
          if (format[at] == '\\' && ++at >= format.size()) Bad(format, "a backslash at the end");
          out += format[at];
        }
        run = at + 1 - i;
        break;
      }
      case '%':
        // "%d" is the letter d alone as a custom pattern, where "d" by itself would name a standard form.
        if (i + 1 >= format.size() || format[i + 1] == '%') Bad(format, "a '%' with no letter after it");
        Custom(p, format.substr(i + 1, 1), out);
        run = 2;
        break;
      case '\\':
        if (i + 1 >= format.size()) Bad(format, "a backslash at the end");
        out += format[i + 1];
        run = 2;
        break;
      default: Bad(format, "a character that is no part of a time span pattern");
    }
    i += run;
  }
}

}  // namespace

std::string FormatTimeSpan(TimeSpan span, std::string_view format) {
  if (format.empty() || format == "c" || format == "t" || format == "T") return FormatTimeSpan(span);
  const Parts p = PartsOf(span);
  std::string out;
  if (format == "g" || format == "G") {
    const bool full = format == "G";
    if (p.negative) out += '-';
    if (full || p.days) out += std::to_string(p.days) + ":";
    out += Digits(p.hours, full ? 2 : 1) + ":" + Digits(p.minutes, 2) + ":" + Digits(p.seconds, 2);
    std::string fraction = Fraction(p.fraction, 7, !full);
    if (!fraction.empty()) out += CurrentRules().decimalSeparator + fraction;
    return out;
  }
  if (format.size() == 1) Bad(format, "no standard form");
  Custom(p, format, out);
  return out;
}

}  // namespace wf
