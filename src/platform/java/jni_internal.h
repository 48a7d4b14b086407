// Shared by the JNI back end's files: the one VM, per-thread environments, local frames and error conversion.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

#include "platform/java/jni_bridge.h"

namespace wf::jni {

// Loads libjvm and creates the VM on first use; later calls return the same VM.
JavaVM* StartVm(const JavaHostConfig& config);
// This thread's environment, attaching the thread when the VM does not know it yet.
JNIEnv* Env();

// Frees every local reference made while it lives.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env, int capacity = 32) : env_(env) { env_->PushLocalFrame(capacity); }
  ~LocalFrame() { env_->PopLocalFrame(nullptr); }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

// A pending Java exception becomes a JavaError (and is cleared); none: nothing happens.
void ThrowIfPending(JNIEnv* env);
[[noreturn]] void ThrowMissing(const char* kind, std::string_view owner, std::string_view name, std::string_view sig);

jstring ToJava(JNIEnv* env, std::string_view text);
std::string FromJava(JNIEnv* env, jstring text);
// The dotted class name of an object's class, or of a class object itself when `isClass`.
std::string ClassNameOf(JNIEnv* env, jobject object, bool isClass = false);
std::string Slashed(std::string_view dotted);

}  // namespace wf::jni
