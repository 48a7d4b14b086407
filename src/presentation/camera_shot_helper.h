// The camera work of a camera shot, on the main camera: the orbit around a unit, bone, effect or point, the
// straight dolly, the full-screen fade, the ramp of the game time scale, and the camera paths it starts. Each move
// that ends by itself raises its event with the id of the step that started it; the orbit never ends by itself.
// Made anew at every shot start; it switches the follow camera every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/maths.h"
#include "platform/scene/scene_object.h"

namespace game {

class CameraBezier;

class CameraShotHelper : public wf::Component {
 public:
  static constexpr const char* BRIGHT_DONE = "BRIGHT_DONE";
  static constexpr const char* GAMESPEED_DONE = "GAMESPEED_DONE";
  static constexpr const char* LINE_DONE = "LINE_MOVE";
  static constexpr const char* GAMESPEED = "GAMESPEED";
  static constexpr const char* BRIGHT_UI = "Misc/brightUI.prefab";

  // The component made last; null once it is gone.
  static CameraShotHelper* instance();

  void Preview(const std::vector<wf::Vector3>& points, const std::vector<wf::Vector3>& rots,
               const std::vector<float>& speeds, const std::vector<std::int32_t>& focusIds,
               const std::vector<std::int32_t>& isHeros, const std::vector<float>& smooths,
               const std::vector<float>& views, const std::vector<float>& rotSpeed,
               const std::vector<std::int32_t>& isClockWise, const std::vector<float>& orthographics, std::int32_t id,
               const std::vector<std::int32_t>& isConstants);
  void gameSpeedCtrl(float speed, float from, float wait, float to, std::int32_t id);
  void brightChange(std::int32_t brightId, float time, std::int32_t curCameraShotId);
  // The three orbit set-ups: around a unit (or its bone) or a point from a given angle; from where the camera is;
  // around an effect the shot recorded. False when the unit or effect named is missing: no orbit starts.
  bool circleAction(std::int32_t id, const std::string& boneName, wf::Vector3 tg, float sp, float dt, float hg,
                    float sa, std::int32_t isHero, std::int32_t isRight);
  bool circleAction_default(std::int32_t id, const std::string& boneName, wf::Vector3 tg, std::int32_t isRight,
                            float sp, std::int32_t isHero);
  bool circleAction_Effect(std::int32_t id, float sp, float dt, float hg, float sa, std::int32_t isRight);
  // False when the unit named is missing: no dolly starts.
  bool lineMoveCtrl(std::int32_t targetId, std::int32_t isHero, wf::Vector3 targetPos, float stopDis, float time,
                    std::int32_t isDamp, std::int32_t curCameraShotId);
  // Destroys the fade overlay at once; a fade still running stops with it.
  void Clear();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  wf::Ref<CameraBezier> cameraBezier;
  bool IsOpeningMoveUpdate = true;
  bool isBrightChange = false, isCircleCameraMoving = false, isLineRunning = false, isCtrlGameSpeed = false;

  wf::Ref<wf::Transform> circle_TargetTr;
  wf::Vector3 circle_TargetPos{0, 0, 0};
  float circle_Speed = 0, circle_Distance = 0, circle_High = 0, circle_R = 0, circle_angled = 0;
  std::int32_t isRight = 0;
  wf::Vector3 curCirclePos{0, 0, 0};

  wf::Ref<wf::SceneObject> brightUI;
  std::int32_t brightId = 0;
  float brightTime = 0, time_Temp = 0;
  std::int32_t curCameraShotId = 0;

  float targetSpeed = 1, forNormalTime = 0, targetWaitTime = 0, toNormalTime = 0;
  float curSpeed = 1, speedTime_Temp = 0;
  bool isTargetSpeeded = false, isreturnSpeed = false;
  std::int32_t gameSpeedId = 0;

  wf::Ref<wf::Transform> line_Tr;
  wf::Vector3 lineTargetPos{0, 0, 0};
  float lineTargetDis = 0, lineTime = 0;
  std::int32_t isDamp = 0;
  wf::Vector3 lineTarget_Temp{0, 0, 0};
  float lineTruthDis = 0, lineMidDis = 0;
  wf::Vector3 zero{0, 0, 0};
  std::int32_t lineCameraShotId = 0;

 private:
  void StepRamp();
  void StepOrbit();
  void StepDolly();
  void StepFade();
  void StartOrbit();
  void SetOverlayAlpha(float alpha);
  void StartFade(std::int32_t id, float time, std::int32_t stepId);
  std::uint64_t overlayLoad_ = 0;  // counts overlay loads; a landing load that is not the last one is dropped
  bool speedApplied_ = false;
};

}  // namespace game
