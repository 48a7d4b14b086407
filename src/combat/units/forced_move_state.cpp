/*
 * Opens a forced movement at once or by a delayed call, and supplies the path and step arithmetic
 * to the derived states. PathStep has to run first, since SteppingUnit returns null until it sets
 * isInitPath. StepToward resets mTime but does not advance it, so its caller must.
 */
#include "combat/units/forced_move_state.h"

#include <algorithm>
#include <string>

#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/util.h"

namespace game {

void ForcedMoveState::EnterState() {
  if (doDelayTime <= 0) {
    RunOpening();
    return;
  }
  // The weak pointer keeps a pending call from prolonging the state's life; once the state is gone
  // the call does nothing.
  std::weak_ptr<ForcedMoveState> self = weak_from_this();
  openingCall_ = BehaviourUtil::DelayCall(doDelayTime, [self] {
    if (auto s = self.lock()) {
      // Cleared first, so a CancelOpening during the opening does not try to stop the call that is
      // running.
      s->openingCall_ = 0;
      s->RunOpening();
    }
  });
  if (auto* unit = entity.Alive()) unit->AddDelayId(openingCall_);
}

void ForcedMoveState::RunOpening() {
  auto* unit = entity.Alive();
  if (!unit || unit->isDeath) return;
  Opening(*unit);
}

void ForcedMoveState::CancelOpening() {
  if (openingCall_) BehaviourUtil::StopRoutine(openingCall_);
  openingCall_ = 0;
}

float ForcedMoveState::PathStep(CombatEntity& unit, wf::Vector3 end, float v, wf::Vector3& direction, float& distance) {
  const wf::Vector3 from = unit.position();
  end = CombatLink::Current().GetTargetPointInConnect(from, end);
  direction = wf::Normalized(end - from);
  distance = wf::Distance(end, from);
  const float avoid = unit.RvoRadius > 0 ? unit.RvoRadius : 0.2f;
  // A clipped distance of 5 with a radius of 0.5 ends 4.5 along the path; a distance of 0.3 gives
  // 0, not a step backwards.
  targetPos = Util::GetPhysicsPos(from + direction * std::max(distance - avoid, 0.0f));
  const float planned = distance / v;
  avgtime = planned / 30;
  speed = v / 30;
  isInitPath = true;
  return planned;
}

CombatEntity* ForcedMoveState::SteppingUnit() const {
  if (!isInitPath) return nullptr;
  auto* unit = entity.Alive();
  return unit && !unit->isDeath ? unit : nullptr;
}

void ForcedMoveState::StepToward(CombatEntity& unit) {
  if (mTime < avgtime) return;
  mTime = 0;
  // Interpolates from the current position, so with a factor of 0.1 a remaining 4.5 shrinks to
  // 4.05: steps get shorter near the end.
  unit.set_position(wf::Lerp(unit.position(), targetPos, speed));
}

void ForcedMoveState::RequestUnitState(CombatEntity& unit, bool withDelay) {
  // No machine holds UnitState, so the table check drops this; it is kept for a kind that may hold it.
  if (withDelay)
    RequestBehavior(&unit, EBehaviorID::UnitState, {wf::Value(0.0f)});
  else
    RequestBehavior(&unit, EBehaviorID::UnitState);
}

void ForcedMoveState::LogMove(const char* what, wf::Vector3 point, const std::string& tail) {
  EDebug::Log(what + wf::Value(point).ToText() + tail);
}

std::string ForcedMoveState::SpeedText(float factor) { return "   击退速度:" + wf::FloatToText(factor); }

}  // namespace game
