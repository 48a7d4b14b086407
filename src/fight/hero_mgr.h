// The player's hero team of the current fight: made once, prepared by Init for each fight and emptied by Clear
// when the fight scene is left. Sources by concern:
//   hero_mgr.cpp            set-up, spawning, the captain and the camera point
//   hero_mgr_battle.cpp     rounds, leaving them, deaths and reserves, the win pose
//   hero_mgr_lookups.cpp    the hero lookups of skills, buffs, aggro and AI rules, and the orderings
//   hero_mgr_formation.cpp  the formation slots
//   hero_mgr_move.cpp       the team's walks to a chosen point
//   hero_mgr_march.cpp      the automatic march between rounds and the auto-fight lookups
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/units/e_behavior_id.h"
#include "data/hero_unit.h"
#include "fight/entity_list.h"
#include "platform/base/delegate.h"
#include "platform/base/maths.h"

namespace wf {
class SceneObject;
class Transform;
}  // namespace wf

namespace game {

class CameraSmoothFollow;
class CombatEntity;
class Guide;
class Hero;
class IZUpdate;
class JSCLevelHeroConfig;
class JSCLevelHeroPointConfig;

class HeroMgr {
 public:
  static constexpr const char* ALL_TARGET_REACHED = "ALL_TARGET_REACHED";
  static constexpr const char* HERO_DEAD = "HERO_DEAD";
  static constexpr const char* FOCUS_ATTACK = "FOCUS_ATTACK";
  static constexpr const char* CREAT_NPC_HERO = "CREAT_NPC_HERO";
  static constexpr const char* GADSKILL = "GADSKILL";
  static constexpr std::int32_t GADHEROID = 99999;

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

  // ---- Set-up and spawning. ----
  void Init();
  void Clear();
  void CreateHeros(const HeroUnitList& heroUnitList, std::int32_t count);
  wf::Ref<Hero> CreateHero(const HeroUnitPtr& unit, bool isCatain);
  void CreatGuideNpcs(std::int32_t round);
  wf::Ref<Hero> CreatGuideHeroNpc(std::int32_t id, const JSCLevelHeroPointConfig& pointConfig);
  void AddHero(const EntityRef& entity);
  void CreateGadHero() {}

  // ---- Captain and camera. ----
  wf::Ref<Hero> GetCaptain() const;
  void ChangeCaptain();
  wf::Transform* GetCameraTarger();
  void SetCameraTargetObjPoint(CombatEntity& catainHero, bool isFollowHero);
  wf::Ref<Hero> GetHeroByMaxDaistance(CombatEntity& catainHero) const;
  // The follow camera of the main camera, looked up there while none is cached.
  game::CameraSmoothFollow* CameraSmoothFollow();

  // ---- Battle. ----
  // A round starts: every hero enters the battle.
  void EnterBattle();
  void EnterHeroBattle(CombatEntity& hero);
  void FocusAttack(const EntityRef& unit);
  // Starts or resumes the march to the nearest map path point (marching when isMarshalMove), or sends the team
  // back to its stand points when the level has none.
  void EnterAutoMode(bool isMarshalMove);
  // Every hero stops and stands.
  void LeaveAutoMode();
  void LeaveBattleReq(const wf::Action& callBack);
  bool isCanLeaveBattle() const;
  void LeaveBattle();
  // Leaves the battle, then runs `onLeft`; while a hero still casts, both wait for the frame it stops.
  void LeaveBattleReqOnWin(const wf::Action& onLeft);
  void ZUpdate();
  bool isUsingActiveSkill() const;
  void AddBuffOnTeamSkill();
  void RemoveBuffOnTeamEnd();

  // ---- Death and end. ----
  void ChangeHeroToDead(std::int32_t id);
  void Dead(CombatEntity& unit);
  // The team celebrates the win; with the combo skill running it does so at once.
  void Win();
  void Lose() {}
  void SetHeroModelView(bool isShow);

  // ---- Lookups. ----
  // The live list.
  const EntityList& GetAllHeros() const { return herolist; }
  EntityList GetAllHero() const { return herolist; }
  EntityRef GetHero(std::int32_t id) const { return GetHeroByID(id); }
  EntityRef GetHeroByID(std::int32_t id) const;
  EntityRef GetHurtMaxHero() const;
  EntityRef GetTotalDamageHero() const;
  EntityRef GetCureHero() const;
  EntityRef GetRemoteHero() const;
  EntityRef GetDefenseHero(const EntityRef& entity) const;
  EntityRef GetHPMinHero() const;
  EntityRef GetNearestHero(const CombatEntity& entity) const;
  EntityRef GetNearestHero(wf::Vector3 pos) const;
  EntityRef GetHeroBySex(std::int32_t sexType) const;
  std::int32_t GetHeroIntelligenceNum(std::int32_t intelligence) const;
  bool IsThreeElement(std::int32_t element) const;
  bool IsThreeCountry(std::int32_t contyr) const;
  bool IsAllElement() const;
  EntityRef GetMainTarget() const;
  wf::Vector3 GetFlyHeroPos(wf::Vector3 point) const;
  HeroUnitList& GetHeroUnits() { return heroUnits; }
  HeroUnitPtr GetHeroUnit(std::uint32_t id) const { return GetHeroUnit(heroUnits, static_cast<std::int32_t>(id)); }
  static HeroUnitPtr GetHeroUnit(const HeroUnitList& units, std::int32_t id);
  static void HeroListSort(std::vector<wf::Ref<Hero>>& list);
  static std::int32_t HeroListSort(const Hero& hero1, const Hero& hero2);

  // ---- Formation and march. ----
  // Sends the team to the next march point; false when none is left.
  bool EnterAutoNext();
  wf::Ref<wf::SceneObject> GetMarshalPointNext();
  wf::Vector3 MathfMarshalPos(const Hero& hero, wf::Vector3 pointPosition, wf::Vector3 eulerAngle) const;
  // Every hero has reached its last move target (true for an empty team).
  bool AllHerosIsAIMoveEndReached() const;
  bool IsTrueHerosEndPoint() const { return AllHerosIsAIMoveEndReached(); }
  // Every hero marches to the first hero's point.
  bool IsTrueMarshalIndex() const;
  // The highest-numbered of the points nearest to each hero, with its index; none leaves the index alone.
  wf::Ref<wf::SceneObject> GetMinMarshalPoint(std::int32_t& marshalIndex);
  // The hostile nearest to the captain; orders the live hostile list by that distance.
  EntityRef FindTarget_AutoFight();
  wf::Vector3 GetAutoTarget(const EntityList& monsters) const;
  bool IsAtkRangeMonster(const Hero& hero, float range) const;
  // A guide marker from the built-in template, under `parentObj`; none when the template is missing.
  wf::Ref<Guide> CreateGuide(wf::SceneObject* parentObj);
  void InitPlaceList(wf::Vector3 vec);
  // Lays the slots out for a direction; heroes take the first slots, friendly units the free ones from slot 4 on.
  void RefreshPlace(wf::Vector3 vec);
  void ResetPlace() { RefreshPlace(m_Vec); }
  // The team walks to a point the player chose, in formation around it; isFixedSpeed is not used.
  void UpdateTargetPos(wf::Vector3 targetPos, bool isDoubleClick, bool isFixedSpeed, EBehaviorID bev);
  // The team on its stand points at set-up, each hero shown and its slot marked.
  void SetHeroPos();
  wf::Vector3 GetPlacePosByIndex(std::int32_t i, wf::Vector3 vec);

  std::vector<LineupPos> placeList;
  wf::Quaternion intRot = wf::Euler({0, 180, 0});
  wf::Vector3 m_Vec{0, 0, -1};
  const JSCLevelHeroConfig* herosCfg = nullptr;  // the level's hero stand points and slot spacing

  wf::Action LeaveCallBack;
  bool isWaitTargetReached = false;
  wf::Ref<Hero> captain;
  wf::Ref<Hero> gadHero;
  wf::Ref<wf::SceneObject> heroContainer;
  wf::Ref<wf::SceneObject> cameraTargetObj;
  EntityList herolist;
  HeroUnitList heroUnits;
  std::int32_t heroIndex = 4;
  std::int32_t curRound = 0;
  bool isLeaveBattleOnWin = false;
  std::int32_t killMonsterCount = 0;
  std::int32_t deadHeroNum = 0;
  float herosMaxHp = 0;
  float biaocheMaxHp = 0;
  float friendsNpcMaxHp = 0;
  bool isAutoMode = false;

 private:
  wf::Ref<game::CameraSmoothFollow> cameraSmoothFollow_;
  void CreateGadCompanion();
  void SpawnReserve(Hero& reserve);
  void RegisterLeaveTick();
  void UnregisterLeaveTick();
  void RaiseTeamLost();
  std::shared_ptr<IZUpdate> leaveTick_;
};

}  // namespace game
