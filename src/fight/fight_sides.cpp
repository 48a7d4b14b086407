// The state of the hero team, the monster side, the recorder, the slots, the drops and the combo skill that the
// fight driver works with. Spawning, waves, recording and the combo itself belong to their own chapters; what is
// here keeps their lists, counters and flags so the driver runs on them.
#include "combat/rules/team_skill_mgr.h"
#include "data/game_data_mgr.h"
#include "data/level_config_manager.h"
#include "fight/enemy_drop_mgr.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/target_mgr.h"
#include "platform/base/application.h"
#include "presentation/camera_shot_mgr.h"

namespace game {

NpcMgr& NpcMgr::instance() { return wf::Lazy<NpcMgr>(); }

void NpcMgr::Init() {
  isKillBoss = false;
  curRound = curOtherRound = -1;
  BossConsumeHpPer = 0;
  BossConsumeHp = ShiliBossConsumeHp = 0;
}

void NpcMgr::Clear() {
  for (EntityList* list : {&curNpcList, &curOtherlist, &curUnFinishList, &monsterList, &friendsList, &neutralList,
                           &aniShowList, &cameraShotMonsters, &cameraShotFriends})
    list->clear();
  scrAtkInAllBuff = 0;
  globalBuffs.clear();
}

EntityList& NpcMgr::GetAllMonsters() {
  return CameraShotMgr::Instance().isCameraShotRunning ? cameraShotMonsters : monsterList;
}

EntityList& NpcMgr::GetAllFriendNpc() {
  return CameraShotMgr::Instance().isCameraShotRunning ? cameraShotFriends : friendsList;
}

float NpcMgr::GetTriggerDistanceByRound(std::int32_t type) const {
  GameMgr* mgr = GameMgr::instance();
  if (!mgr) return 0;
  const JSCLevelConfig* levelRow = LevelConfigManager::instance().GetLevelConfigByID(mgr->level);
  if (!levelRow) return 0;
  auto distanceOf = [](const auto& waves, std::int32_t round) {
    return round >= 0 && round < waves.size() ? waves.Get(round).distance() : 0.0f;
  };
  switch (static_cast<EditorNpcType>(type)) {
    case EditorNpcType::monsters: return distanceOf(levelRow->monsters(), curRound);
    case EditorNpcType::others: return distanceOf(levelRow->others(), curOtherRound);
    default: return 0;
  }
}

EnemyDropMgr& EnemyDropMgr::Instance() { return wf::Lazy<EnemyDropMgr>(); }
void EnemyDropMgr::Clear() {}

}  // namespace game
