// What behaviours ask of their unit over and over: a switch of its machine and a standard clip on its runner.
// Both do nothing when the part is missing, since a behaviour may outlive either.
#pragma once

#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/i_behavior_ctrl.h"

namespace game {

inline void RequestBehavior(CombatEntity* unit, EBehaviorID next, const wf::ValueArray& args = {}) {
  if (!unit) return;
  if (auto ctrl = unit->bvrCtrl()) ctrl->TranBehavior(next, args);
}

inline void PlayClip(CombatEntity* unit, AnimationRunner::AniType clip) {
  if (!unit) return;
  if (auto* runner = unit->characterAnim.Alive()) runner->Play(clip);
}

inline float ClipLength(CombatEntity* unit, AnimationRunner::AniType clip) {
  auto* runner = unit ? unit->characterAnim.Alive() : nullptr;
  return runner ? runner->GetActionTime(clip) : 0;
}

}  // namespace game
