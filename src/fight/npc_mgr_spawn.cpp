// Making one unit of the monster side: the monster row's identity picks its kind, its unit type and what the side
// remembers of it; the unit is then filed by camp and, for the waves, by the list it was placed from.
#include <functional>
#include <string>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/portal.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "combat/units/friend_units.h"
#include "combat/units/hero.h"
#include "combat/units/level_units.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/scene_node.h"
#include "data/cs_datacfg_manager.h"
#include "data/map_data.pb.h"
#include "data/unit_cfg.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {

constexpr std::int32_t kTriggerEffect = 365;

// One row per monster identity: add attaches the component, type is stamped on the unit before
// Create, and extra, which may be null, runs after Create.
struct UnitKind {
  std::int32_t identity;
  std::function<Monster*(wf::SceneObject&)> add;
  UnitType type;
  std::function<void(NpcMgr&, Monster&)> extra;
};

template <class T>
Monster* Add(wf::SceneObject& go) {
  return go.AddComponent<T>();
}

// Built once on first use and shared afterwards. Identities 1 and 3 both attach a Boss and differ
// in unit type and in the health bar flag, so the component class alone does not tell them apart.
const std::vector<UnitKind>& Kinds() {
  static const std::vector<UnitKind> kinds = {
      {0, Add<Monster>, UnitType::Monster, nullptr},
      {1, Add<Boss>, UnitType::Boss, [](NpcMgr& m, Monster& u) { m.boss = EntityRef(&u); }},
      {2, Add<Portal>, UnitType::Portal, nullptr},
      {3, Add<Boss>, UnitType::WorldBoss,
       [](NpcMgr& m, Monster& u) {
         m.boss = EntityRef(&u);
         // The cast holds because this row's own add created the component as a Boss.
         static_cast<Boss&>(u).IsShowHp = false;
       }},
      {4, Add<GoldBox>, UnitType::GoldBox, nullptr},
      {5, Add<BarrierGat>, UnitType::BarrierGate, nullptr},
      {6, Add<FriendNpc>, UnitType::FriendNpc,
       [](NpcMgr&, Monster& u) { HeroMgr::instance().friendsNpcMaxHp += u.maxHp; }},
      {7, Add<Biaoche>, UnitType::Biaoche,
       [](NpcMgr& m, Monster& u) {
         m.biaoche = EntityRef(&u);
         HeroMgr::instance().biaocheMaxHp += u.maxHp;
       }},
  };
  return kinds;
}

// Null for an identity outside the table, such as 8; InitNpcEntity then discards the object it has
// already instantiated.
const UnitKind* KindOf(std::int32_t identity) {
  for (const auto& kind : Kinds())
    if (kind.identity == identity) return &kind;
  return nullptr;
}

monstersCfg* MonsterRow(std::int32_t id) {
  monstersCfg* row = CSDatacfgManager::Instance().GetmonstersCfg(id);
  if (!row) EDebug::LogError(EString::EFormat("mapid:{0}在npc表未找到...这是致命性错误", id));
  return row;
}

// A copy of the row's unit template under the monster container, or null (logged) when it is not loaded.
wf::SceneObject* UnitObject(NpcMgr& mgr, const monstersCfg& row, std::int32_t placementId, CombatEntity* summoner) {
  wf::SceneObject* go = CombatLink::Current().InstantiateLoaded(EString::EFormat("CombatUnit/{0}.prefab", row.icon));
  if (!go) {
    // The summoner only decides which message is logged; both cases end in null.
    if (summoner)
      EDebug::LogError(EString::EFormat("召唤怪物不存在ID：{0}，召唤者ID{1}", placementId, summoner->id));
    else
      EDebug::LogError(EString::EFormat("怪物不存在ID：{0}", placementId));
    return nullptr;
  }
  // Without a living container the object keeps the parent it was instantiated with.
  if (auto* container = mgr.monsterContainer.Alive()) SceneNodeHierarchy::ChangeParent(go, container, true);
  return go;
}

// The object of a placement that makes no unit must not stay in the scene.
void DiscardObject(wf::SceneObject* go, std::int32_t placementId, std::int32_t identity) {
  EDebug::LogError(
      EString::EFormat("monster {0}: identity {1} makes no unit; the placement is skipped", placementId, identity));
  wf::Destroy(go);
}

}  // namespace

// Runs in a fixed order: build the unit, file it by camp, file it by wave list, request Birth,
// then apply the pass rule. A failed build returns an empty reference and files nothing.
wf::Ref<Monster> NpcMgr::CreatNpc(const JSCLevelMonsterConfig& lconfig, EditorNpcType type, std::int32_t,
                                  const EntityRef& SummonEntity, bool _isSummon, bool isFindPos) {
  wf::Ref<Monster> made = InitNpcEntity(lconfig, type, SummonEntity, _isSummon, isFindPos);
  Monster* unit = made.Alive();
  if (!unit) return {};
  // Besides its camp list the unit enters one wave list. A unit that is not isInFinish goes to
  // curUnFinishList whatever its type; only the others are split by type.
  AddNpc(made);
  if (!unit->isInFinish)
    curUnFinishList.emplace_back(unit);
  else if (type == EditorNpcType::others)
    curOtherlist.emplace_back(unit);
  else
    curNpcList.emplace_back(unit);
  RequestBehavior(unit, EBehaviorID::Birth);
  // NOLINTNEXTLINE(bugprone-assignment-in-if-condition): the birth behaviour may have destroyed the unit
  if ((unit = made.Alive())) ApplyPassRuleOnSpawn(*unit);
  // May already be dead here if the birth behaviour ended the unit, so callers have to check
  // Alive.
  return made;
}

// Adjusts a newly born unit to the current pass type; pass types not listed leave it as it is. It
// runs after the Birth request, so activation comes on top of that behaviour.
void NpcMgr::ApplyPassRuleOnSpawn(Monster& unit) {
  monstersCfg* row = CSDatacfgManager::Instance().GetmonstersCfg(unit.id);
  if (!row) return;
  auto activate = [&unit] { unit.OnTriggerFun(EntityRef(HeroMgr::instance().GetCaptain()), kTriggerEffect); };
  switch (CombatLink::Current().passType()) {
    case PassType::PT_KillTrueMonster: unit.isRevive = row->isTrue == 1; break;
    case PassType::PT_daily_copperMonster_dekaron: activate(); break;
    case PassType::PT_KillTipAttrMonster: {
      // The round's entry in the order names the element that does not revive. With an order of 2,
      // 0, 3 and curRound 1 the entry is 0: a unit of element 0 gets isRevive false, one of
      // element 2 gets true. InOrder is asked before curRound is used as an index.
      const std::vector<std::int32_t> order = ElementOrder();
      if (row->identity == 0 && InOrder(curRound, order.size()))
        unit.isRevive = static_cast<std::int32_t>(unit.element) != order[static_cast<std::size_t>(curRound)];
      // Outside the identity test, so units of other identities are activated too.
      activate();
      break;
    }
    default: break;
  }
}

// Builds a unit without filing it in a camp or wave list; CreatNpc does that for waves, while the
// camera shots keep their own list. The kind's extra step runs for both, so a boss made for
// display also becomes the manager's boss.
wf::Ref<Monster> NpcMgr::InitNpcEntity(const JSCLevelMonsterConfig& lconfig, EditorNpcType type,
                                       const EntityRef& SummonEntity, bool _isSummon, bool isFindPos) {
  monstersCfg* row = MonsterRow(lconfig.id());
  if (!row) return {};
  wf::SceneObject* go = UnitObject(*this, *row, lconfig.id(), SummonEntity.Alive());
  if (!go) return {};
  const UnitKind* kind = KindOf(row->identity);
  if (!kind) {
    DiscardObject(go, lconfig.id(), row->identity);
    return {};
  }
  Monster* unit = kind->add(*go);
  // Type and editor list are set before Create so that they are in place while it runs.
  unit->set_unitType(kind->type);
  unit->mapEditorType = static_cast<std::int32_t>(type);
  unit->Create(*row, lconfig, SummonEntity, _isSummon, isFindPos);
  // Has to follow Create: the extras for friends and the Biaoche add the unit's maxHp to the
  // totals in HeroMgr.
  if (kind->extra) kind->extra(*this, *unit);
  return wf::Ref<Monster>(unit);
}

void NpcMgr::AddNpc(const EntityRef& com) {
  CombatEntity* unit = com.Alive();
  if (!unit) return;
  switch (unit->unitCamp) {
    case UnitCamp::FRIEND: friendsList.push_back(com); break;
    case UnitCamp::HOSTIL:
      monsterList.push_back(com);
      // A hostile unit receives the global buffs as it is filed. The ids are copied and the unit
      // is looked up for each one, because adding a buff may run rules that change the list or end
      // the unit.
      for (std::int32_t id : std::vector<std::int32_t>(GlobalBuffIDList))
        if (CombatEntity* u = com.Alive(); u && u->buffCtrl) u->buffCtrl->AddBuff(id);
      break;
    case UnitCamp::NEUTRAL: neutralList.push_back(com); break;
  }
}

// Makes guide units of identity 0 or 6 only and goes past the kind table, so no unit type is set
// here and the HeroMgr totals stay as they were.
EntityRef NpcMgr::CreatGuideEnemyNpc(const JSCLevelMonsterConfig& lconfig, bool isFight) {
  monstersCfg* row = MonsterRow(lconfig.id());
  if (!row) return {};
  wf::SceneObject* go = UnitObject(*this, *row, lconfig.id(), nullptr);
  if (!go) return {};
  Monster* unit = nullptr;
  if (row->identity == 6)
    unit = go->AddComponent<FriendNpc>();
  else if (row->identity == 0)
    unit = go->AddComponent<Monster>();
  if (!unit) {
    DiscardObject(go, lconfig.id(), row->identity);
    return {};
  }
  wf::Ref<Monster> made(unit);
  unit->Create(*row, lconfig);
  // Only a fighting guide unit is filed by camp; a passive one is reachable through curGuideList
  // alone.
  if (isFight) AddNpc(made);
  // NOLINTNEXTLINE(bugprone-assignment-in-if-condition): creating or adding it may have run rules that destroyed it
  if (!(unit = made.Alive())) return {};
  unit->canFight = isFight;
  // Activated with an empty target, whether or not it may fight.
  unit->OnTriggerFun(EntityRef{}, kTriggerEffect);
  curGuideList.push_back(made);
  return made;
}

}  // namespace game
