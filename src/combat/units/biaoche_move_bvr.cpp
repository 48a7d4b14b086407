/*
 * Sends a unit to one fixed point: entering issues the move request, and Reason then announces
 * arrival or, for units of type Biaoche, repeats the request every intervalTime seconds. SetParams
 * must run before entering.
 */
#include "combat/units/biaoche_move_bvr.h"

#include "combat/units/combat_entity.h"
#include "core/event_bus.h"
#include "platform/base/clock.h"

namespace game {

void BiaocheMoveBvr::SetParams(const wf::ValueArray& args) {
  targetPos = BehaviorArg(args, 0, wf::ValueKind::Vector, id()).AsVector();
}

void BiaocheMoveBvr::DoEntering() {
  if (auto* unit = entity.Alive()) unit->UpdateTargetPos(targetPos);
}

void BiaocheMoveBvr::Reason() {
  auto* unit = entity.Alive();
  if (!unit) return;
  // Within 0.5 nothing is re-planned, and the event repeats on each step.
  if (wf::Distance(unit->position(), targetPos) <= 0.5f) {
    ZEventCenter::DispatchEvent(ZEvent("MOVE_TO_END"));
    return;
  }
  if (unit->unitType() != UnitType::Biaoche) return;
  curTime += wf::Clock::Instance().deltaTime();
  if (curTime < intervalTime) return;
  unit->UpdateTargetPos(targetPos);
  curTime = 0;
}

void BiaocheMoveBvr::DoLeaving() {
  if (auto* unit = entity.Alive()) unit->set_canMove(false);
}

}  // namespace game
