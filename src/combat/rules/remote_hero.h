// A ranged hero that steps back when it is hit, at most once per cooldown.
#pragma once

#include "combat/units/hero.h"

namespace game {

class RemoteHero : public Hero {
 public:
  static constexpr float ForceMoveCDTime = 30;
  // The cooldown counter: the step back needs it above the cooldown. Nothing advances it, so as things stand a
  // remote hero never steps back.
  float baseTime = 0;

  using Hero::Create;
  void Create(std::shared_ptr<CSHeroUnit> hcfg) override;
  void BeAttacked(std::int32_t hp, wf::Ref<CombatEntity> src, EDamageType damageType, std::int32_t skillID) override;
  // Two units straight behind the unit.
  wf::Vector3 StepBackPoint() const;
};

}  // namespace game
