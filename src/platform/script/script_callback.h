// A script delegate seen from native code. Its identity is (script target, script method), so the same script
// method on the same object makes equal wf::Delegates and a listener can be removed by making it again.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/base/delegate.h"
#include "platform/base/type_info.h"
#include "platform/base/value.h"

namespace wf {

class ScriptCallback : public Object {
 public:
  ScriptCallback(std::uint32_t gcHandle, DelegateIdentity identity);
  ~ScriptCallback() override;
  ScriptCallback(const ScriptCallback&) = delete;

  const DelegateIdentity& identity() const { return identity_; }
  int arity() const;
  // Runs the delegate; a script exception is thrown as ScriptError.
  Value Call(ValueArray& args) const;
  void* target() const;
  // The delegate's text, as the script runtime writes it.
  std::optional<std::string> FormatText(std::string_view format) const override;
  // Another holder of the same script delegate, with the same identity.
  std::shared_ptr<ScriptCallback> Clone() const;

  // A native delegate of any shape whose arguments and result cross as Values. It keeps the script delegate
  // alive for as long as it (or a copy) lives.
  template <class Sig>
  static Delegate<Sig> ToDelegate(std::shared_ptr<ScriptCallback> callback);

 private:
  std::uint32_t gcHandle_;
  DelegateIdentity identity_;
};

template <class R, class... A>
struct ScriptCallbackShape {
  static Delegate<R(A...)> Make(std::shared_ptr<ScriptCallback> callback) {
    if (!callback) return {};
    DelegateIdentity id = callback->identity();
    return Delegate<R(A...)>::FromCallable(id, [cb = std::move(callback)](A... args) -> R {
      ValueArray values{ValueTraits<Bare<A>>::To(args)...};
      if constexpr (std::is_void_v<R>) {
        cb->Call(values);
      } else {
        return ValueTraits<Bare<R>>::From(cb->Call(values));
      }
    });
  }
};

template <class Sig>
struct ScriptCallbackShapeOf;
template <class R, class... A>
struct ScriptCallbackShapeOf<R(A...)> : ScriptCallbackShape<R, A...> {};

template <class Sig>
Delegate<Sig> ScriptCallback::ToDelegate(std::shared_ptr<ScriptCallback> callback) {
  return ScriptCallbackShapeOf<Sig>::Make(std::move(callback));
}

// The script delegate carried by a Value, as a native delegate; empty when the Value holds none.
template <class Sig>
Delegate<Sig> ToDelegate(const Value& value) {
  auto ref = value.AsRef<ScriptCallback>();
  if (!ref) return {};
  // A handle of its own keeps the script delegate alive for as long as the native delegate lives.
  return ScriptCallback::ToDelegate<Sig>(ref->Clone());
}

}  // namespace wf
