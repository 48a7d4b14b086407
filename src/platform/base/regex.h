// Regular expressions over Unicode text: patterns and texts are UTF-8, matched code point by code point
// (ECMAScript grammar). A bad pattern throws wf::FormatError.
#pragma once

#include <string>
#include <string_view>

namespace wf {

bool RegexIsMatch(std::string_view pattern, std::string_view text);
// Every match replaced. The replacement may name groups: $1, ${1}, $0 or $& (the match), $` and $' (before and
// after it), $_ (the whole input), $+ (the last group) and $$ (a dollar sign). A reference to a group the
// pattern lacks stays as written.
std::string RegexReplace(std::string_view text, std::string_view pattern, std::string_view replacement);

}  // namespace wf
