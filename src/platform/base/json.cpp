/*
 * Parses and prints JSON text, looks up keys and converts nodes to plain C++ types with range
 * checks. Lookups return pointers or references into the caller's tree, so they hold only while
 * that tree lives and is not changed. The JsonTo functions judge a node by its stored kind and
 * throw FormatError when it does not fit. The typed Require functions run the same conversions
 * through Keyed, which adds the key to the error text.
 */
#include "platform/base/json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/text.h"

namespace wf {

namespace {

std::string KindName(const Json& j) { return j.type_name(); }

[[noreturn]] void WrongKind(const Json& j, const char* wanted) {
  throw FormatError(std::string("JSON ") + KindName(j) + " where " + wanted + " was expected");
}

bool SameNoCase(std::string_view a, std::string_view b) { return ToLowerAscii(a) == ToLowerAscii(b); }

// Unsigned is tested first because is_number_integer() is true for both integer kinds, and a large
// unsigned value read as int64 would wrap. The parser stores 5 as unsigned and -5 as signed, so -1
// asked for as a uint32 reaches the second branch and fails its lower limit of 0.
template <class T>
T CheckedIntegral(const Json& j, const char* wanted) {
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) WrongKind(j, wanted);
    return static_cast<T>(v);
  }
  if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
      throw FormatError("JSON number " + std::to_string(v) + " out of range for " + wanted);
    return static_cast<T>(v);
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // A whole number written with a point (3.0) converts; a fraction does not.
    if (std::floor(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
        d <= static_cast<double>(std::numeric_limits<T>::max()))
      return static_cast<T>(d);
    throw FormatError("JSON number " + DoubleToShortText(d) + " is not " + wanted);
  }
  WrongKind(j, wanted);
}

}  // namespace

Json ParseJson(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw FormatError(std::string("bad JSON: ") + e.what());
  }
}

// Indent -1 prints on one line. The replace handler puts U+FFFD in place of invalid UTF-8, where
// the library's default would throw in the middle of a dump.
std::string DumpCompact(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string DumpIndented(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const Json* Find(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The fallback walks the object in stored order and folds ASCII letters only. With "Name" stored
// before "NAME", a lookup of "name" gives "Name".
const Json* FindMember(const Json& object, std::string_view name) {
  if (const Json* exact = Find(object, name)) return exact;
  if (!object.is_object()) return nullptr;
  for (auto it = object.begin(); it != object.end(); ++it)
    if (SameNoCase(it.key(), name)) return &it.value();
  return nullptr;
}

bool IsNull(const Json& json) { return json.is_null(); }

std::uint32_t JsonToUInt32(const Json& json) { return CheckedIntegral<std::uint32_t>(json, "a uint32"); }
std::int32_t JsonToInt32(const Json& json) { return CheckedIntegral<std::int32_t>(json, "an int32"); }

float JsonToFloat(const Json& json) {
  if (!json.is_number()) WrongKind(json, "a number");
  double d = json.get<double>();
  // A finite double past the float range, such as 1e39, is refused here because the cast could not
  // represent it. Digits beyond float precision are rounded without an error.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
    throw FormatError("JSON number " + DoubleToShortText(d) + " out of range for a float");
  return static_cast<float>(d);
}

bool JsonToBool(const Json& json) {
  if (!json.is_boolean()) WrongKind(json, "a bool");
  return json.get<bool>();
}

std::optional<std::string> JsonToNullableText(const Json& json) {
  if (json.is_null()) return std::nullopt;
  if (!json.is_string()) WrongKind(json, "a text");
  return json.get<std::string>();
}

std::string JsonText(const Json& json) {
  switch (json.type()) {
    case Json::value_t::null: return {};
    case Json::value_t::string: return json.get<std::string>();
    case Json::value_t::boolean: return BoolToText(json.get<bool>());
    case Json::value_t::number_float: return DoubleToShortText(json.get<double>());
    // Integers, arrays and objects share the compact dump; an integer prints as its plain digits.
    default: return DumpCompact(json);
  }
}

const Json& Require(const Json& object, std::string_view key) {
  if (!object.is_object()) WrongKind(object, "an object");
  const Json* found = Find(object, key);
  if (!found) throw FormatError("JSON key \"" + std::string(key) + "\" is missing");
  return *found;
}

namespace {

template <class F>
auto Keyed(const Json& object, std::string_view key, F convert) {
  // Require stays outside the try block, since its error already names the key. A conversion error
  // gets the prefix here: 2.5 under "hp" read as an int32 gives: JSON key "hp": JSON number 2.5 is
  // not an int32.
  const Json& node = Require(object, key);
  try {
    return convert(node);
  } catch (const FormatError& e) {
    throw FormatError("JSON key \"" + std::string(key) + "\": " + e.what());
  }
}

}  // namespace

std::uint32_t RequireUInt32(const Json& o, std::string_view k) { return Keyed(o, k, JsonToUInt32); }
std::int32_t RequireInt32(const Json& o, std::string_view k) { return Keyed(o, k, JsonToInt32); }
float RequireFloat(const Json& o, std::string_view k) { return Keyed(o, k, JsonToFloat); }
bool RequireBool(const Json& o, std::string_view k) { return Keyed(o, k, JsonToBool); }
std::optional<std::string> RequireNullableText(const Json& o, std::string_view k) {
  return Keyed(o, k, JsonToNullableText);
}

}  // namespace wf
