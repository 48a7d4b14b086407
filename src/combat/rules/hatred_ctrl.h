// A unit's aggro table: who it hates most, and the target it therefore attacks.
#pragma once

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

  wf::Ref<CombatEntity> entity;
  float _curTime = 0;

  // The per-frame step while the battle runs: re-chooses the attack target every 2 s.
  void UpdateAttackTarge();
  void ChangeAttackTarge();
  void Clear();
  float GetMaxHatredValue() const;
  void AddHatred(CombatEntity* unit, float hatred);
  static float GetTauntHatred(float largest, CombatEntity* unit);
  static float GetConvertHatred(std::int32_t hp, std::int32_t hatryratio);

  // One entry of the table.
  struct stValue {
    wf::Ref<CombatEntity> target;
    float hatred = 0;
  };
  std::vector<stValue> hatredDic;  // one entry per enemy, in the order they were first noticed

  // The starting values toward the enemies of the fight, then a re-choice of the target.
  void InitHatred();
  // The entry's hatred; 0 when the unit has none.
  float GetAimHatred(const CombatEntity* unit) const;
  // The hatred level of a unit: the checkpoint's for the monster-side kinds, else the unit's own level.
  static std::int32_t GetComputHatredLevel(const CombatEntity& unit);

  // ---- Asked by the skill controller (declared here for the aggro rules to define). ----
  // The least-hated enemy within the skill's reach, or none.
  wf::Ref<CombatEntity> GetMinHatredEntity(const std::shared_ptr<Skill>& skill);
};

}  // namespace game
