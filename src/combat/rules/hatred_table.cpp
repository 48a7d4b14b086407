// The aggro table's entries and its starting values.
#include <algorithm>

#include "combat/rules/hatred_ctrl.h"
#include "combat/units/combat_entity.h"
#include "data/checkpoint_cfg.h"
#include "fight/game_mgr.h"
#include "fight/npc_mgr.h"
#include "presentation/camera_shot_mgr.h"

namespace game {

void HatredCtrl::AddHatred(CombatEntity* unit, float hatred) {
  CombatEntity* owner = entity.Alive();
  if (!unit || !owner || unit->unitCamp == UnitCamp::NEUTRAL || unit->unitCamp == owner->unitCamp) return;
  for (auto& entry : hatredDic)
    if (entry.target.Raw() == unit) {
      entry.hatred += hatred;
      return;
    }
  hatredDic.push_back({wf::Ref<CombatEntity>(unit), hatred});
}

float HatredCtrl::GetAimHatred(const CombatEntity* unit) const {
  for (const auto& entry : hatredDic)
    if (entry.target.Raw() == unit) return entry.hatred;
  return 0;
}

std::int32_t HatredCtrl::GetComputHatredLevel(const CombatEntity& unit) {
  switch (const_cast<CombatEntity&>(unit).unitType()) {
    case UnitType::Monster:
    case UnitType::Boss:
    case UnitType::WorldBoss:
    case UnitType::FriendNpc:
    case UnitType::Biaoche:
    case UnitType::RobotNPC: {
      GameMgr* mgr = GameMgr::instance();
      return mgr && mgr->cfg() ? mgr->cfg()->Hatred : 0;
    }
    default: return unit.level;
  }
}

void HatredCtrl::InitHatred() {
  CombatEntity* owner = entity.Alive();
  GameMgr* mgr = GameMgr::instance();
  if (!owner || !mgr) return;
  const EntityRef self(owner);
  if (mgr->functionType == FunctionType::CBT_CampFight) {
    // Camp fights pair the units with their opposite numbers.
    EntityList allies = mgr->GetAllAlly(self);
    EntityList enemies = mgr->GetAllEnemy(self);
    auto it = std::find(allies.begin(), allies.end(), self);
    const std::size_t i = it == allies.end() ? 0 : static_cast<std::size_t>(it - allies.begin());
    if (i < enemies.size()) AddHatred(enemies[i].Alive(), 10000);
  } else {
    EntityList candidates;
    if (CameraShotMgr::Instance().isCameraShotRunning)
      candidates = owner->unitCamp == UnitCamp::FRIEND ? NpcMgr::instance().GetCameraShotMonsters()
                                                       : NpcMgr::instance().GetCameraShotFriends();
    else
      candidates = mgr->GetAllEnemy(self);
    for (const auto& ref : candidates) {
      CombatEntity* e = ref.Alive();
      if (!e) continue;
      const float level = static_cast<float>(GetComputHatredLevel(*e));
      float value = level * level * 2;
      if (e->heromajor == HERO_TYPE::HT_PHY_DEFENSE || e->heromajor == HERO_TYPE::HT_MAG_DEFENSE)
        value = level * level * 6;
      else if (e->atkType != 0)
        value = 0;
      AddHatred(e, value);
    }
  }
  ChangeAttackTarge();
}

}  // namespace game
