// Value: the boxed argument. It keeps its exact kind, so an int32 stays an int32 across events, delayed calls,
// host messages and script calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace wf {

class TypeInfo;

// The order matches the payload's alternatives.
enum class ValueKind : std::uint8_t {
  None,
  Int,
  UInt,
  Float,
  Bool,
  Text,
  Vector,
  Object,
  Array,
  Double,
  Long,
  Quaternion,
  Bytes,
  Colour,
  Date
};

const char* ValueKindName(ValueKind kind);

class Value;
using ValueArray = std::vector<Value>;
using ByteArray = std::vector<std::uint8_t>;

// A boxed object: a weak handle to a scene-owned Object, or shared ownership of any other Object.
struct BoxedObject {
  Ref<Object> ref;
  std::shared_ptr<Object> owned;
  Object* Get() const { return owned ? owned.get() : ref.Alive(); }
  bool operator==(const BoxedObject& other) const;
};

// An enumeration value keeps its type so that it prints by name and reaches scripts as that enumeration.
struct EnumTag {
  const TypeInfo* type = nullptr;
};

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(std::int32_t v) : v_(v) {}
  Value(std::uint32_t v) : v_(v) {}
  Value(float v) : v_(v) {}
  Value(bool v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(std::string_view v) : v_(std::string(v)) {}
  Value(const char* v) : v_(std::string(v)) {}  // never null; use Value() for none
  Value(Vector3 v) : v_(v) {}
  Value(ValueArray v) : v_(std::make_shared<ValueArray>(std::move(v))) {}
  Value(std::shared_ptr<ValueArray> v) : v_(v ? Payload(std::move(v)) : Payload()) {}
  template <class T>
  requires std::is_base_of_v<Object, T> Value(Ref<T> ref) {
    if (!ref.IsEmpty()) v_ = BoxedObject{Ref<Object>(ref), nullptr};
  }
  template <class T>
  requires std::is_base_of_v<Object, T> Value(std::shared_ptr<T> owned) {
    if (owned) v_ = BoxedObject{Ref<Object>(), std::static_pointer_cast<Object>(std::move(owned))};
  }
  template <class T>
  requires std::is_base_of_v<Object, T> Value(T* object) : Value(Ref<T>(object)) {}
  // Enumerations: Value::Enum(HERO_ELEMENT::Fire, &HeroElementType), or a raw value with its type.
  template <class E>
  requires std::is_enum_v<E> || std::is_same_v<E, std::int32_t>
  static Value Enum(E v, const TypeInfo* type = nullptr) {
    Value out(static_cast<std::int32_t>(v));
    out.enumType_ = type;
    return out;
  }
  Value(double v) : v_(v) {}
  Value(std::int64_t v) : v_(v) {}
  Value(Quaternion v) : v_(v) {}
  Value(Color v) : v_(v) {}
  Value(std::shared_ptr<ByteArray> v) : v_(v ? Payload(std::move(v)) : Payload()) {}
  static Value Bytes(ByteArray bytes) { return Value(std::make_shared<ByteArray>(std::move(bytes))); }
  Value(DateTime v) : v_(v) {}

  ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
  bool IsNone() const { return kind() == ValueKind::None; }
  const TypeInfo* enumType() const { return enumType_; }

  // Exact reads: the kind must match, else std::bad_variant_access-like wf::ValueError.
  std::int32_t AsInt() const;
  std::uint32_t AsUInt() const;
  float AsFloat() const;
  bool AsBool() const;
  const std::string& AsText() const;
  Vector3 AsVector() const;
  double AsDouble() const;
  std::int64_t AsLong() const;
  Quaternion AsQuaternion() const;
  Color AsColor() const;
  const ByteArray& AsBytes() const;
  DateTime AsDate() const;
  std::shared_ptr<ByteArray> SharedBytes() const {
    auto* b = std::get_if<std::shared_ptr<ByteArray>>(&v_);
    return b ? *b : nullptr;
  }
  const ValueArray& AsArray() const;
  ValueArray& AsArray();
  Object* AsObject() const;  // null when none or destroyed
  // The boxed object with its ownership, and the shared array itself: what a script handle keeps hold of.
  const BoxedObject* AsBoxed() const { return std::get_if<BoxedObject>(&v_); }
  std::shared_ptr<ValueArray> SharedArray() const {
    auto* a = std::get_if<std::shared_ptr<ValueArray>>(&v_);
    return a ? *a : nullptr;
  }
  template <class T>
  T* As() const {
    return dynamic_cast<T*>(AsObject());
  }
  template <class T>
  Ref<T> AsRef() const {
    if (auto* b = std::get_if<BoxedObject>(&v_))
      return b->owned ? Ref<T>(dynamic_cast<T*>(b->owned.get())) : b->ref.As<T>();
    return {};
  }

  // The object this value owns a share of (one made outside the scene, such as a Java reference); null when it
  // holds none or only a scene handle.
  std::shared_ptr<Object> AsShared() const {
    auto* b = std::get_if<BoxedObject>(&v_);
    return b ? b->owned : nullptr;
  }

  // Lenient reads for data from outside: any number converts, text parses strictly, none gives the fallback.
  std::int32_t ToInt(std::int32_t fallback = 0) const;
  float ToFloat(float fallback = 0) const;
  double ToDouble(double fallback = 0) const;
  std::int64_t ToLong(std::int64_t fallback = 0) const;
  // Text form, as a log line or a host message would show it: none is "", floats as %.7G, doubles with 15
  // significant digits, bools True/False.
  std::string ToText() const;

  bool operator==(const Value& other) const;

 private:
  using Payload = std::variant<std::monostate, std::int32_t, std::uint32_t, float, bool, std::string, Vector3,
                               BoxedObject, std::shared_ptr<ValueArray>, double, std::int64_t, Quaternion,
                               std::shared_ptr<ByteArray>, Color, DateTime>;
  Payload v_;
  const TypeInfo* enumType_ = nullptr;
};

class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace wf
