// The rules numbers and dates are written by. Everything prints by the invariant culture's rules unless a caller
// formats for another culture: it sets that culture's rules for the length of its call on its own thread
// (CultureScope). Parsing always keeps the invariant rules.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace wf {

class Object;

struct CultureRules {
  std::string name;  // "" for the invariant culture
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string percentSymbol = "%";
  std::string perMilleSymbol = "\u2030";
  std::string negativeSign = "-";
  std::string positiveSign = "+";
  std::string currencySymbol = "\u00A4";
  // "C" writes by separators of its own, which some cultures set apart from the number ones (sv-SE groups
  // currency with '.', numbers with a no-break space).
  std::string currencyDecimalSeparator = ".";
  std::string currencyGroupSeparator = ",";
  std::string nanSymbol = "NaN";
  std::string positiveInfinity = "Infinity";
  std::string negativeInfinity = "-Infinity";
  // Where the sign and the symbol stand in "N", "C" and "P", numbered as the script runtime numbers them:
  // number negative 0 "(n)", 1 "-n", 2 "- n", 3 "n-", 4 "n -"; currency positive 0 "$n", 1 "n$", 2 "$ n",
  // 3 "n $"; currency negative 0-16 and percent positive 0-3 and negative 0-11 as listed in number_format.cpp.
  int numberNegativePattern = 1;
  int currencyPositivePattern = 0;
  int currencyNegativePattern = 0;
  int percentPositivePattern = 0;
  int percentNegativePattern = 0;
  // The decimals of "F" and "N", "C", and "P" written without digits.
  int numberDecimalDigits = 2;
  int currencyDecimalDigits = 2;
  int percentDecimalDigits = 2;
  // Digits per group from the decimal point leftwards; the last size repeats, and a 0 leaves the rest ungrouped
  // ({3, 2} writes 12,34,567). Custom patterns group by the number sizes.
  std::vector<int> numberGroupSizes{3};
  std::vector<int> currencyGroupSizes{3};
  std::vector<int> percentGroupSizes{3};
  std::array<std::string, 12> monthNames{"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
  std::array<std::string, 12> abbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 7> dayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  std::array<std::string, 7> abbreviatedDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";
  // What '/' and ':' of a date pattern stand for, and the patterns of the one-letter date formats.
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
  std::string shortDatePattern = "MM/dd/yyyy";
  std::string longDatePattern = "dddd, dd MMMM yyyy";
  std::string shortTimePattern = "HH:mm";
  std::string longTimePattern = "HH:mm:ss";
  std::string fullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";
  std::string monthDayPattern = "MMMM dd";
  std::string yearMonthPattern = "yyyy MMMM";
  // What the rules were read from, when a caller handed over a culture object of its own (a script's provider):
  // an object that writes itself under a format is handed it. Null for the invariant culture.
  std::shared_ptr<const Object> provider;
};

// The invariant culture's rules.
const CultureRules& InvariantRules();
// The rules in force on this thread: the innermost scope's, else the invariant culture's.
const CultureRules& CurrentRules();

// Sets `rules` as this thread's for its lifetime; the rules must outlive the scope.
class CultureScope {
 public:
  explicit CultureScope(const CultureRules& rules);
  ~CultureScope();
  CultureScope(const CultureScope&) = delete;
  CultureScope& operator=(const CultureScope&) = delete;

 private:
  const CultureRules* previous_;
};

}  // namespace wf
