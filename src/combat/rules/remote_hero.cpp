/*
 * Passes each hit to the base hero first, then requests a forced move backward only while the
 * counter stands above the cooldown, and sets the counter to zero after the request.
 */
#include "combat/rules/remote_hero.h"

#include "combat/units/bvr_requests.h"

namespace game {

void RemoteHero::Create(std::shared_ptr<CSHeroUnit> hcfg) {
  Hero::Create(std::move(hcfg));
  baseTime = ForceMoveCDTime;
}

wf::Vector3 RemoteHero::StepBackPoint() const {
  // Half a turn about the vertical makes local forward point backward.
  const wf::Quaternion back = transform().rotation() * wf::AngleAxis(180, {0, 1, 0});
  return position() + (back * wf::Vector3(0, 0, 1)) * 2.0f;
}

void RemoteHero::BeAttacked(std::int32_t hp, wf::Ref<CombatEntity> src, EDamageType damageType, std::int32_t skillID) {
  Hero::BeAttacked(hp, std::move(src), damageType, skillID);
  if (baseTime <= ForceMoveCDTime) return;
  RequestBehavior(this, EBehaviorID::ForceMove, {wf::Value(StepBackPoint())});
  baseTime = 0;
}

}  // namespace game
