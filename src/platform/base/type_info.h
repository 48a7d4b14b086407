// One description per type: its fields, properties and methods, listed once. That list fills config rows, reads
// and copies templates, routes host messages by name and generates the script API at build time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/value.h"

namespace wf {

enum class TypeKind : std::uint8_t { Class, Struct, Enum, Static };

struct FieldInfo {
  std::string name;
  ValueKind kind = ValueKind::None;
  const TypeInfo* type = nullptr;  // the object or enumeration type, when there is one
  bool isProperty = false;         // read and written through accessors with effects
  bool readOnly = false;
  std::function<Value(const void* self)> get;
  std::function<void(void* self, const Value&)> set;
  // The C++ type of the object the field holds, whose description may be registered later.
  std::optional<std::type_index> objectType;
};

struct MethodInfo {
  std::string name;
  std::vector<ValueKind> params;
  ValueKind result = ValueKind::None;
  bool hasResult = false;  // a result of kind None is any Value; without a result the method is void
  bool isStatic = false;
  std::function<Value(void* self, std::span<const Value> args)> invoke;
  // The C++ type of an object result, whose description may be registered later.
  std::optional<std::type_index> resultType;
  int arity() const { return static_cast<int>(params.size()); }
};

struct EnumEntry {
  std::string name;
  std::int64_t value;  // wide enough for a 64-bit flag set
};

class TypeInfo {
 public:
  TypeInfo(std::string name, TypeKind kind) : name_(std::move(name)), kind_(kind) {}

  const std::string& name() const { return name_; }
  TypeKind kind() const { return kind_; }
  const TypeInfo* base() const { return base_; }
  bool IsA(const TypeInfo& other) const;

  const std::vector<FieldInfo>& fields() const { return fields_; }
  const std::vector<MethodInfo>& methods() const { return methods_; }
  const std::vector<EnumEntry>& enumEntries() const { return enumEntries_; }

  // Searches this type, then its bases.
  const FieldInfo* FindField(std::string_view name) const;
  // By name and argument count; null when no method matches.
  const MethodInfo* FindMethod(std::string_view name, int arity) const;
  const MethodInfo* FindMethod(std::string_view name) const;  // any arity, the first listed
  const char* EnumName(std::int32_t value) const;             // null when the value has no name
  bool EnumValue(std::string_view name, std::int32_t& out) const;

  // Makes a new instance for templates and scripts; null for types that cannot be made from nothing.
  std::function<std::shared_ptr<Object>()> construct;
  // The same, owned by the caller: a scene object takes its components this way.
  std::function<std::unique_ptr<Object>()> create;

 private:
  template <class T>
  friend class TypeBuilder;
  friend class EnumBuilder;
  std::string name_;
  TypeKind kind_;
  const TypeInfo* base_ = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<EnumEntry> enumEntries_;
};

// Every described type, in registration order. Lives with the application (see application.h).
class TypeRegistry {
 public:
  static TypeRegistry& Instance();
  TypeInfo& Add(std::string name, TypeKind kind);
  const TypeInfo* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }
  // The description made for a C++ type; the first one wins when a type is described under several names.
  void BindType(std::type_index type, const TypeInfo& info) { byType_.emplace(type, &info); }
  const TypeInfo* FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
  }

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

// How a C++ type crosses into a Value and back. Specialise for further types.
template <class T, class = void>
struct ValueTraits;

template <>
struct ValueTraits<std::int32_t> {
  static constexpr ValueKind kind = ValueKind::Int;
  static Value To(std::int32_t v) { return Value(v); }
  static std::int32_t From(const Value& v) { return v.AsInt(); }
};
template <>
struct ValueTraits<std::uint32_t> {
  static constexpr ValueKind kind = ValueKind::UInt;
  static Value To(std::uint32_t v) { return Value(v); }
  static std::uint32_t From(const Value& v) { return v.AsUInt(); }
};
template <>
struct ValueTraits<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static Value To(float v) { return Value(v); }
  static float From(const Value& v) { return v.AsFloat(); }
};
template <>
struct ValueTraits<bool> {
  static constexpr ValueKind kind = ValueKind::Bool;
  static Value To(bool v) { return Value(v); }
  static bool From(const Value& v) { return v.AsBool(); }
};
template <>
struct ValueTraits<std::string> {
  static constexpr ValueKind kind = ValueKind::Text;
  static Value To(const std::string& v) { return Value(v); }
  static std::string From(const Value& v) { return v.IsNone() ? std::string() : v.AsText(); }
};
template <>
struct ValueTraits<Vector3> {
  static constexpr ValueKind kind = ValueKind::Vector;
  static Value To(Vector3 v) { return Value(v); }
  static Vector3 From(const Value& v) { return v.AsVector(); }
};
template <>
struct ValueTraits<double> {
  static constexpr ValueKind kind = ValueKind::Double;
  static Value To(double v) { return Value(v); }
  static double From(const Value& v) { return v.AsDouble(); }
};
template <>
struct ValueTraits<std::int64_t> {
  static constexpr ValueKind kind = ValueKind::Long;
  static Value To(std::int64_t v) { return Value(v); }
  static std::int64_t From(const Value& v) { return v.AsLong(); }
};
template <>
struct ValueTraits<Quaternion> {
  static constexpr ValueKind kind = ValueKind::Quaternion;
  static Value To(Quaternion v) { return Value(v); }
  static Quaternion From(const Value& v) { return v.AsQuaternion(); }
};
template <>
struct ValueTraits<Color> {
  static constexpr ValueKind kind = ValueKind::Colour;
  static Value To(Color v) { return Value(v); }
  static Color From(const Value& v) { return v.AsColor(); }
};
template <>
struct ValueTraits<DateTime> {
  static constexpr ValueKind kind = ValueKind::Date;
  static Value To(DateTime v) { return Value(v); }
  static DateTime From(const Value& v) { return v.AsDate(); }
};
template <>
struct ValueTraits<ByteArray> {
  static constexpr ValueKind kind = ValueKind::Bytes;
  static Value To(ByteArray v) { return Value::Bytes(std::move(v)); }
  static ByteArray From(const Value& v) { return v.IsNone() ? ByteArray() : v.AsBytes(); }
};
template <>
struct ValueTraits<Value> {
  static constexpr ValueKind kind = ValueKind::None;  // any
  static Value To(const Value& v) { return v; }
  static Value From(const Value& v) { return v; }
};
template <>
struct ValueTraits<ValueArray> {
  static constexpr ValueKind kind = ValueKind::Array;
  static Value To(ValueArray v) { return Value(std::move(v)); }
  static ValueArray From(const Value& v) { return v.IsNone() ? ValueArray() : v.AsArray(); }
};
// A list crosses as an array of its elements (a stored table's text or flag columns).
template <class T>
struct ValueTraits<std::vector<T>, std::enable_if_t<!std::is_same_v<T, Value> && !std::is_same_v<T, std::uint8_t>>> {
  static constexpr ValueKind kind = ValueKind::Array;
  static Value To(const std::vector<T>& v) {
    ValueArray out;
    out.reserve(v.size());
    for (const T& item : v) out.push_back(ValueTraits<T>::To(item));
    return Value(std::move(out));
  }
  static std::vector<T> From(const Value& v) {
    std::vector<T> out;
    if (v.IsNone()) return out;
    for (const Value& item : v.AsArray()) out.push_back(ValueTraits<T>::From(item));
    return out;
  }
};
template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr ValueKind kind = ValueKind::Int;
  static Value To(E v) { return Value::Enum(v); }
  static E From(const Value& v) { return static_cast<E>(v.AsInt()); }
};
// A model held by shared ownership crosses as a share of it; a value that owns no object of that type reads as null.
template <class T>
struct ValueTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static constexpr ValueKind kind = ValueKind::Object;
  static Value To(const std::shared_ptr<T>& v) { return Value(v); }
  static std::shared_ptr<T> From(const Value& v) { return std::dynamic_pointer_cast<T>(v.AsShared()); }
};
// An optional crosses as none while empty.
template <class T>
struct ValueTraits<std::optional<T>> {
  static constexpr ValueKind kind = ValueTraits<T>::kind;
  static Value To(const std::optional<T>& v) { return v ? ValueTraits<T>::To(*v) : Value(); }
  static std::optional<T> From(const Value& v) {
    return v.IsNone() ? std::nullopt : std::optional<T>(ValueTraits<T>::From(v));
  }
};
template <class T>
struct ValueTraits<Ref<T>> {
  static constexpr ValueKind kind = ValueKind::Object;
  static Value To(const Ref<T>& v) { return Value(v); }
  static Ref<T> From(const Value& v) { return v.AsRef<T>(); }
};

template <class T>
using Bare = std::remove_cvref_t<T>;

// The C++ type of the object that a value of type T names, so that the script API can give it its own class.
template <class T>
struct ObjectTypeOf {
  static std::optional<std::type_index> Get() { return std::nullopt; }
};
template <class T>
struct ObjectTypeOf<Ref<T>> {
  static std::optional<std::type_index> Get() { return std::type_index(typeid(T)); }
};
template <class T>
requires std::is_base_of_v<Object, T>
struct ObjectTypeOf<std::shared_ptr<T>> {
  static std::optional<std::type_index> Get() { return std::type_index(typeid(T)); }
};
template <class T>
struct ObjectTypeOf<std::optional<T>> : ObjectTypeOf<T> {};

// The description of the object type that a field or method result names; null when it is not an object or its
// type has no description of its own.
const TypeInfo* DescribedObjectType(const std::optional<std::type_index>& type);

// Invocation plumbing: unpacks Value arguments by position.
namespace detail {
void CheckArity(std::string_view method, std::size_t expected, std::size_t given);

template <class R, class... A, class Call, std::size_t... I>
Value InvokeUnpacked(Call&& call, std::span<const Value> args, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    call(ValueTraits<Bare<A>>::From(args[I])...);
    return Value();
  } else {
    return ValueTraits<Bare<R>>::To(call(ValueTraits<Bare<A>>::From(args[I])...));
  }
}

template <class R, class... A>
struct SignatureTraits {
  static constexpr bool HasResult = !std::is_void_v<R>;
  static std::vector<ValueKind> Params() { return {ValueTraits<Bare<A>>::kind...}; }
  static ValueKind Result() {
    if constexpr (std::is_void_v<R>)
      return ValueKind::None;
    else
      return ValueTraits<Bare<R>>::kind;
  }
  static std::optional<std::type_index> ResultType() {
    if constexpr (std::is_void_v<R>)
      return std::nullopt;
    else
      return ObjectTypeOf<Bare<R>>::Get();
  }
};

template <class F>
struct MethodTraits;

template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> : SignatureTraits<R, A...> {
  static constexpr bool isStatic = false;
  template <auto F, class T>
  static Value Call(T* self, std::span<const Value> args) {
    CheckArity("method", sizeof...(A), args.size());
    return InvokeUnpacked<R, A...>(
        [self](auto&&... a) -> decltype(auto) { return (static_cast<C*>(self)->*F)(std::forward<decltype(a)>(a)...); },
        args, std::index_sequence_for<A...>{});
  }
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> : SignatureTraits<R, A...> {
  static constexpr bool isStatic = false;
  template <auto F, class T>
  static Value Call(T* self, std::span<const Value> args) {
    CheckArity("method", sizeof...(A), args.size());
    return InvokeUnpacked<R, A...>(
        [self](auto&&... a) -> decltype(auto) {
          return (static_cast<const C*>(self)->*F)(std::forward<decltype(a)>(a)...);
        },
        args, std::index_sequence_for<A...>{});
  }
};
template <class R, class... A>
struct MethodTraits<R (*)(A...)> : SignatureTraits<R, A...> {
  static constexpr bool isStatic = true;
  template <auto F, class T>
  static Value Call(T*, std::span<const Value> args) {
    CheckArity("function", sizeof...(A), args.size());
    return InvokeUnpacked<R, A...>([](auto&&... a) -> decltype(auto) { return F(std::forward<decltype(a)>(a)...); },
                                   args, std::index_sequence_for<A...>{});
  }
};
// A free function whose first parameter is the object, described as an instance method of that object.
template <class F>
struct ExtensionTraits;
template <class R, class S, class... A>
struct ExtensionTraits<R (*)(S*, A...)> : SignatureTraits<R, A...> {
  static constexpr bool isStatic = false;
  template <auto F, class T>
  static Value Call(T* self, std::span<const Value> args) {
    CheckArity("method", sizeof...(A), args.size());
    return InvokeUnpacked<R, A...>(
        [self](auto&&... a) -> decltype(auto) { return F(static_cast<S*>(self), std::forward<decltype(a)>(a)...); },
        args, std::index_sequence_for<A...>{});
  }
};
}  // namespace detail

// Describes T: TypeBuilder<Unit>("CombatEntity").Field("hp", &Unit::hp).Method<&Unit::Die>("Die").
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(std::string name, TypeKind kind = TypeKind::Class)
      : info_(TypeRegistry::Instance().Add(std::move(name), kind)) {
    TypeRegistry::Instance().BindType(typeid(T), info_);
    if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Object, T>) {
      info_.construct = [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); };
      info_.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
    }
  }

  TypeBuilder& Base(const TypeInfo& base) {
    info_.base_ = &base;
    return *this;
  }

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = ValueTraits<F>::kind;
    f.objectType = ObjectTypeOf<F>::Get();
    f.get = [member](const void* self) { return ValueTraits<F>::To(static_cast<const T*>(self)->*member); };
    f.set = [member](void* self, const Value& v) { static_cast<T*>(self)->*member = ValueTraits<F>::From(v); };
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // A property with effects: name() and set_name(value).
  template <auto Getter, auto Setter = nullptr>
  TypeBuilder& Property(std::string name) {
    using G = Bare<decltype((std::declval<const T*>()->*Getter)())>;
    FieldInfo f;
    f.name = std::move(name);
    f.kind = ValueTraits<G>::kind;
    f.objectType = ObjectTypeOf<G>::Get();
    f.isProperty = true;
    f.get = [](const void* self) { return ValueTraits<G>::To((static_cast<const T*>(self)->*Getter)()); };
    if constexpr (!std::is_same_v<decltype(Setter), std::nullptr_t>) {
      f.set = [](void* self, const Value& v) { (static_cast<T*>(self)->*Setter)(ValueTraits<G>::From(v)); };
    } else {
      f.readOnly = true;
    }
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // A field whose accessors are made at run time, for members that a table lists (one switch per row).
  TypeBuilder& CustomField(FieldInfo field) {
    info_.fields_.push_back(std::move(field));
    return *this;
  }

  // A member or static function; its arguments and result cross as Values.
  template <auto Function>
  TypeBuilder& Method(std::string name) {
    using Traits = detail::MethodTraits<decltype(Function)>;
    MethodInfo m;
    m.name = std::move(name);
    m.params = Traits::Params();
    m.result = Traits::Result();
    m.hasResult = Traits::HasResult;
    m.resultType = Traits::ResultType();
    m.isStatic = Traits::isStatic;
    m.invoke = [](void* self, std::span<const Value> args) {
      return Traits::template Call<Function>(static_cast<T*>(self), args);
    };
    info_.methods_.push_back(std::move(m));
    return *this;
  }

  // An instance method written as a free function taking the object first: MethodOf<&Lines>("GetLines"), where
  // Lines(GameMgr* self) answers for the object, so an answer can be shaped for scripts outside the class.
  template <auto Function>
  TypeBuilder& MethodOf(std::string name) {
    using Traits = detail::ExtensionTraits<decltype(Function)>;
    MethodInfo m;
    m.name = std::move(name);
    m.params = Traits::Params();
    m.result = Traits::Result();
    m.hasResult = Traits::HasResult;
    m.resultType = Traits::ResultType();
    m.isStatic = false;
    m.invoke = [](void* self, std::span<const Value> args) {
      return Traits::template Call<Function>(static_cast<T*>(self), args);
    };
    info_.methods_.push_back(std::move(m));
    return *this;
  }

  const TypeInfo& info() const { return info_; }
  operator const TypeInfo&() const { return info_; }

 private:
  TypeInfo& info_;
};

class EnumBuilder {
 public:
  explicit EnumBuilder(std::string name) : info_(TypeRegistry::Instance().Add(std::move(name), TypeKind::Enum)) {}
  EnumBuilder& Entry(std::string name, std::int64_t value) {
    info_.enumEntries_.push_back({std::move(name), value});
    return *this;
  }
  const TypeInfo& info() const { return info_; }
  operator const TypeInfo&() const { return info_; }

 private:
  TypeInfo& info_;
};

}  // namespace wf
