// The player of scripted camera shots inside a fight. While a shot runs, units, AI, effects and the HUD switch to
// their cut-scene behaviour. A shot is a chain of steps read from the "cameraShot" rows; fight events start the
// chain the checkpoint's trigger data names, and the script layer can start, skip and close shots. Sources:
//   camera_shot_mgr.cpp      triggers, building a chain, opening and closing
//   camera_shot_steps.cpp    what each kind of step does when it starts
//   camera_shot_events.cpp   the completion events and how a group resolves them
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/object.h"
#include "platform/base/value.h"

namespace wf {
class SceneObject;
}

namespace game {

class CameraAniMap;
class CameraShotHelper;
class CombatEntity;
class ZEvent;
class cameraShotCfg;
enum class FunType : std::int32_t;
enum class triggerType : std::int32_t;

class CameraShotMgr : public wf::Object {
 public:
  static constexpr const char* WAITTIME_COMPLETE = "WAITTIME_COMPLETE";
  static constexpr const char* ACTION_DONE = "ACTION_DONE";
  static constexpr const char* SKILL_DONE = "SKILL_DONE";
  static constexpr const char* START_ANI_COMPLETE = "START_ANI_COMPLETE";

  static CameraShotMgr& Instance();
  // One parsed step of a shot (camera_shot_vo.h). Steps are shared: the running step outlives the queue that
  // held it when a completion replaces the queues underneath it.
  struct CameraShotVO;
  using StepPtr = std::shared_ptr<CameraShotVO>;
  // The id of the first step row of shot `cameraShotId` of checkpoint `mapId`.
  static std::int32_t GetCameraShotId(std::int32_t mapId, std::int32_t cameraShotId);

  CameraShotMgr();
  ~CameraShotMgr() override;
  CameraShotMgr(const CameraShotMgr&) = delete;
  CameraShotMgr& operator=(const CameraShotMgr&) = delete;

  // ---- Starting and ending, also called by the script layer. ----
  // The chain whose first row has this id.
  void PreviewCameraShot(std::int32_t cameraShotId);
  void PreviewCameraShot(std::int32_t mapId, std::int32_t cameraShotId);
  // Starts again on the steps still queued.
  void PreviewCameraShot();
  // A chain of the given rows in their order; the trigger data is not used.
  void previewInEditor(const std::vector<cameraShotCfg*>& cameraShotCfgList, const CameraAniMap* curAniMap);
  // Starts the next queued step; ends the shot when none is left.
  void Execute();
  void OnEnd();
  void Open();
  void Close();
  // Closes the effects and the camera work only: units, the camera position and the screens stay as they are.
  void ClosePeak();
  // Skips to the last step.
  void JumpAllStory(ZEvent& e);

  // Whether the current skill step follows this effect on this source (the unit's transform id).
  bool isCameraShotSkillFit(std::int32_t effid, std::int32_t scrid) const;

  const CameraAniMap* curMapCameraAni = nullptr;  // the checkpoint's triggers; null outside a fight
  bool isEditorRun = false;
  wf::Ref<CombatEntity> curSkillEntity;  // the unit whose skill the last skill step followed
  std::int32_t curEffectid = 0;          // the effect that step follows
  bool isCameraShotRunning = false;      // from a shot's opening to its closing
  std::int32_t temp_Id = 0;
  float temp_float = 0;
  cameraShotCfg* cameraShot_temp = nullptr;
  StepPtr curCameraShot;
  std::vector<StepPtr> cameraShotQueue;  // not yet started; the head is next
  std::vector<StepPtr> withQueue;        // the open parallel group, in start order
  std::map<std::int32_t, wf::Ref<wf::SceneObject>> effectDic;

  // ---- Internal steps, public for the bindings and tests. ----
  void InitTrigger();
  void Trigger(triggerType eventType, std::int32_t arg);
  void OnStart();
  void OnComplete(std::int32_t a);
  std::int32_t returnCameraShotId(FunType funtype, const wf::Value& arg);

  // Fight events heard for the whole run.
  void OnOtherDead(ZEvent& e);
  void OnBattleEnded(ZEvent& e);
  void OnCombatWin(ZEvent& e);
  void OnEnterFuben(ZEvent& e);
  void OnQuitGame(ZEvent& e);
  // Completion events heard while a shot runs.
  void OnMoveCameraComplete(ZEvent& e);
  void OnPlotComplete(ZEvent& e);
  void OnGameSpeedComplete(ZEvent& e);
  void OnActionComplete(ZEvent& e);
  void OnSkillComplete(ZEvent& e);
  void OnMoveComplete(ZEvent& e);
  void OnWaitComplete(ZEvent& e);
  void OnBrightComplete(ZEvent& e);
  void OnLineComplete(ZEvent& e);
  void OnShootEffectComplete(ZEvent& e);
  void OnStartAniComplete(ZEvent& e);
  void OnEffectDone(ZEvent& e);
  void OnJumpEvent(ZEvent& e);

  // The camera-shot component of the main camera; null when there is none.
  CameraShotHelper* helper() const;

 private:
  enum class Completion { AtOnce, Waits, Never };
  Completion RunStep(CameraShotVO& step);
  Completion RunCameraStep(CameraShotVO& step);
  Completion RunEffectStep(CameraShotVO& step);
  Completion RunWait(const CameraShotVO& step);
  Completion Missing(const CameraShotVO& step, const std::string& what);
  void AppendChain(std::int32_t firstId);
  void ListenShot(bool on);
  void StopPathOfHelper();
  void CameraToFollowPose();
  void RecordEffect(std::int32_t effectId, wf::SceneObject* made, wf::SceneObject* shown);
  void CancelWaits();
  void ReleaseShot();
  void Resolve(FunType kind, const wf::Value& arg, bool currentOnly);

  bool listening_ = false;                   // the shot's completion listeners are registered
  std::vector<std::uint32_t> pendingWaits_;  // delayed wait completions of this shot
  std::vector<const CameraShotVO*> brokenSteps_;
};

}  // namespace game
