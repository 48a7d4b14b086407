// JSON over an insertion-ordered tree: keys print in the order they were read or added. Absent and null are told
// apart (Find gives null for an absent key and a null node for a null value); conversions are checked and throw
// wf::FormatError naming the key or the kind found.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace wf {

using Json = nlohmann::ordered_json;
class TypeInfo;
class Value;

// A syntax error throws FormatError with its byte position.
Json ParseJson(std::string_view text);
std::string DumpCompact(const Json& json);
std::string DumpIndented(const Json& json, int indent = 2);

// Null for an absent key or a node that is not an object.
const Json* Find(const Json& object, std::string_view key);
// An exact key first; when there is none, the first key that differs only in letter case.
const Json* FindMember(const Json& object, std::string_view name);
bool IsNull(const Json& json);

// Checked conversions: a number of the right range (integral where asked), or a bool. A number held as text is not
// converted.
std::uint32_t JsonToUInt32(const Json& json);
std::int32_t JsonToInt32(const Json& json);
float JsonToFloat(const Json& json);
bool JsonToBool(const Json& json);
// Text or null; anything else throws.
std::optional<std::string> JsonToNullableText(const Json& json);
// The text form of any node: null is "", a string as it stands, bools "True"/"False", numbers in their shortest
// round-trip text, objects and arrays compact.
std::string JsonText(const Json& json);

// The same, reading a required key of an object: an absent key throws FormatError naming it.
const Json& Require(const Json& object, std::string_view key);
std::uint32_t RequireUInt32(const Json& object, std::string_view key);
std::int32_t RequireInt32(const Json& object, std::string_view key);
float RequireFloat(const Json& object, std::string_view key);
bool RequireBool(const Json& object, std::string_view key);
std::optional<std::string> RequireNullableText(const Json& object, std::string_view key);

// Boxed values and described objects. An object's fields go out by name in their listed order, none as null; a
// read matches keys by FindMember and ignores keys without a field.
Json ValueToJson(const Value& value);
Value JsonToValue(const Json& json);
Json ObjectToJson(const void* self, const TypeInfo& type);
void JsonToObject(const Json& json, void* self, const TypeInfo& type);

}  // namespace wf
