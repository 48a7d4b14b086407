// The auto mode's walk of a hero to its next point; out of battle it stands idle there.
#pragma once

#include "combat/units/walking_bvr.h"
#include "platform/base/maths.h"

namespace game {

class AIMoveBvr : public WalkingBvr {
 public:
  wf::Vector3 marshalPos{0, 0, 0};

  EBehaviorID id() const override { return EBehaviorID::AIMove; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override;
  void Action() override {}
};

}  // namespace game
