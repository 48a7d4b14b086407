// A unit's aggro table: who it hates most, and the target it therefore attacks.
#pragma once

#include "platform/base/object.h"

namespace game {

class CombatEntity;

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
};

}  // namespace game
