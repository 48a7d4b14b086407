// A unit's aggro table: who it hates most, and the target it therefore attacks. Its entries keep the order in
// which the enemies were first noticed, which breaks ties.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/object.h"

namespace game {

class CombatEntity;
class Skill;

class HatredCtrl {
 public:
  explicit HatredCtrl(CombatEntity* owner);
  ~HatredCtrl();

  static constexpr float UPDATE_ATTACK_TARGE_CYCAL = 2.0f;
  static constexpr float INIT_HATRED = 1000.0f;
  static constexpr float AI_TRANSFER = 100000.0f;
  static constexpr float CAMPFIGHT_INIT_SLOAT_HATRED = 10000.0f;

  wf::Ref<CombatEntity> _entity;  // the owning unit
  float _curTime = 0;

  // One entry of the table.
  struct stValue {
    wf::Ref<CombatEntity> target;
    float hatred = 0;
    // By identity, not address: a unit made where a freed one stood is another enemy.
    bool Is(const CombatEntity* unit) const;
  };
  std::vector<stValue> hatredDic;  // one entry per enemy, in the order they were first noticed

  // The starting values toward the enemies of the fight, then a re-choice of the target.
  void InitHatred();
  void AddHatred(CombatEntity* unit, float hatred);
  // Adds `hatred` toward this unit in the table of each of its enemies that has one.
  void AddHatredAllEnemy(float hatred);
  void ReduceHatred(CombatEntity* unit, float hatred);
  // The entry's hatred; 0 when the unit has none.
  float GetAimHatred(const CombatEntity* unit) const;
  // The highest hatred of a living, selectable entry; 0 when none is above 0.
  float GetMaxHatredValue() const;
  wf::Ref<CombatEntity> GetMaxHatredEntity() const;
  wf::Ref<CombatEntity> GetMinHatredEntity(Skill& skill) const;
  void ChangeAttackTarge();
  // The per-frame step while the battle runs: re-chooses the attack target every 2 s.
  void UpdateAttackTarge();
  void ClearTarge();
  void RemoveHatredEnity(CombatEntity* unit);
  void RemoveHatredAllEnemy();
  void Clear();
  float GetSeleteAimHatred() const;

  // The hatred level of a unit: the checkpoint's for the monster-side kinds, else the unit's own level.
  static std::int32_t GetComputHatredLevel(const CombatEntity& unit);

  static float GetConvertHatred(std::int32_t value, std::int32_t coeff);
  static float GetTauntHatred(float baseValue, CombatEntity* unit);
};

}  // namespace game
