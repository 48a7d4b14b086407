// Text helpers shared by the whole client and the script layer: positional formatting, first-occurrence and
// marker replacement, dotted-version comparison.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_arg.h"
#include "platform/base/culture.h"
#include "platform/base/value.h"

namespace game {

// The rules numbers and dates are formatted by: the invariant culture's, or another culture's that a caller (a
// script handing over its culture) fills in.
struct CultureInfo {
  static const CultureInfo& InvariantCulture();
  // The culture the forms without a provider format by: the invariant one, as the client prints without locale.
  static const CultureInfo& CurrentCulture() { return InvariantCulture(); }
  wf::CultureRules rules;
};

class EString {
 public:
  // "{0}-{1}" with 3 and "a" gives "3-a"; "{{0}}" gives "{0}"; a bad index or brace throws wf::FormatError.
  template <class... A>
  requires(sizeof...(A) >= 1 && sizeof...(A) <= 3) static std::string
      EFormat(std::string_view format, const A&... args) {
    const wf::TextArg converted[] = {ToTextArg(args)...};
    return wf::FormatPositional(format, std::span<const wf::TextArg>(converted));
  }
  static std::string EFormat(std::string_view format, std::span<const wf::Value> args);
  static std::string EFormat(std::string_view format, const std::vector<wf::Value>& args) {
    return EFormat(format, std::span<const wf::Value>(args));
  }
  static std::string EFormat(std::string_view format, std::span<const wf::TextArg> args);
  // Numbers and dates in the provider's culture: its separators, signs, symbols, names and date patterns. A
  // provider's own formatter, when it has one, is asked first for each item's text.
  static std::string EFormat(const CultureInfo& provider, std::string_view format, std::span<const wf::Value> args,
                             const wf::ItemFormatter* custom = nullptr);

  // The first occurrence of `oldString` replaced; the text unchanged when it does not occur.
  static std::string EReplace(std::string_view t, std::string_view oldString, std::string_view newString);
  // Marker replacement: from the start marker through the first character of the end marker becomes `newStr`.
  static std::string EReplace(std::string_view mainStr, std::string_view startStr, std::string_view endStr,
                              std::string_view newStr);
  // Dotted versions part by part as int32; fewer parts count lower ("1.2" < "1.2.0"). A bad part throws.
  static int ECompareOrdinal(std::string_view strA, std::string_view strB, std::string_view separator);
};

}  // namespace game
