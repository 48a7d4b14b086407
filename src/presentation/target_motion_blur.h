// The slow-motion dash with motion blur toward a dying boss: the camera glides to a point short of the target over
// a fixed stretch of real time while the game runs at a fifth of its speed; the blur weakens as the camera nears.
#pragma once

#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class Camera;
class CameraMotionBlur;
class TweenPosition;
}  // namespace wf

namespace wf {
class TypeInfo;
}

namespace game {

class TargetMotionBlur : public wf::Component {
 public:
  // As scripts and scenes name it.
  const wf::TypeInfo* GetTypeInfo() const override;
  using OnFinish = wf::Action;

  wf::Ref<wf::CameraMotionBlur> motion;
  wf::Vector3 targetPos{0, 0, 0};
  float startDistance = 0, sqrMinDistance = 0, startVelocity = 0, endVelocity = 0;
  float timeScale = 0.2f;
  float motionDuration = 1.2f;
  OnFinish fnFinish;

  void Init(wf::Transform* target, wf::Camera* camera, float minDistance, float _startVelocity, float _endVelocity);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void UpdateVelocity();
  void OnTweenFinished();
  wf::Ref<wf::TweenPosition> tween_;
  bool holdsSlowMotion_ = false;
  bool finishNow_ = false;
};

}  // namespace game
