// The monster side of the current fight: the monster waves, friendly and neutral units, 'others' waves and the
// camera-show units. Made once, prepared by Init for each fight and emptied by Clear when the fight is left.
#pragma once

#include <cstdint>
#include <vector>

#include "fight/entity_list.h"

namespace game {

class NpcMgr {
 public:
  enum class EditorNpcType : std::int32_t { monsters = 0, others = 1, unfinished = 2 };

  static NpcMgr& instance();

  void Init();
  void Clear();

  // The `distance` of the current monster or 'others' wave of the fight's level; 0 when there is none.
  float GetTriggerDistanceByRound(std::int32_t type) const;
  // The waiting units of the current wave join the fight against `main`.
  void OnTriggerNpcs(const EntityRef& main);
  void OnTriggerOthers(const EntityRef& main);
  void OnTriggerUnfinish(const EntityRef& main);

  // Live lists.
  EntityList& GetCurRoundMonster() { return curNpcList; }
  EntityList& GetCurRoundOther() { return curOtherlist; }
  EntityList& GetCurUnFinishNpc() { return curUnFinishList; }
  EntityList& GetMonsters() { return monsterList; }
  EntityList& GetFriendsList() { return friendsList; }
  EntityList& GetAllNeutral() { return neutralList; }
  EntityList& GetAllAniList() { return aniShowList; }
  EntityList& GetCameraShotMonsters() { return cameraShotMonsters; }
  EntityList& GetCameraShotFriends() { return cameraShotFriends; }
  // The camera-shot lists while a shot runs, else the fight's own.
  EntityList& GetAllMonsters();
  EntityList& GetAllFriendNpc();
  EntityRef GetNpc(std::int32_t id) const;
  std::int32_t GetCurHostilNpcCount() const;

  std::int32_t curRound = -1;
  std::int32_t curOtherRound = -1;
  bool isKillBoss = false;
  float BossConsumeHpPer = 0;
  std::uint32_t BossConsumeHp = 0;
  std::uint32_t ShiliBossConsumeHp = 0;

  EntityList curNpcList, curOtherlist, curUnFinishList, monsterList, friendsList, neutralList, aniShowList;
  EntityList cameraShotMonsters, cameraShotFriends;

  // ---- Buffs given to every hostile: the attack they share, and the ids hostiles spawned later also get. ----
  float scrAtkInAllBuff = 0;
  std::vector<std::int32_t> globalBuffs;

 private:
  void Activate(EntityList& units, const EntityRef& main);
};

}  // namespace game
