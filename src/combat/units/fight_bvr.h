// Casts the unit's skills at its target, and walks up again when the next skill needs to be nearer.
#pragma once

#include "combat/units/i_behavior.h"

namespace game {

class FightBvr : public IBehavior {
 public:
  float historySkillDistance = 0;  // the reach of the last chosen skill that needs a target

  EBehaviorID id() const override { return EBehaviorID::Fight; }
  bool IsLockingBehavior() override;
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override;
  void Action() override;

 private:
  // The reach the next skill wants; 0 when it needs no target. Negative: the cast runs and holds the step.
  float NextSkillDistance(CombatEntity& unit);
  bool PursuitBeyondFightDistance(CombatEntity& unit, CombatEntity& target);
};

}  // namespace game
