// The unit kind of every hostile fighter built from a monster row and a level placement, and the base of the
// level kinds. Sources by concern:
//   monster_create.cpp   creation, summons and the base attributes
//   monster_life.cpp     activation, the per-frame step, movement and death with its drops
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "combat/units/combat_entity.h"

namespace wf {
class Material;
}

namespace game {

class monstersCfg;
class JSCLevelMonsterConfig;
class CSHeroUnit;
class AICtrl;
class Portal;

class Monster : public CombatEntity {
 public:
  float birth_time = 0;  // scaled game time at creation
  float cur_time = 0;    // when the lifetime prompt was last sent
  std::int32_t mapEditorType = 0;
  wf::Ref<CombatEntity> SummonTarget;
  bool isInFinish = false;
  bool isInNum = false;
  std::int32_t summonEffectId = 365;
  std::int32_t drop_growup = 1;
  bool isHideSummon = false;
  wf::Ref<CombatEntity> parMonster;  // the portal that spawned this unit, if any
  float baseAtk = 0;
  float basePd = 0;
  float baseMd = 0;
  float baseHp = 0;
  std::shared_ptr<AICtrl> aiCtrl;  // the unit's AI rules, made by creation

  // ---- Creation. ----
  virtual void Create(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg);
  // The monster spawner's form: a unit that may be a summon, walking out from its summoner when asked to.
  void Create(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg, wf::Ref<CombatEntity> summoner, bool isSummon,
              bool isFindPos);
  // Creation by a portal, which hears of the unit's death.
  void Create(Portal& por, monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg);
  // Creation from a hero record: the hero NPC kind fills it.
  virtual void Create(std::shared_ptr<CSHeroUnit> heroUnit, const JSCLevelMonsterConfig& lmcfg) {
    (void)heroUnit, (void)lmcfg;
  }
  // "attack", "hp", "phy_def", "mag_def"; other keys are ignored. Summons take their summoner's values this way.
  virtual void SetMosterAttribute(const std::string& key, std::int32_t value);
  void ResidualHp(float value) { set_hp(value); }
  void ResidualMp(float value) { rage = value; }

  // ---- Activation. ----
  using CombatEntity::OnTriggerFun;
  virtual void OnTriggerFun(wf::Ref<CombatEntity> main, std::int32_t effectId);
  virtual void OnTriggerBehaivir(wf::Ref<CombatEntity> main);
  void AddEventListenerOnTB();

  // ---- The AI event bridge: each hook reports one event to the unit's rules. ----
  void set_hp(float v) override;
  void OnUseingSkill(std::int32_t skillID) override;
  void OnLevelTime() override;
  void OnAttckTime() override;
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
  void Update() override;
  void UpdateMove() override;
  void UpdateTargetPos(wf::Vector3 targetPos, wf::Action OnTargetCall = {}) override;
  void OnTargetReached() override;
  void OnCheckTarget() override;
  void CalcuFinalProp() override;
  void Dead() override;
  void Clear() override;
  void OnDestroy() override;

  void DropClear();
  void OnSummonPathComplete(wf::Path* p);

 protected:
  void RemoveActivationListeners();

 private:
  void TakeRowTraits(monstersCfg& mcfg);
  void TakeRowCombat(monstersCfg& mcfg);
  void PlaceAtStart(const JSCLevelMonsterConfig& lmcfg, float scale);
  void BaseAttributes(monstersCfg& mcfg, std::int32_t lv);
  void BossModeOverride(monstersCfg& mcfg);
  void LineupRage(monstersCfg& mcfg);
  std::int32_t FightLevel(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg);
  void SummonAppear();
  void LifetimePrompt();
  wf::Seeker::PathCallback SummonPathCallback();
};

// Fades a dead monster's material: its alpha falls from 1 by a step per frame over the fade time.
class MonsterDeadFadeTimed : public wf::Component {
 public:
  float m_fTime = 1;
  float fadeSpeed = 0;
  wf::Ref<wf::Material> m_Mat;  // the renderer's own copy

  void Start_time(float Fadetime);
  void Update() override;

 private:
  bool running_ = false;
};

}  // namespace game
