// A hero's direct walk to a given point; arrival is the hero kind's own concern.
#pragma once

#include "combat/units/walking_bvr.h"
#include "platform/base/maths.h"

namespace game {

class ForceMoveBvr : public WalkingBvr {
 public:
  wf::Vector3 targetPos{0, 0, 0};

  EBehaviorID id() const override { return EBehaviorID::ForceMove; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override;
  void DoLeaving() override {}
  void Reason() override {}
  void Action() override {}
};

// Does nothing at all: the machine's resting place.
class NoneBvr : public IBehavior {
 public:
  EBehaviorID id() const override { return EBehaviorID::None; }
  void DoEntering() override {}
  void DoLeaving() override {}
  void Reason() override {}
  void Action() override {}
};

}  // namespace game
