// A friendly NPC's walk to the nearest living monster, rescanned a few times a second.
#pragma once

#include "combat/units/i_behavior.h"

namespace game {

class NpcAutoFightBvr : public IBehavior {
 public:
  static constexpr float TIME_WAY = 0.2f;
  float _curTime = 0;

  EBehaviorID id() const override { return EBehaviorID::AutoFight; }
  void DoEntering() override { _curTime = TIME_WAY; }  // the first scan comes at the first step
  void DoLeaving() override {}
  void Reason() override {}
  void Action() override;
};

}  // namespace game
