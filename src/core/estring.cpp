/*
 * Text helpers that return new strings and leave their inputs alone. The formatting overloads end
 * in wf::FormatPositional and differ only in the argument type and the culture in force. The two
 * replacements share a name and are told apart by their argument count.
 */
#include "core/estring.h"

#include "platform/base/application.h"
#include "platform/base/value.h"

namespace game {

const CultureInfo& CultureInfo::InvariantCulture() { return wf::Lazy<CultureInfo>(); }

std::string EString::EFormat(std::string_view format, std::span<const wf::Value> args) {
  return wf::FormatPositional(format, args);
}

std::string EString::EFormat(std::string_view format, std::span<const wf::TextArg> args) {
  return wf::FormatPositional(format, args);
}

std::string EString::EFormat(const CultureInfo& provider, std::string_view format, std::span<const wf::Value> args,
                             const wf::ItemFormatter* custom) {
  // Named so that it lives until the text is built; a temporary would be gone before the next line
  // runs.
  wf::CultureScope culture(provider.rules);
  return wf::FormatPositional(format, args, custom);
}

std::string EString::EReplace(std::string_view t, std::string_view oldString, std::string_view newString) {
  auto at = t.find(oldString);
  if (at == std::string_view::npos) return std::string(t);
  return std::string(t.substr(0, at)).append(newString).append(t.substr(at + oldString.size()));
}

namespace {

// Bytes of the UTF-8 sequence that starts at `text[0]`: a character is removed whole, never cut in two.
std::size_t FirstCharacterBytes(std::string_view text) {
  if (text.empty()) return 0;
  auto b = static_cast<unsigned char>(text[0]);
  // The lead byte gives the length: 0xE4 is at least 0xE0 but below 0xF0, so 3. A stray
  // continuation byte (0x80 to 0xBF) counts as 1.
  std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end of the text yields only the bytes that are there.
  return std::min(n, text.size());
}

}  // namespace

// With "a[b]]c", "[", "]]" and "X", the start is 1 and the end 3; one character of the end marker
// goes, which gives "aX]c".
std::string EString::EReplace(std::string_view mainStr, std::string_view startStr, std::string_view endStr,
                              std::string_view newStr) {
  auto start = mainStr.find(startStr);
  // Without a start marker nothing is removed and the new text goes at the end.
  if (start == std::string_view::npos) return std::string(mainStr).append(newStr);
  auto end = mainStr.find(endStr, start + startStr.size());
  // Without an end marker everything from the start marker on is dropped.
  if (end == std::string_view::npos) return std::string(mainStr.substr(0, start)).append(newStr);
  std::size_t removedTo = end + FirstCharacterBytes(mainStr.substr(end));
  return std::string(mainStr.substr(0, start)).append(newStr).append(mainStr.substr(removedTo));
}

int EString::ECompareOrdinal(std::string_view strA, std::string_view strB, std::string_view separator) {
  auto a = wf::SplitKeepEmpty(strA, separator);
  auto b = wf::SplitKeepEmpty(strB, separator);
  for (std::size_t i = 0;; ++i) {
    // Reached when all shared parts are equal: "1.2" against "1.2.0" gives 2 - 3 = -1.
    if (i >= a.size() || i >= b.size()) return static_cast<int>(a.size()) - static_cast<int>(b.size());
    // Numeric, so "1.10" is above "1.9" (10 - 9 = 1). Parts after the first difference are not
    // parsed and cannot throw.
    std::int32_t x = wf::ParseInt(a[i]), y = wf::ParseInt(b[i]);
    // Wraps as 32-bit arithmetic, as the callers' comparisons expect of a difference.
    if (x != y) return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) - static_cast<std::uint32_t>(y));
  }
}

}  // namespace game
