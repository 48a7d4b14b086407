/*
 * Sends a unit to targetPos and picks what it does on arrival. Entering hands the point to the
 * unit, Reason watches the remaining gap, and leaving switches movement off. Arrival is announced
 * through MOVE_FINISH before the next behaviour is chosen, so listeners act first. A friendly
 * NPC's next step depends on its config row; another unit goes to Normal only when no battle has
 * started and auto is off.
 */
#include "combat/units/move_bvr.h"

#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "core/event_bus.h"
#include "data/cs_datacfg_manager.h"
#include "data/unit_cfg.h"

namespace game {

void RangeMovetoBehacior(CombatEntity& npc) {
  auto* row = CSDatacfgManager::Instance().GetfriendNpcCfg(npc.id);
  if (!row) return;
  if (row->fightType == 2)
    RequestBehavior(&npc, EBehaviorID::Follow, {wf::Value(npc.atkRange)});
  else if (row->fightType == 1)
    RequestBehavior(&npc, EBehaviorID::Pursuit);
}

void MoveBvr::SetParams(const wf::ValueArray& args) {
  if (args.size() > 0) targetPos = BehaviorArg(args, 0, wf::ValueKind::Vector, id()).AsVector();
  // With only a point given, the stop distance goes back to 0.5, so one from an earlier request
  // does not linger.
  distance = args.size() > 1 ? BehaviorArg(args, 1, wf::ValueKind::Float, id()).AsFloat() : 0.5f;
}

void MoveBvr::DoEntering() {
  if (auto* unit = entity.Alive()) unit->UpdateTargetPos(targetPos);
}

void MoveBvr::Reason() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit || wf::Distance(unit->position(), targetPos) > distance) return;
  ZEventCenter::DispatchEvent(ZEvent(MOVE_FINISH, wf::Value(unit->id)));
  unit = entity.Alive();  // a listener may have switched the unit away
  if (!unit) return;
  if (unit->unitType() == UnitType::FriendNpc) {
    RangeMovetoBehacior(*unit);
    return;
  }
  auto& link = CombatLink::Current();
  if (!link.isBattleStart() && !link.isAuto()) RequestBehavior(unit, EBehaviorID::Normal);
}

void MoveBvr::DoLeaving() {
  if (auto* unit = entity.Alive()) unit->set_canMove(false);
}

}  // namespace game
