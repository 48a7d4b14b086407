// The hot-update host: the one script domain of the process, its one-time registrations, and the two helpers
// through which native code calls script methods by name.
#pragma once

#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/type_info.h"
#include "platform/base/value.h"
#include "platform/script/script_runtime.h"

namespace game {

using ILAppDomain = wf::ScriptRuntime;
using ILTypeInstance = wf::ScriptObjectPtr;

class ScriptRuntimeMgr {
 public:
  static ScriptRuntimeMgr& Instance();

  // The one domain, started on first use. Every use of the domain goes through here.
  static ILAppDomain* appdomain();
  // The folder of the script API assembly the domain starts on, for a process whose scripts are built against
  // another API than the build's (a test program). Empty: WF_SCRIPT_DIR, else the build's script folder.
  static void SetApiFolder(std::string folder);

  // The one-time registrations; a second call is refused with an error line.
  void Init();

  bool isInited = false;
  // What Init registered, in order: the delegate table, the adaptors, the JSON redirections, the value-type
  // binders and the bindings. Read by tests and the start-up board.
  std::vector<std::string> registrations;

 private:
  static std::mutex& lockObj();
};

// Calls on a script object by name; the object's own type and the argument count pick the method.
class EILTypeInstance {
 public:
  static void EInvoke(const ILTypeInstance& _this, const std::string& method, wf::ValueArray p = {});

  // The result as T: T's empty value for a null result, else it must be a T.
  template <class T>
  static T EInvoke(const ILTypeInstance& _this, const std::string& method, wf::ValueArray p = {}) {
    return Cast<T>(Call(_this, method, p));
  }

  template <class T>
  static T Cast(const wf::Value& v) {
    if constexpr (std::is_same_v<T, wf::Value>) {
      return v;
    } else {
      if (v.IsNone()) return T{};
      if (wf::ValueTraits<T>::kind != v.kind()) ThrowInvalidCast(v, wf::ValueTraits<T>::kind);
      return wf::ValueTraits<T>::From(v);
    }
  }

 private:
  static wf::Value Call(const ILTypeInstance& _this, const std::string& method, wf::ValueArray& p);
  [[noreturn]] static void ThrowInvalidCast(const wf::Value& v, wf::ValueKind wanted);
};

// Static calls by type full name. The domain argument is not used: the one domain always answers.
class EILAppDomain {
 public:
  static void EInvokeStatic(ILAppDomain* _this, const std::string& fullName, const std::string& method,
                            wf::ValueArray p = {});
  template <class T>
  static T EInvokeStatic(ILAppDomain* _this, const std::string& fullName, const std::string& method,
                         wf::ValueArray p = {}) {
    return EILTypeInstance::Cast<T>(Call(_this, fullName, method, p));
  }

 private:
  static wf::Value Call(ILAppDomain* _this, const std::string& fullName, const std::string& method, wf::ValueArray& p);
};

}  // namespace game
