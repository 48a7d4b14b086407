#include "platform/java/jni_bridge.h"

#include <map>
#include <mutex>

#include "platform/java/host_messages.h"
#include "platform/java/jni_internal.h"
#include "platform/java/jni_members.h"

namespace wf {

namespace {

using namespace jni;

void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
  try {
    HostMessages::Instance().Post({FromJava(env, object), FromJava(env, method), FromJava(env, text)});
  } catch (...) {
    // Nothing may unwind into Java frames; a message that cannot be read is lost.
  }
}

class JniBridge final : public JavaBridge {
 public:
  explicit JniBridge(const JavaHostConfig& config) : config_(config) {
    JNIEnv* env = Env();
    if (config_.hostClass.empty()) return;
    LocalFrame frame(env);
    jclass host = members_.Class(env, config_.hostClass);
    hasHost_ = true;
    JNINativeMethod natives[] = {{const_cast<char*>("sendMessage"),
                                  const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                                  reinterpret_cast<void*>(&NativeSendMessage)}};
    if (env->RegisterNatives(host, natives, 1) != JNI_OK) env->ExceptionClear();  // a host that never answers
  }

  bool HasHost() const override { return hasHost_; }

  JavaRef CurrentActivity() override {
    if (!hasHost_) throw JavaError("NoJavaHost", "no Java host class is configured");
    JavaRef activity = AsJava(GetStaticField(config_.hostClass, config_.activityField, JavaType::Object));
    if (!activity) throw JavaError("NoJavaHost", config_.hostClass + "." + config_.activityField + " is null");
    return activity;
  }

  bool HasClass(std::string_view className) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    try {
      members_.Class(env, className);
      return true;
    } catch (const JavaError&) {
      return false;
    }
  }

  JavaRef FindClass(std::string_view className) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    return Wrap(env, members_.Class(env, className), "java.lang.Class");
  }

  JavaRef New(std::string_view className, std::span<const Value> args) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jclass type = members_.Class(env, className);
    Arguments argv(env, args);
    Member m = members_.Method(env, type, className, "<init>", args, JavaType::Void, MemberKind::Constructor);
    jobject made = env->NewObjectA(type, m.id, argv.data());
    ThrowIfPending(env);
    return Wrap(env, made, std::string(className));
  }

  Value CallStatic(std::string_view className, std::string_view method, std::span<const Value> args,
                   JavaType result) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jclass type = members_.Class(env, className);
    Arguments argv(env, args);
    Member m = members_.Method(env, type, className, method, args, result, MemberKind::Static);
    return Convert(env, Invoke(env, nullptr, type, m, argv.data()), m.prim, result);
  }

  Value Call(const JavaObject& target, std::string_view method, std::span<const Value> args, JavaType result) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jobject self = Unwrap(target);
    jclass type = env->GetObjectClass(self);
    Arguments argv(env, args);
    Member m = members_.Method(env, type, target.className(), method, args, result, MemberKind::Instance);
    return Convert(env, Invoke(env, self, type, m, argv.data()), m.prim, result);
  }

  Value GetStaticField(std::string_view className, std::string_view field, JavaType type) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jclass owner = members_.Class(env, className);
    Member m = members_.Field(env, owner, className, field, true);
    return Convert(env, ReadField(env, nullptr, owner, m), m.prim, type);
  }

  void SetStaticField(std::string_view className, std::string_view field, const Value& value) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jclass owner = members_.Class(env, className);
    Member m = members_.Field(env, owner, className, field, true);
    WriteField(env, nullptr, owner, m, value);
  }

  Value GetField(const JavaObject& target, std::string_view field, JavaType type) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jobject self = Unwrap(target);
    Member m = members_.Field(env, env->GetObjectClass(self), target.className(), field, false);
    return Convert(env, ReadField(env, self, nullptr, m), m.prim, type);
  }

  void SetField(const JavaObject& target, std::string_view field, const Value& value) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jobject self = Unwrap(target);
    Member m = members_.Field(env, env->GetObjectClass(self), target.className(), field, false);
    WriteField(env, self, nullptr, m, value);
  }

  JavaRef NewByteArray(std::span<const std::uint8_t> bytes) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    ThrowIfPending(env);
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return Wrap(env, array, "[B");
  }

  JavaRef NewStringArray(std::span<const std::string> items) override {
    JNIEnv* env = Env();
    LocalFrame frame(env);
    jclass text = env->FindClass("java/lang/String");
    ThrowIfPending(env);
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(items.size()), text, nullptr);
    ThrowIfPending(env);
    for (std::size_t i = 0; i < items.size(); ++i) {
      env->SetObjectArrayElement(array, static_cast<jsize>(i), ToJava(env, items[i]));
      ThrowIfPending(env);
    }
    return Wrap(env, array, "[Ljava.lang.String;");
  }

  std::vector<std::uint8_t> GetBytes(const JavaObject& array) override {
    if (array.className() != "[B") throw JavaError("java.lang.ClassCastException", array.className() + " is no byte[]");
    JNIEnv* env = Env();
    auto bytes = static_cast<jbyteArray>(Unwrap(array));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(env->GetArrayLength(bytes)));
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    ThrowIfPending(env);
    return out;
  }

 private:
  JavaHostConfig config_;
  bool hasHost_ = false;
  MemberCache members_;
};

}  // namespace

std::shared_ptr<JavaBridge> StartJniBridge(const JavaHostConfig& config) {
  StartVm(config);
  return std::make_shared<JniBridge>(config);
}

}  // namespace wf
