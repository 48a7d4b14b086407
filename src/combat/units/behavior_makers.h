// The behaviours a unit's machine can be filled with, made by id. The built-in ones are registered when the
// table is first used, so any machine that asks for a behaviour finds them without a start-up call; a kind may
// register its own maker over one of them.
#pragma once

#include <memory>

#include "combat/units/e_behavior_id.h"
#include "combat/units/i_behavior.h"

namespace game {

class BehaviorMakers {
 public:
  using Maker = std::shared_ptr<IBehavior> (*)();

  static void Register(EBehaviorID id, Maker maker);
  // A fresh behaviour of that id, or null with a log line naming the id when none is registered.
  static std::shared_ptr<IBehavior> Make(EBehaviorID id);
  static bool Has(EBehaviorID id);
};

}  // namespace game
