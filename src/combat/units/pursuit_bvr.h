// A friendly NPC chases monsters within its fight distance and goes back to its post when none is near.
#pragma once

#include "combat/units/i_behavior.h"
#include "platform/base/maths.h"

namespace game {

class PursuitBvr : public IBehavior {
 public:
  float _fightDis = 0;
  wf::Vector3 _initPos{0, 0, 0};

  EBehaviorID id() const override { return EBehaviorID::Pursuit; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override {}
  void DoLeaving() override {}
  void Reason() override {}
  void Action() override;
};

}  // namespace game
