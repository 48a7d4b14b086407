// The player's hero team of the current fight: made once, prepared by Init for each fight and emptied by Clear
// when the fight scene is left.
#pragma once

#include <cstdint>
#include <vector>

#include "fight/entity_list.h"
#include "platform/base/delegate.h"
#include "platform/base/maths.h"

namespace game {

class JSCLevelHeroConfig;

class HeroMgr {
 public:
  // One formation slot: an offset from the formation origin, marked while a hero or friend stands in it.
  class LineupPos {
   public:
    LineupPos(float x, float y, float z) : _pos(x, y, z) {}
    wf::Vector3 Pos() const { return _pos; }
    void set_Pos(wf::Vector3 v) { _pos = v; }
    void Rigester() { _empty = true; }
    void UnRigester() { _empty = false; }
    bool IsEmpty() const { return _empty; }

   private:
    bool _empty = false;
    wf::Vector3 _pos{0, 0, 0};
  };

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

  // ---- Formation. ----
  void InitPlaceList(wf::Vector3 vec);
  wf::Vector3 GetPlacePosByIndex(std::int32_t i, wf::Vector3 vec);

  std::vector<LineupPos> placeList;
  wf::Quaternion intRot = wf::Euler({0, 180, 0});
  wf::Vector3 m_Vec{0, 0, -1};
  const JSCLevelHeroConfig* herosCfg = nullptr;  // the level's hero stand points and slot spacing

  EntityList herolist;
  std::int32_t killMonsterCount = 0;
  std::int32_t deadHeroNum = 0;
  float herosMaxHp = 0;
  float biaocheMaxHp = 0;
  float friendsNpcMaxHp = 0;
  bool isAutoMode = false;
};

}  // namespace game
