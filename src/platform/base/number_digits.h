// Digits of a number as the formatters see them. Internal to the number formats.
#pragma once

#include <string>
#include <vector>

#include "platform/base/text.h"

namespace wf::number_detail {

// value = 0.dig * 10^scale; `dig` holds no trailing zeros and is empty for zero.
struct Number {
  std::string dig;
  int scale = 0;
  bool negative = false;
  bool IsZero() const { return dig.empty(); }
};

// Keeps `pos` digits, halves away from zero.
void Round(Number& n, int pos);
std::string Exponent(int value, char letter, int minDigits, bool plus);
// Exact digits for integers; 7 (single) or 15 (double) significant digits for reals unless `digits` says more.
Number ToNumber(const TextArg& a, int digits = 0, bool shortest = false);
std::string Custom(const TextArg& a, std::string_view format);
// Whether a group separator follows an integer digit with `digitsToRight` integer digits after it, by a culture's
// group sizes (the last size repeats; a 0 leaves the rest ungrouped).
bool GroupBreak(int digitsToRight, const std::vector<int>& sizes);

}  // namespace wf::number_detail
