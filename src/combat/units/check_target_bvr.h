// Chooses the enemy to fight and hands over to walking up to it or to fighting it.
#pragma once

#include "combat/units/i_behavior.h"

namespace game {

class CheckTargetBvr : public IBehavior {
 public:
  // Kept across entries while its object exists, even after it has died: its Death behaviour destroys it.
  wf::Ref<CombatEntity> targetMonster;

  EBehaviorID id() const override { return EBehaviorID::CheckTarget; }
  void DoEntering() override { Check(); }
  void DoLeaving() override {}
  void Reason() override { Check(); }  // also while paused: the step only retries the choice
  void Action() override {}

 private:
  void Check();
};

}  // namespace game
