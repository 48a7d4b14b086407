/*
 * Hosts the Mono runtime inside the process and carries calls from native code into scripts. Start
 * has to succeed first: before it, LoadAssembly throws, while type lookups and calls quietly give
 * nothing. A call by name finds the class, then the method by argument count, converts the
 * arguments, runs it, writes by-reference arguments back and converts the result. Loaded
 * assemblies are kept in a list under a lock, newest last, and searched from the end; the method
 * cache has no lock and belongs to the main thread. Script objects are held through garbage
 * collector handles.
 */
#include "platform/script/script_runtime.h"

#include <dlfcn.h>
#include <mono/metadata/mono-config.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/base/application.h"
#include "platform/scene/scene.h"
#include "platform/script/script_mono.h"

namespace wf {

namespace {
ScriptRuntime* g_runtime = nullptr;  // made on first use and kept for the process: the runtime cannot restart
// Kept outside the runtime object, so it can be set before the runtime is made. Null means there
// is nothing to register.
ScriptRuntime::Registrar g_registrar = nullptr;

// An empty marker. Its presence in the current Application records that the bindings were
// registered for this game; a fresh game lacks it, so they are registered again.
struct BindingsRegistered {};

// Releases, once a frame, the native objects whose script wrappers the finalizer thread has dropped since; without
// it they would be held until an explicit collection, which a running game never makes.
void ReleaseDroppedNow() { ScriptRuntime::Instance().ReleaseDropped(); }
// Ties the frame hook to the life of the Application that holds this object: added on
// construction, removed on destruction.
struct DroppedRelease {
  DroppedRelease() { SceneWorld::Instance().AddFrameHook(Action::Bind<&ReleaseDroppedNow>()); }
  ~DroppedRelease() {
    // During teardown the scene world may already be gone. Find only looks, so the hook is removed
    // just when there is still a world to remove it from.
    if (Application::Current().Find<SceneWorld>())
      SceneWorld::Instance().RemoveFrameHook(Action::Bind<&ReleaseDroppedNow>());
  }
  // A copy would remove the hook in its own destructor while the original still relied on it.
  DroppedRelease(const DroppedRelease&) = delete;
  DroppedRelease& operator=(const DroppedRelease&) = delete;
};

// A JVM started in this process owns the signal handlers; the runtime must chain to them.
bool JavaVmPresent() {
  using GetVms = int (*)(void**, int, int*);
  // Looks the function up at run time, so the program needs no link to a JVM and works where none
  // is installed.
  auto get = reinterpret_cast<GetVms>(dlsym(RTLD_DEFAULT, "JNI_GetCreatedJavaVMs"));
  if (!get)
    if (void* jvm = dlopen("libjvm.so", RTLD_NOLOAD | RTLD_LAZY)) {  // the bridge loads it privately
      get = reinterpret_cast<GetVms>(dlsym(jvm, "JNI_GetCreatedJavaVMs"));
      // Gives back only the reference that this dlopen took. RTLD_NOLOAD succeeds only for a
      // library already in the process, so whoever loaded it keeps it there and the function
      // pointer stays usable.
      dlclose(jvm);
    }
  if (!get) return false;
  void* vm = nullptr;
  int count = 0;
  // The library being loaded isn't enough: with no machine created yet, count stays 0 and the
  // answer is false.
  return get(&vm, 1, &count) == 0 && count > 0;
}

// References between loaded assemblies resolve to the ones already loaded, wherever they came from.
MonoAssembly* PreloadLoaded(MonoAssemblyName* name, char**, void*) {
  // The hook is installed before the API assembly is opened, so it can run while Start is still at
  // work. Null leaves the search to the runtime's usual rules.
  if (!g_runtime || !g_runtime->IsStarted()) return nullptr;
  auto& rt = g_runtime->impl();
  const char* wanted = mono_assembly_name_get_name(name);
  if (rt.api && std::strcmp(mono_image_get_name(rt.api), wanted) == 0) return mono_image_get_assembly(rt.api);
  std::lock_guard lock(rt.assembliesLock);
  // From the newest backwards, so when several loaded assemblies share a name the latest one is
  // used.
  for (auto it = rt.assemblies.rbegin(); it != rt.assemblies.rend(); ++it)
    if (std::strcmp(mono_image_get_name(mono_assembly_get_image(*it)), wanted) == 0) return *it;
  return nullptr;
}

// Throws on a missing class, so that Start fails with its name instead of storing a null that
// would surface later.
MonoClass* ApiClass(MonoImage* api, const char* name) {
  MonoClass* k = mono_class_from_name(api, "Wavefall", name);
  if (!k) throw Error(std::string("the script API lacks Wavefall.") + name);
  return k;
}

// Splits at the last dot: "Game.Ui.Panel" gives "Game.Ui" and "Panel". A name without a dot gets
// an empty namespace, which is how Mono names the global one.
void SplitName(std::string_view fullName, std::string& ns, std::string& name) {
  auto dot = fullName.rfind('.');
  ns = dot == std::string_view::npos ? std::string() : std::string(fullName.substr(0, dot));
  name = std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}
}  // namespace

// The base class is initialized first, so the full text is built from message and stack before the
// stack is moved into its member.
ScriptError::ScriptError(std::string message, std::string scriptStack, ScriptObjectPtr thrown)
    : Error(scriptStack.empty() ? message : message + "\n" + scriptStack),
      scriptStack_(std::move(scriptStack)),
      thrown_(std::move(thrown)) {}

ScriptRuntime& ScriptRuntime::Instance() {
  if (!g_runtime) g_runtime = new ScriptRuntime();
  return *g_runtime;
}

ScriptRuntime::ScriptRuntime() : impl_(std::make_unique<Impl>()) {}
// Defined here and not in the header, because destroying the unique_ptr needs the complete Impl.
ScriptRuntime::~ScriptRuntime() = default;

void ScriptRuntime::SetBindingRegistrar(Registrar registrar) { g_registrar = registrar; }

void ScriptRuntime::EnsureBindings() {
  auto& app = Application::Current();
  if (app.Find<BindingsRegistered>()) return;
  // The marker is set before the registrar runs. Registration can name and resolve types, which
  // leads back here, and the nested call must return at once instead of starting over.
  app.Get<BindingsRegistered>();
  app.Get<DroppedRelease>();
  if (g_registrar) g_registrar();
}

// The order of the steps matters: process settings come before the runtime is created, internal
// calls before the API is loaded, and started_ is set only after every class and method has been
// found.
void ScriptRuntime::Start(const std::string& apiFolder) {
  if (started_) {
    // The API cannot be swapped under scripts built against another; carrying on would only fail later, at the
    // first type that needs what the other API has.
    if (apiFolder != impl_->apiFolder)
      throw Error("the script runtime already runs on the API in " + impl_->apiFolder + "; it cannot start again on " +
                  apiFolder);
    return;
  }
  // The final 0 keeps a value that is already in the environment. The runtime reads the variable
  // while it initializes, so it has to be set before that.
  setenv("MONO_THREADS_SUSPEND", "preemptive", 0);  // the default mode aborts an embedded runtime
  // Has to precede mono_jit_init_version, which installs the runtime's signal handlers.
  if (JavaVmPresent()) mono_set_signal_chaining(true);
  mono_config_parse(nullptr);
  mono_install_assembly_preload_hook(&PreloadLoaded, nullptr);
  Impl& rt = *impl_;
  rt.domain = mono_jit_init_version("Wavefall", "v4.0.30319");
  if (!rt.domain) throw Error("the script runtime did not start");
  // Remembered because only this thread may use the method cache; see CachedMethod.
  rt.mainThread = std::this_thread::get_id();
  script::RegisterNativeCalls();
  std::string path = apiFolder + "/Wavefall.Api.dll";
  MonoAssembly* api = mono_domain_assembly_open(rt.domain, path.c_str());
  if (!api) throw Error("the script API assembly cannot be loaded: " + path);
  rt.api = mono_assembly_get_image(api);
  rt.apiFolder = apiFolder;
  auto& c = rt.classes;
  c.nativeObject = ApiClass(rt.api, "NativeObject");
  c.nativeList = ApiClass(rt.api, "NativeList");
  c.nativeMap = ApiClass(rt.api, "NativeMap");
  c.nativeException = ApiClass(rt.api, "NativeException");
  c.missingReference = ApiClass(rt.api, "MissingReferenceException");
  // These two come from the core library, where the lookup returns null instead of throwing. The
  // combined test further down catches that.
  c.formatException = mono_class_from_name(mono_get_corlib(), "System", "FormatException");
  c.argumentOutOfRange = mono_class_from_name(mono_get_corlib(), "System", "ArgumentOutOfRangeException");
  c.vector2 = ApiClass(rt.api, "Vector2");
  c.vector3 = ApiClass(rt.api, "Vector3");
  c.quaternion = ApiClass(rt.api, "Quaternion");
  c.color = ApiClass(rt.api, "Color");
  c.handleField = mono_class_get_field_from_name(c.nativeObject, "handle");
  MonoClass* identity = ApiClass(rt.api, "Identity");
  // Script methods are found by name and parameter count, here Identity.Of with one parameter. A
  // missing one gives null, which is also caught below.
  c.identityOf = mono_class_get_method_from_name(identity, "Of", 1);
  c.delegateMethodId = mono_class_get_method_from_name(identity, "MethodOf", 1);
  c.delegateTarget = mono_class_get_method_from_name(identity, "TargetOf", 1);
  c.collect = mono_class_get_method_from_name(identity, "Collect", 0);
  // Looked up without ApiClass, so an API that lacks this class is reported by the combined test
  // as a mismatch.
  if (MonoClass* text = mono_class_from_name(rt.api, "Wavefall", "ValueText"))
    c.valueText = mono_class_get_method_from_name(text, "Of", 3);
  c.int32 = mono_get_int32_class();
  c.uint32 = mono_get_uint32_class();
  c.single = mono_get_single_class();
  c.float64 = mono_get_double_class();
  c.boolean = mono_get_boolean_class();
  c.string = mono_get_string_class();
  c.int64 = mono_get_int64_class();
  c.byte = mono_get_byte_class();
  c.dateTime = mono_class_from_name(mono_get_corlib(), "System", "DateTime");
  // The size asked for is that of the unboxed value, which must be exactly 8 bytes.
  if (!c.dateTime || mono_class_value_size(c.dateTime, nullptr) != sizeof(std::uint64_t))
    throw Error("the script runtime's dates are not the 64-bit word of ticks and kind that dates cross as");
  if (!c.handleField || !c.quaternion || !c.color || !c.identityOf || !c.delegateMethodId || !c.delegateTarget ||
      !c.collect || !c.valueText || !c.formatException || !c.argumentOutOfRange)
    throw Error("the script API assembly is not the one this program was built with");
  // Set before EnsureBindings, so a registrar that calls back into the runtime finds it started.
  started_ = true;
  EnsureBindings();
}

ScriptAssembly ScriptRuntime::LoadAssembly(std::span<const std::uint8_t> image, std::string_view name) {
  if (!started_) throw Error("the script runtime has not started");
  // The caller may be a thread the runtime has never seen, and it must be attached before it makes
  // any other Mono call.
  script::ThreadScope thread;
  std::string label(name);
  // The runtime keeps images by the name they were opened under and hands back the first one for a later image of
  // that name, whatever its bytes: a second module loaded as "ilrhf" would be the first one again, and bytes that
  // are no assembly at all would pass. Each image is opened under a name of its own.
  static std::atomic<std::uint64_t> loads{0};
  // One counter serves all labels: loading "ui", "map" and "ui" first gives "ui#1", "map#2" and
  // "ui#3". It is atomic because any thread may load.
  std::string imageName = label + "#" + std::to_string(++loads);
  MonoImageOpenStatus status = MONO_IMAGE_OK;
  // The runtime copies the bytes, so the caller's buffer need not outlive the call.
  MonoImage* img = mono_image_open_from_data_with_name(reinterpret_cast<char*>(const_cast<std::uint8_t*>(image.data())),
                                                       static_cast<std::uint32_t>(image.size()),
                                                       /*need_copy=*/1, &status, /*refonly=*/0, imageName.c_str());
  if (!img || status != MONO_IMAGE_OK)
    throw ScriptError("the script image " + label + " is not an assembly: " + mono_image_strerror(status), "");
  MonoAssembly* assembly = mono_assembly_load_from_full(img, imageName.c_str(), &status, 0);
  mono_image_close(img);  // the assembly keeps its own reference
  if (!assembly || status != MONO_IMAGE_OK)
    throw ScriptError("the script assembly " + label + " was refused: " + mono_image_strerror(status), "");
  {
    // An assembly of a name already loaded comes back as that one; it is now the newest.
    std::lock_guard lock(impl_->assembliesLock);
    // Removing it before adding it at the end keeps each assembly in the list once and makes the
    // order mean age. FindClass and PreloadLoaded both depend on that.
    std::erase(impl_->assemblies, assembly);
    impl_->assemblies.push_back(assembly);
  }
  // The returned name is the one inside the assembly, which can differ from the label the caller
  // passed.
  return {mono_image_get_name(mono_assembly_get_image(assembly)), assembly};
}

namespace script {
// Searches script assemblies from newest to oldest, then the API. A type in a reloaded module
// therefore hides its older namesake, and a script type hides an API type of the same full name.
// Null when nothing matches.
MonoClass* FindClass(std::string_view fullName) {
  auto& rt = Rt();
  std::string ns, name;
  SplitName(fullName, ns, name);
  {
    std::lock_guard lock(rt.assembliesLock);
    for (auto it = rt.assemblies.rbegin(); it != rt.assemblies.rend(); ++it)
      if (MonoClass* k = mono_class_from_name(mono_assembly_get_image(*it), ns.c_str(), name.c_str())) return k;
  }
  return rt.api ? mono_class_from_name(rt.api, ns.c_str(), name.c_str()) : nullptr;
}
}  // namespace script

bool ScriptRuntime::HasType(std::string_view fullName) const { return started_ && script::FindClass(fullName); }

ScriptObjectPtr ScriptRuntime::New(std::string_view fullName) {
  // A runtime not yet started and an unknown type both give null. A type that exists but can't be
  // constructed is an error.
  if (!started_) return nullptr;
  MonoClass* klass = script::FindClass(fullName);
  if (!klass) return nullptr;
  // Only allocates; no constructor has run until InvokeChecked below.
  MonoObject* obj = mono_object_new(impl_->domain, klass);
  if (!obj) throw Error("the script type " + std::string(fullName) + " cannot be made");
  MonoMethod* ctor = mono_class_get_method_from_name(klass, ".ctor", 0);
  if (!ctor) throw Error("the script type " + std::string(fullName) + " has no constructor without arguments");
  script::InvokeChecked(ctor, obj, nullptr);
  // The 0 asks for an unpinned handle: it keeps the object alive but lets the collector move it,
  // so ScriptObject reads the address anew each time.
  return std::make_shared<ScriptObject>(mono_gchandle_new(obj, 0));
}

namespace {
// Main-thread calls remember what they found; other threads look up each time.
const script::MethodEntry* CachedMethod(MonoClass* klass, std::string_view method, int arity,
                                        script::MethodEntry& scratch) {
  auto& rt = script::Rt();
  // The argument count is part of the key, so calling one name with one and with two arguments
  // makes two entries.
  ScriptRuntime::Impl::MethodKey key{klass, arity, std::string(method)};
  bool main = std::this_thread::get_id() == rt.mainThread;
  if (main)
    if (auto it = rt.methods.find(key); it != rt.methods.end()) return it->second.get();
  MonoMethod* m = script::FindMethod(klass, key.name.c_str(), arity);
  std::unique_ptr<script::MethodEntry> entry;
  // A missing method leaves the entry null, and the main thread stores that null too, so repeated
  // calls to a method the class lacks don't search again.
  if (m) entry = std::make_unique<script::MethodEntry>(script::DescribeMethod(m));
  if (!main) {
    if (!entry) return nullptr;
    // The result then lives in the caller's scratch, which must outlast its use. On the main
    // thread it points to a heap entry that stays in place when the map grows.
    scratch = *entry;
    return &scratch;
  }
  return rt.methods.emplace(std::move(key), std::move(entry)).first->second.get();
}

// Needs exactly as many arguments as the method has parameters, as m.params is indexed by
// argument. InvokeOn ensures this by looking the method up by args.size(), and the handle overload
// of Invoke by comparing the counts.
Value InvokeEntry(const script::MethodEntry& m, MonoObject* self, ValueArray& args) {
  if (args.size() > script::kMaxArgs) throw Error("a script call takes at most 16 arguments");
  // On the stack, where the collector sees and pins what the arguments point to.
  script::ArgSlot storage[script::kMaxArgs];
  void* params[script::kMaxArgs];
  for (std::size_t i = 0; i < args.size(); ++i) {
    try {
      params[i] = script::ToArgument(args[i], m.params[i], storage[i]);
    } catch (const std::exception& e) {
      // Prefixes the conversion error with its place, counted from 1: a failure at i = 1 reads
      // "argument 2 of Panel.Show: ...".
      throw Error("argument " + std::to_string(i + 1) + " of " + mono_class_get_name(mono_method_get_class(m.method)) +
                  "." + mono_method_get_name(m.method) + ": " + e.what());
    }
  }
  MonoObject* result = script::InvokeChecked(m.method, self, args.empty() ? nullptr : params);
  // Reached only if the script returned normally. After a script exception args keeps the values
  // it had before the call.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (m.params[i].byref) args[i] = script::FromArgument(m.params[i].type, storage[i]);
  return script::FromScript(result);
}

Value InvokeMethod(MonoMethod* m, MonoObject* self, ValueArray& args) {
  // Describes the method anew on each call; the cache is keyed by class and name, and serves only
  // the calls made by name.
  return InvokeEntry(script::DescribeMethod(m), self, args);
}

Value InvokeOn(MonoClass* klass, MonoObject* self, std::string_view method, ValueArray& args) {
  script::MethodEntry scratch;
  const script::MethodEntry* m = CachedMethod(klass, method, static_cast<int>(args.size()), scratch);
  // A missing method isn't an error here: nothing runs and the result is none.
  if (!m) return {};
  return InvokeEntry(*m, self, args);
}
}  // namespace

Value ScriptRuntime::Invoke(const ScriptObjectPtr& self, std::string_view method, ValueArray& args) {
  if (!started_ || !self) return {};
  auto* obj = static_cast<MonoObject*>(self->target());
  // Uses the object's actual class, so an override in a derived type is found first.
  return InvokeOn(mono_object_get_class(obj), obj, method, args);
}
Value ScriptRuntime::Invoke(const ScriptObjectPtr& self, std::string_view method, ValueArray&& args) {
  // Inside this function args is a named variable, so the call picks the overload taking an lvalue
  // and doesn't recurse. Values written back go away with the temporary.
  return Invoke(self, method, args);
}

Value ScriptRuntime::InvokeStatic(std::string_view fullName, std::string_view method, ValueArray& args) {
  if (!started_) return {};
  MonoClass* klass = script::FindClass(fullName);
  // An unknown type gives none, just as an unknown method does, so a caller that must tell them
  // apart asks HasType first.
  if (!klass) return {};
  return InvokeOn(klass, nullptr, method, args);
}
Value ScriptRuntime::InvokeStatic(std::string_view fullName, std::string_view method, ValueArray&& args) {
  return InvokeStatic(fullName, method, args);
}

bool ScriptRuntime::HasMethod(const ScriptObjectPtr& self, std::string_view method, int arity) const {
  if (!started_ || !self) return false;
  std::string name(method);
  return script::FindMethod(mono_object_get_class(static_cast<MonoObject*>(self->target())), name.c_str(), arity);
}

ScriptRuntime::MethodHandle ScriptRuntime::FindMethod(const ScriptObjectPtr& self, std::string_view method,
                                                      int arity) const {
  if (!started_ || !self) return nullptr;
  std::string name(method);
  return script::FindMethod(mono_object_get_class(static_cast<MonoObject*>(self->target())), name.c_str(), arity);
}

Value ScriptRuntime::Invoke(MethodHandle method, const ScriptObjectPtr& self, ValueArray& args) {
  if (!started_ || !method) return {};
  auto* m = static_cast<MonoMethod*>(const_cast<void*>(method));
  // A handle doesn't carry the count it was looked up with, so it is compared here, before
  // InvokeEntry indexes the parameters.
  if (static_cast<int>(args.size()) != static_cast<int>(mono_signature_get_param_count(mono_method_signature(m))))
    throw Error(std::string("wrong argument count for the script method ") + mono_method_get_name(m));
  // A null self calls the method without a receiver, as a static method needs.
  return InvokeMethod(m, self ? static_cast<MonoObject*>(self->target()) : nullptr, args);
}

std::string ScriptRuntime::DeclaringType(MethodHandle method) const {
  MonoClass* k = mono_method_get_class(static_cast<MonoMethod*>(const_cast<void*>(method)));
  std::string ns = mono_class_get_namespace(k);
  return ns.empty() ? mono_class_get_name(k) : ns + "." + mono_class_get_name(k);
}

bool ScriptRuntime::IsScriptMethod(MethodHandle method) const {
  MonoImage* image = mono_class_get_image(mono_method_get_class(static_cast<MonoMethod*>(const_cast<void*>(method))));
  std::lock_guard lock(impl_->assembliesLock);
  // Only assemblies taken in by LoadAssembly are in this list, so a method inherited from the core
  // library gives false.
  for (MonoAssembly* a : impl_->assemblies)
    if (mono_assembly_get_image(a) == image) return true;
  return false;
}

void ScriptRuntime::Collect() {
  if (!started_) return;
  // Waits for the finalizer thread, so what scripts dropped is released now.
  script::InvokeChecked(impl_->classes.collect, nullptr, nullptr);
  // Comes after the collection, because the finalizers it ran are what marks native objects as
  // dropped.
  ReleaseDropped();
}

void ScriptRuntime::ReleaseDropped() {
  if (started_) impl_->handles.ReleaseDropped();
}

std::size_t ScriptRuntime::heldNativeObjects() const { return impl_->handles.held(); }

void ScriptRuntime::AddInternalCall(const char* name, const void* function) { mono_add_internal_call(name, function); }

// Script objects held from native code.

ScriptObject::ScriptObject(std::uint32_t gcHandle) : gcHandle_(gcHandle) {}
ScriptObject::~ScriptObject() {
  if (gcHandle_) mono_gchandle_free(gcHandle_);
}

// Read through the handle on every call, because the collector may have moved the object since the
// last one.
void* ScriptObject::target() const { return mono_gchandle_get_target(gcHandle_); }

std::string ScriptObject::typeName() const {
  MonoClass* k = mono_object_get_class(static_cast<MonoObject*>(target()));
  std::string ns = mono_class_get_namespace(k);
  return ns.empty() ? mono_class_get_name(k) : ns + "." + mono_class_get_name(k);
}

std::optional<std::string> ScriptObject::FormatText(std::string_view format) const {
  return script::ValueText(static_cast<MonoObject*>(target()), format);
}

std::uintptr_t ScriptObject::identity() const {
  // An object reference is passed as the pointer itself, not as a pointer to it. The 64-bit result
  // comes back boxed, hence the unboxing below.
  void* args[] = {target()};
  MonoObject* id = script::InvokeChecked(script::Rt().classes.identityOf, nullptr, args);
  return static_cast<std::uintptr_t>(*static_cast<std::int64_t*>(mono_object_unbox(id)));
}

}  // namespace wf
