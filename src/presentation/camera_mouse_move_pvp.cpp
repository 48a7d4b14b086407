#include "presentation/camera_mouse_move_pvp.h"

#include "combat/rules/team_skill_mgr.h"
#include "core/util.h"
#include "platform/animation/animation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"

namespace game {

namespace {
// "min,max" into two numbers; false when the group has fewer than two.
bool Pair(const std::vector<std::string>& groups, std::size_t i, float& lo, float& hi) {
  if (i >= groups.size()) return false;
  auto v = Util::GetArticle_Float(groups[i]);
  if (v.size() < 2) return false;
  lo = v[0];
  hi = v[1];
  return true;
}
}  // namespace

void CameraMouseMove_PVP::Init(const std::string& cameraLimit) {
  camera_limit = cameraLimit;
  auto groups = Util::SplitStr(cameraLimit, "_").value_or(std::vector<std::string>{});
  if (std::int32_t speed = 0; !groups.empty() && wf::TryParseInt(groups[0], speed)) cameraMoveSpeed = speed;
  Pair(groups, 1, originalPositionX_min, originalPositionX_max);
  CanMoveY = groups.size() > 2 && Pair(groups, 2, originalPositionY_min, originalPositionY_max);
  CanMoveZ = groups.size() > 3 && Pair(groups, 3, originalPositionZ_min, originalPositionZ_max);
  CanMoveCamera = true;
  auto* clips = GetComponent<wf::Animation>();
  animator = wf::Ref<wf::Animation>(clips);
  if (clips) clips->set_enabled(false);
  mCamera = wf::Ref<wf::Camera>(GetComponent<wf::Camera>());
}

wf::Vector3 CameraMouseMove_PVP::Limited(wf::Vector3 target, float currentY) const {
  wf::Vector3 out{target.x, currentY, target.z};
  out.x = wf::Clamp(out.x, originalPositionX_min, originalPositionX_max);
  if (CanMoveY) out.y = wf::Clamp(out.y, originalPositionY_min, originalPositionY_max);
  if (CanMoveZ) out.z = wf::Clamp(out.z, originalPositionZ_min, originalPositionZ_max);
  return out;
}

wf::Vector3 CameraMouseMove_PVP::PointerWorld(wf::Vector2 screen) const {
  wf::Camera* camera = mCamera.Alive();
  const float depth = transform().position().z;
  return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, depth}) : wf::Vector3{screen.x, screen.y, depth};
}

void CameraMouseMove_PVP::Update() {
  const wf::Input& input = wf::Input::Instance();
  const bool pressed = input.isPressed();
  const bool began = pressed && !wasPressed_;
  wasPressed_ = pressed;
  if (!CanMoveCamera || TeamSkillMgr::Instance().isUseingSkill || input.touchCount() >= 2 || !pressed) return;
  wf::Transform& camera = transform();
  if (began) {
    cameraScreenPoint = camera.position();
    beginMouseWorld = PointerWorld(input.pointerPosition());
    return;
  }
  currentMouseWorldPoint = PointerWorld(input.pointerPosition());
  offsetPosition = currentMouseWorldPoint - beginMouseWorld;
  targetPosition = cameraScreenPoint - offsetPosition;
  const wf::Vector3 aim = Limited(targetPosition, camera.position().y);
  camera.set_position(wf::Slerp(camera.position(), aim, wf::Clock::Instance().deltaTime() * cameraMoveSpeed));
}

}  // namespace game
