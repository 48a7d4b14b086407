#include "combat/units/pursuit_bvr.h"

#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "data/cs_datacfg_manager.h"
#include "data/unit_cfg.h"

namespace game {

void PursuitBvr::SetParams(const wf::ValueArray&) {
  auto* unit = entity.Alive();
  if (!unit) return;
  if (auto* row = CSDatacfgManager::Instance().GetfriendNpcCfg(unit->id)) _fightDis = row->fightDistance;
  _initPos = unit->InitPosition;
}

void PursuitBvr::Action() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit) return;
  // The last monster in reach wins, dead or alive: the target read below searches again for a dead one.
  for (auto& r : CombatLink::Current().GetAllMonsters()) {
    auto* m = r.Alive();
    if (m && wf::Distance(m->position(), unit->position()) <= _fightDis) unit->set_atkTarget(r);
  }
  if (unit->atkTarget()) {
    RequestBehavior(unit, EBehaviorID::Follow, {wf::Value(unit->atkRange)});
  } else if (wf::Distance(unit->position(), _initPos) <= 1.0f) {
    PlayClip(unit, AnimationRunner::AniType::idle);
  } else {
    RequestBehavior(unit, EBehaviorID::Move, {wf::Value(_initPos)});
  }
}

}  // namespace game
