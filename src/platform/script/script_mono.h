// Inside the script host: the runtime's state and the crossings of values, objects and errors. Only the sources
// of this folder include it.
#pragma once

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>
#include <mono/metadata/threads.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/script/script_runtime.h"
#include "platform/script/script_slots.h"

namespace wf::script {

constexpr std::size_t kMaxArgs = 16;

// A parameter as the crossing needs it, worked out once per method.
struct ParamInfo {
  MonoType* type = nullptr;
  int code = 0;  // MONO_TYPE_*
  bool byref = false;
};
struct MethodEntry {
  MonoMethod* method = nullptr;
  int arity = 0;
  ParamInfo params[kMaxArgs];
};
MethodEntry DescribeMethod(MonoMethod* method);

// Classes of the API assembly and the core library that crossings test for.
struct Classes {
  MonoClass* nativeObject = nullptr;
  MonoClass* nativeList = nullptr;
  MonoClass* nativeMap = nullptr;
  MonoClass* nativeException = nullptr;
  MonoClass* missingReference = nullptr;
  MonoClass* formatException = nullptr;     // System.FormatException
  MonoClass* argumentOutOfRange = nullptr;  // System.ArgumentOutOfRangeException
  MonoClass* vector2 = nullptr;
  MonoClass* vector3 = nullptr;
  MonoClass* quaternion = nullptr;
  MonoClass* color = nullptr;
  MonoClassField* handleField = nullptr;   // NativeObject.handle, also of NativeList and NativeMap
  MonoMethod* identityOf = nullptr;        // Identity.Of(object) -> long
  MonoMethod* delegateMethodId = nullptr;  // Identity.MethodOf(Delegate) -> long
  MonoMethod* delegateTarget = nullptr;    // Identity.TargetOf(Delegate) -> object
  MonoMethod* collect = nullptr;           // Identity.Collect(): a full collection with its finalizers run
  MonoMethod* valueText = nullptr;         // ValueText.Of(value, format, provider) -> string
  MonoClass* int32 = nullptr;
  MonoClass* uint32 = nullptr;
  MonoClass* single = nullptr;
  MonoClass* float64 = nullptr;
  MonoClass* boolean = nullptr;
  MonoClass* string = nullptr;
  MonoClass* int64 = nullptr;
  MonoClass* byte = nullptr;
  MonoClass* dateTime = nullptr;  // System.DateTime: one 64-bit word, ticks and kind
};

// A native object, list or map that script wrappers hold. A handle packs (generation << 32 | slot + 1), so a
// released slot that is used again never answers for an old handle.
struct NativeSlot {
  Ref<Object> ref;                   // a scene-owned object: weak
  std::shared_ptr<Object> owned;     // any other object: shared with the script wrapper
  std::shared_ptr<ValueArray> list;  // a live list
  const void* key = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t weakWrapper = 0;  // weak handle of the one script wrapper, for identity
  // The generation while the slot is in use, 0 while it is free. It is stored after the fields above are filled
  // (release) and cleared before they are emptied, so a reader whose handle matches it (acquire) sees them filled.
  std::atomic<std::uint32_t> live{0};
  // The member type the object was last checked against for this game (type id + 1 << 32 | game generation), so a
  // loop of calls checks once; one word, as calls on several threads may write it.
  std::atomic<std::uint64_t> checked{0};

  struct Held {
    Ref<Object> ref;
    std::shared_ptr<Object> owned;
    std::shared_ptr<ValueArray> list;
  };
};

// Script wrappers' handles may be used on any thread while the main thread wraps and releases objects: a handle is
// looked up without a lock (slots never move), and everything that fills or empties a slot takes `lock_`. A slot is
// emptied only once the script wrapper that holds its handle has been finalized, and wrappers keep themselves alive
// through every call that passes their handle, so no call is still using a slot when it is emptied.
class NativeHandles {
 public:
  // The one script wrapper of a native object (a new one when none is alive); `klass` is the wrapper class.
  MonoObject* WrapObject(const BoxedObject& boxed, MonoClass* klass);
  MonoObject* WrapList(std::shared_ptr<ValueArray> list);
  // A wrapper made by a script constructor takes a new native object.
  void Adopt(MonoObject* wrapper, std::shared_ptr<Object> owned, std::shared_ptr<ValueArray> list);

  // The object behind a handle; throws MissingReferenceError when released or destroyed.
  Object* Get(std::int64_t handle) {
    NativeSlot& s = Slot(handle);
    if (s.owned) return s.owned.get();
    if (s.ref) return s.ref.Raw();
    if (!s.list) throw MissingReferenceError("the native object has been destroyed");
    throw MissingReferenceError("the native object has been released");
  }
  NativeSlot& Slot(std::int64_t handle) {
    auto index = static_cast<std::uint32_t>(handle & 0xffffffff) - 1;
    NativeSlot* s = slots_.Find(index);
    if (!s || s->live.load(std::memory_order_acquire) != static_cast<std::uint32_t>(handle >> 32))
      throw MissingReferenceError("the native object has been released");
    return *s;
  }
  ValueArray& List(std::int64_t handle);
  Value ToValue(std::int64_t handle);

  // From any thread (the finalizer's): queued, released by ReleaseDropped on the main thread.
  void Drop(std::int64_t handle);
  void ReleaseDropped();
  std::size_t held();

 private:
  // A free slot, or a new one; under `lock_`.
  NativeSlot& Take(std::uint32_t& index);
  // Publishes a filled slot and gives its wrapper the handle; under `lock_`.
  void Publish(std::uint32_t index, NativeSlot& s, MonoObject* wrapper);
  MonoObject* Wrap(const void* key, MonoClass* klass, const std::function<void(NativeSlot&)>& fill);
  std::mutex lock_;
  SlotList<NativeSlot, 10> slots_;
  std::vector<std::uint32_t> free_;
  std::unordered_map<const void*, std::uint32_t> byKey_;
  std::mutex droppedLock_;
  std::vector<std::int64_t> dropped_;
};

}  // namespace wf::script

namespace wf {

struct ScriptRuntime::Impl {
  MonoDomain* domain = nullptr;
  MonoImage* api = nullptr;
  std::string apiFolder;  // where the API assembly came from
  std::thread::id mainThread;
  script::Classes classes;
  script::NativeHandles handles;
  mutable std::mutex assembliesLock;
  std::vector<MonoAssembly*> assemblies;                       // script assemblies, oldest first
  std::unordered_map<std::string, MonoClass*> wrapperClasses;  // type description name -> API class
  // Methods found by (class, name, argument count), absent ones too; classes never change once loaded.
  struct MethodKey {
    MonoClass* klass;
    int arity;
    std::string name;
    bool operator==(const MethodKey&) const = default;
  };
  struct MethodKeyHash {
    std::size_t operator()(const MethodKey& k) const {
      return std::hash<std::string>()(k.name) ^ (reinterpret_cast<std::uintptr_t>(k.klass) * 31 + k.arity);
    }
  };
  std::unordered_map<MethodKey, std::unique_ptr<script::MethodEntry>, MethodKeyHash> methods;
};

}  // namespace wf

namespace wf::script {

ScriptRuntime::Impl& Rt();
MonoDomain* Domain();

// Value -> runtime object: numbers and bools boxed, text as a string, vectors as Vector3, objects by wrapper,
// arrays as live lists.
MonoObject* ToScript(const Value& value);
// Runtime object -> Value, keeping the kind.
Value FromScript(MonoObject* object);

// One argument for an invoke: fills `storage` and gives the pointer the runtime wants for a parameter of `type`.
// Throws wf::Error when the value does not fit.
struct ArgSlot {
  union {
    std::int32_t i;
    std::uint32_t u;
    float f[4];
    double d;
    std::int64_t l;
    MonoBoolean b;
    MonoObject* o;
  };
};
void* ToArgument(const Value& value, MonoType* type, ArgSlot& storage);
void* ToArgument(const Value& value, const ParamInfo& param, ArgSlot& storage);
// An out or ref parameter after the call.
Value FromArgument(MonoType* type, const ArgSlot& storage);

// A runtime exception as ScriptError (message, script stack).
ScriptError ToError(MonoObject* exception);
// Raises the native exception being handled in the script that called the internal call, once it returns.
void RaisePending();

// The text of a runtime string; "" for null.
std::string Text(MonoString* s);
// A script value's own text under a format item's format ("" for none), by the provider of the culture in force.
std::string ValueText(MonoObject* value, std::string_view format);

// A class by full name in the script assemblies (newest first), then the API assembly; null when absent.
MonoClass* FindClass(std::string_view fullName);
// Finds a method by name and parameter count on a class and then its bases.
MonoMethod* FindMethod(MonoClass* klass, const char* name, int arity);
// Invokes and turns a script exception into ScriptError.
MonoObject* InvokeChecked(MonoMethod* method, void* self, void** args);

// Attaches the calling thread for the scope when it is not the runtime's yet.
class ThreadScope {
 public:
  ThreadScope();
  ~ThreadScope();

 private:
  MonoThread* attached_ = nullptr;
};

void RegisterNativeCalls();

}  // namespace wf::script
