// The enemy side of the player-versus-player and record modes: the opponent's heroes as hero NPCs, robot
// opponents as monsters, monster robots from id lists, the devil companion and the reserves that replace the dead.
#include <algorithm>
#include <string>

#include "combat/units/combat_link.h"
#include "combat/units/hero_npc.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "core/scene_node.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/level_config_manager.h"
#include "data/map_data.pb.h"
#include "data/mode_data.h"
#include "data/player_data.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"
#include "fight/game_mgr.h"
#include "fight/npc_mgr.h"
#include "platform/base/text.h"
#include "platform/base/value.h"
#include "platform/scene/scene_object.h"
#include "presentation/effect_mgr.h"

namespace game {

namespace {

constexpr std::int32_t kShowEffect = 366;
constexpr std::int32_t kTriggerEffect = 365;
constexpr std::int32_t kReserveEffect = 372;

// The devil data may carry the word "null" where a list has nothing.
std::string WithoutNull(const std::optional<std::string>& text) {
  std::string out = text.value_or("");
  // Only the word goes and the commas stay: "12,null,7" becomes "12,,7". The search resumes at the
  // point of the cut, where the following text has moved up.
  for (std::size_t at = out.find("null"); at != std::string::npos; at = out.find("null", at)) out.erase(at, 4);
  return out;
}

// Turns a missing result into an empty vector, so callers can loop over the size without a test.
std::vector<std::string> Split(const std::string& text) {
  auto parts = Util::SplitStr(text, ",");
  return parts ? *parts : std::vector<std::string>{};
}

// Builds an opponent's scene object from its resource name: "abc" looks for CombatUnit/abc.prefab.
// Returns null after logging if that gives no object, so callers must test before adding a
// component.
wf::SceneObject* OpponentObject(const wf::Ref<wf::SceneObject>& container, const std::string& name) {
  const std::string path = EString::EFormat("CombatUnit/{0}.prefab", name);
  wf::SceneObject* go = CombatLink::Current().InstantiateLoaded(path);
  if (!go) {
    EDebug::LogError(EString::EFormat("无法找到路径{0}的资源", path));
    return nullptr;
  }
  // A missing container is no failure: the object is still returned, just without this parent.
  if (auto* parent = container.Alive()) SceneNodeHierarchy::ChangeParent(go, parent, true);
  return go;
}

}  // namespace

void NpcMgr::SetUpOpponents(FunctionType function) {
  auto& data = CSGameDataMgr::Instance();
  const auto& other = data.playerData->currentOtherPlayer;
  const bool robot = data.playerData->IsPVPRobat();
  // Must run before any spawn. The hero, robot and monster-id paths all take their places from the
  // config built here and spawn nothing while it is empty.
  SetJSCWaveNpcConfigPvp();
  auto spawnHeroes = [this, &data] {
    // The whole list is kept as a member although at most four heroes are spawned now, because
    // ChangeHeroToDead draws the reserves from it.
    monsterUnits = data.playerData->GetMonsterUnits();
    CreateHeroNPCList(monsterUnits, 4);
  };
  switch (function) {
    case FunctionType::CBT_arena:
    case FunctionType::CBT_rob:
      if (!robot) return spawnHeroes();
      // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked on the same line
      if (other && other->robotNpcs) CreateRobotNPCList(GetRobotMonsters(*other->robotNpcs), 4);
      return;
    case FunctionType::CBT_friend_Fight:
      if (!robot) spawnHeroes();
      return;
    case FunctionType::CBT_ProvingGrouds:
      if (const auto& robots = data.provingGroundData->robotNpcs) CreateRobotNPCList(GetRobotMonsters(*robots), 4);
      return;
    case FunctionType::CBT_Fightfor:
      if (data.fightforData->isRealMan) return spawnHeroes();
      // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked on the same line
      if (data.fightforData->monsterIdArr) CreatMonsterRobotList(*data.fightforData->monsterIdArr);
      // Reached only when the opponent is no real player; the return above leaves the data as it
      // is.
      data.fightforData->Clear();
      return;
    case FunctionType::CBT_CampFight:
      // The camp data fills its monster list only for a real opponent: the two flags read opposite ways.
      if (data.campfightData->isRealMan) return CreatMonsterRobotList(data.campfightData->GetMonsterIds());
      return spawnHeroes();
    default: return spawnHeroes();  // the escort, hall-of-fame and cross-server fights
  }
}

void NpcMgr::SetJSCWaveNpcConfigPvp() {
  // Replaced before the level is checked, so a level without waves leaves an empty config and not
  // the places of an earlier fight.
  jscWaveNpcConfig_pvp = std::make_shared<JSCWaveNpcConfig>();
  if (!levelConfig || levelConfig->monsters().empty()) {
    EDebug::LogError("NpcMgr: the level has no monster wave 0, so the opponent has no places");
    return;
  }
  const JSCWaveNpcConfig& wave = levelConfig->monsters(0);
  jscWaveNpcConfig_pvp->set_delay(wave.delay());
  // Only id, position and rotation are carried over. Any other field of the level's entry stays
  // unset in the copy.
  for (const auto& from : wave.wave()) {
    JSCLevelMonsterConfig* to = jscWaveNpcConfig_pvp->add_wave();
    to->set_id(from.id());
    to->set_x(from.x());
    to->set_y(from.y());
    to->set_z(from.z());
    to->set_rot(from.rot());
  }
}

// Answers 0 while no config has been built, which lets the spawn loops run zero times instead of
// testing for null.
std::int32_t NpcMgr::OpponentPlaces() const { return jscWaveNpcConfig_pvp ? jscWaveNpcConfig_pvp->wave_size() : 0; }

// ---- Robots. ----

RobotList NpcMgr::GetRobotMonsters(const RobotList& robotNpcs) { return RobotList(robotNpcs.begin(), robotNpcs.end()); }

void NpcMgr::CreateRobotNPCList(const RobotList& robots, std::int32_t) {
  // Robots take the places in order and the shorter side ends the loop: five robots on three
  // places give three units.
  for (std::int32_t k = 0; k < OpponentPlaces() && k < static_cast<std::int32_t>(robots.size()); ++k)
    CreateRobotNPC(robots[static_cast<std::size_t>(k)], jscWaveNpcConfig_pvp->wave(k));
}

// Creates the unit, applies the robot's stored condition and level, files it, then shows it. An
// empty reference means no robot, no monsters row, no scene object, or a unit that was destroyed
// while being filed or shown.
wf::Ref<Monster> NpcMgr::CreateRobotNPC(const std::shared_ptr<CSPVPRobotNPC>& robNpc,
                                        const JSCLevelMonsterConfig& jscConfig) {
  if (!robNpc) return {};
  if (!robNpc->monsterCfg) {
    EDebug::LogError(EString::EFormat("robot {0}: no monsters row; the robot is not spawned", robNpc->npcId));
    return {};
  }
  monstersCfg& row = *robNpc->monsterCfg;
  wf::SceneObject* go = OpponentObject(monsterContainer, row.icon);
  if (!go) return {};
  auto* unit = go->AddComponent<Monster>();
  // Taken before filing, because the plain pointer cannot tell whether the unit has been destroyed
  // since.
  wf::Ref<Monster> made(unit);
  // ChangeHeroToDead later recognises robots by this type and gives them no reserve.
  unit->set_unitType(UnitType::RobotNPC);
  unit->Create(row, jscConfig);
  unit->viewGrade = robNpc->viewGrade;
  EDebug::LogWarning(EString::EFormat(
      "{0}     {1}    {2}    {3}", std::vector<wf::Value>{wf::Value(unit->gameObject().name()), wf::Value(unit->rage),
                                                          wf::Value(unit->maxRage), wf::Value(robNpc->residualMp)}));
  // The stored values are percentages: 40 with a maxHp of 5000 leaves 2000 HP. Zero or less does
  // not mean an empty bar, it leaves the unit as Create made it.
  if (robNpc->residualHp > 0) unit->ResidualHp(static_cast<float>(robNpc->residualHp) * unit->maxHp / 100);
  // The same percentage rule, measured against maxRage: 50 of 1000 gives 500.
  if (robNpc->residualMp > 0) unit->ResidualMp(static_cast<float>(robNpc->residualMp) * unit->maxRage / 100);
  unit->level = robNpc->level;
  unit->viewLevel = robNpc->viewLevel;
  unit->starLevel = robNpc->star;
  // Comes after the level and star fields, so rules that run during filing already see them.
  FileOpponent(made);
  // NOLINTNEXTLINE(bugprone-assignment-in-if-condition): filing it may have run rules that destroyed it
  if ((unit = made.Alive())) unit->OnTriggerFun(EntityRef{}, kShowEffect);
  return made;
}

void NpcMgr::CreatMonsterRobotList(const std::vector<std::int32_t>& monsterIds) {
  for (std::int32_t k = 0; k < OpponentPlaces() && k < static_cast<std::int32_t>(monsterIds.size()); ++k) {
    // A copy, so that the new id and the cleared level do not alter the shared place in
    // jscWaveNpcConfig_pvp.
    JSCLevelMonsterConfig placement = jscWaveNpcConfig_pvp->wave(k);
    placement.set_id(monsterIds[static_cast<std::size_t>(k)]);
    placement.clear_lv();
    // The unit may be missing or already gone when CreatNpc returns, so the show effect is
    // triggered only through a live pointer.
    if (Monster* unit = CreatNpc(placement, EditorNpcType::monsters, 0, {}, true, false).Alive())
      unit->OnTriggerFun(EntityRef{}, kShowEffect);
  }
}

// ---- Heroes. ----

void NpcMgr::FileOpponent(const EntityRef& unit) {
  AddNpc(unit);
  // AddNpc may run rules that destroy the unit, hence the new Alive() test. Barrier gates stay out
  // of curNpcList, the list from which the round's hostile count is taken.
  if (CombatEntity* u = unit.Alive(); u && u->unitType() != UnitType::BarrierGate) curNpcList.push_back(unit);
}

void NpcMgr::CreateHeroNPCList(const HeroUnitList& units, std::int32_t count) {
  for (std::int32_t k = 0; k < count && k < static_cast<std::int32_t>(units.size()); ++k) {
    const HeroUnitPtr& record = units[static_cast<std::size_t>(k)];
    // An empty slot is skipped but keeps its place: with records A, empty, B the second hero
    // stands on place 2, not 1.
    if (!record || record->id() == 0) continue;
    // Goes on instead of stopping, so that each hero without a place gets its own log line.
    if (k >= OpponentPlaces()) {
      EDebug::LogError(EString::EFormat("opponent hero {0}: no place {1} in wave 0; not spawned", record->id(), k));
      continue;
    }
    CreateHeroNPC(record, jscWaveNpcConfig_pvp->wave(k));
  }
  // The devil comes with this pass type only, after the heroes and without using up one of the
  // places.
  if (CombatLink::Current().passType() == PassType::PT_Fight_GadSkill) CreateDevil();
}

// Serves both the opening line-up and the reserves, which differ only in the placement passed in.
// As with robots, the reference may be empty even after the object was created.
wf::Ref<HeroNpc> NpcMgr::CreateHeroNPC(const HeroUnitPtr& unit, const JSCLevelMonsterConfig& jscConfig) {
  if (!unit) return {};
  wf::SceneObject* go = OpponentObject(monsterContainer, unit->ResourcesName());
  if (!go) return {};
  auto* npc = go->AddComponent<HeroNpc>();
  wf::Ref<HeroNpc> made(npc);
  npc->set_unitType(UnitType::HeroNPC);
  npc->Create(unit, jscConfig);
  FileOpponent(made);
  // NOLINTNEXTLINE(bugprone-assignment-in-if-condition): filing it may have run rules that destroyed it
  if ((npc = made.Alive())) npc->OnTriggerFun(EntityRef{}, kShowEffect);
  return made;
}

void NpcMgr::CreateDevil() {
  herosCfg* row = CSDatacfgManager::Instance().GetherosCfg(DEVILHEROID);
  if (!row) {
    EDebug::LogError(EString::EFormat("NpcMgr: no heros row {0}; the opponent has no devil", DEVILHEROID));
    return;
  }
  const auto& other = CSGameDataMgr::Instance().playerData->currentOtherPlayer;
  // Without an opponent an empty data object takes its place, so the reads below need no null test
  // of their own for that case.
  const auto devil = other ? other->devilSkillData : std::make_shared<CSDevilSkillData>();
  // Written into the config row that the manager hands out, since Create takes its data from a
  // row. The next devil overwrites both fields. The ids below are split from the cleaned text, so
  // this must come first.
  row->skills = WithoutNull(devil->skills);
  row->AIID = WithoutNull(devil->ais);
  const std::vector<std::string> levels = Split(WithoutNull(devil->skillLvs));
  const std::vector<std::string> ids = Split(row->skills);
  std::vector<std::shared_ptr<CSSkillData>> skills;
  // Ids and levels belong together by position, and surplus entries of the longer list are
  // ignored.
  for (std::size_t i = 0; i < levels.size() && i < ids.size(); ++i) {
    // Drops only this pair; later pairs still match because both lists are read at the same index.
    if (levels[i].empty() || ids[i].empty()) continue;
    const auto id = wf::ParseInt(ids[i]);
    const auto level = wf::ParseInt(levels[i]);
    skillCfg* skill = CSDatacfgManager::Instance().GetskillCfg(id);
    if (!skill) {
      EDebug::LogError(EString::EFormat("devil skill {0}: no skill row; the skill is left out", id));
      continue;
    }
    // Levels 0 and 1 both map to the first upgrade row. With upgrade_begin 100, level 3 gives 102.
    const std::int32_t upLvID = level == 0 ? skill->upgrade_begin : skill->upgrade_begin + level - 1;
    skills.push_back(
        std::make_shared<CSSkillData>(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(level), 1u, upLvID));
  }
  auto* go = wf::SceneObject::Create("GadNPC");
  if (auto* parent = monsterContainer.Alive()) SceneNodeHierarchy::ChangeParent(go, parent, true);
  auto* npc = go->AddComponent<HeroNpc>();
  // The devil is held in its own member and is not passed to FileOpponent, unlike the other
  // opponents created here.
  devilMonster = EntityRef(npc);
  // The placement is a default one, as the devil has no place in the wave. Its type is set after
  // Create, the reverse of CreateHeroNPC.
  npc->Create(*row, JSCLevelMonsterConfig(), &skills);
  npc->set_unitType(UnitType::Devil);
  npc->OnTriggerFun(EntityRef{}, kTriggerEffect);
}

// Also ends the supply of reserves: with monsterUnits empty, ChangeHeroToDead stops after
// refreshing the fight data.
void NpcMgr::ClearMonsterUnits() {
  scrAtkInAllBuff = 0;
  monsterUnits.clear();
}

// ---- Reserves. ----

HeroUnitPtr NpcMgr::GetHeroUnitById(const HeroUnitList& units, std::int32_t id) {
  // Empty slots are passed over, so a null result means that no record carries the id.
  for (const auto& record : units)
    if (record && static_cast<std::int32_t>(record->id()) == id) return record;
  return nullptr;
}

void NpcMgr::ChangeHeroToDead(CombatEntity& entity) {
  if (entity.unitType() != UnitType::RobotNPC) return ChangeHeroToDead(entity.id);
  // Same layout as the event for heroes: id, replacement, flag, next reserve index. The
  // replacement stays empty because robots have no reserves.
  auto values = std::make_shared<wf::ValueArray>(
      wf::ValueArray{wf::Value(entity.id), wf::Value(), wf::Value(true), wf::Value(heroIndex)});
  ZEventCenter::DispatchEvent(ZEvent("REFRESH_FIGHTUI", values));
}

// Reports the death, then on checkpoints with extra heroes brings in the next reserve and removes
// the dead hero's record. The loop repeats only to step over an empty slot at heroIndex.
void NpcMgr::ChangeHeroToDead(std::int32_t id) {
  for (;;) {
    ZEventCenter::DispatchEvent(ZEvent("REFRESH_FIGHTDATA", id, false));
    checkpointCfg* row = CombatLink::Current().checkpoint();
    if (!row || !row->IsExtryHero || monsterUnits.empty()) return;
    // Held by a shared pointer of its own, because the event at the end still needs the record's
    // id after the list has dropped it.
    const HeroUnitPtr record = GetHeroUnitById(monsterUnits, id);
    EntityRef reserve;
    bool spawned = false;
    // Past the end no reserve is left: nothing is spawned, and the event carries an empty
    // replacement.
    if (heroIndex < static_cast<std::int32_t>(monsterUnits.size())) {
      const HeroUnitPtr& next = monsterUnits[static_cast<std::size_t>(heroIndex)];
      if (!next) {
        ++heroIndex;
        continue;  // an empty slot among the reserves: look at the next one
      }
      reserve = SpawnReserve(next, *row);
      // Means that the slot was used up, not that a unit stands: it is set even if SpawnReserve
      // returned an empty reference, so a failed reserve is not tried again.
      spawned = true;
    }
    auto at = std::find(monsterUnits.begin(), monsterUnits.end(), record);
    if (!record) at = std::find(monsterUnits.begin(), monsterUnits.end(), nullptr);
    // The index must end just past the reserve taken: a removal below it moves the later reserves down onto it,
    // and a unit without a record that frees no slot below must move the index on by hand.
    const bool freedBelow = at != monsterUnits.end() && at - monsterUnits.begin() < heroIndex;
    // Say heroIndex is 4 and the reserve came from slot 4. If the dead hero's record is in slot 1,
    // its removal moves slot 5 down to 4 and the index stays. With no record and no empty slot
    // below, nothing moves and the index must become 5.
    if (spawned && !record && !freedBelow) ++heroIndex;
    if (at != monsterUnits.end()) monsterUnits.erase(at);
    // Sent after the list and the index are settled, so listeners receive the index of the next
    // reserve. A unit without a record has no id to report here.
    if (record) {
      auto values =
          std::make_shared<wf::ValueArray>(wf::ValueArray{wf::Value(static_cast<std::int32_t>(record->id())),
                                                          wf::Value(reserve), wf::Value(true), wf::Value(heroIndex)});
      ZEventCenter::DispatchEvent(ZEvent("REFRESH_FIGHTUI", values));
    }
    return;
  }
}

// Reserves stand at the checkpoint's own position and rotation, not on a place of the wave, so
// they do not depend on OpponentPlaces().
EntityRef NpcMgr::SpawnReserve(const HeroUnitPtr& record, checkpointCfg& row) {
  JSCLevelMonsterConfig placement;
  const wf::Vector3 at = Util::FormatVector3ByStr(row.moster_Pos);
  placement.set_x(at.x);
  placement.set_y(at.y);
  placement.set_z(at.z);
  placement.set_rot(row.moster_Px);
  wf::Ref<HeroNpc> made = CreateHeroNPC(record, placement);
  HeroNpc* unit = made.Alive();
  // CreateHeroNPC files and triggers the unit, and either step may have destroyed it, so it is
  // tested before being touched.
  if (!unit) return {};
  unit->IsCheckTarget = true;
  EffectMgr::Instance().PlayEffect(kReserveEffect, EntityRef(unit));
  return made;
}

}  // namespace game
