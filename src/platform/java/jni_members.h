// The JNI back end's look-up of classes, methods and fields by name, and the crossing of values both ways.
#pragma once

#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/java/jni_internal.h"

namespace wf::jni {

// What a method returns or a field holds, as JNI needs to know to read it.
enum class Prim : std::uint8_t { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, Object };
enum class MemberKind : std::uint8_t { Instance, Static, Constructor };

struct Member {
  jmethodID id = nullptr;
  jfieldID field = nullptr;
  Prim prim = Prim::Void;
};

// A Java reference held as a global reference.
class JniObject final : public JavaObject {
 public:
  JniObject(jobject global, std::string className) : ref_(global), className_(std::move(className)) {}
  ~JniObject() override { Release(); }
  const std::string& className() const override { return className_; }
  void Release() override;
  bool released() const override { return ref_ == nullptr; }
  jobject get() const { return ref_; }
  void* nativeReference() const override { return ref_; }

 private:
  jobject ref_;
  std::string className_;
};

// A local reference kept past the current local frame; null gives null.
JavaRef Wrap(JNIEnv* env, jobject local, std::string className = {});
// The Java side of a reference made by this back end; throws for a released or foreign one.
jobject Unwrap(const JavaObject& object);

// Boxed arguments as JNI values, with the texts made into Java strings (freed with the caller's local frame).
class Arguments {
 public:
  Arguments(JNIEnv* env, std::span<const Value> args);
  const jvalue* data() const { return values_.data(); }

 private:
  std::vector<jvalue> values_;
};

// Classes, methods and fields found once and kept. A method is looked up by the signature its arguments give;
// when there is none, by name, count and what each parameter accepts.
class MemberCache {
 public:
  ~MemberCache();
  jclass Class(JNIEnv* env, std::string_view className);
  Member Method(JNIEnv* env, jclass type, std::string_view owner, std::string_view name, std::span<const Value> args,
                JavaType result, MemberKind kind);
  Member Field(JNIEnv* env, jclass type, std::string_view owner, std::string_view name, bool isStatic);

 private:
  Member Reflect(JNIEnv* env, jclass type, std::string_view name, std::span<const Value> args, JavaType result,
                 MemberKind kind);
  std::mutex lock_;
  std::map<std::string, jclass, std::less<>> classes_;
  std::map<std::string, Member, std::less<>> members_;
};

jvalue Invoke(JNIEnv* env, jobject self, jclass type, const Member& m, const jvalue* args);
jvalue ReadField(JNIEnv* env, jobject self, jclass type, const Member& m);
void WriteField(JNIEnv* env, jobject self, jclass type, const Member& m, const Value& value);
// What Java gave, as the caller asked for it; an impossible conversion throws ClassCastException.
Value Convert(JNIEnv* env, jvalue raw, Prim prim, JavaType want);

}  // namespace wf::jni
