// A monster asleep until an enemy comes near; only its own wake rule, or death, moves it on.
#pragma once

#include "combat/units/i_behavior.h"

namespace game {

class SleepBvr : public IBehavior {
 public:
  static constexpr std::int32_t SLEEP_BUFF = 300521017;
  static constexpr std::int32_t SLEEP_LOOK_BUFF = 300521037;
  bool canTran2OtherBehavior = false;

  EBehaviorID id() const override { return EBehaviorID::Sleep; }
  // Death passes: a sleeper killed in its sleep must die, not stand at 0 HP.
  bool CanTran2OtherBehavior(IBehavior* next) override {
    return canTran2OtherBehavior || (next && next->id() == EBehaviorID::Death);
  }
  void DoEntering() override;
  void DoLeaving() override {}
  void Reason() override;  // also while paused
  void Action() override {}
};

}  // namespace game
