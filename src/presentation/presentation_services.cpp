// The parts of the camera and effect services that the fight flow drives. Their full behaviour belongs to the
// camera and effect chapters; what is here holds their state honestly so the fight can run on it.
#include "presentation/boss_animation_mgr.h"

namespace game {

void BossAnimationMgr::Init(std::int32_t id) {
  animationId = id;
  isPlaying = false;
}

}  // namespace game
