/*
 * Checks and converts single JSON values for the data models, reporting each mismatch as a
 * ModelLoadError that names the key. Lookups by key go through Required(), and the converters take
 * a value already found, so they serve array elements as well. References and pointers handed out
 * point into the caller's JSON and are valid only while it lives.
 */
#include "data/json_read.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "data/hero_unit.h"

namespace game::json {

namespace {
[[noreturn]] void Fail(std::string_view key, const char* what) {
  throw ModelLoadError("JSON key \"" + std::string(key) + "\": " + what);
}

// Checks the range before narrowing: 3000000000 fits an unsigned 32-bit target but fails for a
// signed one, and -1 fails for the unsigned one. A number written as 1.0 is stored as floating and
// is refused with the kind message.
template <class N>
N Whole(const Json& value, std::string_view key, const char* kind) {
  // Must come first: is_number_integer() is also true for unsigned values, and the largest of
  // those do not fit the signed 64-bit read below.
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<N>::max())) Fail(key, "number out of range");
    return static_cast<N>(v);
  }
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v < static_cast<std::int64_t>(std::numeric_limits<N>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<N>::max()))
      Fail(key, "number out of range");
    return static_cast<N>(v);
  }
  Fail(key, kind);
}
}  // namespace

// The false argument makes the parser return a discarded value instead of throwing its own
// exception, so callers meet only ModelLoadError for bad text.
Json ParseObject(const std::string& text) {
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw ModelLoadError("the data is not valid JSON");
  if (!parsed.is_object()) throw ModelLoadError("the data is not a JSON object");
  return parsed;
}

bool Has(const Json& object, std::string_view key) { return object.is_object() && object.contains(key); }

const Json& Required(const Json& object, std::string_view key) {
  if (!object.is_object()) Fail(key, "the enclosing value is not an object");
  auto it = object.find(key);
  if (it == object.end()) Fail(key, "missing");
  return *it;
}

std::uint32_t UInt(const Json& value, std::string_view key) {
  return Whole<std::uint32_t>(value, key, "not an unsigned number");
}
std::int32_t Int(const Json& value, std::string_view key) { return Whole<std::int32_t>(value, key, "not a number"); }

// Whole numbers are accepted too; large ones may lose precision in a float.
float Float(const Json& value, std::string_view key) {
  if (!value.is_number()) Fail(key, "not a number");
  return static_cast<float>(value.get<double>());
}

bool Bool(const Json& value, std::string_view key) {
  if (!value.is_boolean()) Fail(key, "not true or false");
  return value.get<bool>();
}

// Null counts as empty text, unlike in the number and boolean converters, which refuse it.
std::string Text(const Json& value, std::string_view key) {
  if (value.is_null()) return {};
  if (!value.is_string()) Fail(key, "not a text");
  return value.get<std::string>();
}

// Keeps null apart from a missing key: null gives a null pointer, a missing key throws.
const Json* ArrayOrNull(const Json& o, std::string_view key) {
  const Json& value = Required(o, key);
  if (value.is_null()) return nullptr;
  if (!value.is_array()) Fail(key, "not an array");
  return &value;
}

const Json& ArrayAt(const Json& o, std::string_view key) {
  const Json* value = ArrayOrNull(o, key);
  if (!value) Fail(key, "null where an array is required");
  return *value;
}

const Json& ObjectAt(const Json& o, std::string_view key) {
  const Json& value = Required(o, key);
  if (!value.is_object()) Fail(key, "not an object");
  return value;
}

// Strings come out without quotes, so the text "5" and the number 5 both give 5; arrays and
// objects become compact JSON.
std::string TextForm(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

}  // namespace game::json
