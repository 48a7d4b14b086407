/*
 * Keeps its lock past its own end: leaving starts a timer of doTime, and Release then unlocks and
 * requests Fight. The timer holds a weak pointer, so it does not keep the behaviour alive.
 */
#include "combat/units/unit_state_bvr.h"

#include "combat/units/bvr_requests.h"
#include "core/behaviour_util.h"

namespace game {

void UnitStateBvr::SetParams(const wf::ValueArray& args) {
  if (!args.empty()) doTime = BehaviorArg(args, 0, wf::ValueKind::Float, id()).AsFloat();
}

void UnitStateBvr::DoLeaving() {
  std::weak_ptr<UnitStateBvr> self = weak_from_this();
  const auto call = BehaviourUtil::DelayCall(doTime, [self] {
    if (auto b = self.lock()) b->Release();
  });
  if (auto* unit = entity.Alive()) unit->AddDelayId(call);
}

void UnitStateBvr::Release() {
  isLock = false;
  RequestBehavior(entity.Alive(), EBehaviorID::Fight);
}

}  // namespace game
