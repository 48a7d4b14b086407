// A friendly NPC keeps its formation place beside the moving captain and fights once it has a target.
#pragma once

#include "combat/units/walking_bvr.h"

namespace game {

class FollowHeroBvr : public WalkingBvr {
 public:
  wf::Ref<CombatEntity> hero;
  float curTime = 0;
  float intervalTime = 0.3f;

  EBehaviorID id() const override { return EBehaviorID::FollowHero; }
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override;
  void Action() override;
};

}  // namespace game
