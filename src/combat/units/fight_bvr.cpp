/*
 * Drives a unit's fighting in two steps: Reason lets the FightCtrl cast, and Action tests whether
 * the unit still stands where its next skill reaches. If it does not, Action requests Follow,
 * Pursuit or CheckTarget. Both read the same FightCtrl, whose running cast also locks the machine
 * through IsLockingBehavior. An entry that stays sets canAttack, and leaving clears it.
 */
#include "combat/units/fight_bvr.h"

#include <algorithm>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "combat/units/monster.h"
#include "data/cs_datacfg_manager.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"

namespace game {

namespace {

Skill* SkillByIndex(FightCtrl& ctrl, int index) {
  for (auto& s : ctrl.skillList)
    if (s && s->index == index) return s.get();
  return nullptr;
}

bool CastsWithoutBehaviour(const CombatEntity& unit) {
  return unit.unitType() == UnitType::Devil || unit.unitType() == UnitType::Gad;
}

}  // namespace

bool FightBvr::IsLockingBehavior() {
  if (IsPause) return true;
  auto* unit = entity.Alive();
  auto* ctrl = unit ? unit->fightCtrl.get() : nullptr;
  return ctrl && ctrl->isUsingSkill() && !ctrl->isUsingCD;
}

void FightBvr::DoEntering() {
  auto* unit = entity.Alive();
  if (!unit) return;
  bool stay = true;
  if (auto* n = CombatLink::Current().GetNearestEntity(*unit, false).Alive()) {
    const float widths = unit->halfwidth() + n->halfwidth();
    if (wf::Distance(unit->position(), n->position()) < widths) {
      const wf::Vector3 goal = unit->target ? unit->target.Alive()->position() : unit->position();
      // An overlapping unit stays if it is within 0.2 of its targetPoint or if the neighbour does
      // not crowd its goal. With half-widths 0.5 and 0.7, a neighbour 1.0 from both unit and goal,
      // and a targetPoint 2 away, it follows instead. Without a target the goal is the unit
      // itself, so only the 0.2 test can keep it.
      stay = wf::Distance(unit->targetPoint, unit->position()) <= 0.2f || wf::Distance(goal, n->position()) >= widths;
    }
  }
  if (stay) {
    unit->canAttack = true;
    unit->StopMove(true);
  } else {
    RequestBehavior(unit, EBehaviorID::Follow);
  }
}

void FightBvr::Reason() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit || !unit->fightCtrl) return;
  // Devil and Gad units cast even while the target is being knocked up; the others wait.
  if (!CastsWithoutBehaviour(*unit)) {
    auto* target = unit->atkTarget().Alive();
    if (target && target->isKnockingUp) return;
  }
  unit->fightCtrl->Fight();
}

float FightBvr::NextSkillDistance(CombatEntity& unit) {
  auto* ctrl = unit.fightCtrl.get();
  if (!ctrl) return 0;
  if (ctrl->isUsingSkill()) return ctrl->isUsingCD ? 0 : -1;
  const int i = ctrl->GetNextSkillIndex();
  // With no skill to choose, the last reach stands, so the unit still closes in on a target that
  // moves off.
  if (i < 0) return historySkillDistance;
  auto* skill = SkillByIndex(*ctrl, i);
  auto* row = skill ? skill->mpJson() : nullptr;
  if (!row || !row->if_target) return 0;
  historySkillDistance = row->distance;
  return row->distance;
}

bool FightBvr::PursuitBeyondFightDistance(CombatEntity& unit, CombatEntity& target) {
  if (unit.unitType() != UnitType::FriendNpc) return false;
  auto* row = CSDatacfgManager::Instance().GetfriendNpcCfg(unit.id);
  if (!row || row->fightDistance <= 0) return false;
  // With fightDistance 5, atkRange 3 and half-widths of 0.5, pursuit starts at 5 + 0.5 + 0.5 + 0.2
  // = 6.2.
  const float m = std::max(row->fightDistance, unit.atkRange);
  return wf::Distance(unit.position(), target.position()) >= m + target.halfwidth() + unit.halfwidth() + 0.2f;
}

void FightBvr::Action() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit || unit->unitType() == UnitType::Devil) return;
  const float d = NextSkillDistance(*unit);
  // Tested before the target, so a running cast is not broken off when its target dies.
  if (d < 0) return;
  auto* target = unit->atkTarget().Alive();
  if (!target || target->isDeath) {
    RequestBehavior(unit, EBehaviorID::CheckTarget);
    return;
  }
  if (PursuitBeyondFightDistance(*unit, *target)) {
    RequestBehavior(unit, EBehaviorID::Pursuit);
    return;
  }
  if (d <= 0 || target->isKnockingUp) return;
  if (wf::Distance(unit->position(), target->position()) <= d + target->halfwidth() + unit->halfwidth() + 0.2f) return;
  if (auto* monster = dynamic_cast<Monster*>(unit); monster && monster->isHideSummon) return;
  // The smaller reach is passed on: atkRange 2 and a skill distance of 6 ask Follow for 2.
  RequestBehavior(unit, EBehaviorID::Follow, {wf::Value(std::min(unit->atkRange, d)), wf::Value(true)});
}

void FightBvr::DoLeaving() {
  if (auto* unit = entity.Alive()) unit->canAttack = false;
}

}  // namespace game
