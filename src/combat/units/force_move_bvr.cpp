/*
 * Sends the unit to the requested point, or to the one already stored when the request carries no
 * argument.
 */
#include "combat/units/force_move_bvr.h"

#include "combat/units/combat_entity.h"

namespace game {

void ForceMoveBvr::SetParams(const wf::ValueArray& args) {
  if (!args.empty()) targetPos = BehaviorArg(args, 0, wf::ValueKind::Vector, id()).AsVector();
}

void ForceMoveBvr::DoEntering() {
  if (IsPause) return;
  if (auto* unit = entity.Alive()) unit->UpdateTargetPos(targetPos);
}

}  // namespace game
