/*
 * Turns a portal's row into a queue of monster ids and makes units from it. SplitMonsterArr fills
 * _cacheList, and the two Top methods consume it, by single entry or by whole group. GetPosition
 * and Placement work out where a spawn stands, and BrushMonsters builds the unit, sets its height
 * and level and enters it in the portal's own list and in the fight.
 */
#include <cmath>

#include "combat/rules/portal.h"
#include "combat/units/combat_link.h"
#include "combat/units/friend_units.h"
#include "combat/units/level_units.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/scene_node.h"
#include "core/util.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/map_data.pb.h"
#include "data/unit_cfg.h"
#include "platform/base/text.h"

namespace game {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The unit kind and type a spawned row becomes, by its identity; null for identities a portal may not make.
Monster* AddKind(wf::SceneObject& go, std::int32_t identity, bool& isBoss) {
  isBoss = false;
  switch (identity) {
    case 0: {
      auto* m = go.AddComponent<Monster>();
      m->set_unitType(UnitType::Monster);
      return m;
    }
    case 1:
    case 3: {
      auto* m = go.AddComponent<Boss>();
      m->set_unitType(identity == 1 ? UnitType::Boss : UnitType::WorldBoss);
      // Tells BrushMonsters to register the unit as the fight's boss as well.
      isBoss = true;
      return m;
    }
    case 4: {
      auto* m = go.AddComponent<GoldBox>();
      m->set_unitType(UnitType::GoldBox);
      return m;
    }
    case 6: {
      auto* m = go.AddComponent<FriendNpc>();
      m->set_unitType(UnitType::FriendNpc);
      return m;
    }
    default: return nullptr;
  }
}

}  // namespace

// An enemyArr of "101,2;102,1" becomes 101, 101, -1, 102. Without a row or any groups the list
// stays empty, and the portal dies at its next update if none of its monsters remain.
void Portal::SplitMonsterArr() {
  portalCfg = CSDatacfgManager::Instance().GetportalCfg(id);
  _cacheList.clear();
  if (!portalCfg) {
    EDebug::LogError(EString::EFormat("{0}: no portal row {1}; it has nothing to spawn", gameObject().name(), id));
    return;
  }
  auto groups = Util::SplitStr(portalCfg->enemyArr, ";");
  if (!groups || groups->empty()) {
    EDebug::LogError(EString::EFormat("portal配表中enemyArr=={0}", portalCfg->enemyArr));
    return;
  }
  for (std::size_t g = 0; g < groups->size(); ++g) {
    auto parts = Util::SplitStr((*groups)[g], ",");
    std::int32_t monster = 0, count = 0;
    if (parts && parts->size() >= 2 && wf::TryParseInt((*parts)[0], monster) && wf::TryParseInt((*parts)[1], count)) {
      // A nonzero MonseterNum replaces the count of every group.
      const std::int32_t n = MonseterNum() != 0 ? MonseterNum() : count;
      for (std::int32_t i = 0; i < n; ++i) _cacheList.push_back(monster);
    }
    // The marker stands only between groups, and is added even when the group before it could not
    // be read.
    if (g + 1 < groups->size()) _cacheList.push_back(-1);
  }
}

std::int32_t Portal::TopMonsterId() {
  if (_cacheList.empty()) return 0;
  const std::int32_t first = _cacheList.front();
  _cacheList.erase(_cacheList.begin());
  return first;
}

// Takes the ids up to the next marker and drops the marker with them. A marker at the front gives
// an empty result while later groups may still be pending, so an empty result alone does not mean
// the list is used up.
std::vector<std::int32_t> Portal::TopMonsterIds() {
  auto end = std::find(_cacheList.begin(), _cacheList.end(), -1);
  std::vector<std::int32_t> ids(_cacheList.begin(), end);
  // The end iterator must not be stepped past, so the extra 1 is added only when a marker was
  // found.
  _cacheList.erase(_cacheList.begin(), end == _cacheList.end() ? end : end + 1);
  return ids;
}

// One unit stands on the portal itself; more are spread on a circle around it, the first along +z.
// The step is whole degrees: 3 units stand at 0, 120 and 240, while 7 get a step of 51 and end at
// 306.
std::vector<wf::Vector3> Portal::GetPosition(std::int32_t size) const {
  const wf::Vector3 at = transform().position();
  if (size <= 0) return {};
  if (size == 1) return {at};
  const float radius = portalCfg ? portalCfg->radius : 0;
  const std::int32_t step = 360 / size;
  std::vector<wf::Vector3> points;
  for (std::int32_t k = 0; k < size; ++k) {
    const float theta = static_cast<float>(k * step) * kDegToRad;
    points.push_back(at + wf::Vector3(radius * std::sin(theta), 0, radius * std::cos(theta)));
  }
  return points;
}

// The height is left unset here, as BrushMonsters works it out for the point.
JSCLevelMonsterConfig Portal::Placement(wf::Vector3 at) const {
  JSCLevelMonsterConfig placement;
  placement.set_x(at.x);
  placement.set_z(at.z);
  placement.set_rot(transform().eulerAngles().y);
  placement.set_lv(level);
  return placement;
}

void Portal::BrushMonsters(std::int32_t monsterId, const JSCLevelMonsterConfig& lmconfig) {
  auto& link = CombatLink::Current();
  monstersCfg* row = CSDatacfgManager::Instance().GetmonstersCfg(monsterId);
  if (!row) return EDebug::LogError(EString::EFormat("找不到ID为{0:D}的配置", monsterId));
  wf::SceneObject* go = link.InstantiateLoaded(EString::EFormat("CombatUnit/{0}.prefab", row->icon));
  if (!go) return EDebug::LogError(EString::EFormat("找不到名称为{0:D}的资源", row->icon));
  if (auto* container = link.monsterContainer()) SceneNodeHierarchy::ChangeParent(go, container, false);
  go->transform().set_localScale({row->scale, row->scale, row->scale});
  JSCLevelMonsterConfig placement = lmconfig;
  // The ground height is looked up at the spawn point itself, starting from the portal's
  // configured height, so any y passed in is replaced.
  placement.set_y(Util::GetYPos({lmconfig.x(), parY, lmconfig.z()}));
  placement.set_lv(level);
  bool isBoss = false;
  Monster* unit = AddKind(*go, row->identity, isBoss);
  if (!unit) {
    EDebug::LogError(EString::EFormat("传送门不可创建类型为{0:D}的怪物!!!", row->identity));
    wf::Destroy(go);  // an object without a unit would stand in the scene for the rest of the fight
    return;
  }
  if (isBoss) link.SetBoss(*unit);
  unit->Create(*this, *row, placement);
  unit->OnTriggerFun(wf::Ref<CombatEntity>(this), 365);
  // While the unit is listed here the portal neither starts another round nor dies from a used-up
  // list.
  PortalEntityList.emplace_back(unit);
  link.AddNpc(*unit);
  link.PortalBattleStart();
}

}  // namespace game
