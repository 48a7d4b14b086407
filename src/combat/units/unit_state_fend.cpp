/*
 * Pushes a unit to a fixed end point. Opening raises the unit's flags, starts the clip and plans
 * the path; Step moves the unit until End puts it on targetPos and sets isMoveEnd, which marks the
 * state as finished. LeaveState lowers the flags again.
 */
#include "combat/units/unit_state_fend.h"

#include "combat/units/bvr_requests.h"

namespace game {

void UnitStateFend::SetParams(const wf::ValueArray& args) {
  doTime = args.at(0).AsFloat();
  aniName = args.at(1).AsText();
  targetPos = args.at(3).AsVector();
  doDelayTime = args.at(4).AsFloat();
}

void UnitStateFend::EnterState() {
  auto* unit = entity.Alive();
  if (!unit || unit->isDeath) return;
  ForcedMoveState::EnterState();
}

void UnitStateFend::Opening(CombatEntity& unit) {
  isMoveEnd = false;
  isInitPath = false;
  unit.set_forceShift(true);
  avgtime = mTime = maxtime = 0;
  if (!aniName.empty())
    if (auto* runner = unit.characterAnim.Alive()) runner->Play(aniName);
  unit.isFend = true;
  const wf::Vector3 end = targetPos;
  const float reach = wf::Distance(end, unit.position());
  // A push with no way to go counts as 0.1 long, which keeps the speed above zero: over 0.5 s that
  // gives 0.2.
  const float v = (reach == 0 ? 0.1f : reach) / doTime;
  doTime = PathStep(unit, end, v, direction, distance);
  LogMove("开始击退......", targetPos, SpeedText(speed));
}

void UnitStateFend::Step(float deltatime) {
  UnitStateBase::Step(deltatime);  // the countdown runs from the moment the push is added, the delay too
  auto* unit = SteppingUnit();
  if (!unit) return;
  mTime += deltatime;
  maxtime += deltatime;
  // doTime shrinks by deltatime while maxtime grows by it, so they meet halfway: a planned 1 s
  // ends after about 0.5 s.
  if (doTime <= maxtime) {
    End(*unit);
    return;
  }
  StepToward(*unit);
}

void UnitStateFend::End(CombatEntity& unit) {
  mTime = 0;
  LogMove("击退到达目的地:", targetPos, "   执行Fight");
  unit.set_position(targetPos);
  isMoveEnd = true;
  isInitPath = false;
  maxtime = 0;
  RequestUnitState(unit, true);
}

void UnitStateFend::LeaveState() {
  CancelOpening();
  auto* unit = entity.Alive();
  if (!unit) return;
  unit->set_forceShift(false);
  unit->isFend = false;
}

}  // namespace game
