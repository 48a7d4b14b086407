// A monster with its revive flag gets up again: it lies for a while, plays its reborn clip, and fights on.
#pragma once

#include "combat/units/i_behavior.h"

namespace game {

class ReviveBvr : public IBehavior {
 public:
  float REVIVE_WAIT_TIME = 1.2f;
  float _time = 0;
  float _aniTime = 0;
  bool isLock = true;

  EBehaviorID id() const override { return EBehaviorID::Revive; }
  bool CanTran2OtherBehavior(IBehavior* next) override;
  bool IsLockingBehavior() override { return isLock; }
  void DoEntering() override;
  void DoLeaving() override {}
  void Reason() override;
  void Action() override {}

 private:
  void GetUp(CombatEntity& unit);
};

}  // namespace game
