// The script host: one embedded runtime for the process, one domain, assemblies loaded from bytes. Native code
// makes script objects and calls their methods by name and argument count; values cross as wf::Value. A script
// exception reaches native code as ScriptError (message and script stack); a native exception reaches the script
// as Wavefall.NativeException. Neither ever unwinds through the other side's frames.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/value.h"

namespace wf {

class ScriptObject;
using ScriptObjectPtr = std::shared_ptr<ScriptObject>;

// A script exception, or a script image the runtime refused.
class ScriptError : public Error {
 public:
  ScriptError(std::string message, std::string scriptStack, ScriptObjectPtr thrown = nullptr);
  const std::string& scriptStack() const { return scriptStack_; }
  // The exception object the script threw, when one did: a native call that it passes through on its way back to
  // script code throws this object again there, so that scripts catch it by its own type.
  const ScriptObjectPtr& thrown() const { return thrown_; }

 private:
  std::string scriptStack_;
  ScriptObjectPtr thrown_;
};

// An assembly the runtime accepted.
struct ScriptAssembly {
  std::string name;
  void* handle = nullptr;
  explicit operator bool() const { return handle != nullptr; }
};

class ScriptRuntime {
 public:
  // The runtime of the process. It starts once and is never torn down (the embedded runtime cannot restart);
  // Application::Reset leaves it alone.
  static ScriptRuntime& Instance();

  // Starts the runtime on the calling thread, which becomes the script main thread, and loads the API assembly
  // "Wavefall.Api.dll" from `apiFolder`. A second call on the same folder does nothing; on another it throws, as
  // the API of a running runtime cannot change.
  void Start(const std::string& apiFolder);
  bool IsStarted() const { return started_; }

  // What registers the script-visible types of the game; run on Start and again after each Application::Reset
  // when a script first needs the type descriptions.
  using Registrar = void (*)();
  static void SetBindingRegistrar(Registrar registrar);
  static void EnsureBindings();

  // Loads an assembly image from bytes; any thread (it is attached for the call). Throws ScriptError when the
  // bytes are not an assembly the runtime accepts.
  ScriptAssembly LoadAssembly(std::span<const std::uint8_t> image, std::string_view name);

  // Whether a type of that full name exists in a loaded script assembly (newest first).
  bool HasType(std::string_view fullName) const;
  // A new instance made with the constructor without arguments; null when the type is absent.
  ScriptObjectPtr New(std::string_view fullName);

  // Calls `method` by name and argument count on the object's own type (then its bases). No such method: nothing
  // runs and the result is none. Out and ref parameters are written back into `args`. A script exception is
  // thrown as ScriptError; an argument that does not fit its parameter is a wf::Error of the call.
  Value Invoke(const ScriptObjectPtr& self, std::string_view method, ValueArray& args);
  Value Invoke(const ScriptObjectPtr& self, std::string_view method, ValueArray&& args = {});
  Value InvokeStatic(std::string_view fullName, std::string_view method, ValueArray& args);
  Value InvokeStatic(std::string_view fullName, std::string_view method, ValueArray&& args = {});
  bool HasMethod(const ScriptObjectPtr& self, std::string_view method, int arity) const;

  // A method looked up once and called many times: null when the object's type (or a base) lacks it.
  using MethodHandle = const void*;
  MethodHandle FindMethod(const ScriptObjectPtr& self, std::string_view method, int arity) const;
  Value Invoke(MethodHandle method, const ScriptObjectPtr& self, ValueArray& args);
  // The full name of the type that declares the method, and whether a script assembly holds it.
  std::string DeclaringType(MethodHandle method) const;
  bool IsScriptMethod(MethodHandle method) const;

  // A full collection with finalizers run, then native objects that scripts dropped are released.
  void Collect();
  // Releases native objects whose script wrappers were finalized; the main thread calls it once per frame.
  void ReleaseDropped();
  // Native objects that scripts currently hold.
  std::size_t heldNativeObjects() const;

  // A raw internal call for the calling convention of the runtime (for benchmarks and bindings).
  void AddInternalCall(const char* name, const void* function);

  ScriptRuntime();
  ~ScriptRuntime();
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  bool started_ = false;
  std::unique_ptr<Impl> impl_;
};

// A script object held from native code. It keeps the object alive until the last holder lets go. It is an
// Object, so it travels in a Value like any other.
class ScriptObject : public Object {
 public:
  explicit ScriptObject(std::uint32_t gcHandle);
  ~ScriptObject() override;
  ScriptObject(const ScriptObject&) = delete;

  // The full name of the script type, "Namespace.Name".
  std::string typeName() const;
  // The runtime's object (a MonoObject*); valid only until the next managed allocation may move it.
  void* target() const;
  std::uint32_t gcHandle() const { return gcHandle_; }
  // A stable identity for the script object, equal for two holders of the same object.
  std::uintptr_t identity() const;
  // What the script runtime's string.Format writes for the object under that format.
  std::optional<std::string> FormatText(std::string_view format) const override;

 private:
  std::uint32_t gcHandle_;
};

}  // namespace wf
