// Checked reads of the script layer's JSON for the data models, under one convention: a required key must be
// present and of its kind; a "maybe null" value must be present but may be null. Each failure is a ModelLoadError
// naming the key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace game::json {

using Json = nlohmann::ordered_json;

// The text parsed; the top level must be an object.
Json ParseObject(const std::string& text);

const Json& Required(const Json& object, std::string_view key);
bool Has(const Json& object, std::string_view key);
std::uint32_t UInt(const Json& value, std::string_view key);
std::int32_t Int(const Json& value, std::string_view key);
float Float(const Json& value, std::string_view key);
bool Bool(const Json& value, std::string_view key);
// Null reads as the empty text.
std::string Text(const Json& value, std::string_view key);

inline std::uint32_t UIntAt(const Json& o, std::string_view key) { return UInt(Required(o, key), key); }
inline std::int32_t IntAt(const Json& o, std::string_view key) { return Int(Required(o, key), key); }
inline float FloatAt(const Json& o, std::string_view key) { return Float(Required(o, key), key); }
inline bool BoolAt(const Json& o, std::string_view key) { return Bool(Required(o, key), key); }
inline std::string TextAt(const Json& o, std::string_view key) { return Text(Required(o, key), key); }
// A present array, or null for a JSON null; anything else fails.
const Json* ArrayOrNull(const Json& o, std::string_view key);
const Json& ArrayAt(const Json& o, std::string_view key);
const Json& ObjectAt(const Json& o, std::string_view key);
// The value's text form as the log shows it: "" for null and for an empty text.
std::string TextForm(const Json& value);

}  // namespace game::json
