// The hero team's celebration: the win clip and the idle clip in turn for as long as the unit stays here.
#pragma once

#include <memory>

#include "combat/units/i_behavior.h"

namespace game {

class WinBvr : public IBehavior, public std::enable_shared_from_this<WinBvr> {
 public:
  float winTime = 0;
  float idleTime = 0;

  EBehaviorID id() const override { return EBehaviorID::Win; }
  void DoEntering() override;
  void DoLeaving() override;
  void Reason() override {}
  void Action() override {}

  void WinStep();
  void IdleStep();

 private:
  void Schedule(float delay, void (WinBvr::*step)());
  std::uint32_t pending_ = 0;
};

}  // namespace game
