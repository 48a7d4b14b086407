/*
 * Adds up frame time in Reason and requests Fight once the wait from SetParams is reached; paused
 * steps add nothing, and each entry starts the count from zero.
 */
#include "combat/units/fight_wait_bvr.h"

#include "combat/units/combat_entity.h"
#include "combat/units/i_behavior_ctrl.h"
#include "platform/base/clock.h"

namespace game {

void FightWaitBvr::SetParams(const wf::ValueArray& args) {
  waitTime = BehaviorArg(args, 0, wf::ValueKind::Float, id()).AsFloat();
}

void FightWaitBvr::Reason() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit) return;
  curTime += wf::Clock::Instance().deltaTime();
  if (curTime < waitTime) return;
  if (auto ctrl = unit->bvrCtrl()) ctrl->TranBehavior(EBehaviorID::Fight);
}

}  // namespace game
