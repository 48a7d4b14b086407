// The first behaviour of every machine: a short appearance in the kill-tip levels, then the unit's first behaviour.
#pragma once

#include "combat/units/i_behavior.h"

namespace game {

class BirthBvr : public IBehavior {
 public:
  static constexpr float BIRTH_WAIT_TIME = 1.5f;
  float time = 0;
  float birth_time = 0;

  EBehaviorID id() const override { return EBehaviorID::Birth; }
  void DoEntering() override;
  void DoLeaving() override {}
  void Reason() override;
  void Action() override {}
};

}  // namespace game
