// Positional formatting: "{index[,width][:format]}" with "{{" and "}}" for literal braces.
#include "platform/base/date.h"
#include "platform/base/number_format.h"
#include "platform/base/object.h"
#include "platform/base/text.h"

namespace wf {

TextArg TextArg::Int(std::int64_t v, int bits) {
  TextArg a;
  a.kind = Kind::Int;
  a.i = v;
  a.bits = static_cast<std::uint8_t>(bits);
  return a;
}

// Values above the int64 maximum turn negative in `i`; the kind tells a reader to take the bits as
// unsigned again.
TextArg TextArg::UInt(std::uint64_t v, int bits) {
  TextArg a;
  a.kind = Kind::UInt;
  a.i = static_cast<std::int64_t>(v);
  a.bits = static_cast<std::uint8_t>(bits);
  return a;
}

// Widening to double is exact, so only the kind still records that the value had single precision.
TextArg TextArg::Single(float v) {
  TextArg a;
  a.kind = Kind::Single;
  a.d = v;
  return a;
}

TextArg TextArg::Double(double v) {
  TextArg a;
  a.kind = Kind::Double;
  a.d = v;
  return a;
}

TextArg TextArg::Bool(bool v) {
  TextArg a;
  a.kind = Kind::Bool;
  a.i = v;
  return a;
}

TextArg TextArg::Text(std::string v) {
  TextArg a;
  a.kind = Kind::Text;
  a.text = std::move(v);
  return a;
}

TextArg TextArg::Date(std::int64_t ticks, std::uint8_t dateKind, std::int32_t offsetMinutes) {
  TextArg a;
  a.kind = Kind::Date;
  a.i = ticks;
  a.dateKind = dateKind;
  a.offsetMinutes = offsetMinutes;
  return a;
}

TextArg TextArg::Of(std::shared_ptr<const Object> object, std::string plainText) {
  TextArg a;
  a.kind = Kind::Object;
  a.object = std::move(object);
  a.text = std::move(plainText);
  return a;
}

// Keeps the address of `type`, which must therefore outlive the argument.
TextArg TextArg::Enum(std::int64_t v, const TypeInfo& type, int bits) {
  TextArg a;
  a.kind = Kind::Enum;
  a.i = v;
  a.bits = static_cast<std::uint8_t>(bits);
  a.enumType = &type;
  return a;
}

TextArg TextArg::Span(std::int64_t ticks) {
  TextArg a;
  a.kind = Kind::Span;
  a.i = ticks;
  return a;
}

// None, bool and text arguments ignore the format, so even a meaningless one passes without an
// error. The default branch takes the four number kinds.
std::string FormatArg(const TextArg& arg, std::string_view format) {
  switch (arg.kind) {
    case TextArg::Kind::None: return {};
    case TextArg::Kind::Object: {
      // An empty string from the object counts as its answer; only no answer, or no object, falls
      // back to the plain text.
      std::optional<std::string> own = arg.object ? arg.object->FormatText(format) : std::nullopt;
      return own ? *std::move(own) : arg.text;
    }
    case TextArg::Kind::Bool: return BoolToText(arg.i != 0);
    case TextArg::Kind::Text: return arg.text;
    case TextArg::Kind::Date:
      return FormatDate(DateTime{arg.i, static_cast<DateKind>(arg.dateKind), arg.offsetMinutes}, format);
    case TextArg::Kind::Enum: return FormatEnum(arg, format);
    case TextArg::Kind::Span: return FormatTimeSpan(TimeSpan{arg.i}, format);
    default: return FormatNumber(arg, format);
  }
}

// Text is never cut: one already wide enough, or a width of 0, comes back unchanged. A character
// outside the basic plane counts as two units, so padding a single emoji to 3 adds one blank.
std::string Pad(std::string_view text, int width) {
  int length = Utf16Length(text);
  int target = width < 0 ? -width : width;
  if (length >= target) return std::string(text);
  std::string blanks(target - length, ' ');
  return width > 0 ? blanks + std::string(text) : std::string(text) + blanks;
}

namespace {

[[noreturn]] void Bad(std::string_view format, const char* why) {
  throw FormatError(std::string(why) + " in format \"" + std::string(format) + "\"");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatPositional(std::string_view format, std::span<const TextArg> args) {
  return FormatPositional(format, args, nullptr);
}

// Reads the format once, with `i` at the next unread character, and formats each item as soon as
// it closes. An error further on throws and discards what was built. Arguments that no item names
// are not an error.
std::string FormatPositional(std::string_view format, std::span<const TextArg> args, const ItemFormatter* custom) {
  std::string out;
  std::size_t i = 0, n = format.size();
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Bad(format, "unbalanced '}'");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    // The index must follow the brace directly: "{}" and "{ 0}" are refused, though blanks after
    // the index are allowed.
    if (i >= n || !IsDigit(format[i])) Bad(format, "missing index");
    std::size_t index = 0;
    while (i < n && IsDigit(format[i])) {
      index = index * 10 + static_cast<std::size_t>(format[i++] - '0');
      // The cap, like the one on the width, stops a long run of digits before it can overflow.
      if (index >= 1000000) Bad(format, "index too large");
    }
    while (i < n && format[i] == ' ') ++i;
    int width = 0;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      // The minus must touch its digits: "{0,-5}" gives width -5, while "{0,- 5}" is refused.
      bool left = i < n && format[i] == '-';
      if (left) ++i;
      if (i >= n || !IsDigit(format[i])) Bad(format, "missing width");
      while (i < n && IsDigit(format[i])) {
        width = width * 10 + (format[i++] - '0');
        if (width >= 1000000) Bad(format, "width too large");
      }
      if (left) width = -width;
      while (i < n && format[i] == ' ') ++i;
    }
    std::string spec;
    if (i < n && format[i] == ':') {
      ++i;
      while (true) {
        if (i >= n) Bad(format, "unclosed '{'");
        if (format[i] == '}') {
          // A doubled brace is taken as a literal before a single one may close the item.
          // "{0:X}}}" therefore has the format "X}", and "{0:X}}" is unclosed.
          if (i + 1 < n && format[i + 1] == '}') {
            spec += '}';
            i += 2;
            continue;
          }
          break;
        }
        if (format[i] == '{') {
          if (i + 1 < n && format[i + 1] == '{') {
            spec += '{';
            i += 2;
            continue;
          }
          Bad(format, "'{' inside a format");
        }
        spec += format[i++];
      }
    }
    // Also catches stray characters after the index or width, as in "{0x}".
    if (i >= n || format[i] != '}') Bad(format, "unclosed '{'");
    ++i;
    // Checked before the custom formatter is asked, so it is never given an index without an
    // argument.
    if (index >= args.size())
      throw FormatError("index " + std::to_string(index) + " beyond the " + std::to_string(args.size()) +
                        " arguments of \"" + std::string(format) + "\"");
    std::optional<std::string> text;
    // "{0:}" counts as having no format. The view points into `spec`, which lives only for this
    // item, so a formatter must not keep it.
    if (custom) text = custom->Format(index, spec.empty() ? std::nullopt : std::optional<std::string_view>(spec));
    // The width applies to the custom formatter's text too, and an empty answer from it still
    // replaces the argument's own text.
    out += Pad(text ? *text : FormatArg(args[index], spec), width);
  }
  return out;
}

}  // namespace wf
