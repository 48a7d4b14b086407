// The player's hero team of the current fight: made once, prepared by Init for each fight and emptied by Clear
// when the fight scene is left.
#pragma once

#include <cstdint>

#include "fight/entity_list.h"
#include "platform/base/delegate.h"

namespace game {

class HeroMgr {
 public:
  static HeroMgr& instance();

  void Init();
  void Clear();
  // A round starts: every hero enters the battle.
  void EnterBattle();
  void EnterAutoMode(bool isNext);
  void LeaveAutoMode();
  // The team celebrates the win; with the combo skill running it does so at once.
  void Win();
  // Leaves the battle, then runs `onLeft`.
  void LeaveBattleReqOnWin(const wf::Action& onLeft);

  // The live list.
  const EntityList& GetAllHeros() const { return herolist; }
  EntityList GetAllHero() const { return herolist; }
  EntityRef GetHeroByID(std::int32_t id) const;

  EntityList herolist;
  std::int32_t killMonsterCount = 0;
  std::int32_t deadHeroNum = 0;
  float herosMaxHp = 0;
  float biaocheMaxHp = 0;
  float friendsNpcMaxHp = 0;
  bool isAutoMode = false;
};

}  // namespace game
