// A sprint: the unit dashes forward over a skill's distance in its duration.
#pragma once

#include "combat/units/forced_move_state.h"

namespace game {

class UnitStateMovement : public ForcedMoveState {
 public:
  float distance = 0;
  wf::Vector3 direction{0, 0, 0};

  UnitStateID type() const override { return UnitStateID::Movement; }
  // [0] duration, [1] ignored, [2] distance, [3] delay.
  void SetParams(const wf::ValueArray& args) override;
  void LeaveState() override;
  void Step(float deltatime) override;

 protected:
  void Opening(CombatEntity& unit) override;

 private:
  void End(CombatEntity& unit);
  float planned_ = 0;
};

}  // namespace game
