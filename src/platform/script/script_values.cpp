// Values crossing into the runtime and back, and errors crossing either way.
#include <mono/metadata/debug-helpers.h>

#include <cstdint>
#include <cstring>

#include "platform/base/culture.h"
#include "platform/base/date.h"
#include "platform/base/text.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"
#include "platform/script/script_collections.h"
#include "platform/script/script_mono.h"

namespace wf::script {

ScriptRuntime::Impl& Rt() { return ScriptRuntime::Instance().impl(); }
MonoDomain* Domain() { return Rt().domain; }

namespace {
// An enumeration of the API keeps its native description; one of the scripts' own has none, whatever its name.
enum class AnyEnum : std::int32_t {};
Value EnumValue(std::int32_t v, MonoClass* k) {
  const TypeInfo* type =
      mono_class_get_image(k) == Rt().api ? TypeRegistry::Instance().Find(mono_class_get_name(k)) : nullptr;
  return Value::Enum(static_cast<AnyEnum>(v), type);
}

// A script enumeration's number, read at the width and sign of its underlying type. An unsigned 64-bit one has no
// native number that holds every value: it gives none, and crosses as the script value it is, as a plain ulong does.
Value EnumToValue(MonoClass* k, const void* raw) {
  switch (mono_type_get_type(mono_class_enum_basetype(k))) {
    case MONO_TYPE_I1: return EnumValue(*static_cast<const std::int8_t*>(raw), k);
    case MONO_TYPE_U1: return EnumValue(*static_cast<const std::uint8_t*>(raw), k);
    case MONO_TYPE_I2: return EnumValue(*static_cast<const std::int16_t*>(raw), k);
    case MONO_TYPE_U2: return EnumValue(*static_cast<const std::uint16_t*>(raw), k);
    case MONO_TYPE_I4: return EnumValue(*static_cast<const std::int32_t*>(raw), k);
    case MONO_TYPE_U4: return Value(*static_cast<const std::uint32_t*>(raw));
    case MONO_TYPE_I8: return Value(*static_cast<const std::int64_t*>(raw));
    default: return {};
  }
}
}  // namespace

std::string Text(MonoString* s) {
  if (!s) return {};
  // Straight from the string's UTF-16 units, so that the whole text crosses: an embedded NUL stays, and a lone
  // surrogate, which has no UTF-8 form, becomes U+FFFD while the rest crosses as it is.
  return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(mono_string_chars(s)),
                                         static_cast<std::size_t>(mono_string_length(s))));
}

std::string ValueText(MonoObject* value, std::string_view format) {
  ThreadScope thread;  // native formatting may run on a thread of its own
  MonoObject* provider = nullptr;
  if (auto* culture = dynamic_cast<const ScriptObject*>(CurrentRules().provider.get()))
    provider = static_cast<MonoObject*>(culture->target());
  // The value gets the culture as its provider; whatever it formats without one is by the invariant rules again.
  CultureScope invariant(InvariantRules());
  // The collector reads the native stack conservatively: the objects these words name stay where they are.
  void* args[] = {
      value,
      format.empty() ? nullptr : mono_string_new_len(Domain(), format.data(), static_cast<unsigned>(format.size())),
      provider};
  return Text(reinterpret_cast<MonoString*>(InvokeChecked(Rt().classes.valueText, nullptr, args)));
}

ThreadScope::ThreadScope() {
  if (!mono_domain_get() || !mono_thread_current()) attached_ = mono_thread_attach(Domain());
}
ThreadScope::~ThreadScope() {
  if (attached_) mono_thread_detach(attached_);
}

MonoMethod* FindMethod(MonoClass* klass, const char* name, int arity) {
  for (MonoClass* k = klass; k; k = mono_class_get_parent(k))
    if (MonoMethod* m = mono_class_get_method_from_name(k, name, arity)) return m;
  return nullptr;
}

namespace {
MonoObject* GetProperty(MonoObject* obj, const char* name) {
  for (MonoClass* k = mono_object_get_class(obj); k; k = mono_class_get_parent(k))
    if (MonoProperty* p = mono_class_get_property_from_name(k, name)) {
      MonoObject* exc = nullptr;
      MonoObject* v = mono_property_get_value(p, obj, nullptr, &exc);
      return exc ? nullptr : v;
    }
  return nullptr;
}

std::string FullName(MonoClass* k) {
  std::string ns = mono_class_get_namespace(k);
  return ns.empty() ? mono_class_get_name(k) : ns + "." + mono_class_get_name(k);
}
}  // namespace

ScriptError ToError(MonoObject* exception) {
  std::string message = FullName(mono_object_get_class(exception)) + ": " +
                        Text(reinterpret_cast<MonoString*>(GetProperty(exception, "Message")));
  std::string stack = Text(reinterpret_cast<MonoString*>(GetProperty(exception, "StackTrace")));
  return ScriptError(std::move(message), std::move(stack),
                     std::make_shared<ScriptObject>(mono_gchandle_new(exception, 0)));
}

MonoObject* InvokeChecked(MonoMethod* method, void* self, void** args) {
  MonoObject* exc = nullptr;
  MonoObject* result = mono_runtime_invoke(method, self, args, &exc);
  if (exc) throw ToError(exc);
  return result;
}

void RaisePending() {
  auto& c = Rt().classes;
  std::string text;
  MonoClass* klass = c.nativeException;
  try {
    throw;
  } catch (const ScriptError& e) {
    // A script exception on its way back to script code (from a value's own ToString, a provider's formatter, a
    // script callback) is thrown again as itself.
    if (e.thrown())
      if (auto* thrown = static_cast<MonoException*>(e.thrown()->target())) {
        mono_runtime_set_pending_exception(thrown, 1);
        return;
      }
    text = Describe(e);
  } catch (const MissingReferenceError& e) {
    klass = c.missingReference;
    text = e.what();
  } catch (const FormatError& e) {
    // A bad format item, or text that is not a number: what the runtime's own formatting and parsing throw.
    klass = c.formatException;
    text = e.what();
  } catch (const DateRangeError& e) {
    // A date outside the years 1-9999, as the runtime's dates refuse one.
    klass = c.argumentOutOfRange;
    text = e.what();
  } catch (const std::exception& e) {
    text = Describe(e);
  } catch (...) {
    text = "unknown native exception";
  }
  // Made here and thrown by the runtime once the internal call has returned: nothing unwinds native frames.
  MonoString* message = mono_string_new_len(Domain(), text.data(), static_cast<unsigned>(text.size()));
  MonoException* exc = nullptr;
  if (klass == c.argumentOutOfRange) {
    // Its constructor of two texts takes the name of a parameter first; there is none here.
    exc = mono_exception_from_name_two_strings(mono_get_corlib(), "System", "ArgumentOutOfRangeException", nullptr,
                                               message);
  } else {
    exc = reinterpret_cast<MonoException*>(mono_object_new(Domain(), klass));
    MonoMethod* ctor = mono_class_get_method_from_name(klass, ".ctor", 1);
    void* args[] = {message};
    MonoObject* ctorExc = nullptr;
    mono_runtime_invoke(ctor, exc, args, &ctorExc);
  }
  mono_runtime_set_pending_exception(exc, 1);
}

namespace {
MonoObject* Box(MonoClass* k, void* v) { return mono_value_box(Domain(), k, v); }

MonoObject* BoxVector(Vector3 v) {
  float f[3] = {v.x, v.y, v.z};
  return Box(Rt().classes.vector3, f);
}

// The API's class for a described type, or the plain NativeObject.
MonoClass* WrapperClass(const Object* object) {
  auto& rt = Rt();
  if (dynamic_cast<const ValueMap*>(object)) return rt.classes.nativeMap;
  ScriptRuntime::EnsureBindings();  // a fresh game describes its types again
  const TypeInfo* info = object ? object->GetTypeInfo() : nullptr;
  for (; info; info = info->base()) {
    auto it = rt.wrapperClasses.find(info->name());
    if (it == rt.wrapperClasses.end()) {
      MonoClass* k = mono_class_from_name(rt.api, "Wavefall", info->name().c_str());
      if (k && !mono_class_is_subclass_of(k, rt.classes.nativeObject, 0)) k = nullptr;
      it = rt.wrapperClasses.emplace(info->name(), k).first;
    }
    if (it->second) return it->second;
  }
  return rt.classes.nativeObject;
}

MonoClass* EnumClass(const TypeInfo* type) {
  if (!type) return nullptr;
  MonoClass* k = mono_class_from_name(Rt().api, "Wavefall", type->name().c_str());
  return k && mono_class_is_enum(k) ? k : nullptr;
}

MonoObject* BoxQuaternion(Quaternion q) {
  float f[4] = {q.x, q.y, q.z, q.w};
  return Box(Rt().classes.quaternion, f);
}

MonoObject* BoxColor(Color c) {
  float f[4] = {c.r, c.g, c.b, c.a};
  return Box(Rt().classes.color, f);
}

// A script date is the ticks in the low 62 bits of one word and its kind in the top two: 0 unspecified, 1 UTC,
// 2 local, 3 local within the hour that repeats when summer time ends.
constexpr std::uint64_t kDateTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

std::uint64_t DateData(DateTime date) {
  if (date.ticks < 0 || date.ticks > kMaxDateTicks) throw DateRangeError("date out of range: ticks");
  std::uint64_t kind = date.kind == DateKind::Utc ? 1 : date.kind == DateKind::Local ? 2 : 0;
  return static_cast<std::uint64_t>(date.ticks) | kind << 62;
}

Value DateOfData(std::uint64_t data) {
  auto ticks = static_cast<std::int64_t>(data & kDateTicksMask);
  switch (data >> 62) {
    case 0: return Value(DateFromTicks(ticks));
    case 1: return Value(DateFromTicks(ticks, DateKind::Utc));
    default: return Value(LocalDate(ticks));
  }
}

MonoObject* BytesToScript(const ByteArray& bytes) {
  MonoArray* array = mono_array_new(Domain(), Rt().classes.byte, bytes.size());
  if (!bytes.empty()) std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes.data(), bytes.size());
  return reinterpret_cast<MonoObject*>(array);
}

Value ArrayToValue(MonoArray* array) {
  MonoClass* element = mono_class_get_element_class(mono_object_get_class(reinterpret_cast<MonoObject*>(array)));
  auto n = mono_array_length(array);
  if (element == Rt().classes.byte) {
    auto* at = reinterpret_cast<const std::uint8_t*>(mono_array_addr_with_size(array, 1, 0));
    return Value::Bytes(ByteArray(at, at + n));
  }
  ValueArray out;
  out.reserve(n);
  bool valueType = mono_class_is_valuetype(element);
  int size = mono_class_array_element_size(element);
  for (uintptr_t i = 0; i < n; ++i) {
    char* at = mono_array_addr_with_size(array, size, i);
    MonoObject* item = valueType ? Box(element, at) : *reinterpret_cast<MonoObject**>(at);
    out.push_back(FromScript(item));
  }
  return Value(std::move(out));
}

std::shared_ptr<ScriptCallback> CallbackOf(MonoObject* del) {
  auto& c = Rt().classes;
  void* args[] = {del};
  MonoObject* method = InvokeChecked(c.delegateMethodId, nullptr, args);
  MonoObject* target = InvokeChecked(c.delegateTarget, nullptr, args);
  std::uintptr_t receiver = 0;
  if (target) {
    void* targs[] = {target};
    receiver = static_cast<std::uintptr_t>(
        *static_cast<std::int64_t*>(mono_object_unbox(InvokeChecked(c.identityOf, nullptr, targs))));
  }
  DelegateIdentity id{receiver, static_cast<std::uintptr_t>(*static_cast<std::int64_t*>(mono_object_unbox(method)))};
  return std::make_shared<ScriptCallback>(mono_gchandle_new(del, 0), id);
}
}  // namespace

MonoObject* ToScript(const Value& value) {
  auto& rt = Rt();
  switch (value.kind()) {
    case ValueKind::None: return nullptr;
    case ValueKind::Int: {
      std::int32_t v = value.AsInt();
      // Boxed from a word as wide as any enumeration, so that a long-based one reads its number whole.
      std::int64_t wide = v;
      if (MonoClass* e = EnumClass(value.enumType())) return Box(e, &wide);
      return Box(mono_get_int32_class(), &v);
    }
    case ValueKind::UInt: {
      std::uint32_t v = value.AsUInt();
      return Box(mono_get_uint32_class(), &v);
    }
    case ValueKind::Float: {
      float v = value.AsFloat();
      return Box(mono_get_single_class(), &v);
    }
    case ValueKind::Bool: {
      MonoBoolean v = value.AsBool();
      return Box(mono_get_boolean_class(), &v);
    }
    case ValueKind::Text:
      return reinterpret_cast<MonoObject*>(
          mono_string_new_len(Domain(), value.AsText().data(), static_cast<unsigned>(value.AsText().size())));
    case ValueKind::Vector: return BoxVector(value.AsVector());
    case ValueKind::Object: {
      const BoxedObject* boxed = value.AsBoxed();
      Object* obj = boxed->owned ? boxed->owned.get() : boxed->ref.Raw();
      if (auto* so = dynamic_cast<ScriptObject*>(obj)) return static_cast<MonoObject*>(so->target());
      if (auto* cb = dynamic_cast<ScriptCallback*>(obj)) return static_cast<MonoObject*>(cb->target());
      return rt.handles.WrapObject(*boxed, WrapperClass(obj));
    }
    case ValueKind::Array: return rt.handles.WrapList(value.SharedArray());
    case ValueKind::Double: {
      double v = value.AsDouble();
      return Box(mono_get_double_class(), &v);
    }
    case ValueKind::Long: {
      std::int64_t v = value.AsLong();
      return Box(mono_get_int64_class(), &v);
    }
    case ValueKind::Quaternion: return BoxQuaternion(value.AsQuaternion());
    case ValueKind::Bytes: return BytesToScript(value.AsBytes());
    case ValueKind::Colour: return BoxColor(value.AsColor());
    case ValueKind::Date: {
      std::uint64_t data = DateData(value.AsDate());
      return Box(rt.classes.dateTime, &data);
    }
  }
  return nullptr;
}

Value FromScript(MonoObject* object) {
  if (!object) return {};
  auto& c = Rt().classes;
  MonoClass* k = mono_object_get_class(object);
  // A boxed value lies right after the object header.
  void* raw = reinterpret_cast<char*>(object) + sizeof(MonoObject);
  if (k == c.int32) return Value(*static_cast<std::int32_t*>(raw));
  if (k == c.uint32) return Value(*static_cast<std::uint32_t*>(raw));
  if (k == c.single) return Value(*static_cast<float*>(raw));
  if (k == c.float64) return Value(*static_cast<double*>(raw));
  if (k == c.boolean) return Value(*static_cast<MonoBoolean*>(raw) != 0);
  if (k == c.string) return Value(Text(reinterpret_cast<MonoString*>(object)));
  if (k == c.vector3) {
    auto* f = static_cast<float*>(raw);
    return Value(Vector3(f[0], f[1], f[2]));
  }
  if (k == c.vector2) {
    auto* f = static_cast<float*>(raw);
    return Value(Vector3(f[0], f[1], 0));
  }
  if (k == c.quaternion) {
    auto* f = static_cast<float*>(raw);
    return Value(Quaternion(f[3], f[0], f[1], f[2]));
  }
  if (k == c.color) {
    auto* f = static_cast<float*>(raw);
    return Value(Color{f[0], f[1], f[2], f[3]});
  }
  if (mono_class_is_enum(k)) {
    Value v = EnumToValue(k, raw);
    if (!v.IsNone()) return v;
  }
  if (k == c.int64) return Value(*static_cast<std::int64_t*>(raw));
  if (k == c.dateTime) return DateOfData(*static_cast<std::uint64_t*>(raw));
  if (mono_class_is_subclass_of(k, c.nativeObject, 0) || k == c.nativeList) {
    std::int64_t handle = 0;
    mono_field_get_value(object, c.handleField, &handle);
    return Rt().handles.ToValue(handle);
  }
  if (mono_class_get_rank(k) == 1) return ArrayToValue(reinterpret_cast<MonoArray*>(object));
  if (mono_class_is_delegate(k)) return Value(std::static_pointer_cast<Object>(CallbackOf(object)));
  return Value(std::static_pointer_cast<Object>(std::make_shared<ScriptObject>(mono_gchandle_new(object, 0))));
}

namespace {
[[noreturn]] void Mismatch(const Value& v, MonoType* type) {
  char* name = mono_type_get_name(type);
  std::string text = std::string("a ") + ValueKindName(v.kind()) + " does not fit " + name;
  mono_free(name);
  throw Error(text);
}

void Need(const Value& v, ValueKind kind, MonoType* type) {
  if (v.kind() != kind) Mismatch(v, type);
}

// An enumeration parameter takes a number that its underlying type holds, at that type's width; an unsigned 64-bit
// one takes the script value it crossed as, too.
void* EnumArgument(const Value& value, MonoClass* k, MonoType* type, ArgSlot& s) {
  s.l = 0;
  int base = mono_type_get_type(mono_class_enum_basetype(k));
  if (base == MONO_TYPE_U8 && value.kind() == ValueKind::Object) {
    auto* held = dynamic_cast<const ScriptObject*>(value.AsShared().get());
    auto* boxed = held ? static_cast<MonoObject*>(held->target()) : nullptr;
    if (!boxed || mono_object_get_class(boxed) != k) Mismatch(value, type);
    s.l = *static_cast<std::int64_t*>(mono_object_unbox(boxed));
    return &s.l;
  }
  std::int64_t v = 0;
  switch (value.kind()) {
    case ValueKind::Int: v = value.AsInt(); break;
    case ValueKind::UInt: v = value.AsUInt(); break;
    case ValueKind::Long: v = value.AsLong(); break;
    default: Mismatch(value, type);
  }
  std::int64_t low = 0, high = 0;
  switch (base) {
    case MONO_TYPE_I1: low = INT8_MIN, high = INT8_MAX; break;
    case MONO_TYPE_U1: high = UINT8_MAX; break;
    case MONO_TYPE_I2: low = INT16_MIN, high = INT16_MAX; break;
    case MONO_TYPE_U2: high = UINT16_MAX; break;
    case MONO_TYPE_I4: low = INT32_MIN, high = INT32_MAX; break;
    case MONO_TYPE_U4: high = UINT32_MAX; break;
    case MONO_TYPE_I8: low = INT64_MIN, high = INT64_MAX; break;
    default: high = INT64_MAX; break;  // unsigned 64 bits: any number that is not negative
  }
  if (v < low || v > high) Mismatch(value, type);
  s.l = v;  // the low bytes hold it at every width
  return &s.l;
}
}  // namespace

MethodEntry DescribeMethod(MonoMethod* method) {
  MethodEntry e;
  e.method = method;
  MonoMethodSignature* sig = mono_method_signature(method);
  e.arity = static_cast<int>(mono_signature_get_param_count(sig));
  void* iter = nullptr;
  for (int i = 0; i < e.arity && i < static_cast<int>(kMaxArgs); ++i) {
    MonoType* t = mono_signature_get_params(sig, &iter);
    e.params[i] = {t, mono_type_get_type(t), mono_type_is_byref(t) != 0};
  }
  return e;
}

void* ToArgument(const Value& value, MonoType* type, ArgSlot& s) {
  return ToArgument(value, ParamInfo{type, mono_type_get_type(type), mono_type_is_byref(type) != 0}, s);
}

void* ToArgument(const Value& value, const ParamInfo& param, ArgSlot& s) {
  MonoType* type = param.type;
  bool byref = param.byref;
  // An out parameter may start from nothing.
  if (byref && value.IsNone()) {
    std::memset(&s, 0, sizeof s);
    return &s;
  }
  int code = param.code;
  switch (code) {
    case MONO_TYPE_I4:
      Need(value, ValueKind::Int, type);
      s.i = value.AsInt();
      return &s.i;
    case MONO_TYPE_U4:
      Need(value, ValueKind::UInt, type);
      s.u = value.AsUInt();
      return &s.u;
    case MONO_TYPE_R4:
      Need(value, ValueKind::Float, type);
      s.f[0] = value.AsFloat();
      return &s.f[0];
    case MONO_TYPE_BOOLEAN:
      Need(value, ValueKind::Bool, type);
      s.b = value.AsBool();
      return &s.b;
    case MONO_TYPE_R8:
      // Single precision and whole numbers widen without loss; nothing narrows silently.
      if (value.kind() != ValueKind::Double && value.kind() != ValueKind::Float && value.kind() != ValueKind::Int &&
          value.kind() != ValueKind::UInt)
        Mismatch(value, type);
      s.d = value.ToDouble();
      return &s.d;
    case MONO_TYPE_I8:
      if (value.kind() != ValueKind::Long && value.kind() != ValueKind::Int && value.kind() != ValueKind::UInt)
        Mismatch(value, type);
      s.l = value.ToLong();
      return &s.l;
    default: break;
  }
  auto& c = Rt().classes;
  MonoClass* k = mono_class_from_mono_type(type);
  switch (code) {
    case MONO_TYPE_VALUETYPE:
      if (mono_class_is_enum(k)) return EnumArgument(value, k, type, s);
      if (k == c.vector3 || k == c.vector2) {
        Need(value, ValueKind::Vector, type);
        Vector3 v = value.AsVector();
        s.f[0] = v.x, s.f[1] = v.y, s.f[2] = v.z;
        return s.f;
      }
      if (k == c.quaternion) {
        Need(value, ValueKind::Quaternion, type);
        Quaternion q = value.AsQuaternion();
        s.f[0] = q.x, s.f[1] = q.y, s.f[2] = q.z, s.f[3] = q.w;
        return s.f;
      }
      if (k == c.dateTime) {
        Need(value, ValueKind::Date, type);
        s.l = static_cast<std::int64_t>(DateData(value.AsDate()));
        return &s.l;
      }
      if (k == c.color) {
        Need(value, ValueKind::Colour, type);
        Color col = value.AsColor();
        s.f[0] = col.r, s.f[1] = col.g, s.f[2] = col.b, s.f[3] = col.a;
        return s.f;
      }
      Mismatch(value, type);
    default: break;
  }
  // Reference types: null, or an object of a fitting class.
  s.o = value.IsNone() ? nullptr : ToScript(value);
  if (s.o && !mono_object_isinst(s.o, k)) {
    // An array parameter takes a copy of a native list.
    if (value.kind() == ValueKind::Array && mono_class_get_rank(k) == 1) {
      MonoClass* element = mono_class_get_element_class(k);
      const ValueArray& items = value.AsArray();
      MonoArray* array = mono_array_new(Domain(), element, items.size());
      for (std::size_t i = 0; i < items.size(); ++i) {
        ArgSlot item;
        void* p = ToArgument(items[i], mono_class_get_type(element), item);
        if (mono_class_is_valuetype(element))
          std::memcpy(mono_array_addr_with_size(array, mono_class_array_element_size(element), i), p,
                      mono_class_array_element_size(element));
        else
          mono_array_setref(array, i, item.o);
      }
      s.o = reinterpret_cast<MonoObject*>(array);
    } else {
      Mismatch(value, type);
    }
  }
  return byref ? static_cast<void*>(&s.o) : static_cast<void*>(s.o);
}

Value FromArgument(MonoType* type, const ArgSlot& s) {
  auto& c = Rt().classes;
  MonoClass* k = mono_class_from_mono_type(type);
  switch (mono_type_get_type(type)) {
    case MONO_TYPE_I4: return Value(s.i);
    case MONO_TYPE_U4: return Value(s.u);
    case MONO_TYPE_R4: return Value(s.f[0]);
    case MONO_TYPE_BOOLEAN: return Value(s.b != 0);
    case MONO_TYPE_R8: return Value(s.d);
    case MONO_TYPE_I8: return Value(s.l);
    case MONO_TYPE_VALUETYPE:
      if (mono_class_is_enum(k)) {
        Value v = EnumToValue(k, &s);
        return v.IsNone() ? FromScript(Box(k, const_cast<ArgSlot*>(&s))) : v;
      }
      if (k == c.vector3) return Value(Vector3(s.f[0], s.f[1], s.f[2]));
      if (k == c.vector2) return Value(Vector3(s.f[0], s.f[1], 0));
      if (k == c.quaternion) return Value(Quaternion(s.f[3], s.f[0], s.f[1], s.f[2]));
      if (k == c.color) return Value(Color{s.f[0], s.f[1], s.f[2], s.f[3]});
      if (k == c.dateTime) return DateOfData(static_cast<std::uint64_t>(s.l));
      return {};
    default: return FromScript(s.o);
  }
}

}  // namespace wf::script
