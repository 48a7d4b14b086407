// A described enumeration under an item's format, as the script runtime writes an enumeration value.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/base/number_format.h"
#include "platform/base/type_info.h"

namespace wf {

namespace {

// The value's bit pattern at the width of its type, as flags are tested and hexadecimal is written.
std::uint64_t Pattern(const TextArg& arg) {
  std::uint64_t v = static_cast<std::uint64_t>(arg.i);
  return arg.bits >= 64 ? v : v & ((std::uint64_t{1} << arg.bits) - 1);
}

std::string Number(const TextArg& arg) { return std::to_string(arg.i); }

std::string Name(const TextArg& arg) {
  for (const EnumEntry& e : arg.enumType->enumEntries())
    if (e.value == arg.i) return e.name;
  return Number(arg);
}

// The names of the members the value sums, from the largest member down, listed smallest first; the value's
// number when some bits belong to no member. A zero value is the zero member's name, else "0".
std::string FlagNames(const TextArg& arg) {
  struct Member {
    std::uint64_t bits;
    const std::string* name;
  };
  std::vector<Member> members;
  const std::uint64_t mask = arg.bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << arg.bits) - 1;
  for (const EnumEntry& e : arg.enumType->enumEntries())
    members.push_back({static_cast<std::uint64_t>(e.value) & mask, &e.name});
  std::stable_sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.bits < b.bits; });
  const std::uint64_t value = Pattern(arg);
  if (value == 0) return !members.empty() && members.front().bits == 0 ? *members.front().name : "0";
  std::uint64_t rest = value;
  std::vector<const std::string*> names;
  for (auto m = members.rbegin(); m != members.rend(); ++m) {
    if (m->bits == 0) break;
    if ((rest & m->bits) != m->bits) continue;
    rest -= m->bits;
    names.push_back(m->name);
  }
  if (rest != 0) return Number(arg);
  std::string out;
  for (auto n = names.rbegin(); n != names.rend(); ++n) out += (out.empty() ? "" : ", ") + **n;
  return out;
}

std::string Hexadecimal(const TextArg& arg) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%0*llX", arg.bits / 4, static_cast<unsigned long long>(Pattern(arg)));
  return buffer;
}

}  // namespace

std::string FormatEnum(const TextArg& arg, std::string_view format) {
  if (format.empty()) return Name(arg);
  if (format.size() == 1) switch (format[0]) {
      case 'G':
      case 'g': return Name(arg);
      case 'F':
      case 'f': return FlagNames(arg);
      case 'D':
      case 'd': return Number(arg);
      case 'X':
      case 'x': return Hexadecimal(arg);
      default: break;
    }
  throw FormatError("an enumeration's format is one of G, F, D and X, not \"" + std::string(format) + "\"");
}

}  // namespace wf
