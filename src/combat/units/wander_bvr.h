// Roaming around the entry point until an enemy comes near; a request to fight straight away is refused.
#pragma once

#include "combat/units/walking_bvr.h"
#include "core/event_bus.h"
#include "platform/base/maths.h"

namespace game {

class WanderBvr : public WalkingBvr {
 public:
  static constexpr const char* MOVE_END = "MOVE_END";
  wf::Vector3 init_pos{0, 0, 0};
  float interval_time = 0;
  float time = 0;
  bool isMoving = false;

  EBehaviorID id() const override { return EBehaviorID::Wander; }
  bool CanTran2OtherBehavior(IBehavior* next) override { return !next || next->id() != EBehaviorID::Fight; }
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override;
  void Action() override {}

  void OnMoveEnd(ZEvent& ev);
};

}  // namespace game
