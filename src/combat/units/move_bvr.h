// Walks to a point and reports arrival; out of battle the unit then stands idle.
#pragma once

#include "combat/units/walking_bvr.h"
#include "platform/base/maths.h"

namespace game {

class MoveBvr : public WalkingBvr {
 public:
  static constexpr const char* MOVE_FINISH = "MOVE_FINISH";
  wf::Vector3 targetPos{0, 0, 0};
  float distance = 0.5f;

  EBehaviorID id() const override { return EBehaviorID::Move; }
  void SetParams(const wf::ValueArray& args) override;
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override;
  void Action() override {}
};

// A friendly NPC's walk has ended: a hunter follows its target, a guard goes back to pursuing; one that keeps its
// place beside the captain stays.
void RangeMovetoBehacior(CombatEntity& npc);

}  // namespace game
