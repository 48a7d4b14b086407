/*
 * Holds an entering unit for birth_time seconds, then asks its machine for the behaviour in
 * initBehavior; outside the kill-tip levels the wait is zero.
 */
#include "combat/units/birth_bvr.h"

#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "platform/base/clock.h"

namespace game {

void BirthBvr::DoEntering() {
  time = 0;
  birth_time = 0;
  auto& link = CombatLink::Current();
  if (link.passType() != PassType::PT_KillTipAttrMonster) return;
  birth_time = BIRTH_WAIT_TIME;
  auto* unit = entity.Alive();
  if (unit && unit->appeareffect > 0)
    link.PlayEffect(unit->appeareffect, *unit, -1, unit->position(), wf::Ref<CombatEntity>(unit), false, 1);
}

void BirthBvr::Reason() {
  if (IsPause) return;
  auto* unit = entity.Alive();
  if (!unit) return;
  time += wf::Clock::Instance().deltaTime();
  if (time < birth_time) return;
  // Cleared before the request, so a further step here waits birth_time again.
  time = 0;
  RequestBehavior(unit, static_cast<EBehaviorID>(unit->initBehavior));
}

}  // namespace game
