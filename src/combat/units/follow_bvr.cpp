/*
 * Entering picks a stand position at once, and each Action step then measures the gap to the
 * target: it keeps walking, moves out of an overlapping unit or hands over to Fight. The walking
 * goes through UpdatePos, which asks CombatLink for a place and keeps the last one in lastpos, so
 * a mobile unit is not sent to the same place twice. A missing or dead target, or no place to
 * stand, leads back to CheckTarget.
 */
#include "combat/units/follow_bvr.h"

#include <algorithm>

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/i_behavior_ctrl.h"

namespace game {

namespace {

void Request(CombatEntity& unit, EBehaviorID next) {
  if (auto ctrl = unit.bvrCtrl()) ctrl->TranBehavior(next);
}

}  // namespace

void FollowBvr::SetParams(const wf::ValueArray& args) {
  if (args.size() > 0) distance = BehaviorArg(args, 0, wf::ValueKind::Float, id()).AsFloat();
  isLockTarget = args.size() > 1 ? BehaviorArg(args, 1, wf::ValueKind::Bool, id()).AsBool() : false;
  distance = std::max(distance, 0.1f);
}

void FollowBvr::DoEntering() {
  auto* unit = entity.Alive();
  if (!unit) return;
  auto* target = unit->atkTarget().Alive();
  if (target && !target->isDeath) UpdatePos();
}

void FollowBvr::UpdatePos() {
  auto* unit = entity.Alive();
  if (!unit) return;
  auto* target = unit->atkTarget().Alive();
  if (!target) return;
  const float widths = unit->halfwidth() + target->halfwidth();
  // With distance 2 and half widths of 0.5 each, the radii passed are 2 and 3; the outer one
  // equals the reach that Action tests.
  const wf::Vector3 p = CombatLink::Current().CheckTargetPosition(*unit, distance * 0.5f + widths, distance + widths);
  targetpos = p;
  if (!wf::NearlyEqual(p, wf::Vector3{0, 0, 0})) {
    if (!wf::NearlyEqual(p, lastpos) || !unit->canMove()) {
      lastpos = p;
      unit->UpdateTargetPos(p);
    }
  } else if (newFrame) {
    newFrame = false;  // no stand position: give the choice back once per step
    Request(*unit, EBehaviorID::CheckTarget);
  }
}

void FollowBvr::Action() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit) return;
  // Rearmed before any UpdatePos below, so each step may ask for CheckTarget once more.
  newFrame = true;
  auto* target = unit->atkTarget().Alive();
  if (!target || target->isDeath) {
    unit->StopMove(true);
    Request(*unit, EBehaviorID::CheckTarget);
    return;
  }
  const float widths = unit->halfwidth() + target->halfwidth();
  if (wf::Distance(unit->position(), target->position()) > distance + widths) {
    // A path search still under way is left to finish instead of being replaced.
    if (!unit->IsSearchPathing) UpdatePos();
    return;
  }
  // In reach, yet standing inside a unit that cannot step aside: find another place first.
  if (auto* blocker = CombatLink::Current().GetNearestEntity(*unit, false).Alive()) {
    if (wf::Distance(unit->position(), blocker->position()) < unit->halfwidth() + blocker->halfwidth()) {
      UpdatePos();
      return;
    }
  }
  unit->LookAt(target->position());
  Request(*unit, EBehaviorID::Fight);
}

void FollowBvr::DoLeaving() {
  if (auto* unit = entity.Alive()) unit->StopMove(true);
}

}  // namespace game
