/*
 * Sends a unit on short walks around its entry point, with a pause between them. Reason first
 * checks for a target within atkDis, which leads to Follow; otherwise it waits, then picks a
 * random point. OnMoveEnd clears isMoving, which lets the next wait begin.
 */
#include "combat/units/wander_bvr.h"

#include "combat/units/bvr_requests.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"

namespace game {

namespace {
// Adding and removing both build the listener here, so they name the same method and object.
EventFunc<ZEvent> Listener(WanderBvr* b) { return EventFunc<ZEvent>::Bind<&WanderBvr::OnMoveEnd>(b); }
}  // namespace

void WanderBvr::DoEntering() {
  ZEventCenter::AddEventListener(MOVE_END, Listener(this));
  auto* unit = entity.Alive();
  if (unit) init_pos = unit->position();
  interval_time = wf::Random::Instance().Range(1.0f, 5.0f);
  isMoving = false;
  time = 0;
}

void WanderBvr::Reason() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit) return;
  auto* target = unit->atkTarget().Alive();
  if (target && wf::Distance(target->position(), unit->position()) <= unit->atkDis) {
    RequestBehavior(unit, EBehaviorID::Follow, {wf::Value(unit->atkRange)});
    return;
  }
  if (isMoving) return;
  time += wf::Clock::Instance().deltaTime();
  if (time < interval_time) return;
  time = 0;
  isMoving = true;
  auto& random = wf::Random::Instance();
  const float degrees = static_cast<float>(random.Range(0, 360));
  const wf::Vector3 direction = wf::AngleAxis(degrees, {0, 1, 0}) * wf::Vector3{0, 0, 1};
  // Measured from init_pos, not from where the unit stands, so repeated walks do not drift away.
  unit->UpdateTargetPos(init_pos + direction * random.Range(1.0f, unit->viewDis));
}

void WanderBvr::OnMoveEnd(ZEvent& ev) {
  auto* unit = entity.Alive();
  // The event also arrives for other units' walks, so the sender is compared.
  if (unit && ev.arg.AsObject() == unit) isMoving = false;
}

void WanderBvr::DoLeaving() { ZEventCenter::RemoveEventListener(MOVE_END, Listener(this)); }

}  // namespace game
