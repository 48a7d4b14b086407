// What lets script code hand lambdas to native callbacks and act as native types: the delegate table with its
// convertors, and the adaptors by which a script class serves as a routine, a scene component or an update item.
#pragma once

#include <string>
#include <vector>

#include "core/update_list.h"
#include "platform/base/delegate.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/script/script_callback.h"
#include "startup/script_runtime_mgr.h"

namespace game {

enum class DelegateKind { Method, Function, Convertor };

struct DelegateRegistration {
  DelegateKind kind;
  std::string shape;  // the parameter types, "->" and the result for a function; the native type for a convertor
  int arity = 0;      // of the script delegate a convertor takes
};

class DelegateAdapter {
 public:
  // Every delegate registration, in table order; it makes the UI-toolkit share first.
  static void RegisterMethodDelegate(ILAppDomain* domain);
  static void RegisterUIMethodDelegate(ILAppDomain* domain);
  static const std::vector<DelegateRegistration>& registrations();

  // A script delegate carried by `value` as the registered native delegate type `nativeType`. The shape must be
  // one the table converts, and the script delegate must take as many arguments; else a wf::Error.
  template <class Sig>
  static wf::Delegate<Sig> Convert(const std::string& nativeType, const wf::Value& value) {
    CheckConvertor(nativeType, value);
    return wf::ToDelegate<Sig>(value);
  }

  // The standard comparisons and predicates of the table, which need no other subsystem.
  static wf::Delegate<int(int, int)> ToIntComparison(const wf::Value& value) {
    return Convert<int(int, int)>("Comparison<int>", value);
  }
  static wf::Delegate<bool(std::string)> ToTextPredicate(const wf::Value& value) {
    return Convert<bool(std::string)>("Predicate<string>", value);
  }
  static wf::Delegate<int(wf::Value, wf::Value)> ToObjectComparison(const wf::Value& value) {
    return Convert<int(wf::Value, wf::Value)>("Comparison<ILTypeInstance>", value);
  }
  static wf::Delegate<bool(wf::Value)> ToObjectPredicate(const wf::Value& value) {
    return Convert<bool(wf::Value)>("Predicate<ILTypeInstance>", value);
  }
  static wf::Delegate<void()> ToThreadStart(const wf::Value& value) { return Convert<void()>("ThreadStart", value); }

 private:
  static void CheckConvertor(const std::string& nativeType, const wf::Value& value);
};

// Looks a script method up once, by its name or a second name, and calls it with no arguments.
class ForwardedMethod {
 public:
  ForwardedMethod(const char* name, const char* secondName = nullptr) : name_(name), secondName_(secondName) {}
  // Runs it when the script type has it; none otherwise.
  wf::Value Call(const ILTypeInstance& instance);
  bool got() const { return got_; }
  bool found() const { return method_ != nullptr; }

 private:
  const char* name_;
  const char* secondName_;
  ILAppDomain::MethodHandle method_ = nullptr;
  bool got_ = false;
};

// The text of a script object: its own conversion unless only a native override exists.
std::string AdaptorToString(const ILTypeInstance& instance);

class RoutineAdapter {
 public:
  // A script enumerator as a routine: what a script starts through the delayed-call service.
  class Adaptor {
   public:
    Adaptor(ILAppDomain* domain, ILTypeInstance instance) : appdomain(domain), instance(std::move(instance)) {}
    wf::Value Current() { return mCurrentMethod.Call(instance); }
    bool MoveNext();
    void Reset() { mResetMethod.Call(instance); }
    void Dispose() { mDisposeMethod.Call(instance); }
    std::string ToString() const { return AdaptorToString(instance); }
    const ILTypeInstance& ILInstance() const { return instance; }

    ILAppDomain* appdomain;
    ILTypeInstance instance;

   private:
    ForwardedMethod mCurrentMethod{"get_Current", "System.Collections.IEnumerator.get_Current"};
    ForwardedMethod mDisposeMethod{"Dispose", "System.IDisposable.Dispose"};
    ForwardedMethod mMoveNextMethod{"MoveNext"};
    ForwardedMethod mResetMethod{"Reset"};
  };

  std::shared_ptr<Adaptor> CreateCLRInstance(ILAppDomain* domain, ILTypeInstance instance) const {
    return std::make_shared<Adaptor>(domain, std::move(instance));
  }
  // The native base types it stands for, in order.
  static std::vector<std::string> BaseCLRTypes() { return {"IEnumerator<object>", "IEnumerator", "IDisposable"}; }

  // Steps the enumerator once per frame. A yielded number waits that many scaled seconds, a yielded script
  // enumerator runs to its end first, anything else waits for the next frame.
  static wf::Routine Run(std::shared_ptr<Adaptor> adaptor);
};

class ScriptComponentAdapter {
 public:
  // A script class as a scene component: the frame loop's Awake, Start and Update reach its methods of those
  // names.
  class Adaptor : public wf::Component {
   public:
    void Awake() override;
    void Start() override { mStartMethod.Call(instance); }
    void Update() override { mUpdateMethod.Call(instance); }
    std::string ToString() const { return AdaptorToString(instance); }

    const ILTypeInstance& ILInstance() const { return instance; }
    void set_ILInstance(ILTypeInstance value) { instance = std::move(value); }
    ILAppDomain* AppDomain() const { return appdomain; }
    void set_AppDomain(ILAppDomain* value) { appdomain = value; }

    ILTypeInstance instance;
    ILAppDomain* appdomain = nullptr;

   private:
    ForwardedMethod mAwakeMethod{"Awake"};
    ForwardedMethod mStartMethod{"Start"};
    ForwardedMethod mUpdateMethod{"Update"};
  };

  // Adds the component, then attaches a new instance of the script type: the component's Awake has already run
  // by then, without an instance, and is not repeated. Null when the script type is absent.
  static Adaptor* Add(wf::SceneObject& target, const std::string& fullName);
};

// A script object as an update item. Not registered: script code reaches the update lists another way.
class IZUpdateAdapter {
 public:
  class Adaptor : public IZUpdate {
   public:
    Adaptor(ILAppDomain* domain, ILTypeInstance instance) : appdomain(domain), instance(std::move(instance)) {}
    // Looked up by name on every call; nothing is cached.
    void ZUpdate() override { EILTypeInstance::EInvoke(instance, "ZUpdate"); }
    ILAppDomain* appdomain;
    ILTypeInstance instance;
  };
};

class ClassAdapter {
 public:
  // The component adaptor, then the routine adaptor.
  static void RegisterClassDelegate(ILAppDomain* domain);
  // The binders of the 3-vector, the quaternion and the 2-vector, in that order.
  static void RegisterValueTypeBinder(ILAppDomain* domain);
  static const std::vector<std::string>& registered();
};

}  // namespace game
