#include "platform/script/script_callback.h"

#include "platform/script/script_mono.h"

namespace wf {

ScriptCallback::ScriptCallback(std::uint32_t gcHandle, DelegateIdentity identity)
    : gcHandle_(gcHandle), identity_(identity) {}

ScriptCallback::~ScriptCallback() {
  if (gcHandle_) mono_gchandle_free(gcHandle_);
}

void* ScriptCallback::target() const { return mono_gchandle_get_target(gcHandle_); }

std::optional<std::string> ScriptCallback::FormatText(std::string_view format) const {
  return script::ValueText(static_cast<MonoObject*>(target()), format);
}

std::shared_ptr<ScriptCallback> ScriptCallback::Clone() const {
  return std::make_shared<ScriptCallback>(mono_gchandle_new(static_cast<MonoObject*>(target()), 0), identity_);
}

namespace {
MonoMethod* InvokeMethod(MonoObject* del) {
  return mono_class_get_method_from_name(mono_object_get_class(del), "Invoke", -1);
}
}  // namespace

int ScriptCallback::arity() const {
  MonoMethod* invoke = InvokeMethod(static_cast<MonoObject*>(target()));
  return invoke ? static_cast<int>(mono_signature_get_param_count(mono_method_signature(invoke))) : 0;
}

Value ScriptCallback::Call(ValueArray& args) const {
  constexpr std::size_t kMaxArgs = 16;
  auto* del = static_cast<MonoObject*>(target());
  MonoMethod* invoke = InvokeMethod(del);
  MonoMethodSignature* sig = mono_method_signature(invoke);
  if (mono_signature_get_param_count(sig) != args.size() || args.size() > kMaxArgs)
    throw Error("a script callback of " + std::to_string(mono_signature_get_param_count(sig)) +
                " arguments was called with " + std::to_string(args.size()));
  script::ArgSlot storage[kMaxArgs];
  void* params[kMaxArgs];
  MonoType* types[kMaxArgs];
  void* iter = nullptr;
  for (std::size_t i = 0; i < args.size(); ++i) {
    types[i] = mono_signature_get_params(sig, &iter);
    params[i] = script::ToArgument(args[i], types[i], storage[i]);
  }
  MonoObject* exc = nullptr;
  MonoObject* result = mono_runtime_delegate_invoke(del, params, &exc);
  if (exc) throw script::ToError(exc);
  for (std::size_t i = 0; i < args.size(); ++i)
    if (mono_type_is_byref(types[i])) args[i] = script::FromArgument(types[i], storage[i]);
  return script::FromScript(result);
}

}  // namespace wf
