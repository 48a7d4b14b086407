/*
 * Brings a fallen unit back in timed stages: entry locks the behaviour, clears the buffs and plays
 * the death clip, then Reason counts unpaused time through the wait and the reborn clip. GetUp
 * then restores the unit, releases the lock and asks for Follow.
 */
#include "combat/units/revive_bvr.h"

#include "combat/rules/buff_ctrl.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "data/checkpoint_cfg.h"
#include "platform/base/clock.h"

namespace game {

namespace {
constexpr std::int32_t kReviveTalk = 7;
}

bool ReviveBvr::CanTran2OtherBehavior(IBehavior* next) {
  // Death passes: a unit killed while it lies must not be left standing at 0 HP.
  if (next && next->id() == EBehaviorID::Death) return true;
  auto* unit = entity.Alive();
  return !(isLock && unit && unit->isRevive);
}

void ReviveBvr::DoEntering() {
  isLock = true;
  auto* unit = entity.Alive();
  if (!unit) return;
  if (unit->buffCtrl) unit->buffCtrl->buffClear();
  _time = 0;
  _aniTime = ClipLength(unit, AnimationRunner::AniType::reborn);
  PlayClip(unit, AnimationRunner::AniType::death);
}

void ReviveBvr::Reason() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit) return;
  _time += wf::Clock::Instance().deltaTime();
  if (_time < REVIVE_WAIT_TIME) return;
  PlayClip(unit, AnimationRunner::AniType::reborn);
  // The clip's length counts from the end of the wait: with a 2 s reborn clip the unit gets up
  // once _time reaches 1.2 + 2 = 3.2 s.
  if (_aniTime <= _time - REVIVE_WAIT_TIME) GetUp(*unit);
}

void ReviveBvr::GetUp(CombatEntity& unit) {
  _time = 0;
  unit.Revive();
  unit.isDeath = false;
  // Must come before the Follow request below: while isLock is set, CanTran2OtherBehavior refuses
  // it for a unit with isRevive.
  isLock = false;
  auto& link = CombatLink::Current();
  auto* checkpoint = link.checkpoint();
  link.TriggerPlot(kReviveTalk, checkpoint ? checkpoint->id : 0, unit);
  if (!entity.Alive()) return;  // the talk's rules may have moved the unit on
  link.PlayEffect(unit.reviveEffectId, unit, -1, unit.position(), wf::Ref<CombatEntity>(&unit), false, 1);
  RequestBehavior(&unit, EBehaviorID::Follow, {wf::Value(unit.atkRange)});
}

}  // namespace game
