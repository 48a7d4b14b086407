// A dying unit's last behaviour: the death show, then its removal. It vetoes every switch.
#pragma once

#include "combat/units/i_behavior.h"

namespace game {

class DeathBvr : public IBehavior {
 public:
  float lasttime = 0;  // seconds left before removal

  EBehaviorID id() const override { return EBehaviorID::Death; }
  bool CanTran2OtherBehavior(IBehavior*) override { return false; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override {}
  void Action() override;  // also while paused

 private:
  void PlayKillTipDeathEffect(CombatEntity& unit);
};

}  // namespace game
