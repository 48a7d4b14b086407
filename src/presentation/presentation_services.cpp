// The parts of the camera and effect services that the fight flow drives. Their full behaviour belongs to the
// camera and effect chapters; what is here holds their state honestly so the fight can run on it.
#include "combat/units/combat_entity.h"
#include "core/util.h"
#include "platform/base/application.h"
#include "platform/base/text.h"
#include "presentation/boss_animation_mgr.h"
#include "presentation/camera_mouse_move_pvp.h"

namespace game {

void BossAnimationMgr::Init(std::int32_t id) {
  animationId = id;
  isPlaying = false;
}

void CameraMouseMove_PVP::Init(const std::string& cameraLimit) {
  auto groups = Util::SplitStr(cameraLimit, "_").value_or(std::vector<std::string>{});
  auto pair = [&](std::size_t i, wf::Vector2& out) {
    if (i >= groups.size()) return false;
    auto v = Util::GetArticle_Float(groups[i]);
    if (v.size() < 2) return false;
    out = {v[0], v[1]};
    return true;
  };
  speed = groups.empty() ? 0 : wf::ParseFloat(groups[0]);
  pair(1, limitX);
  hasY = pair(2, limitY);
  hasZ = pair(3, limitZ);
  CanMoveCamera = true;
}

}  // namespace game
