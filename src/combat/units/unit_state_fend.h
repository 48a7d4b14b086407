// A push: the unit is driven to a given end point, playing a clip; it ends after about half the planned time.
#pragma once

#include "combat/units/forced_move_state.h"

namespace game {

class UnitStateFend : public ForcedMoveState {
 public:
  wf::Vector3 direction{0, 0, 0};
  float distance = 0;

  UnitStateID type() const override { return UnitStateID::Fend; }
  // [0] duration, [1] clip name, [2] ignored, [3] end point, [4] delay.
  void SetParams(const wf::ValueArray& args) override;
  void EnterState() override;
  void LeaveState() override;
  void Step(float deltatime) override;

 protected:
  void Opening(CombatEntity& unit) override;

 private:
  void End(CombatEntity& unit);
};

}  // namespace game
