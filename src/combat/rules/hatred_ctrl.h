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
};

}  // namespace game
