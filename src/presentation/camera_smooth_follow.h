// The follow camera of a fight: keeps the camera on an orbit (pitch, yaw, roll, distance) behind its target, either
// placed and chasing the orbit point (placement mode) or smoothed toward it (smoothed mode, once a team skill has
// run). It flies in at level start, switches between an in-battle and an out-of-battle orbit, and runs the camera
// helper's scripted glides and timed target changes, which end by returning to the previous target.
#pragma once

#include <memory>

#include "platform/base/delegate.h"
#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class Animation;
}

namespace wf {
class TypeInfo;
}

namespace game {

class CSCheckPointUnit;
class ZEvent;

class CameraSmoothFollow : public wf::Component {
 public:
  // As scripts and scenes name it.
  const wf::TypeInfo* GetTypeInfo() const override;
  static constexpr const char* RX_FIXED = "Camera_RX_FIXED";

  bool IsOpeningMoveUpdate() const { return isOpeningMoveUpdate_; }
  void set_IsOpeningMoveUpdate(bool value) { isOpeningMoveUpdate_ = value; }
  wf::Transform* target() const { return target_.Alive(); }
  void set_target(wf::Transform* value) { target_ = wf::Ref<wf::Transform>(value); }

  // Follows that transform, unless a glide, a timed change or a lock is in force. With no target before, the
  // camera jumps behind the new one at once.
  void ChangeTarget(wf::Transform* _target);
  // Follows `_target` for `time` seconds, then returns and calls back. A second call during a running change only
  // restarts the time and replaces the callback (the replaced one is never called).
  void ChangeTarget(wf::Transform* _target, float time, wf::Action _onFinished);
  // Glides to `_target`; when the camera has arrived it returns to its previous target and calls back.
  void PlayMove(wf::Transform* _target, wf::Action _onFinished);
  // The follow offset: camera position minus target position on the current orbit.
  wf::Vector3 OffsetPos() const;
  // Seeds the smoothed mode from the current orbit and target.
  void InitDamping();

  void BattleStart(ZEvent& e);
  void BattelEnd(ZEvent& e);
  void AddOpeningTween(ZEvent& ev);

  float deltaTime = 0;
  wf::Ref<wf::Transform> lastTarget;
  wf::Action onFinished;
  bool isPlayMove = false;
  bool isChangeTarget = false;
  float lastChangeTime = 0;
  wf::Ref<wf::Animation> mAnimator;  // the camera animation set on the scene object, if any
  wf::Vector3 lastTargetPos{0, 0, 0};
  bool isNeedRXEvent = false;
  float rxError = 0;
  bool isLockTarget = false;
  bool isDamping = true;
  float distance = 10;
  float lastDistance = 10;
  float rx = 35, ry = -176, rz = 0;
  float posDamping = 0.8f;
  wf::Ref<wf::Transform> mTransform;
  wf::Quaternion currentRotation{1, 0, 0, 0};
  wf::Quaternion lastRotation{1, 0, 0, 0};
  wf::Vector3 lastPos{0, 0, 0};
  wf::Vector3 targetPos{0, 0, 0};
  std::shared_ptr<CSCheckPointUnit> chapter;
  bool isStart = true;
  float distance_out = 10, distance_in = 10;
  float rx_out = 35, rx_in = 35;
  float alternateTime = 1;
  float alternateTimer = 1;
  bool ifMoveOnStatrBattle = false;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Listen(bool on);
  void PlaceOnOrbit(wf::Transform& camera, wf::Vector3 followed);
  void SmoothTowardOrbit(wf::Transform& camera, wf::Vector3 followed);
  void ChaseOrbitPoint(wf::Transform& camera);
  void CheckPitch(const wf::Transform& camera);
  void FinishMove(bool glide);
  wf::Routine OpeningWait(float seconds);
  bool isOpeningMoveUpdate_ = true;
  wf::Ref<wf::Transform> target_;
  bool listensToBattle_ = false;
};

}  // namespace game
