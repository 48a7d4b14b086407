/*
 * Loads the Java VM library at run time, creates the VM for this process and hands each calling
 * thread its JNIEnv; it also turns text into Java strings and back. StartVm has to succeed before
 * Env, which throws until then, and once a VM runs a further StartVm returns it and ignores the
 * new configuration. A thread that Env attaches is detached by a thread-local object when it ends,
 * while the thread that created the VM is left attached.
 */
#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "platform/base/text.h"
#include "platform/java/jni_internal.h"

namespace wf::jni {

namespace {

// The VM outlives every bridge and every application reset: a process cannot make a second one.
std::mutex vmLock;
JavaVM* vm = nullptr;

using CreateVm = jint (*)(JavaVM**, void**, void*);

std::string LibraryPath(const JavaHostConfig& config) {
  if (!config.libjvm.empty()) return config.libjvm;
  // A JAVA_HOME that is set but empty counts as unset and gives way to the build-time folder.
  const char* home = std::getenv("JAVA_HOME");
  return std::string(home && *home ? home : WF_BUILD_JAVA_HOME) + "/lib/server/libjvm.so";
}

// Detaches a thread that this bridge attached when the thread ends, as the VM requires.
struct Attachment {
  JNIEnv* env = nullptr;
  bool ours = false;
  ~Attachment() {
    if (ours && vm) vm->DetachCurrentThread();
  }
};
thread_local Attachment attachment;

}  // namespace

JavaVM* StartVm(const JavaHostConfig& config) {
  std::lock_guard hold(vmLock);
  if (vm) return vm;
  std::string path = LibraryPath(config);
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!library) throw JavaError("UnsatisfiedLinkError", "cannot load the Java VM '" + path + "': " + dlerror());
  auto create = reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM"));
  if (!create) throw JavaError("UnsatisfiedLinkError", "'" + path + "' has no JNI_CreateJavaVM");

  // The option structs below point into these strings, so the list must be complete before the
  // pointers are taken and must live until create returns.
  std::vector<std::string> texts;
  std::string classPath;
  for (auto& entry : config.classPath) classPath += (classPath.empty() ? "" : ":") + entry;
  if (!classPath.empty()) texts.push_back("-Djava.class.path=" + classPath);
  texts.insert(texts.end(), config.vmOptions.begin(), config.vmOptions.end());
  std::vector<JavaVMOption> options;
  for (auto& text : texts) options.push_back({text.data(), nullptr});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  // An option the VM does not know makes creation fail, and so ends in the throw below.
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  if (jint rc = create(&vm, reinterpret_cast<void**>(&env), &args); rc != JNI_OK) {
    // Null again, so that Env goes on refusing and a later StartVm does not return a VM that never
    // started.
    vm = nullptr;
    throw JavaError("InternalError", "the Java VM did not start (code " + std::to_string(rc) + ")");
  }
  attachment.env = env;  // the creating thread is attached by creation and stays so
  return vm;
}

JNIEnv* Env() {
  if (!vm) throw JavaError("NoJavaHost", "the Java VM is not running");
  JNIEnv* env = nullptr;
  // A thread already attached elsewhere is answered here with ours still false, so it is not
  // detached by this code.
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_OK) return env;
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
    throw JavaError("InternalError", "cannot attach this thread to the Java VM");
  attachment.env = env;
  attachment.ours = true;
  return env;
}

jstring ToJava(JNIEnv* env, std::string_view text) {
  std::u16string wide = Utf8ToUtf16(text);
  // NewString takes a count of UTF-16 units, not of characters: one outside the basic plane counts
  // as two.
  jstring out = env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
  ThrowIfPending(env);
  return out;
}

std::string FromJava(JNIEnv* env, jstring text) {
  // A null Java string reads as empty text, so the caller cannot tell the two apart.
  if (!text) return {};
  jsize length = env->GetStringLength(text);
  std::u16string wide(static_cast<std::size_t>(length), u'\0');
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(wide.data()));
  ThrowIfPending(env);
  return Utf16ToUtf8(wide);
}

std::string Slashed(std::string_view dotted) {
  std::string out(dotted);
  for (char& c : out)
    if (c == '.') c = '/';
  return out;
}

}  // namespace wf::jni
