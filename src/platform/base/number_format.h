// Numeric formats behind FormatArg: standard ("F2", "X8", "N0", "E3", "G", "P", "C", "R", "D5") and custom
// ("0.00", "#,##0", "0.##E+00", "pos;neg;zero").
#pragma once

#include <string>
#include <string_view>

#include "platform/base/text.h"

namespace wf {

// The argument must be a number (Int, UInt, Single or Double).
std::string FormatNumber(const TextArg& arg, std::string_view format);
// A described enumeration: "G" (or none) its name, else its number; "F" its name or the names of the flags it sums;
// "D" its number; "X" its hexadecimal at the width of its type. Any other format throws FormatError.
std::string FormatEnum(const TextArg& arg, std::string_view format);

}  // namespace wf
