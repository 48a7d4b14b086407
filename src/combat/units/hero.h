// The unit kind of the player's heroes: the captain, whom the player steers and the camera follows, the other
// heroes of the team and the team's Gad companion. Built from a server hero record, or from a hero row and a
// stand point of the level. Sources by concern:
//   hero_create.cpp   creation, placement and the queries of the script layer
//   hero_life.cpp     activation, the per-frame step, rounds, moves and death
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat/units/combat_entity.h"
#include "core/event_bus.h"

namespace game {

class CSHeroUnit;
class AICtrl;
class CSSkillData;
class herosCfg;
class JSCLevelHeroPointConfig;

class Hero : public CombatEntity {
 public:
  static constexpr const char* TARGET_REACHED = "TARGET_REACHED";
  static constexpr const char* ATK_BOSS = "ATK_BOSS";

  // The hero's own dispatcher: the script layer hears "TARGET_REACHED" on it.
  EventDispatch<ZEvent> eventDispatch;
  std::int32_t place = 0;
  float MycritP = 0;
  bool forceMove = false;
  bool IsBattling = false;
  std::int32_t marshalIndex = 0;
  bool IsAIMoveEndReached = false;
  std::shared_ptr<CSHeroUnit> tpl;
  float atkBaseTime = 0;
  bool isAttacking = false;
  std::shared_ptr<AICtrl> aiCtrl;  // the hero's AI rules, made by creation

  // ---- Creation. ----
  virtual void Create(std::shared_ptr<CSHeroUnit> hcfg);
  // From a hero row at a stand point; without a skill list the row's skills at level 1.
  virtual void Create(herosCfg& mcfg, const JSCLevelHeroPointConfig& lmcfg,
                      const std::vector<std::shared_ptr<CSSkillData>>* skillList);
  void InitPos(wf::Vector3 pos, wf::Quaternion rot, bool isTrue, const JSCLevelHeroPointConfig* lhcfg);
  void GadInit();
  void OnGadSkill(ZEvent& ev);

  bool isCaptain() const { return unitType() == UnitType::Captain; }

  // ---- Moves the player and the team order. ----
  void SingleMove(wf::Vector3 pos, bool isDoubleClick);
  void LeaveAuto() { StopMove(true); }
  void DoForceMove(wf::Vector3 pos);
  void AutoFastRun();

  // ---- Queries of the script layer and the guide. ----
  std::int32_t GetSlotValue() override;
  static std::int32_t SkillUpId(std::int32_t skillId, std::int32_t lv);
  float BuffInHp() const;

  // ---- The AI event bridge: each hook reports one event to the unit's rules. ----
  void set_hp(float v) override;
  void OnUseingSkill(std::int32_t skillID) override;
  void OnLevelTime() override;
  void OnDelayTime() override;
  void AIMonsterDead(std::int32_t murderID) override;
  void AIBeAttacked() override;
  void ATKDEBUFF() override;
  void AGAINATTACK() override;
  void AIOtherDead(ZEvent& e) override;
  void Answer(ZEvent& e) override;
  void ClosePlot(ZEvent& e) override;
  void MoceCameraEnd(ZEvent& e) override;

  // ---- Overrides. ----
  void Start() override { CombatEntity::Start(); }
  void Update() override;
  using CombatEntity::OnTriggerFun;
  void OnTriggerFun(std::int32_t effectId) override;
  void OnCheckTarget() override;
  void UpdateTargetPos(wf::Vector3 targetPos, wf::Action OnTargetCall = {}) override;
  void UpdateMove() override;
  void OnTargetReached() override;
  void CalcuFinalProp() override;
  void AssinPlusAtt() override;
  void Dead() override;
  void Clear() override;
  void OnDestroy() override;

  void OnCurHostMonsterDead(ZEvent& ev);

 private:
  void AddActivationListeners();
  void RemoveActivationListeners();
  void RemoveRoundListeners();
  void PlayRunOrIdle();
  void AutoMarch();
};

}  // namespace game
