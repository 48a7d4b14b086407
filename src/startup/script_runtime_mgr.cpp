#include "startup/script_runtime_mgr.h"

#include <cstdlib>

#include "core/edebug.h"
#include "platform/base/application.h"
#include "startup/script_adapters.h"

#ifndef WF_SCRIPT_DIR
#define WF_SCRIPT_DIR "script"
#endif

namespace game {

namespace {
std::string* g_apiFolder = nullptr;  // set before the domain starts, kept for the process like the domain

// Where the script API assembly lies: the folder the process chose, else the build's script folder unless the
// environment names another.
std::string ApiFolder() {
  if (g_apiFolder && !g_apiFolder->empty()) return *g_apiFolder;
  const char* dir = std::getenv("WF_SCRIPT_DIR");
  return dir && *dir ? dir : WF_SCRIPT_DIR;
}
}  // namespace

ScriptRuntimeMgr& ScriptRuntimeMgr::Instance() { return wf::Lazy<ScriptRuntimeMgr>(); }

void ScriptRuntimeMgr::SetApiFolder(std::string folder) {
  std::lock_guard guard(lockObj());
  if (!g_apiFolder) g_apiFolder = new std::string();
  *g_apiFolder = std::move(folder);
}

std::mutex& ScriptRuntimeMgr::lockObj() {
  static std::mutex lock;
  return lock;
}

ILAppDomain* ScriptRuntimeMgr::appdomain() {
  std::lock_guard guard(lockObj());
  auto& runtime = wf::ScriptRuntime::Instance();
  if (!runtime.IsStarted()) runtime.Start(ApiFolder());
  return &runtime;
}

void ScriptRuntimeMgr::Init() {
  if (isInited) {
    EDebug::LogError("已经初始化过了，不要重复初始化");
    return;
  }
  isInited = true;
  // No debugger service: this is the built program, never the editor.
  ILAppDomain* domain = appdomain();
  DelegateAdapter::RegisterMethodDelegate(domain);
  registrations.push_back("delegates");
  ClassAdapter::RegisterClassDelegate(domain);
  registrations.push_back("adaptors");
  // Script types read and write JSON through the API's reflection-based reader and writer.
  registrations.push_back("json");
  ClassAdapter::RegisterValueTypeBinder(domain);
  registrations.push_back("value types");
  wf::ScriptRuntime::EnsureBindings();
  registrations.push_back("bindings");
}

void EILTypeInstance::EInvoke(const ILTypeInstance& _this, const std::string& method, wf::ValueArray p) {
  Call(_this, method, p);
}

wf::Value EILTypeInstance::Call(const ILTypeInstance& _this, const std::string& method, wf::ValueArray& p) {
  return ScriptRuntimeMgr::appdomain()->Invoke(_this, method, p);
}

void EILTypeInstance::ThrowInvalidCast(const wf::Value& v, wf::ValueKind wanted) {
  throw wf::Error(std::string("invalid cast: the script gave a ") + wf::ValueKindName(v.kind()) + ", not a " +
                  wf::ValueKindName(wanted));
}

void EILAppDomain::EInvokeStatic(ILAppDomain* _this, const std::string& fullName, const std::string& method,
                                 wf::ValueArray p) {
  Call(_this, fullName, method, p);
}

wf::Value EILAppDomain::Call(ILAppDomain*, const std::string& fullName, const std::string& method, wf::ValueArray& p) {
  return ScriptRuntimeMgr::appdomain()->InvokeStatic(fullName, method, p);
}

}  // namespace game
