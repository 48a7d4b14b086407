// The escort cart's walk along its route: it re-plans at a fixed interval and reports each point it reaches until
// the cart moves it on.
#pragma once

#include "combat/units/i_behavior.h"
#include "platform/base/maths.h"

namespace game {

class BiaocheMoveBvr : public IBehavior {
 public:
  wf::Vector3 targetPos{0, 0, 0};
  float curTime = 0;
  float intervalTime = 0.8f;

  EBehaviorID id() const override { return EBehaviorID::Move; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override;  // also while paused
  void Action() override {}
};

}  // namespace game
