#include "platform/java/jni_members.h"

namespace wf::jni {

namespace {

constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

Prim PrimOfName(std::string_view name) {
  static constexpr std::pair<std::string_view, Prim> kNames[] = {
      {"void", Prim::Void}, {"boolean", Prim::Boolean}, {"byte", Prim::Byte},
      {"char", Prim::Char}, {"short", Prim::Short},     {"int", Prim::Int},
      {"long", Prim::Long}, {"float", Prim::Float},     {"double", Prim::Double}};
  for (auto& [text, prim] : kNames)
    if (text == name) return prim;
  return Prim::Object;
}

Prim PrimOfResult(JavaType type) {
  switch (type) {
    case JavaType::Void: return Prim::Void;
    case JavaType::Bool: return Prim::Boolean;
    case JavaType::Int: return Prim::Int;
    case JavaType::Float: return Prim::Float;
    default: return Prim::Object;
  }
}

bool ResultFits(Prim prim, JavaType want) {
  switch (want) {
    case JavaType::Void: return true;
    case JavaType::Bool: return prim == Prim::Boolean;
    case JavaType::Int: return prim == Prim::Int || prim == Prim::Short || prim == Prim::Byte || prim == Prim::Char;
    case JavaType::Float: return prim == Prim::Float || prim == Prim::Double;
    default: return prim == Prim::Object;
  }
}

jobject CallObject(JNIEnv* env, jobject self, const char* owner, const char* name, const char* sig) {
  jclass type = env->FindClass(owner);
  jobject out = env->CallObjectMethod(self, env->GetMethodID(type, name, sig));
  ThrowIfPending(env);
  return out;
}

jint CallInt(JNIEnv* env, jobject self, const char* owner, const char* name) {
  jclass type = env->FindClass(owner);
  jint out = env->CallIntMethod(self, env->GetMethodID(type, name, "()I"));
  ThrowIfPending(env);
  return out;
}

// Whether a parameter of this type takes the argument, as Java's own overload choice would for these kinds.
bool Accepts(JNIEnv* env, jclass param, const Value& arg) {
  std::string name = ClassNameOf(env, param, true);
  bool primitive = PrimOfName(name) != Prim::Object;
  switch (arg.kind()) {
    case ValueKind::Int:
    case ValueKind::UInt: return name == "int";
    case ValueKind::Float: return name == "float";
    case ValueKind::Bool: return name == "boolean";
    case ValueKind::None: return !primitive;
    case ValueKind::Text: return !primitive && env->IsAssignableFrom(env->FindClass("java/lang/String"), param);
    case ValueKind::Object: {
      auto* java = dynamic_cast<JavaObject*>(arg.AsObject());
      return java && !primitive && env->IsAssignableFrom(env->GetObjectClass(Unwrap(*java)), param);
    }
    default: return false;
  }
}

}  // namespace

void JniObject::Release() {
  if (!ref_) return;
  try {
    Env()->DeleteGlobalRef(ref_);
  } catch (const JavaError&) {
  }
  ref_ = nullptr;
}

JavaRef Wrap(JNIEnv* env, jobject local, std::string className) {
  if (!local) return nullptr;
  if (className.empty()) className = ClassNameOf(env, local);
  return std::make_shared<JniObject>(env->NewGlobalRef(local), std::move(className));
}

jobject Unwrap(const JavaObject& object) {
  auto* ours = dynamic_cast<const JniObject*>(&object);
  if (!ours || !ours->get()) throw JavaError("java.lang.NullPointerException", "a released Java reference");
  return ours->get();
}

Arguments::Arguments(JNIEnv* env, std::span<const Value> args) {
  for (const Value& arg : args) {
    jvalue v{};
    switch (arg.kind()) {
      case ValueKind::Int: v.i = arg.AsInt(); break;
      case ValueKind::UInt: v.i = static_cast<jint>(arg.AsUInt()); break;
      case ValueKind::Float: v.f = arg.AsFloat(); break;
      case ValueKind::Bool: v.z = arg.AsBool() ? JNI_TRUE : JNI_FALSE; break;
      case ValueKind::Text: v.l = ToJava(env, arg.AsText()); break;
      case ValueKind::None: v.l = nullptr; break;
      case ValueKind::Object:
        if (auto* java = dynamic_cast<JavaObject*>(arg.AsObject())) {
          v.l = Unwrap(*java);
          break;
        }
        [[fallthrough]];
      default:
        throw JavaError("java.lang.IllegalArgumentException",
                        std::string("no Java type for a ") + ValueKindName(arg.kind()));
    }
    values_.push_back(v);
  }
}

MemberCache::~MemberCache() {
  try {
    JNIEnv* env = Env();
    for (auto& [name, type] : classes_) env->DeleteGlobalRef(type);
  } catch (const JavaError&) {
  }
}

jclass MemberCache::Class(JNIEnv* env, std::string_view className) {
  std::lock_guard hold(lock_);
  if (auto it = classes_.find(className); it != classes_.end()) return it->second;
  jclass local = env->FindClass(Slashed(className).c_str());
  ThrowIfPending(env);
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);  // the main thread never returns to Java to free it
  classes_.emplace(std::string(className), global);
  return global;
}

Member MemberCache::Method(JNIEnv* env, jclass type, std::string_view owner, std::string_view name,
                           std::span<const Value> args, JavaType result, MemberKind kind) {
  std::string sig = JavaSignature(args, kind == MemberKind::Constructor ? JavaType::Void : result);
  std::string key = std::string(owner) + (kind == MemberKind::Static ? "::" : ".") + std::string(name) + sig;
  {
    std::lock_guard hold(lock_);
    if (auto it = members_.find(key); it != members_.end()) return it->second;
  }
  Member m;
  m.id = kind == MemberKind::Static ? env->GetStaticMethodID(type, std::string(name).c_str(), sig.c_str())
                                    : env->GetMethodID(type, std::string(name).c_str(), sig.c_str());
  if (m.id) {
    m.prim = kind == MemberKind::Constructor ? Prim::Void : PrimOfResult(result);
  } else {
    env->ExceptionClear();
    m = Reflect(env, type, name, args, result, kind);
    if (!m.id) ThrowMissing(kind == MemberKind::Constructor ? "constructor" : "method", owner, name, sig);
  }
  std::lock_guard hold(lock_);
  members_.emplace(std::move(key), m);
  return m;
}

Member MemberCache::Reflect(JNIEnv* env, jclass type, std::string_view name, std::span<const Value> args,
                            JavaType result, MemberKind kind) {
  LocalFrame frame(env, 64);
  bool ctor = kind == MemberKind::Constructor;
  auto members = static_cast<jobjectArray>(
      CallObject(env, type, "java/lang/Class", ctor ? "getConstructors" : "getMethods",
                 ctor ? "()[Ljava/lang/reflect/Constructor;" : "()[Ljava/lang/reflect/Method;"));
  jsize count = env->GetArrayLength(members);
  for (jsize i = 0; i < count; ++i) {
    LocalFrame inner(env, 16);
    jobject member = env->GetObjectArrayElement(members, i);
    if (!ctor) {
      auto memberName =
          static_cast<jstring>(CallObject(env, member, "java/lang/reflect/Method", "getName", "()Ljava/lang/String;"));
      if (FromJava(env, memberName) != name) continue;
      bool isStatic = CallInt(env, member, "java/lang/reflect/Method", "getModifiers") & kStaticModifier;
      if (isStatic != (kind == MemberKind::Static)) continue;
    }
    auto params = static_cast<jobjectArray>(
        CallObject(env, member, "java/lang/reflect/Executable", "getParameterTypes", "()[Ljava/lang/Class;"));
    if (env->GetArrayLength(params) != static_cast<jsize>(args.size())) continue;
    bool fits = true;
    for (jsize p = 0; fits && p < static_cast<jsize>(args.size()); ++p)
      fits = Accepts(env, static_cast<jclass>(env->GetObjectArrayElement(params, p)), args[p]);
    if (!fits) continue;
    Prim prim = Prim::Void;
    if (!ctor) {
      jobject returns = CallObject(env, member, "java/lang/reflect/Method", "getReturnType", "()Ljava/lang/Class;");
      prim = PrimOfName(ClassNameOf(env, returns, true));
      if (!ResultFits(prim, result)) continue;
    }
    return {env->FromReflectedMethod(member), nullptr, prim};
  }
  return {};
}

Member MemberCache::Field(JNIEnv* env, jclass type, std::string_view owner, std::string_view name, bool isStatic) {
  std::string key = std::string(owner) + (isStatic ? "::" : ".") + std::string(name);
  {
    std::lock_guard hold(lock_);
    if (auto it = members_.find(key); it != members_.end()) return it->second;
  }
  LocalFrame frame(env, 16);
  jclass classType = env->FindClass("java/lang/Class");
  jobject field = env->CallObjectMethod(
      type, env->GetMethodID(classType, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;"),
      ToJava(env, name));
  ThrowIfPending(env);  // NoSuchFieldException
  bool fieldStatic = CallInt(env, field, "java/lang/reflect/Field", "getModifiers") & kStaticModifier;
  if (fieldStatic != isStatic) ThrowMissing("field", owner, name, isStatic ? "(static)" : "(instance)");
  jobject fieldType = CallObject(env, field, "java/lang/reflect/Field", "getType", "()Ljava/lang/Class;");
  Member m{nullptr, env->FromReflectedField(field), PrimOfName(ClassNameOf(env, fieldType, true))};
  std::lock_guard hold(lock_);
  members_.emplace(std::move(key), m);
  return m;
}

jvalue Invoke(JNIEnv* env, jobject self, jclass type, const Member& m, const jvalue* a) {
  jvalue out{};
  bool st = self == nullptr;
  switch (m.prim) {
    case Prim::Void: st ? env->CallStaticVoidMethodA(type, m.id, a) : env->CallVoidMethodA(self, m.id, a); break;
    case Prim::Boolean:
      out.z = st ? env->CallStaticBooleanMethodA(type, m.id, a) : env->CallBooleanMethodA(self, m.id, a);
      break;
    case Prim::Byte:
      out.b = st ? env->CallStaticByteMethodA(type, m.id, a) : env->CallByteMethodA(self, m.id, a);
      break;
    case Prim::Char:
      out.c = st ? env->CallStaticCharMethodA(type, m.id, a) : env->CallCharMethodA(self, m.id, a);
      break;
    case Prim::Short:
      out.s = st ? env->CallStaticShortMethodA(type, m.id, a) : env->CallShortMethodA(self, m.id, a);
      break;
    case Prim::Int: out.i = st ? env->CallStaticIntMethodA(type, m.id, a) : env->CallIntMethodA(self, m.id, a); break;
    case Prim::Long:
      out.j = st ? env->CallStaticLongMethodA(type, m.id, a) : env->CallLongMethodA(self, m.id, a);
      break;
    case Prim::Float:
      out.f = st ? env->CallStaticFloatMethodA(type, m.id, a) : env->CallFloatMethodA(self, m.id, a);
      break;
    case Prim::Double:
      out.d = st ? env->CallStaticDoubleMethodA(type, m.id, a) : env->CallDoubleMethodA(self, m.id, a);
      break;
    case Prim::Object:
      out.l = st ? env->CallStaticObjectMethodA(type, m.id, a) : env->CallObjectMethodA(self, m.id, a);
      break;
  }
  ThrowIfPending(env);
  return out;
}

jvalue ReadField(JNIEnv* env, jobject self, jclass type, const Member& m) {
  jvalue out{};
  bool st = self == nullptr;
  jfieldID f = m.field;
  switch (m.prim) {
    case Prim::Void: break;
    case Prim::Boolean: out.z = st ? env->GetStaticBooleanField(type, f) : env->GetBooleanField(self, f); break;
    case Prim::Byte: out.b = st ? env->GetStaticByteField(type, f) : env->GetByteField(self, f); break;
    case Prim::Char: out.c = st ? env->GetStaticCharField(type, f) : env->GetCharField(self, f); break;
    case Prim::Short: out.s = st ? env->GetStaticShortField(type, f) : env->GetShortField(self, f); break;
    case Prim::Int: out.i = st ? env->GetStaticIntField(type, f) : env->GetIntField(self, f); break;
    case Prim::Long: out.j = st ? env->GetStaticLongField(type, f) : env->GetLongField(self, f); break;
    case Prim::Float: out.f = st ? env->GetStaticFloatField(type, f) : env->GetFloatField(self, f); break;
    case Prim::Double: out.d = st ? env->GetStaticDoubleField(type, f) : env->GetDoubleField(self, f); break;
    case Prim::Object: out.l = st ? env->GetStaticObjectField(type, f) : env->GetObjectField(self, f); break;
  }
  ThrowIfPending(env);
  return out;
}

void WriteField(JNIEnv* env, jobject self, jclass type, const Member& m, const Value& value) {
  bool st = self == nullptr;
  jfieldID f = m.field;
  auto mismatch = [&] {
    throw JavaError("java.lang.ClassCastException",
                    std::string("a ") + ValueKindName(value.kind()) + " cannot be stored in that field");
  };
  switch (m.prim) {
    case Prim::Boolean:
      if (value.kind() != ValueKind::Bool) mismatch();
      st ? env->SetStaticBooleanField(type, f, value.AsBool()) : env->SetBooleanField(self, f, value.AsBool());
      break;
    case Prim::Int:
      if (value.kind() != ValueKind::Int) mismatch();
      st ? env->SetStaticIntField(type, f, value.AsInt()) : env->SetIntField(self, f, value.AsInt());
      break;
    case Prim::Float:
      if (value.kind() != ValueKind::Float) mismatch();
      st ? env->SetStaticFloatField(type, f, value.AsFloat()) : env->SetFloatField(self, f, value.AsFloat());
      break;
    case Prim::Object: {
      Arguments one(env, std::span<const Value>(&value, 1));
      jobject v = one.data()[0].l;
      if (value.kind() != ValueKind::Text && value.kind() != ValueKind::None && value.kind() != ValueKind::Object)
        mismatch();
      st ? env->SetStaticObjectField(type, f, v) : env->SetObjectField(self, f, v);
      break;
    }
    default: mismatch();
  }
  ThrowIfPending(env);
}

Value Convert(JNIEnv* env, jvalue raw, Prim prim, JavaType want) {
  if (want == JavaType::Void) return Value();
  if (!ResultFits(prim, want))
    throw JavaError("java.lang.ClassCastException",
                    std::string("the Java value cannot be read as ") + JavaTypeName(want));
  switch (want) {
    case JavaType::Bool: return Value(raw.z == JNI_TRUE);
    case JavaType::Int:
      switch (prim) {
        case Prim::Short: return Value(static_cast<std::int32_t>(raw.s));
        case Prim::Byte: return Value(static_cast<std::int32_t>(raw.b));
        case Prim::Char: return Value(static_cast<std::int32_t>(raw.c));
        default: return Value(static_cast<std::int32_t>(raw.i));
      }
    case JavaType::Float: return Value(prim == Prim::Double ? static_cast<float>(raw.d) : raw.f);
    case JavaType::Text: {
      if (!raw.l) return Value();
      if (env->IsInstanceOf(raw.l, env->FindClass("java/lang/String")))
        return Value(FromJava(env, static_cast<jstring>(raw.l)));
      return Value(FromJava(
          env, static_cast<jstring>(CallObject(env, raw.l, "java/lang/Object", "toString", "()Ljava/lang/String;"))));
    }
    default: return raw.l ? Value(Wrap(env, raw.l)) : Value();
  }
}

}  // namespace wf::jni
