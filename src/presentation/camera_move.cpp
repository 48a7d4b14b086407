/*
 * Moves the camera in two legs, each with its end point and mean velocity fixed when it starts.
 * NearBy begins the first leg and switches the follow camera off; LateUpdate advances it and then
 * disables the component, which holds the camera until FarAway enables it again. The second leg
 * ends in Arrive, which restores the follow camera and destroys the component. initOffset must be
 * set before NearBy, since both end points are built from it.
 */
#include "presentation/camera_move.h"

#include "fight/hero_mgr.h"
#include "platform/base/clock.h"
#include "presentation/camera_helper.h"
#include "presentation/camera_smooth_follow.h"

namespace game {

void CameraMove::SetFollow(bool on) const {
  if (auto* follow = GetComponent<CameraSmoothFollow>()) follow->set_enabled(on);
}

void CameraMove::NearBy(wf::Transform* _target, float _nearTime, float _farTime, wf::Vector3 zoominoffset) {
  set_enabled(true);
  target = wf::Ref<wf::Transform>(_target);
  nearTime = _nearTime;
  farTime = _farTime;
  bZoomIn = true;
  mNearTime = nearTime / 2;
  mFarTime = farTime / 2;
  curtime = 0;
  // Without a target, initOffset is subtracted here and added back below, so the camera moves by
  // zoominoffset alone.
  const wf::Vector3 from = _target ? _target->position() : transform().localPosition() - initOffset;
  cameraTarget = from + initOffset + zoominoffset;
  // A move of no time arrives on its first step instead of dividing by zero.
  speed_near = nearTime > 0 ? (cameraTarget - transform().localPosition()) / nearTime : wf::Vector3{0, 0, 0};
  SetFollow(false);
}

void CameraMove::FarAway() {
  set_enabled(true);
  bZoomIn = false;
  curtime = 0;
  // The heroes' position is read once, so the end point does not follow them if they walk on
  // during the move.
  wf::Transform* heroes = HeroMgr::instance().GetCameraTarger();
  const wf::Vector3 behind = heroes ? heroes->position() + initOffset : transform().localPosition();
  cameraTarget = behind;
  speed_far = farTime > 0 ? (cameraTarget - transform().localPosition()) / farTime : wf::Vector3{0, 0, 0};
}

void CameraMove::LateUpdate() {
  // Returning before curtime advances pauses the move during a dash instead of shortening it.
  if (CameraHelper* helper = CameraHelper::instance(); helper && helper->motionBluring) return;
  const float dt = wf::Clock::Instance().deltaTime();
  curtime += dt;
  const wf::Vector3 v = bZoomIn ? speed_near : speed_far;
  const float half = bZoomIn ? mNearTime : mFarTime;
  const float fall = half > 0 ? 1 - curtime / half : 0;
  wf::Transform& camera = transform();
  // The factor 1 + fall runs from 2 to 0: with a time of 0.4 s, half is 0.2, so it is 1 at 0.2 s
  // and 0 at 0.4 s, and the mean stays v.
  camera.set_localPosition(camera.localPosition() + v * dt + v * dt * fall);
  if (bZoomIn) {
    if (curtime < nearTime) return;
    if (nearTime <= 0) camera.set_localPosition(cameraTarget);
    set_enabled(false);  // the camera holds where it is
    return;
  }
  if (curtime >= farTime) Arrive();
}

void CameraMove::Arrive() {
  // Frame steps do not add up exactly to the distance, so the camera is put on the end point
  // before the follow camera takes over.
  transform().set_localPosition(cameraTarget);
  SetFollow(true);
  wf::Destroy(this);
}

}  // namespace game
