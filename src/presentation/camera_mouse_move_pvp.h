// Drag-panning of the main camera within limits, for checkpoints that allow it. The camera chases the dragged
// point in x and z (y stays), clamped to the checkpoint's box, and stands still during a team skill or a pinch.
#pragma once

#include <string>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class Animation;
class Camera;
}  // namespace wf

namespace wf {
class TypeInfo;
}

namespace game {

class CameraMouseMove_PVP : public wf::Component {
 public:
  // As scripts and scenes name it.
  const wf::TypeInfo* GetTypeInfo() const override;
  // Groups separated by "_": the pan speed, then min,max of x, then optionally min,max of y and min,max of z.
  void Init(const std::string& camera_limit);

  wf::Ref<wf::Camera> mCamera;
  wf::Ref<wf::Animation> animator;
  std::int32_t cameraMoveSpeed = 8;
  std::string camera_limit = "8_32,52_10,17_42,67";
  bool CanMoveY = false, CanMoveZ = false, CanMoveCamera = false;
  float originalPositionX_min = 0, originalPositionX_max = 0;
  float originalPositionY_min = 0, originalPositionY_max = 0;
  float originalPositionZ_min = 0, originalPositionZ_max = 0;
  wf::Vector3 cameraScreenPoint{0, 0, 0}, beginMouseWorld{0, 0, 0}, currentMouseWorldPoint{0, 0, 0};
  wf::Vector3 offsetPosition{0, 0, 0}, targetPosition{0, 0, 0};

  // The point the camera aims at for a drag target: x always clamped, y and z only when their limits were given.
  wf::Vector3 Limited(wf::Vector3 target, float currentY) const;

  void Update() override;

 private:
  wf::Vector3 PointerWorld(wf::Vector2 screen) const;
  bool wasPressed_ = false;
};

}  // namespace game
