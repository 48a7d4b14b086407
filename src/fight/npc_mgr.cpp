/*
 * Prepares the monster side of a fight, releases its waves one by one and empties it afterwards.
 * Init loads the level's waves into dictionaries keyed by wave index, then sets up opponents or
 * raises the group-death event; CreatNextNpcList listens for that event and moves on one wave each
 * time. The dictionaries point into the level record instead of copying it, and waves are normally
 * erased as they spawn, leaving those still to come. Clear undoes the listener and drops units,
 * lists and record together.
 */
#include "fight/npc_mgr.h"

#include <algorithm>

#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/level_config_manager.h"
#include "data/map_data.pb.h"
#include "data/mode_data.h"
#include "fight/game_mgr.h"
#include "platform/base/application.h"
#include "platform/base/random.h"
#include "platform/scene/scene_object.h"

namespace game {

namespace {
// Adding and removing both build the listener here, so they name the same method and object.
EventFunc<ZEvent> NextWaveListener(NpcMgr* mgr) { return EventFunc<ZEvent>::Bind<&NpcMgr::CreatNextNpcList>(mgr); }

// The modes whose opponents are another player's team or robots rather than the level's waves.
bool IsOpponentMode(FunctionType type) {
  switch (type) {
    case FunctionType::CBT_arena:
    case FunctionType::CBT_rob:
    case FunctionType::CBT_friend_Fight:
    case FunctionType::CBT_yabiao:
    case FunctionType::CBT_HallOfFame:
    case FunctionType::CBT_PVP_InterService:
    case FunctionType::CBT_ProvingGrouds:
    case FunctionType::CBT_Fightfor:
    case FunctionType::CBT_CampFight: return true;
    default: return false;
  }
}

// Keys are the waves' positions in the record, from 0. The values point into it, so they must not
// outlive it.
void FillDictionary(std::map<std::int32_t, const JSCWaveNpcConfig*>& dict,
                    const google::protobuf::RepeatedPtrField<JSCWaveNpcConfig>& waves) {
  dict.clear();
  for (int i = 0; i < waves.size(); ++i) dict[i] = &waves.Get(i);
}
}  // namespace

NpcMgr& NpcMgr::instance() { return wf::Lazy<NpcMgr>(); }

void NpcMgr::Init() {
  // Added once: a second Init in the same run must not make one death spawn two waves.
  ZEventCenter::RemoveEventListener(CurentGroupDeath_NPC, NextWaveListener(this));
  ZEventCenter::AddEventListener(CurentGroupDeath_NPC, NextWaveListener(this));
  monsterContainer = wf::SceneObject::Find("Monsters");
  // Has to come before the event below, whose listener looks its wave up in these dictionaries.
  LoadNpcList();
  biaoche = {};
  isKillBoss = false;
  curRound = curOtherRound = 0;
  // Lies below the starting round of -1 too, so no round counts as scheduled yet.
  scheduledRound_ = -2;
  heroIndex = 4;

  const auto& link = CombatLink::Current();
  if (IsOpponentMode(link.functionType())) {
    SetUpOpponents(link.functionType());
  } else {
    // Both counters are raised before the lookup, so -1 makes the first wave index 0.
    curRound = curOtherRound = -1;
    const PassType pass = link.passType();
    // For these two pass types the first monster wave is not called for here; the 'others' wave
    // below still is.
    if (pass != PassType::PT_daily_copperMonster_dekaron && pass != PassType::PT_KillTipAttrMonster)
      ZEventCenter::DispatchEvent(ZEvent(CurentGroupDeath_NPC));
    CreatNextOtherList();
  }
  if (checkpointCfg* row = link.checkpoint()) IsNotCreateMonster = row->isAutoCreatNpc;
}

void NpcMgr::LoadNpcList() {
  GameMgr* mgr = GameMgr::instance();
  levelConfig =
      mgr && LevelConfigManager::inited() ? LevelConfigManager::instance().GetLevelConfigByID(mgr->level) : nullptr;
  // Emptied before the check for a record, so a failed load cannot leave waves of the previous
  // fight behind.
  for (auto* dict : {&cacheNpcDict, &cacheOtherDict, &cacheGuideDict, &cachePlotDict}) dict->clear();
  if (!levelConfig) {
    EDebug::LogError(EString::EFormat("NpcMgr: no level record {0}; the fight has no waves", mgr ? mgr->level : 0));
    return;
  }
  FillDictionary(cacheNpcDict, levelConfig->monsters());
  FillDictionary(cacheOtherDict, levelConfig->others());
  FillDictionary(cacheGuideDict, levelConfig->guide());
  FillDictionary(cachePlotDict, levelConfig->plot());
}

// The list is emptied and the round raised even when no wave is left: with three waves, the fourth
// call sets curRound to 3 and spawns nothing.
void NpcMgr::CreatNextNpcList(ZEvent&) {
  curNpcList.clear();
  ++curRound;
  auto it = cacheNpcDict.find(curRound);
  if (it == cacheNpcDict.end()) return;
  const JSCWaveNpcConfig* wave = it->second;
  const FunctionType function = CombatLink::Current().functionType();
  // This is reached only if curRound itself still has an entry; the chosen index then decides what
  // spawns.
  if (function == FunctionType::CBT_daily_copper) {
    // The daily copper fight always takes the wave its turntable chose, and keeps it for the next turn.
    const std::int32_t index = CSGameDataMgr::Instance().dailyData->NumIndex;
    auto chosen = cacheNpcDict.find(index);
    if (chosen == cacheNpcDict.end()) {
      EDebug::LogError(EString::EFormat("NpcMgr: the daily fight has no wave {0}; nothing spawns", index));
      return;
    }
    wave = chosen->second;
  } else {
    // Erasing the entry leaves wave valid, since it points into the level record and not into the
    // map.
    cacheNpcDict.erase(it);
  }
  SpawnWave(*wave, EditorNpcType::monsters, function == FunctionType::CBT_taixu);
}

void NpcMgr::CreatNextOtherList() {
  curOtherlist.clear();
  ++curOtherRound;
  auto it = cacheOtherDict.find(curOtherRound);
  if (it == cacheOtherDict.end()) return;
  const JSCWaveNpcConfig* wave = it->second;
  cacheOtherDict.erase(it);
  SpawnWave(*wave, EditorNpcType::others, false);
}

void NpcMgr::SpawnWave(const JSCWaveNpcConfig& wave, EditorNpcType type, bool shuffle) {
  // Works on a copy, so shuffling does not alter the level record.
  std::vector<JSCLevelMonsterConfig> placements(wave.wave().begin(), wave.wave().end());
  if (shuffle) RandomNpcPosition(placements);
  for (const auto& placement : placements) CreatNpc(placement, type, 0, {}, true, false);
}

// Draws without replacement: three placements are picked from pools of 3, 2 and 1, so each is used
// exactly once. Whole records move, not just their coordinates.
void NpcMgr::RandomNpcPosition(std::vector<JSCLevelMonsterConfig>& configs) {
  std::vector<JSCLevelMonsterConfig> pool = configs;
  for (auto& slot : configs) {
    const auto pick = wf::Random::Instance().Range(0, static_cast<std::int32_t>(pool.size()));
    slot = pool[static_cast<std::size_t>(pick)];
    pool.erase(pool.begin() + pick);
  }
}

// A round's guide wave spawns once; asking for it again only empties curGuideList.
void NpcMgr::CreatGuideNpcs(std::int32_t round, bool canFight) {
  curGuideList.clear();
  auto it = cacheGuideDict.find(round);
  if (it == cacheGuideDict.end()) return;
  const JSCWaveNpcConfig* wave = it->second;
  cacheGuideDict.erase(it);
  for (const auto& placement : wave->wave()) CreatGuideEnemyNpc(placement, canFight);
}

const JSCWaveNpcConfig* NpcMgr::GetWaveNpcCfg(std::int32_t round) const {
  auto it = cacheNpcDict.find(round);
  return it == cacheNpcDict.end() ? nullptr : it->second;
}

std::int32_t NpcMgr::TotalRound() const {
  GameMgr* mgr = GameMgr::instance();
  return mgr && LevelConfigManager::inited() ? LevelConfigManager::instance().GetTotalRounds(mgr->level) : 0;
}

// Reads the level record because the current wave has usually left the dictionaries by now. A
// round of -1 or past the end gives 0.
float NpcMgr::GetTriggerDistanceByRound(std::int32_t type) const {
  if (!levelConfig) return 0;
  auto distanceOf = [](const auto& waves, std::int32_t round) {
    return round >= 0 && round < waves.size() ? waves.Get(round).distance() : 0.0f;
  };
  switch (static_cast<EditorNpcType>(type)) {
    case EditorNpcType::monsters: return distanceOf(levelConfig->monsters(), curRound);
    case EditorNpcType::others: return distanceOf(levelConfig->others(), curOtherRound);
    default: return 0;
  }
}

void NpcMgr::Clear() {
  ZEventCenter::RemoveEventListener(CurentGroupDeath_NPC, NextWaveListener(this));
  // Units are cleared while the lists can still reach them, each list through a copy in case a
  // unit's Clear changes it.
  for (EntityList* list : {&monsterList, &friendsList, &neutralList})
    for (const auto& ref : EntityList(*list))
      if (CombatEntity* unit = ref.Alive()) unit->Clear();
  GlobalBuffIDList.clear();
  // The show lists go too: their units belong to the scene being left.
  for (EntityList* list : {&curNpcList, &curOtherlist, &monsterList, &friendsList, &neutralList, &curGuideList,
                           &curUnFinishList, &aniShowNpcList, &aniShowNpcInTruthList, &shotHostiles_, &shotFriends_})
    list->clear();
  // These entries point into the level record, so they go before levelConfig is let go.
  for (auto* dict : {&cacheNpcDict, &cacheOtherDict, &cachePlotDict, &cacheGuideDict}) dict->clear();
  deathList.clear();
  devilMonster = boss = biaoche = {};
  ClearMonsterUnits();
  levelConfig = nullptr;
}

}  // namespace game
