/*
 * Places a unit in front of its target in a single move, at once or after a delay. SetParams
 * records where the target stands and faces, Opening works out the landing point and finishes the
 * state itself, so Step has nothing to do. LeaveState cancels an opening that is still waiting and
 * turns the unit to the target.
 */
#include "combat/units/unit_state_flash.h"

#include <stdexcept>

#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "core/util.h"

namespace game {

void UnitStateFlash::SetParams(const wf::ValueArray& args) {
  doTime = args.at(0).AsFloat();
  target = args.at(1).AsRef<wf::Transform>();
  auto* t = target.Alive();
  if (!t) throw std::invalid_argument("a flash needs its target's transform");
  targetPos = t->position();
  targetForward_ = t->forward();
  distance = args.at(2).AsFloat();
  doDelayTime = args.at(3).AsFloat();
}

void UnitStateFlash::EnterState() {
  if (doDelayTime <= 0) {
    Opening();
    return;
  }
  std::weak_ptr<UnitStateFlash> self = weak_from_this();
  openingCall_ = BehaviourUtil::DelayCall(doDelayTime, [self] {
    if (auto s = self.lock()) {
      // This call has run, so LeaveState must not try to stop it.
      s->openingCall_ = 0;
      s->Opening();
    }
  });
  if (auto* unit = entity.Alive()) unit->AddDelayId(openingCall_);
}

void UnitStateFlash::Opening() {
  auto* unit = entity.Alive();
  if (!unit || unit->isDeath) return;
  isMoveEnd = false;
  unit->set_forceShift(true);
  // The facing is read anew if the target still exists, but the position stays the recorded one: a
  // target recorded at (0,0,5), facing (0,0,1), with distance 2 gives (0,0,7).
  const wf::Vector3 facing = target ? target.Alive()->forward() : targetForward_;
  wf::Vector3 end = targetPos + facing * distance;
  unit->isMovement = true;
  end = CombatLink::Current().GetTargetPointInConnect(unit->position(), end);
  unit->set_position(Util::GetPhysicsPos(end));
  RequestBehavior(unit, EBehaviorID::UnitState, {wf::Value(0.0f)});
  isMoveEnd = true;
}

void UnitStateFlash::LeaveState() {
  if (openingCall_) BehaviourUtil::StopRoutine(openingCall_);
  openingCall_ = 0;
  auto* unit = entity.Alive();
  if (!unit) return;
  unit->set_forceShift(false);
  unit->isMovement = false;
  if (auto* t = target.Alive()) unit->LookAt(t->position());
}

}  // namespace game
