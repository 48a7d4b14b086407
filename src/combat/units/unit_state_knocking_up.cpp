/*
 * Lifts a unit by hight and lets it down again, with state telling the two halves apart. Opening
 * aims at the top, Step switches the aim at half of doTime and ends the state at doTime, and
 * LeaveState lowers the flags that Opening raised.
 */
#include "combat/units/unit_state_knocking_up.h"

#include "combat/units/bvr_requests.h"

namespace game {

void UnitStateKnockingUp::SetParams(const wf::ValueArray& args) {
  doTime = args.at(0).AsFloat();
  aniName = args.at(1).AsText();
  hight = args.at(3).AsFloat();
  doDelayTime = args.at(4).AsFloat();
  // The rise has only half the duration, hence the factor 2: a height of 3 in 1 s gives 6 per
  // second.
  speed = hight * 2 / doTime;
}

void UnitStateKnockingUp::EnterState() {
  auto* unit = entity.Alive();
  if (!unit || unit->isDeath) return;
  ForcedMoveState::EnterState();
}

void UnitStateKnockingUp::Opening(CombatEntity& unit) {
  isMoveEnd = false;
  RequestUnitState(unit, false);
  unit.set_forceShift(true);
  unit.isKnockingUp = true;
  if (auto* runner = unit.characterAnim.Alive()) {
    if (aniName.empty())
      runner->Play(AnimationRunner::AniType::dump);
    else
      runner->Play(aniName);
  }
  targetPos = unit.position() + wf::Vector3{0, hight, 0};
  avgtime = doTime * 0.5f / 30;
  // Divides the member in place, so each opening needs a fresh speed from SetParams.
  speed = speed / 30;
  isInitPath = true;
  state = 1;
  LogMove("开始击飞......", targetPos, SpeedText(speed) + "    ");
}

void UnitStateKnockingUp::Step(float deltatime) {
  auto* unit = SteppingUnit();
  if (!unit) return;
  mTime += deltatime;
  maxtime += deltatime;
  // maxtime runs on through both halves: with doTime 1 the top comes at 0.5 and the landing at 1.
  // A step that jumps past both marks still only reaches the top; the landing follows on the next
  // one.
  if (state == 1 && maxtime >= doTime * 0.5f) {
    mTime = 0;
    unit->set_position(targetPos);
    targetPos = targetPos - wf::Vector3{0, hight, 0};  // the start height, not the ground under it
    state = 2;
  } else if (state == 2 && maxtime >= doTime) {
    mTime = 0;
    unit->set_position(targetPos);
    isInitPath = false;
    state = 0;
    isMoveEnd = true;
    LogMove("击飞到达目的地:", targetPos, "   执行Fight");
    RequestUnitState(*unit, true);
  } else {
    StepToward(*unit);
  }
}

void UnitStateKnockingUp::LeaveState() {
  CancelOpening();
  auto* unit = entity.Alive();
  if (!unit) return;
  unit->set_forceShift(false);
  unit->isKnockingUp = false;
}

}  // namespace game
