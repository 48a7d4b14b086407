// Walks the unit to a free stand position around its target until it is in reach, then fights.
#pragma once

#include "combat/units/walking_bvr.h"
#include "platform/base/maths.h"

namespace game {

class FollowBvr : public WalkingBvr {
 public:
  float distance = 0;  // kept between entries: a request without one follows as closely as the last
  wf::Vector3 targetpos{0, 0, 0};
  wf::Vector3 lastpos{0, 0, 0};
  bool isLockTarget = false;
  bool newFrame = true;

  EBehaviorID id() const override { return EBehaviorID::Follow; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override {}
  void Action() override;

  void UpdatePos();
};

}  // namespace game
