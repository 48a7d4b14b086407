/*
 * Turns a held pointer into a pan of the camera inside a box read from a text setting. Init parses
 * the setting and, only if all of it is readable, stores the limits and sets CanMoveCamera,
 * without which Update moves nothing. Update then anchors the drag on the frame the press begins
 * and, on later frames, works out a target from the pointer's travel, passes it through Limited
 * and moves part of the way there.
 */
#include "presentation/camera_mouse_move_pvp.h"

#include "combat/rules/team_skill_mgr.h"
#include "core/util.h"
#include "platform/animation/animation.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"

namespace game {

namespace {
// "min,max" into two numbers, further parts unread; false when the group does not start with two numbers.
bool Pair(const std::string& group, float& lo, float& hi) {
  // A failed split becomes an empty list, which the size test below rejects.
  auto parts = Util::SplitStr(group, ",").value_or(std::vector<std::string>{});
  return parts.size() >= 2 && wf::TryParseFloat(parts[0], lo) && wf::TryParseFloat(parts[1], hi);
}
}  // namespace

void CameraMouseMove_PVP::Init(const std::string& cameraLimit) {
  camera_limit = cameraLimit;
  auto groups = Util::SplitStr(cameraLimit, "_").value_or(std::vector<std::string>{});
  std::int32_t speed = 0;
  // The numbers are parsed into locals first, so an unreadable setting leaves the earlier speed
  // and limits untouched. For example, "8_32,52_10,17" gives speed 8, x from 32 to 52 and y from
  // 10 to 17, and leaves CanMoveZ false.
  float x[2] = {0, 0}, y[2] = {0, 0}, z[2] = {0, 0};
  const bool readable = groups.size() >= 2 && wf::TryParseInt(groups[0], speed) && Pair(groups[1], x[0], x[1]) &&
                        (groups.size() <= 2 || Pair(groups[2], y[0], y[1])) &&
                        (groups.size() <= 3 || Pair(groups[3], z[0], z[1]));
  if (!readable) {
    // Half a limit would pin the camera to a line of the map: leave the camera where the level put it.
    wf::AppLog::Instance().Error("camera_limit is not speed_xmin,xmax[_ymin,ymax[_zmin,zmax]]: " + cameraLimit);
    return;
  }
  cameraMoveSpeed = speed;
  originalPositionX_min = x[0], originalPositionX_max = x[1];
  CanMoveY = groups.size() > 2;
  if (CanMoveY) originalPositionY_min = y[0], originalPositionY_max = y[1];
  CanMoveZ = groups.size() > 3;
  if (CanMoveZ) originalPositionZ_min = z[0], originalPositionZ_max = z[1];
  CanMoveCamera = true;
  auto* clips = GetComponent<wf::Animation>();
  animator = wf::Ref<wf::Animation>(clips);
  if (clips) clips->set_enabled(false);
  mCamera = wf::Ref<wf::Camera>(GetComponent<wf::Camera>());
}

wf::Vector3 CameraMouseMove_PVP::Limited(wf::Vector3 target, float currentY) const {
  // The height comes from the camera and not from the drag target, so y limits only pull the
  // present height into range.
  wf::Vector3 out{target.x, currentY, target.z};
  out.x = wf::Clamp(out.x, originalPositionX_min, originalPositionX_max);
  if (CanMoveY) out.y = wf::Clamp(out.y, originalPositionY_min, originalPositionY_max);
  if (CanMoveZ) out.z = wf::Clamp(out.z, originalPositionZ_min, originalPositionZ_max);
  return out;
}

wf::Vector3 CameraMouseMove_PVP::PointerWorld(wf::Vector2 screen) const {
  wf::Camera* camera = mCamera.Alive();
  const float depth = transform().position().z;
  // Without a live camera the screen coordinates are passed through unconverted.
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
    // The first frame of a press only records where camera and pointer started; movement begins
    // with the next frame.
    cameraScreenPoint = camera.position();
    beginMouseWorld = PointerWorld(input.pointerPosition());
    return;
  }
  currentMouseWorldPoint = PointerWorld(input.pointerPosition());
  offsetPosition = currentMouseWorldPoint - beginMouseWorld;
  // The camera goes against the drag, so the scene seems to follow the pointer: from x = 40, a
  // pointer travel of +3 aims at x = 37.
  targetPosition = cameraScreenPoint - offsetPosition;
  const wf::Vector3 aim = Limited(targetPosition, camera.position().y);
  // The fraction covered depends on the frame time: speed 8 and a frame of 0.02 s give 0.16 of the
  // way.
  camera.set_position(
      wf::Slerp(camera.position(), aim, wf::Clock::Instance().deltaTime() * static_cast<float>(cameraMoveSpeed)));
}

}  // namespace game
