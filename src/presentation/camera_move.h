// The position part of a skill close-up: carries the camera near the casting unit and, afterwards, back behind the
// heroes, with a speed that falls linearly from twice the mean to nothing. The follow camera is off meanwhile.
#pragma once

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class TypeInfo;
}

namespace game {

class CameraMove : public wf::Component {
 public:
  // As scripts and scenes name it.
  const wf::TypeInfo* GetTypeInfo() const override;
  wf::Ref<wf::Transform> target;
  float nearTime = 0, farTime = 0, mNearTime = 0, mFarTime = 0, curtime = 0;
  bool bZoomIn = false;
  wf::Vector3 speed_near{0, 0, 0}, speed_far{0, 0, 0}, cameraTarget{0, 0, 0};
  // The follow offset handed over by the camera helper before the first move.
  wf::Vector3 initOffset{0, 0, 0};

  void NearBy(wf::Transform* _target, float _nearTime, float _farTime, wf::Vector3 zoominoffset);
  void FarAway();

  void LateUpdate() override;

 private:
  void SetFollow(bool on) const;
  void Arrive();
};

}  // namespace game
