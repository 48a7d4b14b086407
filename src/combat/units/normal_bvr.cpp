/*
 * Stops a unit, bars it from attacking and plays its idle clip. For a captain, entry also starts a
 * one-second timer, after which Reason looks up a route guide and dispatches it; leaving
 * dispatches the event that turns the guide off.
 */
#include "combat/units/normal_bvr.h"

#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "core/event_bus.h"
#include "data/checkpoint_cfg.h"
#include "platform/base/clock.h"

namespace game {

namespace {
constexpr std::int32_t kNoGuideCheckpoint = 3;  // the checkpoint whose idle captain shows no route guide
}

void NormalBvr::DoEntering() {
  auto* unit = entity.Alive();
  if (!unit) return;
  unit->canAttack = false;
  unit->set_canMove(false);
  PlayClip(unit, AnimationRunner::AniType::idle);
  auto* checkpoint = CombatLink::Current().checkpoint();
  // A missing checkpoint counts as one that shows the guide.
  if (unit->unitType() == UnitType::Captain && !(checkpoint && checkpoint->id == kNoGuideCheckpoint)) {
    isRotePoint = true;
    rotePointWaitTime = wf::Clock::Instance().time();
  }
}

void NormalBvr::Reason() {
  if (!isRotePoint || wf::Clock::Instance().time() - rotePointWaitTime < TRIGGER_ROTEPOINT_WAIT_TIME) return;
  // Cleared before the lookup, so each entry gets one try, even when no guide is found.
  isRotePoint = false;
  auto* unit = entity.Alive();
  if (!unit) return;
  wf::Value nearest, next;
  if (CombatLink::Current().GetRotePointGuide(*unit, nearest, next))
    ZEventCenter::DispatchEvent(ZEvent("ROTEPOINT_GUIDE", wf::Value(true), nearest, next));
}

void NormalBvr::DoLeaving() { ZEventCenter::DispatchEvent(ZEvent("ROTEPOINT_GUIDE", wf::Value(false))); }

}  // namespace game
