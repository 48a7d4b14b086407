// A knock-up: the unit rises by a height over half the duration and falls back to where it was over the rest.
#pragma once

#include "combat/units/forced_move_state.h"

namespace game {

class UnitStateKnockingUp : public ForcedMoveState {
 public:
  float hight = 0;
  std::int32_t state = 0;  // 0 idle, 1 rising, 2 falling

  UnitStateID type() const override { return UnitStateID::KnockingUp; }
  // [0] duration, [1] clip name, [2] ignored, [3] height, [4] delay.
  void SetParams(const wf::ValueArray& args) override;
  void EnterState() override;
  void LeaveState() override;
  void Step(float deltatime) override;

 protected:
  void Opening(CombatEntity& unit) override;
};

}  // namespace game
