// The frame pump's lists and the timer service, under the names scripts know them by.
#include <cstdint>

#include "bindings/bindings.h"
#include "core/behaviour_util.h"
#include "core/update_list.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"

namespace game::bindings {

namespace {

// A list a script makes with the constructor: a further list that the pump never ticks. Adding and removing go to
// the pump's every-frame list, as the static members do.
class ScriptAllUpdate : public wf::Object {
 public:
  const wf::TypeInfo* GetTypeInfo() const override { return wf::TypeRegistry::Instance().Find("AllUpdate"); }
  AllUpdate list;
};

// Tags for the static classes; the native classes themselves are not made by scripts.
struct ILUpdateApi {};
struct BehaviourUtilApi {};

using V = wf::Value;

// The script delegate takes as many values as were scheduled with it, unchanged.
std::uint32_t DelayCall0(float delaytime, V callback) {
  return BehaviourUtil::DelayCall<>(delaytime, wf::ToDelegate<void()>(callback));
}
std::uint32_t DelayCall1(float delaytime, V callback, V a) {
  return BehaviourUtil::DelayCall<V>(delaytime, wf::ToDelegate<void(V)>(callback), a);
}
std::uint32_t DelayCall2(float delaytime, V callback, V a, V b) {
  return BehaviourUtil::DelayCall<V, V>(delaytime, wf::ToDelegate<void(V, V)>(callback), a, b);
}
std::uint32_t DelayCall3(float delaytime, V callback, V a, V b, V c) {
  return BehaviourUtil::DelayCall<V, V, V>(delaytime, wf::ToDelegate<void(V, V, V)>(callback), a, b, c);
}
std::uint32_t DelayCall4(float delaytime, V callback, V a, V b, V c, V d) {
  return BehaviourUtil::DelayCall<V, V, V, V>(delaytime, wf::ToDelegate<void(V, V, V, V)>(callback), a, b, c, d);
}

void SetPause(std::uint32_t id, bool isPause) { BehaviourUtil::SetPause(id, isPause); }
void DelayPause(float time) { BehaviourUtil::DelayPause(time); }
void StopRoutine(std::uint32_t id) { BehaviourUtil::StopRoutine(id); }
void StopAllRoutines() { BehaviourUtil::StopAllRoutines(); }
void UpdateCountdowns() { BehaviourUtil::UpdateCountdowns(); }
wf::Ref<BehaviourUtil> GlobalRoutine() { return wf::Ref<BehaviourUtil>(BehaviourUtil::GlobalRoutine()); }

template <class Tag>
void DelayCallForms(wf::TypeBuilder<Tag>& type, const char* name) {
  type.template Method<&DelayCall0>(name)
      .template Method<&DelayCall1>(name)
      .template Method<&DelayCall2>(name)
      .template Method<&DelayCall3>(name)
      .template Method<&DelayCall4>(name);
}

}  // namespace

void RegisterCoreFramework() {
  RegisterRoutineHandle();
  wf::TypeBuilder<ScriptAllUpdate>("AllUpdate")
      .Method<&ScriptAddUpdate>("AddUpdate")
      .Method<&ScriptRemoveUpdate>("RemoveUpdate");
  wf::TypeBuilder<ILUpdateApi>("ILUpdate", wf::TypeKind::Static).Method<&ScriptSetILUpdate>("SetILUpdate");

  wf::TypeBuilder<BehaviourUtilApi> timers("BehaviourUtil", wf::TypeKind::Static);
  DelayCallForms(timers, "DelayCall");
  DelayCallForms(timers, "JSDelayCall");
  timers.Method<&SetPause>("SetPause")
      .Method<&DelayPause>("DelayPause")
      .Method<&ScriptStartRoutine>("StartRoutine")
      .Method<&ScriptStartRoutineWithId>("StartRoutine")
      .Method<&StopRoutine>("StopRoutine")
      .Method<&StopAllRoutines>("StopAllRoutines")
      .Method<&GlobalRoutine>("GlobalRoutine")
      .Method<&UpdateCountdowns>("UpdateCountdowns");
}

}  // namespace game::bindings
