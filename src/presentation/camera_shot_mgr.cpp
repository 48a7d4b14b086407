/*
 * Plays camera shots as chains of steps: game events pick a chain for the current map, its rows
 * are queued, and Execute takes them from the front one by one. A step either completes at once or
 * later through one of the shot's events, and OnComplete starts the next step when the finished id
 * is the one that step waits for. OnStart must come before the first Execute, as it adds the
 * listeners and puts a new CameraShotHelper on the main camera. The end of the queue leads to
 * OnEnd, while a scene load during a shot goes through ReleaseShot.
 */
#include "presentation/camera_shot_mgr.h"

#include <algorithm>

#include "combat/units/combat_entity.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/event_bus.h"
#include "data/cs_datacfg_manager.h"
#include "data/story_cfg.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/render/camera.h"
#include "presentation/camera_ani_cfg_mgr.h"
#include "presentation/camera_bezier.h"
#include "presentation/camera_shot_helper.h"
#include "presentation/camera_shot_stage.h"
#include "presentation/camera_shot_vo.h"

namespace game {
namespace {

// Names the touch lock that is released when a shot starts, when it ends and when the scene is
// left, so the three places must use the same key.
constexpr const char* kStoryLock = "LS_STORY";
constexpr std::int32_t kStartAniCheckpoint = 3;  // its script closes the shot after a last text animation

// Builds a new binding on every call. Removing a listener therefore relies on two bindings of the
// same method and receiver counting as equal.
template <auto Method>
EventFunc<ZEvent> On(CameraShotMgr* self) {
  return EventFunc<ZEvent>::Bind<Method>(self);
}

// The shot's listeners, in the order they are added.
struct ShotEvent {
  const char* name;
  // A plain function pointer, since the table is built at compile time and the receiver is known
  // only when ListenShot runs.
  EventFunc<ZEvent> (*make)(CameraShotMgr*);
};
// One table serves both adding and removing, so the two cannot drift apart. The names must match
// what is raised: CameraShotHelper sends LINE_MOVE, GAMESPEED_DONE and BRIGHT_DONE.
constexpr ShotEvent kShotEvents[] = {
    {"LINE_MOVE", &On<&CameraShotMgr::OnLineComplete>},
    {"SHOOTEFFECT_DONE", &On<&CameraShotMgr::OnShootEffectComplete>},
    {"EFFECT_DONE", &On<&CameraShotMgr::OnEffectDone>},
    {"GAMESPEED_DONE", &On<&CameraShotMgr::OnGameSpeedComplete>},
    {"CAMERASHOTJUMP_DONE", &On<&CameraShotMgr::OnJumpEvent>},
    {"ACTION_DONE", &On<&CameraShotMgr::OnActionComplete>},
    {"SKILL_DONE", &On<&CameraShotMgr::OnSkillComplete>},
    {"BRIGHT_DONE", &On<&CameraShotMgr::OnBrightComplete>},
    {"WAITTIME_COMPLETE", &On<&CameraShotMgr::OnWaitComplete>},
    {"PLOT_END", &On<&CameraShotMgr::OnPlotComplete>},
    {"CAMERASHOT_MOVE_COMPLETE", &On<&CameraShotMgr::OnMoveCameraComplete>},
    {"MOVE_FINISH", &On<&CameraShotMgr::OnMoveComplete>},
    {"START_ANI_COMPLETE", &On<&CameraShotMgr::OnStartAniComplete>},
};

void Info(const std::string& text) { EDebug::Log(text, false); }

}  // namespace

CameraShotMgr& CameraShotMgr::Instance() { return wf::Lazy<CameraShotMgr>(); }

// The trigger listeners exist only once the manager does, so Instance() has to be called before
// the first trigger event that should count.
CameraShotMgr::CameraShotMgr() { InitTrigger(); }

CameraShotMgr::~CameraShotMgr() = default;  // listeners fall silent with the receiver

bool CameraShotMgr::isCameraShotSkillFit(std::int32_t effid, std::int32_t scrid) const {
  CombatEntity* unit = curSkillEntity.Alive();
  return unit && effid == curEffectid && scrid == unit->TransformId();
}

// Looked up on each call and never stored, because every shot replaces the component and a scene
// change takes the camera away. Null is a normal answer that callers have to test for.
CameraShotHelper* CameraShotMgr::helper() const {
  wf::Camera* camera = ShotStage().MainCamera();
  return camera ? camera->GetComponent<CameraShotHelper>() : nullptr;
}

// ---- Triggers. ----

void CameraShotMgr::InitTrigger() {
  // These four listeners stay for as long as the manager lives, unlike those in kShotEvents, which
  // come and go with a shot.
  ZEventCenter::AddEventListener("OTHERDEAD", On<&CameraShotMgr::OnOtherDead>(this));
  ZEventCenter::AddEventListener("BATTLE_ENDED", On<&CameraShotMgr::OnBattleEnded>(this));
  ZEventCenter::AddEventListener("COMBAT_WIN", On<&CameraShotMgr::OnCombatWin>(this));
  ZEventCenter::AddEventListener("ENTER_FUBEN", On<&CameraShotMgr::OnEnterFuben>(this));
}

void CameraShotMgr::OnEnterFuben(ZEvent&) {
  if (auto checkpoint = ShotStage().LoadedCheckpointId()) {
    ZEventCenter::AddEventListener("SCENE_START_LOAD", On<&CameraShotMgr::OnQuitGame>(this));
    curMapCameraAni = CameraAniCfgMgr::instance().GetCameraAniMapByMapid(*checkpoint);
  }
  // Must come after the map's data is set, since Trigger does nothing without it.
  Trigger(triggerType::openSence, 0);
}

void CameraShotMgr::OnQuitGame(ZEvent&) {
  ZEventCenter::RemoveEventListener("SCENE_START_LOAD", On<&CameraShotMgr::OnQuitGame>(this));
  // From here until the next map is entered with its data, triggers have no effect.
  curMapCameraAni = nullptr;
  // The scene that goes takes the camera with it: a shot still running, or one closed only halfway, lets go of all
  // it holds. After a shot that ended, only a ramp it left running goes (with the component); the script layer's
  // editor switch stays as it was set.
  if (isCameraShotRunning || listening_ || !cameraShotQueue.empty())
    ReleaseShot();
  else if (CameraShotHelper* h = helper())
    wf::DestroyImmediate(h);
}

void CameraShotMgr::OnOtherDead(ZEvent& e) {
  const std::int32_t id = e.arg.ToInt(0);
  // Only a boolean true marks a hero; a missing second argument or one of another kind is treated
  // as a monster.
  const bool hero = e.arg2.kind() == wf::ValueKind::Bool && e.arg2.AsBool();
  Trigger(hero ? triggerType::heroDeath : triggerType::monsterDeath, id);
}

void CameraShotMgr::OnBattleEnded(ZEvent& e) { Trigger(triggerType::seriesMonsterDeath, e.arg.ToInt(0)); }

void CameraShotMgr::OnCombatWin(ZEvent&) { Trigger(triggerType::passGame, 0); }

// The first group that fits wins and the rest are not looked at. Deaths must match the group's id
// and a series its round, while opening and winning match on the event type alone: a monster death
// with id 12 skips a group for id 13.
void CameraShotMgr::Trigger(triggerType eventType, std::int32_t arg) {
  if (!curMapCameraAni) return;
  for (const CameraAniGroup& group : curMapCameraAni->cameraanigroups()) {
    if (group.eventtype() != static_cast<std::int32_t>(eventType)) continue;
    if ((eventType == triggerType::heroDeath || eventType == triggerType::monsterDeath) && group.id() != arg) continue;
    if (eventType == triggerType::seriesMonsterDeath && group.round() != arg) continue;
    // An editor run plays the steps that are already queued and ignores the group's own start id.
    if (isEditorRun)
      PreviewCameraShot();
    else
      PreviewCameraShot(group.startid());
    return;
  }
}

// ---- Starting a chain. ----

void CameraShotMgr::PreviewCameraShot(std::int32_t cameraShotId) {
  // A running shot is ended first so that its listeners and waits are gone before the new ones are
  // set up. OnEnd leaves the queues as they are, hence the clearing that follows. A start id of 0
  // queues nothing, and Execute then ends the shot at once.
  if (isCameraShotRunning) OnEnd();
  cameraShotQueue.clear();
  withQueue.clear();
  brokenSteps_.clear();
  OnStart();
  AppendChain(cameraShotId);
  Execute();
}

void CameraShotMgr::PreviewCameraShot(std::int32_t mapId, std::int32_t cameraShotId) {
  PreviewCameraShot(GetCameraShotId(mapId, cameraShotId));
}

// Keeps the queue, unlike the overload that takes a start id, and plays whatever it holds.
void CameraShotMgr::PreviewCameraShot() {
  if (isCameraShotRunning) OnEnd();
  OnStart();
  Execute();
}

void CameraShotMgr::previewInEditor(const std::vector<cameraShotCfg*>& cameraShotCfgList, const CameraAniMap*) {
  if (isCameraShotRunning) OnEnd();
  cameraShotQueue.clear();
  withQueue.clear();
  brokenSteps_.clear();
  OnStart();
  // Rows play in the order of the list and nextId is not followed. A row that does not parse is
  // left out entirely, where AppendChain would keep a step for it.
  for (cameraShotCfg* row : cameraShotCfgList) {
    if (!row) continue;
    try {
      cameraShotQueue.push_back(std::make_shared<CameraShotVO>(*row));
    } catch (const wf::Error& error) {
      EDebug::LogError("camera shot step " + std::to_string(row->id) + " is broken: " + error.what());
    }
  }
  Execute();
}

// A missing row or one met before ends the chain there; a row that does not parse stays as a step that only
// completes, so the chain around it still runs.
void CameraShotMgr::AppendChain(std::int32_t firstId) {
  std::vector<std::int32_t> seen;
  for (std::int32_t id = firstId; id != 0;) {
    // With 5 leading to 6 and 6 back to 5, the queue gets 5 and 6 and the chain stops there;
    // without this test the loop would not end.
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
      EDebug::LogError("camera shot chain loops back to step " + std::to_string(id));
      return;
    }
    seen.push_back(id);
    cameraShot_temp = CSDatacfgManager::Instance().GetcameraShotCfg(id);
    if (!cameraShot_temp) {
      EDebug::LogError("camera shot step missing: " + std::to_string(id));
      return;
    }
    try {
      cameraShotQueue.push_back(std::make_shared<CameraShotVO>(*cameraShot_temp));
    } catch (const wf::Error& error) {
      EDebug::LogError("camera shot step " + std::to_string(id) + " is broken: " + error.what());
      // Keeps the links of the broken row, so steps that wait for its id still get their turn, and
      // replaces only the type and parameter that are parsed.
      cameraShotCfg blank;
      blank.id = cameraShot_temp->id;
      blank.isNextWith = cameraShot_temp->isNextWith;
      blank.preId = cameraShot_temp->preId;
      blank.remark = cameraShot_temp->remark;
      blank.funType = static_cast<std::int32_t>(FunType::isStopCameraShot);
      blank.param1 = "0";
      auto step = std::make_shared<CameraShotVO>(blank);
      // Gives the step its real type again for the log in Execute; the step is never run, because
      // brokenSteps_ is checked first.
      step->funType = static_cast<FunType>(cameraShot_temp->funType);
      // The bare pointer serves only for comparison. The list is emptied before a new chain is
      // built, so a later step that happens to get the same address is not taken for a broken one.
      brokenSteps_.push_back(step.get());
      cameraShotQueue.push_back(std::move(step));
    }
    id = cameraShot_temp->nextId;
  }
}

void CameraShotMgr::Open() {
  isCameraShotRunning = true;
  CameraShotStage& stage = ShotStage();
  stage.CallScript("OpenCameraShotFace", {});
  stage.SetHeroModelView(false);
  stage.SetMonsterNotSelected(true);
}

void CameraShotMgr::ListenShot(bool on) {
  // OnQuitGame reads this flag to recognise a shot that no longer counts as running but still has
  // its listeners.
  listening_ = on;
  for (const ShotEvent& ev : kShotEvents) {
    if (on)
      ZEventCenter::AddEventListener(ev.name, ev.make(this));
    else
      ZEventCenter::RemoveEventListener(ev.name, ev.make(this));
  }
}

void CameraShotMgr::OnStart() {
  Open();
  ListenShot(true);
  // However the shot began, the next scene load must find it and let go of what it holds.
  ZEventCenter::AddEventListener("SCENE_START_LOAD", On<&CameraShotMgr::OnQuitGame>(this));
  ShotStage().UnLock3DTouchEvent(kStoryLock);
  wf::Camera* camera = ShotStage().MainCamera();
  if (!camera) {
    EDebug::LogWarning("camera shot without a main camera: its camera steps only complete");
    return;
  }
  // Destroyed at once, so the old helper's OnDestroy drops its time scale and overlay before the
  // new one starts, and later lookups find only the new one.
  if (auto* old = camera->GetComponent<CameraShotHelper>()) wf::DestroyImmediate(old);
  camera->gameObject().AddComponent<CameraShotHelper>();
}

// ---- Running steps. ----

void CameraShotMgr::Execute() {
  if (cameraShotQueue.empty()) {
    Info("enddddddddddddddddddddddddddddddd");
    OnEnd();
    return;
  }
  curCameraShot = cameraShotQueue.front();
  // Taken out before it runs, so that the front of the queue is already the next step when this
  // one completes from within RunStep.
  cameraShotQueue.erase(cameraShotQueue.begin());
  StepPtr step = curCameraShot;  // kept: nested steps replace curCameraShot
  Info("开始执行剧情 id ：" + std::to_string(step->id) + " " + std::to_string(wf::Clock::Instance().frameCount()));
  Info("功能: " + FunTypeName(step->funType));
  Info("备注: " + step->remark);
  // A broken step keeps this value, and a step that throws is set back to it, so neither can leave
  // the chain waiting for an event that will not come.
  Completion done = Completion::AtOnce;
  if (std::find(brokenSteps_.begin(), brokenSteps_.end(), step.get()) != brokenSteps_.end()) {
    EDebug::LogError("camera shot step " + std::to_string(step->id) + " skipped: its row does not parse");
  } else {
    try {
      done = RunStep(*step);
    } catch (const std::exception& error) {
      EDebug::LogError("camera shot step " + std::to_string(step->id) + " failed: " + error.what());
      done = Completion::AtOnce;
    }
  }
  // May run further steps, or end the whole shot, before it returns.
  if (done == Completion::AtOnce) OnComplete(step->id);
  // The group rule reads the step started last, which nested at-once steps may have moved on.
  const StepPtr last = curCameraShot;
  // An isNextWith of 1 starts the following step without waiting. If steps 1 and 2 have it and 3
  // does not, one call starts all three and withQueue holds 1, 2 and 3.
  if (!last || last->isNextWith != 1 || cameraShotQueue.empty()) return;
  if (withQueue.empty()) withQueue.push_back(last);
  withQueue.push_back(cameraShotQueue.front());
  Execute();
}

// With nothing left in the queue, the first completion to arrive ends the shot. Otherwise only the
// step named by the front's preId moves the chain on: if that is 12, the completion of 11 changes
// nothing.
void CameraShotMgr::OnComplete(std::int32_t a) {
  if (cameraShotQueue.empty()) {
    Info("end");
    OnEnd();
    return;
  }
  Info("a " + std::to_string(a));
  Info("cameraShotQueue[0].preId " + std::to_string(cameraShotQueue.front()->preId));
  if (a != cameraShotQueue.front()->preId) return;
  withQueue.clear();
  Execute();
}

void CameraShotMgr::JumpAllStory(ZEvent&) {
  Info("event Jump");
  // Skips to the last step: of five queued, four are dropped and the fifth runs at once, without
  // its preId being checked. An empty queue makes Execute end the shot.
  if (cameraShotQueue.size() > 1) cameraShotQueue.erase(cameraShotQueue.begin(), cameraShotQueue.end() - 1);
  StopPathOfHelper();
  Execute();
}

void CameraShotMgr::OnJumpEvent(ZEvent& e) { JumpAllStory(e); }

// ---- Ending. ----

void CameraShotMgr::OnEnd() {
  const auto checkpoint = ShotStage().FightCheckpointId();
  const bool startAni = checkpoint && *checkpoint == kStartAniCheckpoint;
  if (!startAni) Close();
  ListenShot(false);
  // Close does this as well, but it is skipped for the checkpoint whose script closes the shot,
  // and the waits must stop there too.
  CancelWaits();
  ShotStage().UnLock3DTouchEvent(kStoryLock);
  if (startAni) ShotStage().CallScript("OpenStartAni", {wf::Value(std::int32_t{2})});
}

void CameraShotMgr::CancelWaits() {
  for (std::uint32_t id : pendingWaits_) BehaviourUtil::StopRoutine(id);
  pendingWaits_.clear();
}

void CameraShotMgr::Close() {
  isCameraShotRunning = false;
  isEditorRun = false;
  CameraShotStage& stage = ShotStage();
  stage.SetHeroModelView(true);
  stage.SetMonsterNotSelected(false);
  stage.ClearAniShowList(std::nullopt);
  stage.UnLockNpcBehaviour();
  stage.ClearEffects();
  stage.ClearSceneEffect();
  effectDic.clear();
  stage.ClearSceneEffect();
  stage.CameraShotBattle(0, std::nullopt);
  CancelWaits();  // a wait left behind would complete a step of the next shot
  // The helper stays on the camera and only its moves stop. A time ramp is not touched here and
  // runs on to its own end.
  if (CameraShotHelper* h = helper()) {
    h->Clear();
    h->IsOpeningMoveUpdate = true;
    h->isCircleCameraMoving = false;
    h->isLineRunning = false;
  }
  // Comes after the orbit and dolly are switched off, since their next LateUpdate would otherwise
  // move the camera away from this pose again.
  CameraToFollowPose();
  stage.CallScript("OpenCombatFace", {});
  stage.CallScript("CloseCameraShotFace", {});
}

// The part of closing that stops the shot itself. Unlike Close, it leaves the hero model, the
// monster selection, the camera pose and the script's screens alone.
void CameraShotMgr::ClosePeak() {
  isEditorRun = false;
  isCameraShotRunning = false;
  CameraShotStage& stage = ShotStage();
  stage.ClearEffects();
  stage.ClearSceneEffect();
  effectDic.clear();
  stage.ClearSceneEffect();
  CancelWaits();
  if (CameraShotHelper* h = helper()) {
    h->Clear();
    h->IsOpeningMoveUpdate = true;
    h->isCircleCameraMoving = false;
    h->isLineRunning = false;
  }
}

// Leaving the scene mid-shot: nothing of the shot may outlive it, whatever checkpoint it played in.
void CameraShotMgr::ReleaseShot() {
  // Listeners go first, so that nothing raised during the clean-up can start another step.
  ListenShot(false);
  ClosePeak();
  ShotStage().UnLock3DTouchEvent(kStoryLock);
  // ClosePeak leaves a time ramp running; destroying the helper ends it and takes its entry out of
  // the game speed.
  if (CameraShotHelper* h = helper()) wf::DestroyImmediate(h);
  cameraShotQueue.clear();
  withQueue.clear();
  brokenSteps_.clear();
  curCameraShot = nullptr;
}

void CameraShotMgr::StopPathOfHelper() {
  // Only sets a flag on the path component, which is neither destroyed nor detached here.
  if (CameraShotHelper* h = helper())
    if (CameraBezier* path = h->cameraBezier.Alive()) path->isStopCameraShot = true;
}

void CameraShotMgr::CameraToFollowPose() {
  wf::Vector3 position;
  wf::Quaternion rotation;
  wf::Camera* camera = ShotStage().MainCamera();
  // Without a camera or a remembered pose the view stays where the shot left it.
  if (!camera || !ShotStage().FollowCameraLastPose(position, rotation)) return;
  camera->transform().set_position(position);
  camera->transform().set_rotation(rotation);
}

}  // namespace game
