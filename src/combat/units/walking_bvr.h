// The pause and play every walking behaviour shares: pausing stops the unit, playing walks it again to where it was
// going. Without a unit (a behaviour that is not current) only the flag changes.
#pragma once

#include "combat/units/i_behavior.h"

namespace game {

class WalkingBvr : public IBehavior {
 public:
  void Pause() override;
  void Play() override;
};

}  // namespace game
