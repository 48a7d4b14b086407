/*
 * Steers a unit by its captain: Reason switches to Fight once there is a target, while Action
 * keeps renewing the destination. Both do nothing while the captain is gone or cannot move.
 */
#include "combat/units/follow_hero_bvr.h"

#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "platform/base/clock.h"

namespace game {

void FollowHeroBvr::DoEntering() {
  hero = CombatLink::Current().captain();
  curTime = 0;
}

void FollowHeroBvr::Reason() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  auto* captain = hero.Alive();
  if (!unit || !captain || !captain->canMove()) return;
  if (unit->atkTarget()) RequestBehavior(unit, EBehaviorID::Fight);
}

void FollowHeroBvr::Action() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  auto* captain = hero.Alive();
  if (!unit || !captain || !captain->canMove()) return;
  curTime += wf::Clock::Instance().deltaTime();
  if (curTime < intervalTime) return;
  // At 0.2 s a step the timer reads 0.4 on the second step, passes the 0.3 s wait and restarts
  // from 0.
  unit->UpdateTargetPos(captain->position() + unit->startPos);
  curTime = 0;
}

void FollowHeroBvr::DoLeaving() {
  auto* unit = entity.Alive();
  if (!unit) return;
  unit->set_canMove(false);
  PlayClip(unit, AnimationRunner::AniType::idle);
}

}  // namespace game
