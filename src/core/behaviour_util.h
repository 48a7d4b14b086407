// The timer service: delayed calls counted in scaled game time, and routines on one global host component. Each
// delayed call is a routine waiting on a pooled countdown; ids count up from 1 and are never reused in a game.
// Frame order on the host: the pump, then the countdown step, then other components, then routine steps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "core/object_pool.h"
#include "platform/base/delegate.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"

namespace game {

class DelayCountdown : public IObject {
 public:
  DelayCountdown() = default;
  explicit DelayCountdown(float seconds) : lastSeconds(seconds) {}

  float lastSeconds = 0;  // scaled seconds left
  bool ispause = false;

  bool IsDone() const { return lastSeconds <= 0; }
  // Unless paused, counts down by this frame's scaled time.
  void Step();
  void Reset() override { ispause = false; }  // the remaining time stays
  void Cleanup() override {}
  // As a routine: goes on while time is left, ends once it is up.
  static wf::Routine Run(std::shared_ptr<DelayCountdown> countdown);

 private:
  friend class BehaviourUtil;
  wf::RoutineHandle routine_;
};

class BehaviourUtil : public wf::Component {
 public:
  // A callback after `delaytime` scaled seconds with up to four arguments of their own types, copied now and
  // passed in order. The callback never runs inside this call, even for a delay of 0. Returns the call's id.
  template <class... A>
  static std::uint32_t DelayCall(float delaytime, wf::Delegate<void(A...)> callback, std::type_identity_t<A>... args) {
    static_assert(sizeof...(A) <= 4, "a delayed call takes at most four arguments");
    return Schedule(delaytime, [callback = std::move(callback), ... held = std::move(args)]() mutable {
      if (!callback.IsEmpty()) callback(held...);
    });
  }
  // Any callable; it is held as it is and called without arguments.
  static std::uint32_t DelayCall(float delaytime, std::function<void()> callback) {
    return Schedule(delaytime, [callback = std::move(callback)] {
      if (callback) callback();
    });
  }
  // The script layer's forms: the same calls.
  template <class... A>
  static std::uint32_t JSDelayCall(float delaytime, wf::Delegate<void(A...)> callback,
                                   std::type_identity_t<A>... args) {
    return DelayCall<A...>(delaytime, std::move(callback), std::move(args)...);
  }

  // A pending call's countdown stops or goes on; other ids are ignored.
  static void SetPause(std::uint32_t id, bool isPause);
  // Cancels the delayed call or stops the routine of this id; an id not pending changes nothing.
  static void StopRoutine(std::uint32_t id);
  // Stops that routine on the host; the id tables stay as they are.
  static void StopRoutine(const wf::RoutineHandle& routine);
  // Drops every pending call and stops every routine on the host, those the script layer started included.
  static void StopAllRoutines();
  // Registers the routine under the next id (the entry stays after it ends) and starts it on the host.
  static wf::RoutineHandle StartRoutine(wf::Routine routine);
  // Under a given id; an id already registered throws before the routine starts.
  static wf::RoutineHandle StartRoutine(wf::Routine routine, std::uint32_t id);
  // Registers the countdown under the current id and starts it on the host.
  static wf::RoutineHandle StartRoutine(std::shared_ptr<DelayCountdown> routine);
  static std::shared_ptr<DelayCountdown> GetWaitSeconds(float delaytime);
  static void DelayPause(float time);  // does nothing
  // The host, made on the global object when missing.
  static BehaviourUtil* GlobalRoutine();
  // The countdown step over every pending call, from the last made to the first; the host runs it each frame.
  static void UpdateCountdowns();

  // For tests and tools: the last id given out and what is pending.
  static std::uint32_t curID();
  static bool IsPending(std::uint32_t id);
  static std::size_t PendingCount();

  void Update() override { UpdateCountdowns(); }

 private:
  static std::uint32_t Schedule(float delaytime, std::function<void()> invoke);
  static wf::Routine DelayCallExec(std::uint32_t id, float delaytime, std::function<void()> invoke);
  static wf::RoutineHandle StartCountdown(std::uint32_t id, const std::shared_ptr<DelayCountdown>& countdown);
  static void DropCountdown(const std::shared_ptr<DelayCountdown>& countdown);
};

}  // namespace game
