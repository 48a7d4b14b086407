// The level's special monster kinds: the boss, the barrier gate that blocks a path between rounds, and the gold
// box that can be hit but neither moves nor fights.
#pragma once

#include <cstdint>

#include "combat/units/monster.h"

namespace game {

class barrierGateCfg;

class Boss : public Monster {
 public:
  static constexpr float CheckDamageTime = 10;
  float baseTime = 0;  // the retarget timer; nothing advances it
  bool IsShowHp = false;

  void AfterAttack() override;
  void Dead() override;
};

class BarrierGat : public Monster {
 public:
  bool IsState = false;  // up: its object active, its collider on, paths routed around it

  void Create(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg) override;
  void Init() override;
  void Clear() override;
  void Update() override {}
  void OnTriggerFun(std::int32_t) override {}
  void OnTriggerFun(wf::Ref<CombatEntity>, std::int32_t) override {}
  void OnTriggerBehaivir(wf::Ref<CombatEntity>) override {}
  void CalcuFinalProp() override {}
  void UpdateHpBar() override {}
  void OnDestroy() override;

  void SetBarrierGateState(bool active);
  void OnBattleStart(ZEvent& ev);
  void OnBattleEnded(ZEvent& ev);

 private:
  void RemoveRoundListeners();
  barrierGateCfg* row_ = nullptr;
  wf::Ref<wf::ParticleSystem> particles_;
  wf::Ref<wf::BoxCollider> box_;
};

class GoldBox : public Monster {
 public:
  void Init() override;
  void Update() override;
  void OnTriggerBehaivir(wf::Ref<CombatEntity> main) override;
  void UpdateHpBar() override {}
};

}  // namespace game
