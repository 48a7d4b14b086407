// The parts of the camera and effect services that the fight flow drives. Their full behaviour belongs to the
// camera and effect chapters; what is here holds their state honestly so the fight can run on it.
#include "combat/units/combat_entity.h"
#include "core/util.h"
#include "platform/base/application.h"
#include "platform/base/text.h"
#include "presentation/boss_animation_mgr.h"
#include "presentation/camera_animation_mgr.h"
#include "presentation/camera_shot_mgr.h"

namespace game {

CameraShotMgr& CameraShotMgr::Instance() { return wf::Lazy<CameraShotMgr>(); }

bool CameraShotMgr::isCameraShotSkillFit(std::int32_t effid, std::int32_t scrid) const {
  CombatEntity* unit = curSkillEntity.Alive();
  return unit && effid == curEffectid && scrid == unit->TransformId();
}

void BossAnimationMgr::Init(std::int32_t id) {
  animationId = id;
  isPlaying = false;
}

void CameraAnimationMgr::Play() { isPlaying = true; }
void CameraAnimationMgr::Stop() { isPlaying = false; }

}  // namespace game
