// The start-up services scripts call: the bridge's file read, hex text and calls back into the API object.
#include <map>

#include "bindings/bindings.h"
#include "core/behaviour_util.h"
#include "core/update_list.h"
#include "platform/base/application.h"
#include "platform/base/type_info.h"
#include "platform/scene/scene_object.h"
#include "platform/script/script_callback.h"
#include "startup/call_js_api.h"
#include "startup/path_util.h"
#include "startup/script_adapters.h"

namespace game::bindings {

namespace {

// Turns what a script passes into an argument list: None gives no arguments, an array is spread
// into its elements, and anything else becomes one argument. To pass an array as a single argument
// the script has to wrap it: [1, 2] arrives as two arguments, [[1, 2]] as one.
wf::ValueArray ArgsOf(const wf::Value& args) {
  if (args.IsNone()) return {};
  if (args.kind() == wf::ValueKind::Array) return args.AsArray();
  return {args};
}

// None gives an empty buffer. One bad element throws, so a caller gets either the whole buffer or
// nothing.
std::vector<std::uint8_t> BytesOf(const wf::Value& bytes) {
  std::vector<std::uint8_t> out;
  if (bytes.IsNone()) return out;
  for (const wf::Value& b : bytes.AsArray()) {
    std::int32_t v = b.ToInt();
    // The check has to come before the cast, because narrowing wraps: 256 would be stored as 0 and
    // -1 as 255.
    if (v < 0 || v > 255) throw wf::Error("not a byte: " + b.ToText());
    out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

void CallJsFun(std::string funName, wf::Value args) { CallJSApi::CallJsFun(funName, ArgsOf(args)); }
void CallLoadJsObjToCs() { CallJSApi::CallLoadJsObjToCs(); }

// No result becomes None, while a result of zero bytes becomes an empty array, so a script can
// tell the two apart. Each byte is widened as unsigned, so 0xFF reaches the script as 255.
wf::Value LoadDataFromStreamPath(std::string fileName, std::int32_t max) {
  auto bytes = CallJSApi::LoadDataFromStreamPath(fileName, max);
  if (!bytes) return {};
  wf::ValueArray out;
  out.reserve(bytes->size());
  for (std::uint8_t b : *bytes) out.emplace_back(static_cast<std::int32_t>(b));
  return wf::Value(std::move(out));
}

// The bytes pass through BytesOf first, so a number outside 0 to 255 throws before the bridge is
// called.
std::string Bytes2String(wf::Value bytes, std::string arg) { return CallJSApi::Bytes2String(BytesOf(bytes), arg); }

// The content paths; the slots wait for static fields in the type descriptions.
std::string StreamingAssetsPath(std::string path) { return PathUtil::StreamingAssetsPath(path); }
std::string PersistentDataPath(std::string path) { return PathUtil::PersistentDataPath(path); }
std::string CheckPath(std::string path) { return PathUtil::CheckPath(path); }
std::string ServerPath(std::string path) { return PathUtil::ServerPath(path); }
std::string JoinPath(std::string pathA, std::string pathB) { return PathUtil::JoinPath(pathA, pathB); }
std::string GetFilePathWithoutExtension(std::string path) { return PathUtil::GetFilePathWithoutExtension(path); }

// An empty reference becomes None instead of a value that boxes a null object.
wf::Value JavaValue(wf::JavaRef ref) {
  return ref ? wf::Value(std::static_pointer_cast<wf::Object>(ref)) : wf::Value();
}

// The script's value is unwrapped with AsJava and the answer wrapped again by JavaValue, so an
// object returned here can be handed on to GetJavaString or CallJavaAJO.
wf::Value GetJavaStaticAJO(wf::Value javaClass, std::string name) {
  return JavaValue(CallJSApi::GetJavaStaticAJO(wf::JavaBridge::AsJava(javaClass), name));
}
std::string GetJavaString(wf::Value object, std::string name) {
  return CallJSApi::GetJavaString(wf::JavaBridge::AsJava(object), name);
}
wf::Value CallJavaAJO(wf::Value object, std::string name) {
  return JavaValue(CallJSApi::CallJavaAJO(wf::JavaBridge::AsJava(object), name));
}

// Script classes as routines, update items and components, and the script layer's per-frame hook.
struct ScriptHost {};

// Returns a non-null script object or throws, so callers use the result unchecked. A value that is
// not boxed, one that owns nothing and one that owns another kind of object all end in the same
// error; what completes its text, as in "not a script object for a routine".
wf::ScriptObjectPtr ScriptObjectOf(const wf::Value& v, const char* what) {
  const wf::BoxedObject* boxed = v.AsBoxed();
  auto object = boxed ? std::dynamic_pointer_cast<wf::ScriptObject>(boxed->owned) : nullptr;
  if (!object) throw wf::Error(std::string("not a script object for ") + what);
  return object;
}

}  // namespace

namespace {
// The engine's handle of a running routine, as scripts hold it: true while it runs.
class ScriptRoutineHandle : public wf::Object {
 public:
  explicit ScriptRoutineHandle(wf::RoutineHandle h = {}) : handle(std::move(h)) {}
  // The lookup goes by string, so this name must stay equal to the one RegisterRoutineHandle
  // registers.
  const wf::TypeInfo* GetTypeInfo() const override { return wf::TypeRegistry::Instance().Find("Coroutine"); }
  bool IsRunning() const { return handle.IsRunning(); }
  wf::RoutineHandle handle;
};

// Wraps the script's enumerator in an adaptor and runs that as an engine routine. The adaptor is
// moved into Run, so nothing here keeps it. A value that is no script object throws before a
// routine exists.
wf::Routine ScriptRoutine(const wf::Value& enumerator) {
  auto adaptor =
      RoutineAdapter().CreateCLRInstance(ScriptRuntimeMgr::appdomain(), ScriptObjectOf(enumerator, "a routine"));
  return RoutineAdapter::Run(std::move(adaptor));
}
}  // namespace

// Shared with the core framework's names for the same entries.
wf::Value ScriptStartRoutine(wf::Value enumerator) {
  // The handle is boxed in a shared object, so the script can keep it and poll IsRunning after
  // this call has returned.
  return wf::Value(std::make_shared<ScriptRoutineHandle>(BehaviourUtil::StartRoutine(ScriptRoutine(enumerator))));
}
wf::Value ScriptStartRoutineWithId(wf::Value enumerator, std::uint32_t id) {
  // Differs from ScriptStartRoutine only in passing the id on to BehaviourUtil.
  return wf::Value(std::make_shared<ScriptRoutineHandle>(BehaviourUtil::StartRoutine(ScriptRoutine(enumerator), id)));
}
void RegisterRoutineHandle() {
  wf::TypeBuilder<ScriptRoutineHandle>("Coroutine").Property<&ScriptRoutineHandle::IsRunning>("IsRunning");
}

// One update item per script object, so adding twice lists it once and removing finds it.
struct ScriptUpdateItems {
  // Keyed by the script object's identity, so different values that box the same object reach the
  // same entry. The map shares ownership of the adaptor, which keeps it alive until
  // ScriptRemoveUpdate erases the entry.
  std::map<std::uintptr_t, std::shared_ptr<IZUpdateAdapter::Adaptor>> items;
};

void ScriptAddUpdate(wf::Value item) {
  auto object = ScriptObjectOf(item, "an update item");
  // Indexing creates an empty slot the first time an object is seen, and only then is an adaptor
  // built. A second add finds the slot filled and hands AllUpdate the same pointer again.
  auto& slot = wf::Lazy<ScriptUpdateItems>().items[object->identity()];
  if (!slot) slot = std::make_shared<IZUpdateAdapter::Adaptor>(ScriptRuntimeMgr::appdomain(), object);
  AllUpdate::AddUpdate(slot);
}

void ScriptRemoveUpdate(wf::Value item) {
  auto& items = wf::Lazy<ScriptUpdateItems>().items;
  auto it = items.find(ScriptObjectOf(item, "an update item")->identity());
  // Removing an object that was never added, or was already removed, does nothing; a value that is
  // no script object has thrown by then.
  if (it == items.end()) return;
  // The adaptor must leave AllUpdate before the erase, which invalidates the iterator it is read
  // through. Adding the object again later builds a new adaptor.
  AllUpdate::RemoveUpdate(it->second);
  items.erase(it);
}

void ScriptSetILUpdate(wf::Value callback) { ILUpdate::SetILUpdate(wf::ToDelegate<void()>(callback)); }

namespace {

// A name that matches nothing gives None, so scripts test the result before using it.
wf::Value FindGameObject(std::string name) {
  wf::SceneObject* found = wf::SceneObject::Find(name);
  return found ? wf::Value(wf::Ref<wf::SceneObject>(found)) : wf::Value();
}

// Two failures look different to the script: a missing scene object throws, while an adapter that
// returns no component gives false.
bool AddScriptComponent(wf::Value gameObject, std::string fullName) {
  auto target = gameObject.AsRef<wf::SceneObject>();
  if (!target) throw wf::MissingReferenceError("no scene object to add " + fullName + " to");
  return ScriptComponentAdapter::Add(*target, fullName) != nullptr;
}

}  // namespace

void RegisterStartup() {
  wf::TypeBuilder<ScriptHost>("ScriptHost", wf::TypeKind::Static)
      .Method<&ScriptStartRoutine>("StartRoutine")
      .Method<&ScriptAddUpdate>("AddUpdate")
      .Method<&ScriptRemoveUpdate>("RemoveUpdate")
      .Method<&ScriptSetILUpdate>("SetILUpdate")
      .Method<&FindGameObject>("FindGameObject")
      .Method<&AddScriptComponent>("AddScriptComponent");
  // The functions bound here are this file's wrappers, which convert between script values and the
  // types CallJSApi takes.
  wf::TypeBuilder<CallJSApi>("CallJSApi", wf::TypeKind::Static)
      .Method<&CallJsFun>("CallJsFun")
      .Method<&CallLoadJsObjToCs>("CallLoadJsObjToCs")
      .Method<&LoadDataFromStreamPath>("LoadDataFromStreamPath")
      .Method<&Bytes2String>("Bytes2String")
      .Method<&GetJavaStaticAJO>("GetJavaStaticAJO")
      .Method<&GetJavaString>("GetJavaString")
      .Method<&CallJavaAJO>("CallJavaAJO");
  wf::TypeBuilder<PathUtil>("PathUtil", wf::TypeKind::Static)
      .Method<&PathUtil::Init>("Init")
      .Method<&PathUtil::GetPersistentDataPath>("GetPersistentDataPath")
      .Method<&PathUtil::GetArchAbi>("GetArchAbi")
      .Method<&StreamingAssetsPath>("StreamingAssetsPath")
      .Method<&PersistentDataPath>("PersistentDataPath")
      .Method<&CheckPath>("CheckPath")
      .Method<&ServerPath>("ServerPath")
      .Method<&JoinPath>("JoinPath")
      .Method<&GetFilePathWithoutExtension>("GetFilePathWithoutExtension");
  // The numbers are written out, so reordering the lines changes nothing, but renumbering an entry
  // changes what a script sends for it. They run from 1 to 13, and 0 has no name.
  wf::EnumBuilder("JsObjToCSID")
      .Entry("levelData", 1)
      .Entry("playerData", 2)
      .Entry("heroData", 3)
      .Entry("arenaData", 4)
      .Entry("robData", 5)
      .Entry("kruunuData", 6)
      .Entry("guideData", 7)
      .Entry("bossData", 8)
      .Entry("ShiliBossData", 9)
      .Entry("fightforData", 10)
      .Entry("campfightData", 11)
      .Entry("provingGround", 12)
      .Entry("arenaInterServiceData", 13);
}

}  // namespace game::bindings
