/*
 * Plays out a unit's death and then removes its object. SetParams stores the length of the show in
 * lasttime, DoEntering starts the effect or clip and marks the unit dead, Action counts down and
 * clears the unit, and DoLeaving destroys the game object. SetParams has to run before DoEntering,
 * because a kill-tip effect replaces the stored length.
 */
#include "combat/units/death_bvr.h"

#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "platform/base/clock.h"

namespace game {

void DeathBvr::SetParams(const wf::ValueArray& args) {
  const wf::Value& v = args.empty() ? wf::Value() : args[0];
  lasttime = v.kind() == wf::ValueKind::Int ? static_cast<float>(v.AsInt())
                                            : BehaviorArg(args, 0, wf::ValueKind::Float, id()).AsFloat();
}

void DeathBvr::PlayKillTipDeathEffect(CombatEntity& unit) {
  auto& link = CombatLink::Current();
  const std::int32_t effect = link.IsCurElementNpc(unit) ? unit.deathEffect : unit.taixudeatheffect;
  auto* row = CSDatacfgManager::Instance().GeteffectCfg(effect);
  if (!row) {
    EDebug::LogWarning(EString::EFormat("{0}: death effect row {1} is missing", unit.gameObject().name(), effect));
    return;
  }
  // The 0.1 s margin keeps the unit until its effect is over: a lifetime of 1.5 gives 1.6 s. When
  // the row is missing, the length from SetParams stands.
  lasttime = row->lifetime + 0.1f;
  link.PlayEffect(effect, unit, -1, unit.position(), wf::Ref<CombatEntity>(&unit), false, 1);
}

void DeathBvr::DoEntering() {
  auto* unit = entity.Alive();
  if (!unit) return;
  if (CombatLink::Current().passType() == PassType::PT_KillTipAttrMonster && unit->unitType() == UnitType::Monster)
    PlayKillTipDeathEffect(*unit);
  if (unit->islucency == 2)
    unit->transform().set_localScale({0, 0, 0});
  else
    PlayClip(unit, AnimationRunner::AniType::death);
  unit->isDeath = true;
}

void DeathBvr::Action() {
  auto* unit = entity.Alive();
  if (!unit) return;
  lasttime -= wf::Clock::Instance().deltaTime();
  // With islucency 1 the count runs on below zero for lucencytime: lasttime 2 and lucencytime 1
  // clear the unit after about 3 s.
  const float end = unit->islucency == 1 ? -unit->lucencytime : 0;
  if (lasttime <= end) unit->Clear();  // clears the machine, which leaves this behaviour
}

void DeathBvr::DoLeaving() {
  auto* unit = entity.Alive();
  entity.Reset();
  if (!unit) return;
  unit->StopDelayedCalls();
  wf::Destroy(&unit->gameObject());
}

}  // namespace game
