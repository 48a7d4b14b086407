/*
 * Searches and rewrites UTF-8 text by pattern, matching on wide strings so that one unit is one
 * code point. Both entry points compile the pattern anew on each call and widen their text.
 * Replacing then walks the matches from left to right, copies the gap before each, expands the
 * replacement in its place and narrows the result once at the end. No state is kept between calls.
 */
#include "platform/base/regex.h"

#include <regex>

#include "platform/base/text.h"

namespace wf {

namespace {

// wchar_t is 32 bits here, so a wide string holds one code point a unit and the library's wide traits apply.
static_assert(sizeof(wchar_t) == 4);

std::wstring Widen(std::string_view utf8) {
  std::u32string wide = Utf8ToUtf32(utf8);
  return std::wstring(wide.begin(), wide.end());
}

std::string Narrow(std::wstring_view wide) {
  return Utf32ToUtf8(std::u32string_view(reinterpret_cast<const char32_t*>(wide.data()), wide.size()));
}

std::wregex Compile(std::string_view pattern) {
  try {
    return std::wregex(Widen(pattern), std::regex::ECMAScript);
  } catch (const std::regex_error& e) {
    throw FormatError("bad regular expression \"" + std::string(pattern) + "\": " + e.what());
  }
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Appends the expansion of one match to `out`. The match must have been made on `input` itself,
// because the text before and after it is cut out with iterators into that string.
void Expand(const std::wsmatch& m, const std::wstring& input, const std::wstring& repl, std::wstring& out) {
  const std::size_t groups = m.size();
  for (std::size_t i = 0; i < repl.size(); ++i) {
    wchar_t c = repl[i];
    if (c != L'$' || i + 1 >= repl.size()) {
      out += c;
      continue;
    }
    wchar_t n = repl[i + 1];
    if (n == L'$') {
      out += L'$';
      ++i;
    } else if (n == L'&') {
      out += m.str(0);
      ++i;
    } else if (n == L'`') {
      out.append(input.cbegin(), m[0].first);
      ++i;
    } else if (n == L'\'') {
      out.append(m[0].second, input.cend());
      ++i;
    } else if (n == L'_') {
      out += input;
      ++i;
    } else if (n == L'+') {
      // The group with the highest number, even if it took no part in the match (then it is
      // empty). Without groups the reference vanishes.
      if (groups > 1) out += m.str(groups - 1);
      ++i;
    } else if (n == L'{') {
      std::size_t close = repl.find(L'}', i + 2);
      std::size_t number = 0;
      bool ok = close != std::wstring::npos && close > i + 2;
      for (std::size_t k = i + 2; ok && k < close; ++k) {
        ok = IsDigit(repl[k]);
        number = number * 10 + static_cast<std::size_t>(repl[k] - L'0');
        // Stopping as soon as the number passes the group count also keeps a long run of digits
        // from overflowing.
        if (number > groups) ok = false;
      }
      if (ok && number < groups) {
        out += m.str(number);
        i = close;
      } else {
        // Only the '$' is written; the loop then copies "{9}" as plain text, so "${9}" comes out
        // unchanged.
        out += c;
      }
    } else if (IsDigit(n)) {
      // The longest run of digits that still names a group.
      std::size_t number = 0, used = 0;
      // With two groups in the pattern `groups` is 3, so "$12" takes 1, stops at 12, and gives
      // group 1 followed by a literal "2".
      for (std::size_t k = i + 1; k < repl.size() && IsDigit(repl[k]); ++k) {
        std::size_t next = number * 10 + static_cast<std::size_t>(repl[k] - L'0');
        if (next >= groups) break;
        number = next;
        used = k - i;
      }
      if (used == 0) {
        out += c;
      } else {
        out += m.str(number);
        i += used;
      }
    } else {
      out += c;
    }
  }
}

}  // namespace

bool RegexIsMatch(std::string_view pattern, std::string_view text) {
  std::wregex re = Compile(pattern);
  std::wstring wide = Widen(text);
  return std::regex_search(wide, re);
}

std::string RegexReplace(std::string_view text, std::string_view pattern, std::string_view replacement) {
  std::wregex re = Compile(pattern);
  std::wstring input = Widen(text), repl = Widen(replacement), out;
  auto last = input.cbegin();
  // The iterator steps past empty matches by itself: replacing "x*" by "-" in "ab" gives "-a-b-".
  for (std::wsregex_iterator it(input.begin(), input.end(), re), end; it != end; ++it) {
    const std::wsmatch& m = *it;
    out.append(last, m[0].first);
    Expand(m, input, repl, out);
    last = m[0].second;
  }
  out.append(last, input.cend());
  return Narrow(out);
}

}  // namespace wf
