// Boxed values and described objects to and from JSON. Kept apart so that the plain helpers link alone.
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/base/value.h"

namespace wf {

namespace {

// A float goes out as its own shortest text (0.1, not 0.10000000149011612).
double FloatForJson(float f) {
  // Printing the float in its shortest form and reading that text back as a double gives the
  // double nearest to the short decimal. Widening the float directly would carry its binary
  // rounding error into the output.
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

// Takes an array of exactly three numbers or an object with x, y and z in any letter case. A part
// missing from the object reads as 0, so {"y": 2} gives (0, 2, 0), while an array of two numbers
// throws.
Vector3 JsonToVector(const Json& j) {
  if (j.is_array() && j.size() == 3) return {JsonToFloat(j[0]), JsonToFloat(j[1]), JsonToFloat(j[2])};
  if (j.is_object()) {
    auto part = [&](const char* name) {
      const Json* p = FindMember(j, name);
      return p ? JsonToFloat(*p) : 0.f;
    };
    return {part("x"), part("y"), part("z")};
  }
  throw FormatError(std::string("JSON ") + j.type_name() + " where a vector was expected");
}

// Converts one node to the kind its field declares. `current` is the field's value before the
// read; it is handed back where the JSON does not replace it. Null empties a text, object, array
// or untyped field; for number, bool and vector fields it goes on to the checked conversion, which
// throws.
Value ToKind(const Json& j, const FieldInfo& field, Value current) {
  if (j.is_null() && (field.kind == ValueKind::Text || field.kind == ValueKind::Object ||
                      field.kind == ValueKind::Array || field.kind == ValueKind::None))
    return Value();
  switch (field.kind) {
    case ValueKind::Int: {
      // Handing back the current value leaves the field as it was, with no error for the name.
      if (field.type && j.is_string()) return current;  // enumerations by name are the type's business
      return Value(JsonToInt32(j));
    }
    case ValueKind::UInt: return Value(JsonToUInt32(j));
    case ValueKind::Float: return Value(JsonToFloat(j));
    case ValueKind::Bool: return Value(JsonToBool(j));
    // Text fields accept any node: the number 5 is stored as "5", and an array as its compact
    // JSON.
    case ValueKind::Text: return Value(JsonText(j));
    case ValueKind::Vector: return Value(JsonToVector(j));
    case ValueKind::Double:
      if (!j.is_number()) throw FormatError(std::string("JSON ") + j.type_name() + " where a number was expected");
      return Value(j.get<double>());
    case ValueKind::Long:
      // Stricter than the 32-bit kinds: a number written with a point, such as 3.0, is refused
      // here, though an Int field would take it.
      if (!j.is_number_integer())
        throw FormatError(std::string("JSON ") + j.type_name() + " where an integer was expected");
      // The unsigned value is compared before the signed read, because 9223372036854775808 read as
      // int64 would turn negative.
      if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw FormatError("JSON integer out of range for a long");
      return Value(j.get<std::int64_t>());
    case ValueKind::Quaternion: {
      auto part = [&](const char* name) {
        const Json* p = j.is_object() ? FindMember(j, name) : nullptr;
        return p ? JsonToFloat(*p) : 0.f;
      };
      if (!j.is_object()) throw FormatError(std::string("JSON ") + j.type_name() + " where a rotation was expected");
      // The constructor takes w first, unlike the x, y, z, w order in which ValueToJson prints the
      // parts.
      return Value(Quaternion(part("w"), part("x"), part("y"), part("z")));
    }
    case ValueKind::Colour: {
      if (!j.is_object()) throw FormatError(std::string("JSON ") + j.type_name() + " where a colour was expected");
      auto part = [&](const char* name, float fallback) {
        const Json* p = FindMember(j, name);
        return p ? JsonToFloat(*p) : fallback;
      };
      // A colour without "a" is opaque; the other parts default to 0.
      return Value(Color{part("r", 0), part("g", 0), part("b", 0), part("a", 1)});
    }
    case ValueKind::Bytes: {
      if (!j.is_array()) throw FormatError(std::string("JSON ") + j.type_name() + " where bytes were expected");
      ByteArray bytes;
      bytes.reserve(j.size());
      for (const Json& b : j) {
        std::int32_t v = JsonToInt32(b);
        // Checked before the cast, which would otherwise turn 256 into 0 without an error.
        if (v < 0 || v > 255) throw FormatError("JSON byte out of range: " + std::to_string(v));
        bytes.push_back(static_cast<std::uint8_t>(v));
      }
      return Value::Bytes(std::move(bytes));
    }
    case ValueKind::Object:
      // The object already held by the field is filled in place and the same reference is
      // returned, so others that share it see the new values. No object is created from JSON here:
      // a field that holds none, or one without type information, keeps its current value.
      if (Object* target = current.AsObject(); target && target->GetTypeInfo()) {
        JsonToObject(j, target, *target->GetTypeInfo());
        return current;
      }
      return current;
    default: return JsonToValue(j);
  }
}

}  // namespace

// Recurses through arrays and described objects. Single floats, alone or inside vectors, rotations
// and colours, pass through FloatForJson; doubles are already at full precision and go out as they
// are.
Json ValueToJson(const Value& value) {
  switch (value.kind()) {
    case ValueKind::None: return nullptr;
    case ValueKind::Int: return value.AsInt();
    case ValueKind::UInt: return value.AsUInt();
    case ValueKind::Float: return FloatForJson(value.AsFloat());
    case ValueKind::Bool: return value.AsBool();
    case ValueKind::Text: return value.AsText();
    case ValueKind::Vector: {
      Vector3 v = value.AsVector();
      // A braced list made up only of pairs that start with a string becomes a JSON object rather
      // than an array, with its keys in the order given.
      return Json{{"x", FloatForJson(v.x)}, {"y", FloatForJson(v.y)}, {"z", FloatForJson(v.z)}};
    }
    case ValueKind::Object: {
      Object* o = value.AsObject();
      if (!o || !o->GetTypeInfo()) return nullptr;
      return ObjectToJson(o, *o->GetTypeInfo());
    }
    case ValueKind::Array: {
      Json out = Json::array();
      for (const Value& v : value.AsArray()) out.push_back(ValueToJson(v));
      return out;
    }
    case ValueKind::Double: return value.AsDouble();
    case ValueKind::Long: return value.AsLong();
    case ValueKind::Quaternion: {
      Quaternion q = value.AsQuaternion();
      return Json{
          {"x", FloatForJson(q.x)}, {"y", FloatForJson(q.y)}, {"z", FloatForJson(q.z)}, {"w", FloatForJson(q.w)}};
    }
    case ValueKind::Colour: {
      Color c = value.AsColor();
      return Json{
          {"r", FloatForJson(c.r)}, {"g", FloatForJson(c.g)}, {"b", FloatForJson(c.b)}, {"a", FloatForJson(c.a)}};
    }
    case ValueKind::Bytes: {
      Json out = Json::array();
      for (std::uint8_t b : value.AsBytes()) out.push_back(b);
      return out;
    }
    case ValueKind::Date: return FormatDate(value.AsDate(), "o");  // the round-trip text
  }
  return nullptr;
}

// Picks the boxed kind from the node alone, since no field says what is wanted. Integers become
// Int if they fit, then UInt: 7 gives an Int and 3000000000 a UInt.
Value JsonToValue(const Json& json) {
  switch (json.type()) {
    case Json::value_t::boolean: return Value(json.get<bool>());
    case Json::value_t::number_integer: {
      auto v = json.get<std::int64_t>();
      if (v >= INT32_MIN && v <= INT32_MAX) return Value(static_cast<std::int32_t>(v));
      return Value(static_cast<float>(v));
    }
    case Json::value_t::number_unsigned: {
      auto v = json.get<std::uint64_t>();
      if (v <= INT32_MAX) return Value(static_cast<std::int32_t>(v));
      if (v <= UINT32_MAX) return Value(static_cast<std::uint32_t>(v));
      // Beyond 32 bits the value becomes a float and keeps about 24 significant bits, so
      // 4294967297 comes out as 4294967296.
      return Value(static_cast<float>(v));
    }
    case Json::value_t::number_float: return Value(static_cast<float>(json.get<double>()));
    case Json::value_t::string: return Value(json.get<std::string>());
    case Json::value_t::array: {
      ValueArray out;
      for (const Json& j : json) out.push_back(JsonToValue(j));
      return Value(std::move(out));
    }
    default: return Value();  // null; objects have no boxed form without a type
  }
}

Json ObjectToJson(const void* self, const TypeInfo& type) {
  Json out = Json::object();
  std::vector<const TypeInfo*> chain;
  // Each base is inserted at the front, so the root type's fields print first and those of `type`
  // last. When a derived type repeats a base field's name, its value replaces the earlier one but
  // the key keeps its first position.
  for (const TypeInfo* t = &type; t; t = t->base()) chain.insert(chain.begin(), t);
  for (const TypeInfo* t : chain)
    for (const FieldInfo& field : t->fields())
      if (field.get) out[field.name] = ValueToJson(field.get(self));
  return out;
}

// Fields are applied one by one, from the type itself up through its bases. A key that is absent
// leaves its field untouched. When a conversion throws, the fields already set keep their new
// values, so a failed read can leave the object partly updated.
void JsonToObject(const Json& json, void* self, const TypeInfo& type) {
  if (!json.is_object()) throw FormatError(std::string("JSON ") + json.type_name() + " where an object was expected");
  for (const TypeInfo* t = &type; t; t = t->base())
    for (const FieldInfo& field : t->fields()) {
      if (!field.set || field.readOnly) continue;
      const Json* node = FindMember(json, field.name);
      if (!node) continue;
      try {
        // The current value is read first because ToKind may return it or fill the object it
        // refers to. A field without a getter passes an empty value instead.
        field.set(self, ToKind(*node, field, field.get ? field.get(self) : Value()));
      } catch (const FormatError& e) {
        // Nested objects each add their own prefix while the exception travels outwards, so the
        // final text gives the path from the outer field to the inner one. The type named is the
        // one passed in, even when a base declares the field.
        throw FormatError("field \"" + field.name + "\" of " + type.name() + ": " + e.what());
      }
    }
}

}  // namespace wf
