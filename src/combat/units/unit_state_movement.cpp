/*
 * Dashes a unit straight ahead. SetParams derives the speed, Opening plans the path and keeps its
 * time in planned_, and Step advances the unit until that time is used up. End then sets the unit
 * on targetPos, so uneven frame times leave no gap, and marks the state finished.
 */
#include "combat/units/unit_state_movement.h"

#include "combat/units/combat_entity.h"

namespace game {

void UnitStateMovement::SetParams(const wf::ValueArray& args) {
  doTime = args.at(0).AsFloat();
  distance = args.at(2).AsFloat();
  doDelayTime = args.at(3).AsFloat();
  // A distance of 6 in 0.5 s gives a speed of 12.
  speed = distance / doTime;
}

void UnitStateMovement::Opening(CombatEntity& unit) {
  isInitPath = false;
  isMoveEnd = false;
  unit.set_forceShift(true);
  // Position and facing are read here, not in SetParams, so a delayed sprint starts from where the
  // unit then stands and looks.
  const wf::Vector3 end = unit.position() + unit.transform().forward() * distance;
  unit.isMovement = true;
  planned_ = PathStep(unit, end, speed, direction, distance);
  unit.set_canMove(false);
  LogMove("开始冲锋......", targetPos, SpeedText(speed));
  // A sprint of no length (or no duration) has nothing to step through: without this it would never end.
  if (!(planned_ > 0)) End(unit);
}

void UnitStateMovement::Step(float deltatime) {
  auto* unit = SteppingUnit();
  if (!unit) return;
  mTime += deltatime;
  maxtime += deltatime;
  if (maxtime >= planned_) {
    End(*unit);
    return;
  }
  StepToward(*unit);
}

void UnitStateMovement::End(CombatEntity& unit) {
  mTime = maxtime = 0;
  unit.set_position(targetPos);
  LogMove("冲锋到达目的地:", targetPos, "   执行Fight");
  isMoveEnd = true;
  isInitPath = false;
  RequestUnitState(unit, true);
}

void UnitStateMovement::LeaveState() {
  CancelOpening();
  auto* unit = entity.Alive();
  if (!unit) return;
  unit->set_forceShift(false);
  unit->isMovement = false;
}

}  // namespace game
