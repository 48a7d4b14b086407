// The one entry through which the system steers the battle camera: skill close-ups, the team-skill camera, the
// motion-blur dash, the viewport shake, glides and timed target changes of the follow camera, and locked views. A
// component on the fight scene's main camera, next to the follow camera, reached through `instance`.
//   camera_helper.cpp           set-up, tear-down, glides, target changes, shakes and locked views
//   camera_helper_closeup.cpp   the skill close-up: slow motion, zoom, black-out and the camera's move
//   camera_helper_team.cpp      the team-skill camera and the motion-blur dash
#pragma once

#include <string>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace wf {
class Camera;
}

namespace wf {
class TypeInfo;
}

namespace game {

class CameraSmoothFollow;
class ScreenShake;
class ZEvent;
class CombatEntity;

class CameraHelper : public wf::Component {
 public:
  // As scripts and scenes name it.
  const wf::TypeInfo* GetTypeInfo() const override;
  static constexpr const char* MOVE_COMPLETE = "Camera_MOVE_COMPLETE";
  static constexpr const char* CHANGE_TARGET_COMPLETE = "CHANGE_TARGET_COMPLETE";

  // The live helper of the fight scene; null without one.
  static CameraHelper* instance();

  float fieldMin = 30;
  float timeScale = 0.5f;
  wf::Vector3 initOffset{0, 0, 0};
  float zoomInDamping = 0, zoomOutDamping = 0;
  float zoomInTime = 0, mZoomInTime = 0, mZoomOutTime = 0, waitTime = 0;
  bool bInScaler = false;
  bool bZoomIn = false;
  float curFieldView = 60;
  float fieldMax = 60;
  float baseTime = 0;
  wf::Ref<game::ScreenShake> ss;
  wf::Ref<wf::Transform> tf;
  wf::Ref<wf::Camera> effectCamera;
  bool motionBluring = false;
  bool isTeamSkillCamera = false;
  float ry = 0, rx = 0, distance = 0;
  std::int32_t effid = 0;
  wf::Vector3 lastPos{0, 0, 0};
  float lastFov = 60;

  // A close-up runs, from its start until the field of view is back at its normal width.
  bool inScaler() const { return bInScaler; }
  CameraSmoothFollow* csf() const { return csf_.Alive(); }

  void Scaler(wf::Transform* target, float _zoomInTime, float _waitTime, float zoomOutTime, wf::Vector3 zoominoffset);
  void ScalerClear();
  void MotionBlur(wf::Transform* target, float distance);
  void MotionBlur(wf::Transform* target);
  void PlayTeamSkillCamera();
  void StopTeamSkillCamera();
  void BreakTeamSkillCamera();
  void MoveCamera(bool isHero, std::int32_t id, bool isMove, float time, std::int32_t AIid);
  void ChangeCameraTarget(bool isHero, std::int32_t id, bool isMove, float time, const std::string& objName);
  void ScreenShake(float _fps, float _shakeTime);
  void ScreenShake(float _fps, float _shakeTime, float _shakeDelta);
  void LockView(bool isHero, std::int32_t id, float fov, float dis, float _rx, float _ry, const std::string& objName);
  void UnLockView();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  wf::Camera* MainCamera() const;
  static CombatEntity* FindUnit(bool isHero, std::int32_t id);
  void SetFollowEnabled(bool on) const;
  void StepZoom(float dt);
  void EndHold();
  void ReleaseBlackOut();
  void OnRxFixed(ZEvent& ev);
  void Settle();
  wf::Ref<CameraSmoothFollow> csf_;
  bool blackOut_ = false;  // the slow motion, paused sounds and effects and the black mask are held
  bool listensRxFixed_ = false;
};

}  // namespace game
