// The long-lived presentation managers the service locator builds: combat effects, UI effects, the demo story
// and scripted camera shots. Only what the locator's build needs is here yet; their behaviour waits for the
// camera, effects and cinematics work.
#pragma once

namespace game {

class EffectMgr {
 public:
  EffectMgr() = default;
};

class UIEffectMgr {
 public:
  UIEffectMgr() = default;
};

class StoryMgr {
 public:
  StoryMgr() = default;
};

class CameraShotMgr {
 public:
  CameraShotMgr() = default;
};

}  // namespace game
