/*
 * Stops the unit on pause; on play, walks it to its goal's present position, or nowhere without a
 * goal.
 */
#include "combat/units/walking_bvr.h"

#include "combat/units/combat_entity.h"

namespace game {

void WalkingBvr::Pause() {
  IsPause = true;
  if (auto* unit = entity.Alive()) unit->StopMove(true);
}

void WalkingBvr::Play() {
  IsPause = false;
  auto* unit = entity.Alive();
  if (!unit) return;
  if (auto* goal = unit->target.Alive()) unit->UpdateTargetPos(goal->position());
}

}  // namespace game
