// A hero's walk to its rally point; a forced movement on the way restarts the walk.
#pragma once

#include "combat/units/walking_bvr.h"
#include "core/event_bus.h"
#include "platform/base/maths.h"

namespace game {

class MarshalMoveBvr : public WalkingBvr {
 public:
  wf::Vector3 marshalPos{0, 0, 0};

  EBehaviorID id() const override { return EBehaviorID::MarshalMove; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override {}
  void Action() override {}

  void OnForceShiftOver(ZEvent& ev);
};

}  // namespace game
