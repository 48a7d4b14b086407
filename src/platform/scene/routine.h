// Routines: C++20 coroutines run by a host component. The first step runs inside StartRoutine; each later step
// runs once per frame (also at time scale 0) after the components' frame callbacks.
//
//   Routine Blink(Light* light) {
//     for (;;) { light->Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//
// The compiler in use mishandles temporaries with destructors made inside a co_await expression (a lambda, a
// std::function, a handle): it destroys them twice, one of them at a wrong address. So a wait is a plain call
// whose arguments are named locals or plain values, and the forms that would build such a temporary do not
// compile:
//   auto loaded = [request] { return request->isDone(); };
//   co_await Until(loaded);
//   RoutineHandle load = StartRoutine(Load());
//   co_await WaitFor(load);
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace wf {

class RoutineState;

// What a routine is waiting for before its next step. `ready` is polled once per frame by the host.
struct RoutineWait {
  std::function<bool()> ready;  // empty: the next frame
  bool atFrameEnd = false;      // resume at the end of this frame instead of the next frame
};

class Routine {
 public:
  struct promise_type {
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { error = std::current_exception(); }
    RoutineWait wait;
    std::exception_ptr error;
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

// The handle StartRoutine returns: names one running routine; tests false once it has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

// Awaitables. Each suspends the routine until its condition holds at a frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept { h.promise().wait = {}; }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept { h.promise().wait = {{}, true}; }
  void await_resume() const noexcept {}
};

// Until the predicate is true; checked once per frame, never inside the suspending step. Made by Until and the
// waits below, never in place inside a co_await (see the top of this file).
class WaitUntil {
 public:
  template <class F>
  static WaitUntil When(const F& ready) {
    return WaitUntil(std::function<bool()>(ready));
  }
  template <class F>
  requires(!std::is_reference_v<F>) static WaitUntil When(F&&) = delete;  // name the predicate first

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = {std::move(ready_), false}; }
  void await_resume() const noexcept {}

 private:
  explicit WaitUntil(std::function<bool()> ready) : ready_(std::move(ready)) {}
  std::function<bool()> ready_;
};

// Until `ready`, a named predicate, gives true.
template <class F>
WaitUntil Until(const F& ready) {
  return WaitUntil::When(ready);
}
template <class F>
requires(!std::is_reference_v<F>) WaitUntil Until(F&&)
= delete;  // name the predicate first

// Scaled seconds, counted by the clock's deltaTime at each routine step.
WaitUntil WaitForSeconds(float seconds);
// Real seconds.
WaitUntil WaitForSecondsRealtime(float seconds);
// Until another routine has ended; never resumes inside the start call, even if it ended at once.
WaitUntil WaitFor(const RoutineHandle& other);
WaitUntil WaitFor(RoutineHandle&& other) = delete;  // name the handle first

}  // namespace wf
