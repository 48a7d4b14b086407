/*
 * Alternates two clips through delayed calls: WinStep plays win and schedules IdleStep, which
 * plays idle and schedules WinStep. pending_ holds the latest call, so leaving can stop it.
 */
#include "combat/units/win_bvr.h"

#include "combat/units/bvr_requests.h"
#include "core/behaviour_util.h"

namespace game {

void WinBvr::DoEntering() {
  auto* unit = entity.Alive();
  winTime = ClipLength(unit, AnimationRunner::AniType::win);
  idleTime = ClipLength(unit, AnimationRunner::AniType::idle);
  WinStep();
}

void WinBvr::Schedule(float delay, void (WinBvr::*step)()) {
  // Weak, so a waiting call does not keep the behaviour alive.
  std::weak_ptr<WinBvr> self = weak_from_this();
  pending_ = BehaviourUtil::DelayCall(delay, [self, step] {
    if (auto b = self.lock()) (b.get()->*step)();
  });
  if (auto* unit = entity.Alive()) unit->AddDelayId(pending_);
}

void WinBvr::WinStep() {
  auto* unit = entity.Alive();
  if (!unit) return;  // left Win: the alternation ends here
  PlayClip(unit, AnimationRunner::AniType::win);
  Schedule(winTime, &WinBvr::IdleStep);
}

void WinBvr::IdleStep() {
  auto* unit = entity.Alive();
  if (!unit) return;
  PlayClip(unit, AnimationRunner::AniType::idle);
  // Idle lasts two clip lengths: a 2 s win and a 1.5 s idle repeat every 5 s.
  Schedule(2 * idleTime, &WinBvr::WinStep);
}

void WinBvr::DoLeaving() {
  // A late step would play a clip over whatever comes next.
  if (pending_) BehaviourUtil::StopRoutine(pending_);
  pending_ = 0;
}

}  // namespace game
