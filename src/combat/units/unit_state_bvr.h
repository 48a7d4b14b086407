// The lock a forced movement holds while it runs; released a moment after it is left. No machine lists it.
#pragma once

#include <memory>

#include "combat/units/i_behavior.h"

namespace game {

class UnitStateBvr : public IBehavior, public std::enable_shared_from_this<UnitStateBvr> {
 public:
  float doTime = 0;
  bool isLock = true;

  EBehaviorID id() const override { return EBehaviorID::UnitState; }
  bool IsLockingBehavior() override { return isLock; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override {}
  void DoLeaving() override;
  void Reason() override {}
  void Action() override {}

  void Release();
};

}  // namespace game
