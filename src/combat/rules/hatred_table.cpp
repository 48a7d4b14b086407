// The aggro table's entries and its starting values.
#include <algorithm>

#include "combat/rules/hatred_ctrl.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "data/checkpoint_cfg.h"
#include "data/fight_link.h"

namespace game {

// Merges into the enemy's existing entry or appends a new one at the end, which keeps one entry
// per enemy in first-noticed order. Neutral units and the owner's own camp are turned away here,
// so a caller may pass them unfiltered.
void HatredCtrl::AddHatred(CombatEntity* unit, float hatred) {
  CombatEntity* owner = _entity.Alive();
  if (!unit || !owner || unit->unitCamp == UnitCamp::NEUTRAL || unit->unitCamp == owner->unitCamp) return;
  for (auto& entry : hatredDic)
    if (entry.Is(unit)) {
      entry.hatred += hatred;
      return;
    }
  hatredDic.push_back({wf::Ref<CombatEntity>(unit), hatred});
}

float HatredCtrl::GetAimHatred(const CombatEntity* unit) const {
  for (const auto& entry : hatredDic)
    if (entry.Is(unit)) return entry.hatred;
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
      // Without a checkpoint the level is 0, which InitHatred turns into a starting value of 0.
      auto* checkpoint = CombatLink::Current().checkpoint();
      return checkpoint ? checkpoint->Hatred : 0;
    }
    default: return unit.level;
  }
}

void HatredCtrl::InitHatred() {
  CombatEntity* owner = _entity.Alive();
  auto& link = CombatLink::Current();
  if (!owner || !link.fightDriver()) return;
  const wf::Ref<CombatEntity> self(owner);
  if (FightLink::Current().functionType() == FunctionType::CBT_CampFight) {
    // Camp fights pair the units with their opposite numbers.
    UnitList allies = link.GetAllAlly(*owner);
    UnitList enemies = link.GetAllEnemy(*owner);
    auto it = std::find(allies.begin(), allies.end(), self);
    // An owner that is not in its own ally list takes index 0; with fewer enemies than the index,
    // no entry is made.
    const std::size_t i = it == allies.end() ? 0 : static_cast<std::size_t>(it - allies.begin());
    if (i < enemies.size()) AddHatred(enemies[i].Alive(), CAMPFIGHT_INIT_SLOAT_HATRED);
  } else {
    UnitList candidates;
    if (link.IsCameraShotRunning())
      candidates = link.GetAllAniList(*owner);
    else
      candidates = link.GetAllEnemy(*owner);
    for (const auto& ref : candidates) {
      CombatEntity* e = ref.Alive();
      if (!e) continue;
      const float level = static_cast<float>(GetComputHatredLevel(*e));
      // At level 10 this gives 200. The two defence kinds get 600 whatever their atkType, and the
      // others with a nonzero atkType get 0.
      float value = level * level * 2;
      if (e->heromajor == HERO_TYPE::HT_PHY_DEFENSE || e->heromajor == HERO_TYPE::HT_MAG_DEFENSE)
        value = level * level * 6;
      else if (e->atkType != 0)
        value = 0;
      // A value of 0 still makes an entry, which fixes that enemy's place in the order used to
      // break ties.
      AddHatred(e, value);
    }
  }
  ChangeAttackTarge();
}

}  // namespace game
