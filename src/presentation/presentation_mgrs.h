// The long-lived presentation managers the service locator builds: UI effects (their own header) and the demo
// story. Only what the locator's build needs of the story is here yet.
#pragma once

#include "ui/ui_effect_mgr.h"

namespace game {

class StoryMgr {
 public:
  StoryMgr() = default;
};

}  // namespace game
