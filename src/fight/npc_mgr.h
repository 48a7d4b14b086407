// The monster side of the current fight: the monster waves, friendly and neutral units, 'others' waves, units that
// do not end a round, tutorial enemies and the camera-show units. Made once, prepared by Init for each fight and
// emptied by Clear when the fight is left. Sources by concern:
//   npc_mgr.cpp          set-up, the wave dictionaries and their advance, guide waves, Clear
//   npc_mgr_spawn.cpp    making one unit by its monster row's identity, filing it by camp
//   npc_mgr_death.cpp    deaths, the pass-type rules, the element order and the boss HP reads
//   npc_mgr_lookups.cpp  wave activation and the unit lookups of skills, buffs, aggro and AI rules
//   npc_mgr_opponents.cpp  the opponent teams, robots, the devil companion and the opponent's reserves
//   npc_mgr_show.cpp     the display-only units of camera shots
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/game_enums.h"
#include "data/hero_unit.h"
#include "fight/entity_list.h"

namespace wf {
class SceneObject;
}

namespace game {

class CombatEntity;
class Monster;
class HeroNpc;
class GameMgr;
class CSPVPRobotNPC;
class checkpointCfg;
class JSCLevelConfig;
class JSCWaveNpcConfig;
class JSCLevelMonsterConfig;
class ZEvent;

class NpcMgr {
 public:
  static constexpr const char* BOSS_DEAD = "BOSS_DEAD";
  static constexpr const char* CurentGroupDeath_NPC = "CurentGroupDeath_NPC";
  static constexpr const char* KillAllMonster = "KillAllMonster";
  static constexpr std::int32_t DEVILHEROID = 99999;

  enum class EditorNpcType : std::int32_t { monsters = 0, others = 1, unFinish = 2 };

  static NpcMgr& instance();

  // ---- Set-up and waves. ----
  void Init();
  void Clear();
  void LoadNpcList();
  void CreatNextNpcList(ZEvent& ev);
  void CreatNextOtherList();
  void CreatGuideNpcs(std::int32_t round, bool canFight);
  EntityRef CreatGuideEnemyNpc(const JSCLevelMonsterConfig& lconfig, bool isFight);
  static void RandomNpcPosition(std::vector<JSCLevelMonsterConfig>& configs);
  // The monster wave of that index that has not spawned yet, or null.
  const JSCWaveNpcConfig* GetWaveNpcCfg(std::int32_t round) const;
  // The `distance` of the current monster or 'others' wave of the fight's level; 0 when there is none.
  float GetTriggerDistanceByRound(std::int32_t type) const;
  std::int32_t TotalRound() const;

  // ---- Spawning and filing. ----
  // None when the row or the template is missing, or the identity makes no unit.
  wf::Ref<Monster> CreatNpc(const JSCLevelMonsterConfig& lconfig, EditorNpcType type, std::int32_t index,
                            const EntityRef& SummonEntity, bool _isSummon, bool isFindPos);
  wf::Ref<Monster> InitNpcEntity(const JSCLevelMonsterConfig& lconfig, EditorNpcType type,
                                 const EntityRef& SummonEntity, bool _isSummon, bool isFindPos);
  void AddNpc(const EntityRef& com);
  void AddGlobalBuff(std::int32_t id) { GlobalBuffIDList.push_back(id); }

  // ---- Triggers: the waiting units of a list join the fight against `main`. ----
  void OnTriggerNpcs(const EntityRef& main);
  void OnTriggerOthers(const EntityRef& main);
  void OnTriggerUnfinish(const EntityRef& main);

  // ---- Death and the end of a round. ----
  void Dead(CombatEntity& unit);
  bool IsKillAllMonster() const;
  std::int32_t GetCurHostilNpcCount() const;
  void KillTaixuAllEnemy(CombatEntity& cbe);
  bool IsCurElementNpc(std::int32_t element) const;
  std::int32_t GetElement(std::int32_t index) const;
  void LeaveBattle();
  // A monster about to die: the death list notes it once.
  void NoteDeath(std::int32_t id);

  // ---- Boss HP, for the result rules. ----
  float BossConsumeHpPer() const;
  std::int32_t BossConsumeHp() const;
  std::int32_t ShiliBossConsumeHp() const;
  bool bossIsKilled() const;
  bool shiliBossIsKilled() const;

  // ---- Opponents. ----
  using RobotList = std::vector<std::shared_ptr<CSPVPRobotNPC>>;
  void SetJSCWaveNpcConfigPvp();
  static RobotList GetRobotMonsters(const RobotList& robotNpcs);
  void CreateRobotNPCList(const RobotList& robots, std::int32_t count);
  wf::Ref<Monster> CreateRobotNPC(const std::shared_ptr<CSPVPRobotNPC>& robNpc, const JSCLevelMonsterConfig& jscConfig);
  void CreateHeroNPCList(const HeroUnitList& units, std::int32_t count);
  wf::Ref<HeroNpc> CreateHeroNPC(const HeroUnitPtr& unit, const JSCLevelMonsterConfig& jscConfig);
  void CreatMonsterRobotList(const std::vector<std::int32_t>& monsterIds);
  void ClearMonsterUnits();
  void ChangeHeroToDead(CombatEntity& entity);
  void ChangeHeroToDead(std::int32_t id);
  static HeroUnitPtr GetHeroUnitById(const HeroUnitList& units, std::int32_t id);

  // ---- Camera-show units. ----
  void CreateAniShowNpcList(std::int32_t type, std::int32_t roundIndex, std::int32_t npcId);
  void CameraShotBattle(std::int32_t isTruth, const std::vector<std::int32_t>* specialInTruth);
  void ClearAniShowList(const std::vector<std::int32_t>* special);
  EntityRef GetAniShowNpc(std::int32_t id) const;
  // New lists of the show units turned fighters, by camp.
  EntityList GetCameraShotMonsters() const;
  EntityList GetCameraShotFriends() const;
  // The enemies of `entity` among the fighting show units; without a unit the live list of them.
  EntityList GetAllAniList(const CombatEntity& entity) const;
  EntityList& GetAllAniList() { return aniShowNpcInTruthList; }
  void SetNpcModelView(bool isShow, std::int32_t type);
  void SetMonsterNotSelected(bool isShow);

  // ---- Lookups; the first unit of a list is the one with the lowest index. ----
  EntityRef GetNpc(std::int32_t id) const;
  EntityRef GetHostilNpcById(std::int32_t id) const;
  EntityRef GetNeutralNpcById(std::int32_t id) const;
  EntityRef GetHurtMaxNpc() const;
  EntityRef GetCureNpc() const;
  EntityRef GetRemoteNpc() const;
  EntityRef GetHPMinNpc() const;
  EntityRef GetNearestNpc(const CombatEntity& entity) const;
  EntityRef GetSexNpc(std::int32_t sexType) const;
  EntityList GetPathNpc() const;
  std::int32_t GetHeroIntelligenceNum(std::int32_t intelligence) const;
  EntityList GetHeroNpcList() const;
  bool IsThreeElement(std::int32_t element) const;
  bool IsThreeCountry(std::int32_t contyr) const;
  bool IsAllElement() const;
  void ClearFriendNpcEff();

  // Live lists.
  EntityList& GetCurRoundMonster() { return curNpcList; }
  EntityList& GetCurRoundOther() { return curOtherlist; }
  EntityList& GetCurRoundGuide() { return curGuideList; }
  EntityList& GetCurUnFinishNpc() { return curUnFinishList; }
  EntityList& GetMonsters() { return monsterList; }
  EntityList& GetFriendsList() { return friendsList; }
  EntityList& GetAllNeutral() { return neutralList; }
  EntityRef GetBiaoche() const { return biaoche; }
  // The camera-shot lists while a shot runs, else the fight's own.
  EntityList& GetAllMonsters();
  EntityList& GetAllFriendNpc();

  wf::Ref<wf::SceneObject> monsterContainer;
  EntityRef boss;
  EntityList curNpcList, curOtherlist, curUnFinishList, curGuideList, monsterList, friendsList, neutralList;
  std::vector<std::int32_t> deathList;
  // The camera-show units and those of them turned into fighters.
  EntityList aniShowNpcList, aniShowNpcInTruthList;
  std::int32_t curRound = -1;
  std::map<std::int32_t, const JSCWaveNpcConfig*> cacheNpcDict, cacheOtherDict, cachePlotDict, cacheGuideDict;
  std::int32_t curOtherRound = -1;
  // True: the next monster wave is scheduled on its own once a wave is cleared (the name says the opposite).
  bool IsNotCreateMonster = true;
  EntityRef biaoche;
  EntityRef devilMonster;
  bool isKillBoss = false;
  // ---- Buffs given to every hostile: the attack they share, and the ids hostiles spawned later also get. ----
  float scrAtkInAllBuff = 0;
  std::vector<std::int32_t> GlobalBuffIDList;
  std::shared_ptr<JSCWaveNpcConfig> jscWaveNpcConfig_pvp;
  HeroUnitList monsterUnits;
  std::int32_t heroIndex = 4;
  const JSCLevelConfig* levelConfig = nullptr;

 private:
  // Activates every unit of the list in order and gives their ids, for the fight talk's round-active term.
  std::vector<std::int32_t> Activate(EntityList& units, const EntityRef& main);
  void RaiseRoundActive(std::vector<std::int32_t> activeNpcs) const;
  void SetUpOpponents(FunctionType function);
  std::int32_t OpponentPlaces() const;
  void FileOpponent(const EntityRef& unit);
  void CreateDevil();
  EntityRef SpawnReserve(const HeroUnitPtr& record, checkpointCfg& row);
  void MakeShowFighter(CombatEntity& unit);
  // What GetAllMonsters and GetAllFriendNpc answer with while a camera shot runs.
  EntityList shotHostiles_, shotFriends_;
  void SpawnWave(const JSCWaveNpcConfig& wave, EditorNpcType type, bool shuffle);
  void ApplyPassRuleOnSpawn(Monster& unit);
  // The pass-type rule of one death; false when it stops the round's end from being judged.
  bool ApplyDeathRule(CombatEntity& unit, std::int32_t count);
  void ApplyClearRule();
  void EndRound();
  std::vector<std::int32_t> ElementOrder() const;
  bool InOrder(std::int32_t round, std::size_t length) const { return round >= 0 && round < std::int32_t(length); }
  // The round whose next wave has been scheduled already: a wave is asked for once, however many deaths follow.
  std::int32_t scheduledRound_ = -2;
  bool listening_ = false;
};

}  // namespace game
