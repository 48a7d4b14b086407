#include "platform/base/text.h"
#include "platform/java/jni_internal.h"

namespace wf::jni {

namespace {

// Calls a no-argument method returning a String; empty when anything goes wrong (an error report must not fail).
std::string TextOf(JNIEnv* env, jobject object, const char* method) {
  if (!object) return {};
  jclass type = env->GetObjectClass(object);
  jmethodID id = env->GetMethodID(type, method, "()Ljava/lang/String;");
  if (!id) {
    env->ExceptionClear();
    return {};
  }
  auto text = static_cast<jstring>(env->CallObjectMethod(object, id));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return {};
  }
  jsize length = text ? env->GetStringLength(text) : 0;
  std::u16string wide(static_cast<std::size_t>(length), u'\0');
  if (text) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(wide.data()));
  return Utf16ToUtf8(wide);
}

std::string StackOf(JNIEnv* env, jthrowable error) {
  jclass writerType = env->FindClass("java/io/StringWriter");
  jclass printerType = env->FindClass("java/io/PrintWriter");
  if (!writerType || !printerType) {
    env->ExceptionClear();
    return {};
  }
  jobject writer = env->NewObject(writerType, env->GetMethodID(writerType, "<init>", "()V"));
  jobject printer = env->NewObject(printerType, env->GetMethodID(printerType, "<init>", "(Ljava/io/Writer;)V"), writer);
  jmethodID print = env->GetMethodID(env->GetObjectClass(error), "printStackTrace", "(Ljava/io/PrintWriter;)V");
  if (env->ExceptionCheck() || !print) {
    env->ExceptionClear();
    return {};
  }
  env->CallVoidMethod(error, print, printer);
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return {};
  }
  return TextOf(env, writer, "toString");
}

}  // namespace

void ThrowIfPending(JNIEnv* env) {
  if (!env->ExceptionCheck()) return;
  jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  LocalFrame frame(env, 16);
  std::string type = ClassNameOf(env, error);
  std::string message = TextOf(env, error, "getMessage");
  std::string stack = StackOf(env, error);
  env->DeleteLocalRef(error);
  throw JavaError(type.empty() ? "java.lang.Throwable" : type, message, stack);
}

void ThrowMissing(const char* kind, std::string_view owner, std::string_view name, std::string_view sig) {
  std::string text = std::string(kind) + " " + std::string(owner) + "." + std::string(name);
  if (!sig.empty()) text += " " + std::string(sig);
  throw JavaError(std::string(kind) == "field" ? "java.lang.NoSuchFieldError" : "java.lang.NoSuchMethodError",
                  "no " + text);
}

std::string ClassNameOf(JNIEnv* env, jobject object, bool isClass) {
  if (!object) return {};
  jobject type = isClass ? object : env->GetObjectClass(object);
  return TextOf(env, type, "getName");
}

}  // namespace wf::jni
