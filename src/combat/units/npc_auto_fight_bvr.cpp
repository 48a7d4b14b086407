/*
 * Looks for the nearest living enemy every 0.2 s of unpaused time and requests Move towards it,
 * with the attack range as stop distance. The position passed on is the one found by this scan.
 */
#include "combat/units/npc_auto_fight_bvr.h"

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/i_behavior_ctrl.h"
#include "platform/base/clock.h"

namespace game {

void NpcAutoFightBvr::Action() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit) return;
  _curTime += wf::Clock::Instance().deltaTime();
  if (_curTime < TIME_WAY) return;
  _curTime = 0;
  CombatEntity* nearest = nullptr;
  // Also the search limit: an enemy 10000 or more away is not picked.
  float best = 10000;
  // A friendly NPC's enemies are the monster side.
  for (auto& r : CombatLink::Current().GetAllEnemy(*unit)) {
    auto* m = r.Alive();
    if (!m || m->isDeath) continue;
    const float d = wf::Distance(m->position(), unit->position());
    if (d < best) best = d, nearest = m;
  }
  if (!nearest) return;
  if (auto ctrl = unit->bvrCtrl())
    ctrl->TranBehavior(EBehaviorID::Move, {wf::Value(nearest->position()), wf::Value(unit->atkRange)});
}

}  // namespace game
