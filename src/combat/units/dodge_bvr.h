// A short evasive run, backwards or in a random direction, that locks the machine until it ends and then fights.
#pragma once

#include <memory>

#include "combat/units/walking_bvr.h"
#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/navigation/navigation.h"

namespace game {

class DodgeBvr : public WalkingBvr, public std::enable_shared_from_this<DodgeBvr> {
 public:
  float distance = 0;
  bool isRandDir = false;
  bool isLock = false;
  wf::Vector3 targetPos{0, 0, 0};

  EBehaviorID id() const override { return EBehaviorID::Dodge; }
  bool CanTran2OtherBehavior(IBehavior* next) override { return !next || next->id() != EBehaviorID::Dodge; }
  bool IsLockingBehavior() override { return isLock; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override {}
  void Action() override {}
  void Pause() override;

  void OnPathComplete(wf::Path* p);
  void Finish();

 private:
  // Both callbacks hold the behaviour weakly: the unit can outlive it, and it is freed at a frame's end.
  wf::Seeker::PathCallback PathCallback();
  wf::Action FinishCallback();
};

}  // namespace game
