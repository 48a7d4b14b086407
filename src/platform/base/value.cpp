/*
 * Reads, converts, prints and compares the variant held by a Value. The exact reads give back the
 * payload only when its kind matches, while the lenient ones switch on the kind and convert
 * between numbers, bools and text. Both kinds of read report a mismatch through WrongKind, and
 * unparsable text also ends in a ValueError, so callers have one exception type to catch. Arrays
 * and bytes sit behind shared pointers, so copies of a Value see the same contents, and equality
 * has to look through those pointers.
 */
#include "platform/base/value.h"

#include "platform/base/text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/base/maths.h"
#include "platform/base/type_info.h"

namespace wf {

namespace {

// Text parses strictly and without locale, as every number from outside does.
template <class N>
N ParseNumber(std::string_view text) {
  // Serves float and int32: float goes to the float parser, any other type to the integer one. The
  // text is quoted in the error so that the bad input can be found.
  N out{};
  bool ok;
  if constexpr (std::is_same_v<N, float>)
    ok = TryParseFloat(text, out);
  else
    ok = TryParseInt(text, out);
  if (!ok) throw ValueError("not a number: \"" + std::string(text) + "\"");
  return out;
}

std::string FloatText(float v) { return FloatToText(v); }

// Being noreturn, it lets the readers below end on this call without a return statement.
[[noreturn]] void WrongKind(ValueKind wanted, ValueKind got) {
  throw ValueError(std::string("value is ") + ValueKindName(got) + ", not " + ValueKindName(wanted));
}

}  // namespace

const char* ValueKindName(ValueKind kind) {
  // There is no default case, so a compiler can warn when a new kind lacks a name; the "?" after
  // the switch answers for a number outside the enumeration.
  switch (kind) {
    case ValueKind::None: return "none";
    case ValueKind::Int: return "int";
    case ValueKind::UInt: return "uint";
    case ValueKind::Float: return "float";
    case ValueKind::Bool: return "bool";
    case ValueKind::Text: return "text";
    case ValueKind::Vector: return "vector";
    case ValueKind::Object: return "object";
    case ValueKind::Array: return "array";
    case ValueKind::Double: return "double";
    case ValueKind::Long: return "long";
    case ValueKind::Quaternion: return "quaternion";
    case ValueKind::Bytes: return "bytes";
    case ValueKind::Colour: return "colour";
    case ValueKind::Date: return "date";
  }
  return "?";
}

bool BoxedObject::operator==(const BoxedObject& other) const {
  // Once either side owns its object, only the owning pointers count. An owned box therefore never
  // equals one that holds just a scene handle, whatever that handle points to.
  if (owned || other.owned) return owned == other.owned;
  return ref == other.ref;
}

// Each use defines one exact read that returns a copy. Nothing converts here: AsFloat on an int
// throws, where ToFloat would accept it.
#define WF_EXACT(Method, Type, Kind)                 \
  Type Value::Method() const {                       \
    if (auto* p = std::get_if<Type>(&v_)) return *p; \
    WrongKind(ValueKind::Kind, kind());              \
  }
WF_EXACT(AsInt, std::int32_t, Int)
WF_EXACT(AsUInt, std::uint32_t, UInt)
WF_EXACT(AsFloat, float, Float)
WF_EXACT(AsBool, bool, Bool)
WF_EXACT(AsVector, Vector3, Vector)
WF_EXACT(AsDouble, double, Double)
WF_EXACT(AsLong, std::int64_t, Long)
WF_EXACT(AsQuaternion, Quaternion, Quaternion)
WF_EXACT(AsColor, Color, Colour)
WF_EXACT(AsDate, DateTime, Date)
#undef WF_EXACT

const ByteArray& Value::AsBytes() const {
  // The inner pointer is never null, because the constructors turn a null shared pointer into
  // none. The reference lasts only while some owner keeps the array alive.
  if (auto* p = std::get_if<std::shared_ptr<ByteArray>>(&v_)) return **p;
  WrongKind(ValueKind::Bytes, kind());
}

const std::string& Value::AsText() const {
  if (auto* p = std::get_if<std::string>(&v_)) return *p;
  WrongKind(ValueKind::Text, kind());
}

const ValueArray& Value::AsArray() const {
  if (auto* p = std::get_if<std::shared_ptr<ValueArray>>(&v_)) return **p;
  WrongKind(ValueKind::Array, kind());
}

// Edits made through this reference show in every Value that shares the array, since copying a
// Value copies the pointer and not the items.
ValueArray& Value::AsArray() {
  if (auto* p = std::get_if<std::shared_ptr<ValueArray>>(&v_)) return **p;
  WrongKind(ValueKind::Array, kind());
}

Object* Value::AsObject() const {
  if (auto* b = std::get_if<BoxedObject>(&v_)) return b->Get();
  // None reads as a null object here, unlike the other exact reads, which throw on it.
  if (IsNone()) return nullptr;
  WrongKind(ValueKind::Object, kind());
}

std::int32_t Value::ToInt(std::int32_t fallback) const {
  switch (kind()) {
    case ValueKind::None: return fallback;
    case ValueKind::Int: return std::get<std::int32_t>(v_);
    // A double holds every uint32 exactly, so the detour loses nothing before the range is
    // applied.
    case ValueKind::UInt: return SaturateToInt(static_cast<double>(std::get<std::uint32_t>(v_)));
    case ValueKind::Float: return RoundToInt(std::get<float>(v_));
    case ValueKind::Bool: return std::get<bool>(v_) ? 1 : 0;
    case ValueKind::Text: return ParseNumber<std::int32_t>(std::get<std::string>(v_));
    // With the default rounding mode ties go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    case ValueKind::Double: return SaturateToInt(std::nearbyint(std::get<double>(v_)));
    // Above 2^53 the cast may round, but such values lie far outside the int32 range, so the
    // rounding cannot bring them back into it.
    case ValueKind::Long: return SaturateToInt(static_cast<double>(std::get<std::int64_t>(v_)));
    default: WrongKind(ValueKind::Int, kind());
  }
}

float Value::ToFloat(float fallback) const {
  switch (kind()) {
    case ValueKind::None: return fallback;
    case ValueKind::Int: return static_cast<float>(std::get<std::int32_t>(v_));
    case ValueKind::UInt: return static_cast<float>(std::get<std::uint32_t>(v_));
    case ValueKind::Float: return std::get<float>(v_);
    case ValueKind::Bool: return std::get<bool>(v_) ? 1.0f : 0.0f;
    case ValueKind::Text: return ParseNumber<float>(std::get<std::string>(v_));
    case ValueKind::Double: return static_cast<float>(std::get<double>(v_));
    case ValueKind::Long: return static_cast<float>(std::get<std::int64_t>(v_));
    default: WrongKind(ValueKind::Float, kind());
  }
}

double Value::ToDouble(double fallback) const {
  switch (kind()) {
    case ValueKind::None: return fallback;
    case ValueKind::Double: return std::get<double>(v_);
    case ValueKind::Long: return static_cast<double>(std::get<std::int64_t>(v_));
    case ValueKind::Int: return std::get<std::int32_t>(v_);
    case ValueKind::UInt: return std::get<std::uint32_t>(v_);
    case ValueKind::Float: return std::get<float>(v_);
    case ValueKind::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
    case ValueKind::Text: {
      // Whatever the parser throws is turned into ValueError, to match what the other lenient
      // reads throw.
      try {
        return ParseDouble(std::get<std::string>(v_));
      } catch (const std::exception&) {
        throw ValueError("not a number: \"" + std::get<std::string>(v_) + "\"");
      }
    }
    default: WrongKind(ValueKind::Double, kind());
  }
}

std::int64_t Value::ToLong(std::int64_t fallback) const {
  switch (kind()) {
    case ValueKind::None: return fallback;
    case ValueKind::Long: return std::get<std::int64_t>(v_);
    case ValueKind::Int: return std::get<std::int32_t>(v_);
    case ValueKind::UInt: return std::get<std::uint32_t>(v_);
    case ValueKind::Bool: return std::get<bool>(v_) ? 1 : 0;
    case ValueKind::Float:
    case ValueKind::Double: return SaturateToInt64(std::nearbyint(ToDouble()));
    case ValueKind::Text: {
      std::int64_t out = 0;
      if (!TryParseInt64(std::get<std::string>(v_), out))
        throw ValueError("not a number: \"" + std::get<std::string>(v_) + "\"");
      return out;
    }
    default: WrongKind(ValueKind::Long, kind());
  }
}

std::string Value::ToText() const {
  switch (kind()) {
    case ValueKind::None: return "";
    case ValueKind::Int: {
      std::int32_t v = std::get<std::int32_t>(v_);
      // A tagged integer prints its enumeration name; a number that has no name in the type falls
      // through to plain digits.
      if (enumType_)
        if (const char* name = enumType_->EnumName(v)) return name;
      return std::to_string(v);
    }
    case ValueKind::UInt: return std::to_string(std::get<std::uint32_t>(v_));
    case ValueKind::Float: return FloatText(std::get<float>(v_));
    case ValueKind::Bool: return std::get<bool>(v_) ? "True" : "False";
    case ValueKind::Text: return std::get<std::string>(v_);
    case ValueKind::Vector: {
      Vector3 v = std::get<Vector3>(v_);
      char buffer[96];
      std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                    static_cast<double>(v.z));
      return buffer;
    }
    case ValueKind::Object: {
      // Three steps: a dead or missing object prints "null", then the object's own text is used if
      // it offers one, and last the name of its type.
      Object* o = AsObject();
      if (!o) return "null";
      if (auto own = o->FormatText("")) return *std::move(own);
      const TypeInfo* type = o->GetTypeInfo();
      return type ? type->name() : "Object";
    }
    case ValueKind::Double: return DoubleToText(std::get<double>(v_));
    case ValueKind::Long: return std::to_string(std::get<std::int64_t>(v_));
    case ValueKind::Quaternion: {
      Quaternion q = std::get<Quaternion>(v_);
      char buffer[128];
      std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", static_cast<double>(q.x),
                    static_cast<double>(q.y), static_cast<double>(q.z), static_cast<double>(q.w));
      return buffer;
    }
    case ValueKind::Bytes: return "System.Byte[]";
    case ValueKind::Colour: {
      Color c = std::get<Color>(v_);
      char buffer[128];
      std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r),
                    static_cast<double>(c.g), static_cast<double>(c.b), static_cast<double>(c.a));
      return buffer;
    }
    case ValueKind::Date: return FormatDate(std::get<DateTime>(v_));
    case ValueKind::Array: {
      std::string out = "[";
      const auto& items = AsArray();
      // Items print by their own ToText, so arrays nest: 1, true and an inner array of "x" give
      // "[1, True, [x]]". Text is not quoted, and a none item leaves an empty place.
      for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i].ToText();
      return out + "]";
    }
  }
  return "";
}

bool Value::operator==(const Value& other) const {
  // Kinds must match before values are looked at, so int 1 and float 1 differ. The enumeration
  // type is not compared: a tagged 3 equals a plain 3.
  if (kind() != other.kind()) return false;
  if (kind() == ValueKind::Array) {
    const auto& a = std::get<std::shared_ptr<ValueArray>>(v_);
    const auto& b = std::get<std::shared_ptr<ValueArray>>(other.v_);
    // The variant's own comparison would test only the pointers. Sharing one array settles it at
    // once; otherwise the items are compared one by one.
    return a == b || *a == *b;
  }
  if (kind() == ValueKind::Bytes) {
    const auto& a = std::get<std::shared_ptr<ByteArray>>(v_);
    const auto& b = std::get<std::shared_ptr<ByteArray>>(other.v_);
    return a == b || *a == *b;
  }
  return v_ == other.v_;
}

}  // namespace wf
