/*
 * Sends the unit to a point a set distance away and holds the machine's lock for the run.
 * DoEntering picks the point and asks for a path, OnPathComplete takes the path's real end and
 * starts the walk, and Finish releases the lock and requests Fight. A goal that is already within
 * reach skips the walk and goes to Fight directly.
 */
#include "combat/units/dodge_bvr.h"

#include <string>

#include "combat/units/combat_entity.h"
#include "combat/units/i_behavior_ctrl.h"
#include "platform/base/random.h"

namespace game {

namespace {

// Takes an Int as well as a Float, so a whole number in the arguments is not refused; other kinds
// throw.
float Number(const wf::Value& v, EBehaviorID owner, std::size_t index) {
  if (v.kind() == wf::ValueKind::Float) return v.AsFloat();
  if (v.kind() == wf::ValueKind::Int) return static_cast<float>(v.AsInt());
  throw BehaviorArgsError(std::string("behaviour ") + BehaviorName(owner) + " wants a number at argument " +
                          std::to_string(index));
}

void RequestFight(CombatEntity* unit) {
  if (!unit) return;
  if (auto ctrl = unit->bvrCtrl()) ctrl->TranBehavior(EBehaviorID::Fight);
}

}  // namespace

void DodgeBvr::SetParams(const wf::ValueArray& args) {
  // The argument is in hundredths of a scene unit: 250 gives a distance of 2.5.
  if (args.size() > 0) distance = Number(args[0], id(), 0) / 100;
  if (args.size() > 1) isRandDir = BehaviorArg(args, 1, wf::ValueKind::Int, id()).AsInt() == 1;
}

wf::Seeker::PathCallback DodgeBvr::PathCallback() {
  // The behaviour must be owned by a shared_ptr; otherwise this pointer is empty and the callback
  // does nothing.
  std::weak_ptr<DodgeBvr> self = weak_from_this();
  return wf::Seeker::PathCallback::FromCallable({reinterpret_cast<std::uintptr_t>(this), 1}, [self](wf::Path* p) {
    if (auto b = self.lock()) b->OnPathComplete(p);
  });
}

wf::Action DodgeBvr::FinishCallback() {
  std::weak_ptr<DodgeBvr> self = weak_from_this();
  return wf::Action::FromCallable({reinterpret_cast<std::uintptr_t>(this), 2}, [self] {
    if (auto b = self.lock()) b->Finish();
  });
}

void DodgeBvr::DoEntering() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit) return;
  // Locked before the path request, so that a callback that releases the lock comes after this
  // line in any case.
  isLock = true;
  const wf::Vector3 forward = unit->transform().forward();
  wf::Vector3 direction = -forward;
  if (isRandDir) {
    const float degrees = static_cast<float>(wf::Random::Instance().Range(0, 360));
    // Turning about the vertical axis leaves the height part of the direction unchanged.
    direction = wf::AngleAxis(degrees, {0, 1, 0}) * forward;
  }
  targetPos = unit->position() + direction * distance;
  unit->RequestAstarPath(targetPos, PathCallback());
}

void DodgeBvr::OnPathComplete(wf::Path* p) {
  auto* unit = entity.Alive();
  if (!unit) return;
  unit->RemovePathCallback(PathCallback());
  // A path may end short of the wanted point, so its last node becomes the goal; a null or empty
  // path keeps the computed point.
  if (p && !p->vectorPath.empty()) targetPos = p->vectorPath.back();
  if (wf::Distance(targetPos, unit->position()) < unit->endReachedDistance) {
    // No walk starts here, so no finish callback would come to release the lock.
    isLock = false;
    RequestFight(unit);
    return;
  }
  unit->UpdateTargetPos(targetPos, FinishCallback());
}

void DodgeBvr::Finish() {
  isLock = false;
  RequestFight(entity.Alive());
}

void DodgeBvr::DoLeaving() {
  auto* unit = entity.Alive();
  if (!unit) return;
  unit->RemovePathCallback(PathCallback());  // a run cut short must not walk the unit once its path arrives
  unit->set_canMove(false);
}

void DodgeBvr::Pause() {
  auto* unit = entity.Alive();
  if (unit) Finish();  // the run ends first, so the machine is not left locked behind a paused dodge
  IsPause = true;
  if (unit) unit->StopMove(true);  // Finish's switch has taken the unit from this behaviour already
}

}  // namespace game
