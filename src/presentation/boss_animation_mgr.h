// The boss entrance show of a checkpoint, prepared on its trigger object when the fight is set up.
#pragma once

#include <cstdint>

#include "platform/scene/scene_object.h"

namespace game {

class BossAnimationMgr : public wf::Component {
 public:
  // Prepares the show of that animation id; it plays when its trigger is reached.
  void Init(std::int32_t animationId);
  bool IsPlaying() const { return isPlaying; }

  std::int32_t animationId = 0;
  bool isPlaying = false;
};

}  // namespace game
