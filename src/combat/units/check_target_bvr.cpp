/*
 * Entering and stepping run one check: find the nearest enemy if none is held, store it as the
 * attack target, then request Fight or Follow.
 */
#include "combat/units/check_target_bvr.h"

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/i_behavior_ctrl.h"

namespace game {

void CheckTargetBvr::Check() {
  auto* unit = entity.Alive();
  if (!unit) return;
  if (!targetMonster) targetMonster = CombatLink::Current().GetNearestEnemy(*unit);
  auto* target = targetMonster.Alive();
  if (!target) return;
  unit->set_atkTarget(targetMonster);
  auto ctrl = unit->bvrCtrl();
  if (!ctrl) return;
  // Distance runs between centres: range 2 with half widths 0.5 and 1 reaches 3.5.
  const float reach = unit->atkRange + unit->halfwidth() + target->halfwidth();
  if (wf::Distance(unit->position(), target->position()) <= reach)
    ctrl->TranBehavior(EBehaviorID::Fight);
  else
    ctrl->TranBehavior(EBehaviorID::Follow, {wf::Value(unit->atkRange)});
}

}  // namespace game
