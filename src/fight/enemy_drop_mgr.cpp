#include "fight/enemy_drop_mgr.h"

#include <algorithm>
#include <cmath>

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/mode_data.h"
#include "platform/base/application.h"
#include "platform/base/maths.h"

namespace game {

namespace {
bool IsDailyDropMode(FunctionType type) {
  switch (type) {
    case FunctionType::CBT_daily_exp:
    case FunctionType::CBT_daily_copper:
    case FunctionType::CBT_daily_baowu_exp:
    case FunctionType::CBT_daily_equip_refine:
    case FunctionType::CBT_daily_baowu_refine: return true;
    default: return false;
  }
}
}  // namespace

EnemyDropMgr& EnemyDropMgr::Instance() { return wf::Lazy<EnemyDropMgr>(); }

void EnemyDropMgr::Clear() { _hurtDic.clear(); }

void EnemyDropMgr::ClearDrop() {}

EnemyDropMgr::DropShare EnemyDropMgr::HurtShare(const EnemyDropData& data, const CombatEntity& entity, float hurt,
                                                std::int32_t inScene) {
  const auto& link = CombatLink::Current();
  const UnitType type = entity.unitType();
  if (!IsDailyDropMode(link.functionType()) || (type != UnitType::Monster && type != UnitType::Boss)) return {};
  enemy_dropCfg* row = CSDatacfgManager::Instance().Getenemy_dropCfg(data.dropId());
  if (!row) {
    EDebug::LogError(EString::EFormat("enemy_drop row {0} is missing; the hit drops nothing", data.dropId()));
    return {};
  }
  const float m = link.passType() == PassType::PT_daily_copperMonster_dekaron
                      ? static_cast<float>(CSGameDataMgr::Instance().dailyData->npcType)
                      : 1.0f;
  float& tally = _hurtDic[entity.GetInstanceID()];
  tally += hurt;
  const std::int32_t per = type == UnitType::Boss ? row->hpBossPer : entity.elite ? row->hpElitePer : row->hpNormalPer;
  return ShareOfDamage(tally, entity.maxHp, per, row->maxShowNum, inScene, m * static_cast<float>(data.dropNum()));
}

EnemyDropMgr::DropShare EnemyDropMgr::ShareOfDamage(float& hurtSoFar, float maxHp, std::int32_t perMyriad,
                                                    std::int32_t maxShowNum, std::int32_t inScene, float value) {
  const float d = static_cast<float>(perMyriad) * 0.0001f;
  // A row whose share is 0 (or a unit without HP) would divide by zero: such a hit earns nothing.
  if (d <= 0 || maxHp <= 0) return {};
  const float earned = std::floor(hurtSoFar / maxHp / d);
  const std::int32_t e = wf::SaturateToInt(earned);
  DropShare share;
  share.count = std::max(std::min(maxShowNum - inScene, e), 1);
  hurtSoFar -= d * static_cast<float>(e) * maxHp;
  share.amount = d * static_cast<float>(e) * value / static_cast<float>(share.count);
  return share;
}

}  // namespace game
