/*
 * Runs delayed calls and plain routines on one host component, with the bookkeeping in one shared
 * TimerState. A delayed call goes from Schedule to DelayCallExec, which takes a pooled countdown,
 * starts a routine for it and waits until UpdateCountdowns has brought its time to 0. The call
 * then leaves the tables before its callback runs. The stop methods clear the same tables, so
 * whichever side comes first gives the countdown back to the pool.
 */
#include "core/behaviour_util.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/global_object.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/scene/scene.h"

namespace game {

namespace {
// A pending delayed call stands in three places: its waiting routine in allRoutineDic, its
// countdown by id in allWaitSecondDic, and the same countdown in allRoutineList, which the frame
// step walks. A plain routine has an entry in allRoutineDic alone.
struct TimerState {
  wf::Ref<BehaviourUtil> globalRoutine;
  std::uint32_t curID = 0;
  std::map<std::uint32_t, std::shared_ptr<DelayCountdown>> allWaitSecondDic;
  std::map<std::uint32_t, wf::RoutineHandle> allRoutineDic;
  std::vector<std::shared_ptr<DelayCountdown>> allRoutineList;  // in order of creation
};
TimerState& State() { return wf::Lazy<TimerState>(); }

// Typed as the base class on purpose of lookup: Host().StartRoutine finds the component's own
// method, not the static one here that would register a second id.
wf::Component& Host() { return *BehaviourUtil::GlobalRoutine(); }
}  // namespace

// With 0.5 s left and frames of 0.2 s, the third step goes below 0 and the countdown is done.
void DelayCountdown::Step() {
  if (!ispause) lastSeconds -= wf::Clock::Instance().deltaTime();
}

wf::Routine DelayCountdown::Run(std::shared_ptr<DelayCountdown> countdown) {
  while (countdown->lastSeconds > 0) co_await wf::NextFrame{};
}

BehaviourUtil* BehaviourUtil::GlobalRoutine() {
  auto& s = State();
  // The order is set before the component is added, and the test on each call makes a new host
  // when there is none.
  if (!s.globalRoutine) {
    // The countdown step runs right after the pump and before every other component.
    wf::SceneWorld::Instance().SetExecutionOrder(typeid(BehaviourUtil), -1000);
    s.globalRoutine = GlobalObject::AddComponent<BehaviourUtil>();
  }
  return s.globalRoutine.Alive();
}

std::uint32_t BehaviourUtil::Schedule(float delaytime, std::function<void()> invoke) {
  auto& s = State();
  std::uint32_t id = ++s.curID;
  // The empty entry goes in before the start, so that code run during the start can already find
  // or remove this id.
  s.allRoutineDic[id] = {};
  auto handle = Host().StartRoutine(DelayCallExec(id, delaytime, std::move(invoke)));
  auto& after = State();
  // Fills the entry only if it is still there. Plain assignment through the id would bring back a
  // call that was removed in the meantime.
  if (auto it = after.allRoutineDic.find(id); it != after.allRoutineDic.end()) it->second = handle;
  return id;
}

// The arguments are taken by value because the coroutine frame must own them across the wait;
// references would outlive the caller's objects.
wf::Routine BehaviourUtil::DelayCallExec(std::uint32_t id, float delaytime, std::function<void()> invoke) {
  std::shared_ptr<DelayCountdown> countdown = GetWaitSeconds(delaytime);
  wf::RoutineHandle counting = StartCountdown(id, countdown);
  // Due once the countdown step has brought the time to 0 (so the call lands in that frame), or once its routine
  // has ended; never inside DelayCall, as no wait resumes in the step that set it.
  auto due = [countdown, counting] { return countdown->IsDone() || !counting.IsRunning(); };
  co_await wf::Until(due);                  // named: see routine.h on temporaries in a wait
  Host().Component::StopRoutine(counting);  // a recycled countdown must not keep its old routine
  DropCountdown(countdown);
  auto& s = State();
  s.allRoutineDic.erase(id);
  s.allWaitSecondDic.erase(id);
  invoke();  // after the bookkeeping: the callback may schedule more or stop everything
}

wf::RoutineHandle BehaviourUtil::StartCountdown(std::uint32_t id, const std::shared_ptr<DelayCountdown>& countdown) {
  auto& s = State();
  s.allWaitSecondDic[id] = countdown;
  s.allRoutineList.push_back(countdown);
  countdown->routine_ = Host().Component::StartRoutine(DelayCountdown::Run(countdown));
  return countdown->routine_;
}

void BehaviourUtil::DropCountdown(const std::shared_ptr<DelayCountdown>& countdown) {
  // Being in the list means the countdown is still owed to the pool. Removing it first makes sure
  // one registration is recycled only once.
  auto& list = State().allRoutineList;
  auto it = std::find(list.begin(), list.end(), countdown);
  if (it == list.end()) return;  // already given back by a stop
  list.erase(it);
  ObjectPool<DelayCountdown>::Recycle(countdown);
}

void BehaviourUtil::SetPause(std::uint32_t id, bool isPause) {
  auto& s = State();
  if (auto it = s.allWaitSecondDic.find(id); it != s.allWaitSecondDic.end()) it->second->ispause = isPause;
}

void BehaviourUtil::StopRoutine(std::uint32_t id) {
  auto& s = State();
  if (auto it = s.allRoutineDic.find(id); it != s.allRoutineDic.end()) {
    wf::RoutineHandle routine = it->second;
    s.allRoutineDic.erase(it);
    Host().Component::StopRoutine(routine);
  }
  if (auto it = s.allWaitSecondDic.find(id); it != s.allWaitSecondDic.end()) {
    // A copy, since the erase below destroys the table's own pointer while the countdown is still
    // needed to stop its routine and recycle it.
    std::shared_ptr<DelayCountdown> countdown = it->second;
    s.allWaitSecondDic.erase(it);
    Host().Component::StopRoutine(countdown->routine_);
    DropCountdown(countdown);
  }
}

void BehaviourUtil::StopRoutine(const wf::RoutineHandle& routine) { Host().Component::StopRoutine(routine); }

void BehaviourUtil::StopAllRoutines() {
  auto& s = State();
  // The shared list is emptied before anything is recycled. The explicit clear matters because a
  // moved-from vector has no promised content.
  auto countdowns = std::move(s.allRoutineList);
  s.allRoutineList.clear();
  for (auto& c : countdowns) ObjectPool<DelayCountdown>::Recycle(c);
  s.allWaitSecondDic.clear();
  s.allRoutineDic.clear();
  Host().Component::StopAllRoutines();
}

wf::RoutineHandle BehaviourUtil::StartRoutine(wf::Routine routine) {
  auto& s = State();
  std::uint32_t id = ++s.curID;
  s.allRoutineDic[id] = {};
  auto handle = Host().Component::StartRoutine(std::move(routine));
  auto& after = State();
  if (auto it = after.allRoutineDic.find(id); it != after.allRoutineDic.end()) it->second = handle;
  return handle;
}

wf::RoutineHandle BehaviourUtil::StartRoutine(wf::Routine routine, std::uint32_t id) {
  auto& s = State();
  // Tested before the placeholder goes in, as afterwards the id would be found every time.
  if (s.allRoutineDic.count(id)) throw wf::Error("routine id " + std::to_string(id) + " is already registered");
  s.allRoutineDic[id] = {};
  auto handle = Host().Component::StartRoutine(std::move(routine));
  auto& after = State();
  if (auto it = after.allRoutineDic.find(id); it != after.allRoutineDic.end()) it->second = handle;
  return handle;
}

wf::RoutineHandle BehaviourUtil::StartRoutine(std::shared_ptr<DelayCountdown> routine) {
  return StartCountdown(State().curID, routine);
}

std::shared_ptr<DelayCountdown> BehaviourUtil::GetWaitSeconds(float delaytime) {
  auto countdown = ObjectPool<DelayCountdown>::GetObj();
  // Set on each use: Reset leaves the remaining time alone, so a recycled countdown still carries
  // its old value.
  countdown->lastSeconds = delaytime;
  return countdown;
}

void BehaviourUtil::DelayPause(float) {}

void BehaviourUtil::UpdateCountdowns() {
  auto& list = State().allRoutineList;
  // The test comes before the decrement, so the unsigned index never wraps inside the body: size 3
  // gives 2, 1, 0 and an empty list gives no step.
  for (std::size_t i = list.size(); i-- > 0;) list[i]->Step();
}

std::uint32_t BehaviourUtil::curID() { return State().curID; }
bool BehaviourUtil::IsPending(std::uint32_t id) { return State().allWaitSecondDic.count(id) != 0; }
std::size_t BehaviourUtil::PendingCount() { return State().allWaitSecondDic.size(); }

}  // namespace game
