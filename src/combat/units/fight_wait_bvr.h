// Stands for a given time, then fights.
#pragma once

#include "combat/units/i_behavior.h"

namespace game {

class FightWaitBvr : public IBehavior {
 public:
  float curTime = 0;
  float waitTime = 0;

  EBehaviorID id() const override { return EBehaviorID::FightWait; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override { curTime = 0; }
  void DoLeaving() override {}
  void Reason() override;
  void Action() override {}
};

}  // namespace game
