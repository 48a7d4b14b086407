/*
 * Runs coroutines step by step on behalf of host components. StartRoutine moves the coroutine
 * frame from its Routine into a shared RoutineState, lists it in the world and runs the first
 * step; StepRoutines then polls each listed wait and calls Resume when it is met. A frame may be
 * destroyed only while no step of it is on the stack, which the stepping count tracks for
 * StopState and Resume.
 */
#include "platform/scene/routine.h"

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/scene/scene_internal.h"

namespace wf {

Routine Routine::promise_type::get_return_object() {
  return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const { return state_ && state_->running; }

WaitUntil WaitForSeconds(float seconds) {
  // The lambda carries its own countdown, lowered at each poll: 0.5 s at 0.2 s a frame leaves 0.3,
  // 0.1, then -0.1, so the third poll resumes.
  auto elapsed = [left = seconds]() mutable {
    left -= Clock::Instance().deltaTime();
    return left <= 0;
  };
  return WaitUntil::When(elapsed);
}

WaitUntil WaitForSecondsRealtime(float seconds) {
  // The deadline is fixed when this function is called, not when the routine suspends on the
  // result.
  auto reached = [until = Clock::Instance().realtimeSinceStartup() + seconds] {
    return Clock::Instance().realtimeSinceStartup() >= until;
  };
  return WaitUntil::When(reached);
}

WaitUntil WaitFor(const RoutineHandle& other) {
  // The captured copy keeps the other routine's state alive for polling. An empty handle counts as
  // ended.
  auto ended = [other] { return !other.IsRunning(); };
  return WaitUntil::When(ended);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsAlive() || !owner_ || !owner_->activeInHierarchy()) {
    AppLog::Instance().Error("a routine cannot start on " + std::string(owner_ ? owner_->name() : "?") +
                             ": the object is inactive or destroyed");
    return {};
  }
  // From here the state owns the coroutine frame. On the early return above, the Routine parameter
  // still owns it and destroys it unrun.
  auto handle = routine.Release();
  if (!handle) return {};
  auto state = std::make_shared<RoutineState>();
  state->handle = handle;
  state->host = this;
  state->resumedFrame = Clock::Instance().frameCount();  // its first step is now; the next is next frame's
  // Listed before its first step, so a StopAllRoutines call inside that step finds it.
  SceneWorldAccess::World().routines.push_back(state);
  SceneWorldAccess::Resume(state);
  return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  // A component stops only routines it hosts; an empty handle or another host's is ignored.
  if (auto& state = handle.state(); state && state->host == this) SceneWorldAccess::StopState(*state);
}

void Component::StopAllRoutines() { SceneWorldAccess::StopRoutinesOf(this); }

void SceneWorldAccess::StopState(RoutineState& state) {
  if (!state.running) return;
  state.running = false;
  // A routine that stops itself (or all) is still on the stack: its frame goes when its step returns.
  if (state.stepping == 0 && state.handle) {
    auto handle = std::exchange(state.handle, {});
    handle.destroy();
  }
}

void SceneWorldAccess::StopRoutinesOf(Component* host) {
  auto& routines = World().routines;
  // Destroying a frame runs the destructors of its locals, which may start routines and grow the
  // list, so this loop uses indices and holds its own reference to the state.
  for (std::size_t i = 0; i < routines.size(); ++i) {
    auto state = routines[i];
    if (state->host == host && state->running) StopState(*state);
  }
}

void SceneWorldAccess::Resume(const std::shared_ptr<RoutineState>& shared) {
  std::shared_ptr<RoutineState> state = shared;  // the list may drop it while it runs
  BusyScope busy(World());
  ++state->stepping;
  state->handle.resume();
  --state->stepping;
  auto& promise = state->handle.promise();
  if (promise.error) {
    auto error = std::exchange(promise.error, nullptr);
    state->running = false;
    try {
      // Rethrown so that the logger, called inside the catch block, has a current exception to
      // report.
      std::rethrow_exception(error);
    } catch (...) {
      LogCurrentException("routine on " + TypeName(*state->host));
    }
  } else if (state->handle.done()) {
    state->running = false;
  }
  // Reached by a routine that finished, threw or was stopped during its own step; StopState left
  // the frame for this point.
  if (!state->running && state->stepping == 0 && state->handle) {
    auto handle = std::exchange(state->handle, {});
    handle.destroy();
  }
}

void SceneWorldAccess::StepRoutines(bool frameEnd) {
  auto& w = World();
  const std::int64_t frame = Clock::Instance().frameCount();
  // Routines started during the pass land past n. They have already run their first step and wait
  // for a later pass.
  const std::size_t n = w.routines.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> state = w.routines[i];
    if (!state->running || state->stepping > 0) continue;
    auto& wait = state->handle.promise().wait;
    if (wait.atFrameEnd != frameEnd) continue;
    // Each pass has its own marker, so a routine resumed in the main pass can await EndOfFrame and
    // resume again in the same frame. One started in frame 10 has resumedFrame 10, so the main
    // pass skips it until frame 11.
    std::int64_t& last = frameEnd ? state->endResumedFrame : state->resumedFrame;
    if (last == frame) continue;
    if (wait.ready) {
      bool ready = false;
      try {
        ready = wait.ready();
      } catch (...) {
        LogCurrentException("routine wait on " + TypeName(*state->host));
        // A throwing predicate ends its own routine only; the loop goes on with the others.
        StopState(*state);
        continue;
      }
      if (!ready || !state->running) continue;
    }
    last = frame;
    Resume(state);
  }
  // Erasing waits until the loop is over, since it shifts indices. Routines that end in the
  // frame-end pass stay listed until the next main pass.
  if (!frameEnd) std::erase_if(w.routines, [](auto& s) { return !s->running && s->stepping == 0; });
}

}  // namespace wf
