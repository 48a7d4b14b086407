/*
 * Adds two buffs on entry, then keeps comparing the distance to the unit's attack target with
 * atkDis. When the target is near enough, it clears the buffs and requests Follow.
 */
#include "combat/units/sleep_bvr.h"

#include "combat/rules/buff_ctrl.h"
#include "combat/units/bvr_requests.h"

namespace game {

void SleepBvr::DoEntering() {
  auto* unit = entity.Alive();
  if (!unit || !unit->buffCtrl) return;
  auto buffs = unit->buffCtrl;  // a buff's rules may clear the unit while it is added
  buffs->AddBuff(SLEEP_BUFF);
  buffs->AddBuff(SLEEP_LOOK_BUFF);
}

void SleepBvr::Reason() {
  auto* unit = entity.Alive();
  if (!unit) return;
  auto* target = unit->atkTarget().Alive();
  if (!target || wf::Distance(target->position(), unit->position()) > unit->atkDis) return;
  if (auto buffs = unit->buffCtrl) buffs->buffClear();
  // CanTran2OtherBehavior would refuse Follow without this flag; it is open for this one request
  // only.
  canTran2OtherBehavior = true;
  RequestBehavior(unit, EBehaviorID::Follow, {wf::Value(unit->atkRange)});
  canTran2OtherBehavior = false;
}

}  // namespace game
