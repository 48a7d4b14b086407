// Standing idle; the captain also shows the route guide to the next marshal point after a short wait.
#pragma once

#include "combat/units/i_behavior.h"

namespace game {

class NormalBvr : public IBehavior {
 public:
  static constexpr float TRIGGER_ROTEPOINT_WAIT_TIME = 1.0f;
  bool isRotePoint = false;
  float rotePointWaitTime = 0;  // game time of entry

  EBehaviorID id() const override { return EBehaviorID::Normal; }
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override;  // also while paused
  void Action() override {}
};

}  // namespace game
