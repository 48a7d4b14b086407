/*
 * Turns a unit's drop data, or the damage the unit takes, into pickups in the scene. Both AddDrop
 * forms settle the amount, take a pickup from the pool or make a new one, and pass it to Place,
 * which lists it and starts it. The damage form first asks HurtShare, which keeps a running tally
 * for each unit and lets ShareOfDamage take whole drops out of it. A pickup becomes reusable in
 * two steps: RemoveDrop unlists it and ResetDropItem marks it free.
 */
#include "fight/enemy_drop_mgr.h"

#include <algorithm>
#include <cmath>

#include "combat/rules/enemy_drop_item.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/monster.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/mode_data.h"
#include "platform/base/application.h"
#include "platform/base/maths.h"
#include "platform/base/random.h"
#include "platform/scene/scene_object.h"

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
// What a drop of a monster's row is worth at the unit's level; other kinds of unit grow nothing.
float GrownAmount(const EnemyDropData& data, CombatEntity& entity) {
  // A dropNum of 10 with a drop_growup of 2 at level 7 gives 10 + 2 * 7 = 24; for a unit that is
  // not a Monster it stays 10.
  auto* monster = dynamic_cast<Monster*>(&entity);
  const float growth = monster ? static_cast<float>(monster->drop_growup) : 0.0f;
  return std::floor(static_cast<float>(data.dropNum()) + growth * static_cast<float>(entity.level % 120));
}

// A point `distance` from the unit in a random direction on the ground plane.
wf::Vector3 AroundUnit(wf::Vector3 forward, wf::Vector3 at, float distance) {
  const float degrees = wf::Random::Instance().Range(0.0f, 360.0f);
  return at + (wf::AngleAxis(degrees, {0, 1, 0}) * forward) * distance;
}

}  // namespace

EnemyDropMgr& EnemyDropMgr::Instance() { return wf::Lazy<EnemyDropMgr>(); }

void EnemyDropMgr::AddDrop(const EnemyDropData* data, CombatEntity* entity) {
  if (!data || !entity) return;
  enemy_dropCfg* row = CSDatacfgManager::Instance().Getenemy_dropCfg(data->dropId());
  if (!row) {
    EDebug::LogError(EString::EFormat("enemy_drop row {0} is missing; the unit drops nothing", data->dropId()));
    return;
  }
  float amount = static_cast<float>(data->dropNum());
  wf::Vector3 target{0, 0, 0};
  // Row types 1 and 2 grow with the monster's level, 6 and 7 get a target point dropDistance away;
  // the others keep dropNum and a zero target.
  switch (row->type) {
    case 1:
    case 2: amount = GrownAmount(*data, *entity); break;
    case 6:
    case 7: target = AroundUnit(entity->transform().forward(), entity->position(), row->dropDistance); break;
    default: break;
  }
  EnemyDropItem* item = TakeDropItem(data->dropId());
  Place(*item, entity->position(), data->dropId(), amount, *entity, target);
}

void EnemyDropMgr::AddDrop(const EnemyDropData* data, CombatEntity* entity, float hurt) {
  if (!data || !entity) return;
  const DropShare share = HurtShare(*data, *entity, hurt, static_cast<std::int32_t>(_dropList.size()));
  if (share.count <= 0) return;
  // The row exists here, because HurtShare returns a count of 0 when it is missing.
  const float distance = CSDatacfgManager::Instance().Getenemy_dropCfg(data->dropId())->dropDistance;
  const wf::Ref<CombatEntity> unit(entity);
  for (std::int32_t k = 1; k <= share.count; ++k) {
    CombatEntity* u = unit.Alive();
    if (!u) return;  // a pickup's start-up may run rules that end the unit
    wf::Random& random = wf::Random::Instance();
    const float degrees = random.Range(0.0f, 360.0f);
    // Drawing the radius evenly, rather than the area, crowds the pickups near the unit.
    const float radius = random.Range(0.0f, distance);
    const wf::Vector3 at = u->position() + (wf::AngleAxis(degrees, {0, 1, 0}) * wf::Vector3{0, 0, 1}) * radius;
    EnemyDropItem* item = TakeDropItem(data->dropId());
    // Set before Place, so the number is already there when Place runs Init.
    item->SetIndex(k);
    Place(*item, at, data->dropId(), share.amount, *u, {0, 0, 0});
  }
}

EnemyDropItem* EnemyDropMgr::GetDropItem() {
  for (const auto& ref : enemyDropItemList) {
    EnemyDropItem* item = ref.Alive();
    if (!item || !item->isFree) continue;
    // Marked at once, so a second call before this pickup is placed cannot hand it out again.
    item->isFree = false;
    return item;
  }
  return nullptr;
}

EnemyDropItem* EnemyDropMgr::CreatDropItem(std::int32_t dropId) {
  // The object keeps this name when the pool later reuses it for another dropId.
  auto* go = wf::SceneObject::Create(EString::EFormat("drop_{0}", dropId));
  auto* item = go->AddComponent<EnemyDropItem>();
  item->isFree = false;
  enemyDropItemList.emplace_back(item);
  return item;
}

EnemyDropItem* EnemyDropMgr::TakeDropItem(std::int32_t dropId) {
  EnemyDropItem* item = GetDropItem();
  return item ? item : CreatDropItem(dropId);
}

void EnemyDropMgr::Place(EnemyDropItem& item, wf::Vector3 at, std::int32_t dropId, float amount, CombatEntity& entity,
                         wf::Vector3 target) {
  wf::SceneObject& go = item.gameObject();
  // A reused pickup still has the state of its last use, so visibility, scale and position are set
  // anew.
  go.SetActive(true);
  go.transform().set_localScale({1, 1, 1});
  go.transform().set_position(at);
  // Listed before the start-up, which takes an unknown or broken drop straight back out of the list.
  _dropList.emplace_back(&item);
  item.Init(dropId, amount, entity._aKill, target);
}

void EnemyDropMgr::RemoveDrop(EnemyDropItem& item) {
  std::erase_if(_dropList, [&](const wf::Ref<EnemyDropItem>& ref) { return !ref || ref.Alive() == &item; });
}

void EnemyDropMgr::ResetDropItem(EnemyDropItem& drop) { drop.isFree = true; }

void EnemyDropMgr::ClearDrop() {
  // Walks a copy, so the loop stays valid if a pickup leaves _dropList meanwhile.
  for (const auto& ref : std::vector<wf::Ref<EnemyDropItem>>(_dropList)) {
    EnemyDropItem* item = ref.Alive();
    if (item && !item->IsCreatEffectFinish) item->Creat3DEffect();
  }
}

void EnemyDropMgr::Clear() {
  for (const auto& ref : std::vector<wf::Ref<EnemyDropItem>>(_dropList))
    if (EnemyDropItem* item = ref.Alive()) item->Clear();
  _dropList.clear();
  _hurtDic.clear();
  enemyDropItemList.clear();
}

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
  // npcType is set by GameMgr::EndDailyZhuanpanPlayEvent and multiplies the value in this pass
  // type alone.
  const float m = link.passType() == PassType::PT_daily_copperMonster_dekaron
                      ? static_cast<float>(CSGameDataMgr::Instance().dailyData->npcType)
                      : 1.0f;
  // A unit's first hit creates its tally at 0; damage too small for a whole drop waits here for
  // the next hit.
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
  // Example: a perMyriad of 500 gives d = 0.05, so with 1000 max HP each 50 HP lost is one drop. A
  // tally of 120 gives e = 2 and leaves 20. With maxShowNum 10 and 9 pickups lying about, count is
  // 1, and a value of 200 gives that pickup 0.05 * 2 * 200 = 20.
  const float earned = std::floor(hurtSoFar / maxHp / d);
  const std::int32_t e = wf::SaturateToInt(earned);
  DropShare share;
  // The cap limits the number of pickups, not their worth: fewer of them carry more each.
  share.count = std::max(std::min(maxShowNum - inScene, e), 1);
  hurtSoFar -= d * static_cast<float>(e) * maxHp;
  share.amount = d * static_cast<float>(e) * value / static_cast<float>(share.count);
  return share;
}

}  // namespace game
