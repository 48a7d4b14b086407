// The long-lived presentation managers the service locator builds: UI effects and the demo story. Only what the
// locator's build needs is here yet; their behaviour waits for the camera, effects and cinematics work.
#pragma once

namespace game {

class UIEffectMgr {
 public:
  UIEffectMgr() = default;
};

class StoryMgr {
 public:
  StoryMgr() = default;
};

}  // namespace game
