// Delegate<Signature>: a callback with identity. Two delegates made from the same receiver and method compare
// equal, so a listener can be added once and removed by making it again. A delegate whose receiver is a scene
// object (anything derived from Object) goes quiet once that receiver is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/base/object.h"

namespace wf {

// Identity of a callback: who receives it and which of its methods runs. Script delegates fill these with the
// script object's and method's own identity.
struct DelegateIdentity {
  std::uintptr_t receiver = 0;
  std::uintptr_t method = 0;
  bool operator==(const DelegateIdentity&) const = default;
};

template <class Signature>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  using Result = R;

  Delegate() = default;
  Delegate(std::nullptr_t) {}

  // A member function of a receiver: Delegate<void(int)>::Bind<&Unit::OnHit>(this).
  template <auto Method, class T>
  static Delegate Bind(T* receiver) {
    Delegate d;
    d.id_ = {reinterpret_cast<std::uintptr_t>(static_cast<const void*>(receiver)),
             reinterpret_cast<std::uintptr_t>(&MemberThunk<Method, T>)};
    d.target_ = receiver;
    d.thunk_ = &MemberThunk<Method, T>;
    if constexpr (std::is_base_of_v<Object, T>) d.life_ = receiver->life();
    return d;
  }

  // A free or static function: Delegate<void()>::Bind<&OnTick>().
  template <auto Function>
  static Delegate Bind() {
    Delegate d;
    d.id_ = {0, reinterpret_cast<std::uintptr_t>(&FreeThunk<Function>)};
    d.thunk_ = &FreeThunk<Function>;
    return d;
  }

  // Any callable under an identity the caller vouches for (a script method, or a lambda keyed by its owner).
  // `life`, when given, silences the delegate once that object is destroyed.
  template <class F>
  static Delegate FromCallable(DelegateIdentity identity, F&& callable, std::shared_ptr<Liveness> life = nullptr) {
    using Stored = std::decay_t<F>;
    Delegate d;
    d.id_ = identity;
    auto box = std::make_shared<Stored>(std::forward<F>(callable));
    d.target_ = box.get();
    d.keep_ = std::move(box);
    d.thunk_ = &CallableThunk<Stored>;
    d.life_ = std::move(life);
    return d;
  }

  // Runs the callback. An empty or silenced delegate does nothing and gives R's default value.
  R operator()(A... args) const { return Invoke(thunk_, target_, life_.get(), std::forward<A>(args)...); }

  // Runs the callback without holding a copy of this delegate, for walks over lists that must not touch reference
  // counts: the list may drop this delegate during the call. One that owns its callable is copied first, since
  // dropping it would free the callable while it runs.
  R CallDetached(A... args) const {
    if (keep_) {
      Delegate held = *this;
      return held(std::forward<A>(args)...);
    }
    return Invoke(thunk_, target_, life_.get(), std::forward<A>(args)...);
  }

  // What a call reads, for a list that keeps these beside its delegates so that a walk over many listeners touches
  // few cache lines. Valid while the delegate it was taken from is kept. One that is `owned` must be called through
  // its delegate's CallDetached, which holds the callable while it runs.
  struct Direct {
    R (*thunk)(void*, A&&...) = nullptr;
    void* target = nullptr;
    const Liveness* life = nullptr;
    bool owned = false;
    R Call(A... args) const { return Invoke(thunk, target, life, std::forward<A>(args)...); }
  };
  Direct ToDirect() const { return {thunk_, target_, life_.get(), keep_ != nullptr}; }

  // True when calling it would run something.
  explicit operator bool() const { return thunk_ && (!life_ || life_->alive); }
  bool IsEmpty() const { return thunk_ == nullptr; }
  // A delegate whose scene receiver has been destroyed.
  bool IsSilenced() const { return life_ && !life_->alive; }

  const DelegateIdentity& Identity() const { return id_; }
  bool operator==(const Delegate& other) const { return thunk_ && other.thunk_ && id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return thunk_ == nullptr; }

 private:
  using Thunk = R (*)(void*, A&&...);

  // Takes what it calls by value, so the call is safe when the delegate it came from goes during it.
  static R Invoke(Thunk thunk, void* target, const Liveness* life, A&&... args) {
    if (!thunk || (life && !life->alive)) {
      if constexpr (std::is_void_v<R>)
        return;
      else
        return R{};
    }
    return thunk(target, std::forward<A>(args)...);
  }

  template <auto Method, class T>
  static R MemberThunk(void* target, A&&... args) {
    return (static_cast<T*>(target)->*Method)(std::forward<A>(args)...);
  }
  template <auto Function>
  static R FreeThunk(void*, A&&... args) {
    return Function(std::forward<A>(args)...);
  }
  template <class Stored>
  static R CallableThunk(void* target, A&&... args) {
    return (*static_cast<Stored*>(target))(std::forward<A>(args)...);
  }

  // What a call reads comes first, so a walk over a list of delegates touches as few cache lines as it can.
  Thunk thunk_ = nullptr;
  void* target_ = nullptr;
  std::shared_ptr<Liveness> life_;
  std::shared_ptr<void> keep_;
  DelegateIdentity id_;
};

// A callback without arguments: the common case.
using Action = Delegate<void()>;

}  // namespace wf
