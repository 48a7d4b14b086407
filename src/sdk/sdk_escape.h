// The form-URL escaping the login and order servers decode: UTF-8 bytes, a space as '+', the reserved marks and
// every byte outside printable ASCII as '%' and two lower-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

namespace game {

std::string SdkUrlEscape(std::string_view text);

}  // namespace game
