/*
 * Runs a boss entrance from trigger to clean-up. Init gathers the camera, record and banner,
 * Update waits for the captain, and Play takes the locks and cameras and starts two chains of
 * tweens, one for the camera and one for the boss. Each chain calls its own step again when a move
 * completes, and both report to ShowEndTest, which goes on only when both are done. ShowEnd then
 * restores the scene through GiveBack, which OnDestroy also calls for a show cut short.
 */
#include "presentation/boss_animation_mgr.h"

#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/scene_node.h"
#include "platform/base/type_info.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_template.h"
#include "platform/tween/tween_helper.h"
#include "presentation/boss_animation_config.h"
#include "presentation/story_stage.h"

namespace game {
namespace {

constexpr const char* kLock = "LS_BOSS_SHOW";
constexpr const char* kBossCameraTag = "bossCamera";

// A layer name that resolves to a negative index leaves the object's layers as they are.
void SetLayer(wf::SceneObject* obj, const char* layerName) {
  const int layer = wf::Layers::NameToLayer(layerName);
  if (obj && layer >= 0) TransformExtension::SetLayerOfTree(*obj, layer);
}

// Cameras carrying the tag count as show cameras beside the boss camera: Play switches them on and
// GiveBack switches them off.
bool IsShowCamera(const wf::Camera& camera, const wf::Camera* bossCamera) {
  return &camera == bossCamera || camera.gameObject().CompareTag(kBossCameraTag);
}

}  // namespace

// A trigger object set up by hand in a scene, with its target, record and camera, previews its paths.
void BossAnimationMgr::Awake() {
  if (Targer && BossAniId > 0 && BossCamera) {
    isEditorPattern = true;
    aniJsc = BossAnimationConfig::Instance().GetBossCfg(BossAniId);
  }
}

void BossAnimationMgr::Init(std::int32_t aniId) {
  isEditorPattern = false;
  BossAniId = aniId;
  isPlaying_ = false;

  BossCamera = wf::Ref<wf::Camera>(gameObject().GetComponentInChildren<wf::Camera>(true));
  if (wf::Camera* camera = BossCamera.Alive()) {
    // The boss camera and its grey filter stay off until they are needed: Play enables the camera,
    // ShowEndTest the filter.
    camera->set_enabled(false);
    shaderShow = wf::Ref<ShaderBossShow>(camera->GetComponent<ShaderBossShow>());
    if (ShaderBossShow* grey = shaderShow.Alive()) grey->set_enabled(false);
  }
  aniJsc = BossAnimationConfig::Instance().GetBossCfg(aniId);

  if (const wf::SceneObject* banner = BossUIAsset.Alive()) {
    wf::SceneObject* copy = wf::Instantiate(*banner);
    SceneNodeHierarchy::ChangeParent(copy, CinemaStage().UIRoot(), true);
    SetLayer(copy, "BossUI");
    BossInofShow* show = copy->GetComponent<BossInofShow>();
    if (!show) show = copy->GetComponentInChildren<BossInofShow>(true);
    bossInfoShow = wf::Ref<BossInofShow>(show);
    if (show)
      show->Hide();
    else
      copy->SetActive(false);
  }
  // Taken once at set-up. A camera created later is not in the list, so Play does not switch it
  // and GiveBack does not restore it.
  cameraList = RecordSceneCameras();
  // Update measures the captain's distance from this object's own position, so the object itself
  // moves to the trigger point.
  if (aniJsc) transform().set_position(TrigerPos(*aniJsc));
}

// Only one show per fight: the captain must be free to walk, in the last wave, within reach of the trigger point.
void BossAnimationMgr::Update() {
  if (isTriger || isEditorPattern || !aniJsc) return;
  StoryStage& stage = CinemaStage();
  CombatEntity* captain = stage.Captain().Alive();
  if (!captain || !captain->canMove()) return;
  // Rounds count from zero here: with three waves the show waits until CurRound is 2.
  if (stage.TotalRounds() != stage.CurRound() + 1) return;
  if (wf::Distance(captain->transform().position(), transform().position()) > TrigerDistance) return;
  // Set before Play, so a wave without a boss is not searched again on every frame.
  isTriger = true;
  Play();
}

// A target set beforehand is kept and leaves boss as it is. When boss is empty, the show runs
// without freezing skills and with an empty banner name.
bool BossAnimationMgr::FindBoss() {
  if (Targer) return true;
  for (const auto& ref : CinemaStage().CurRoundMonsters()) {
    CombatEntity* unit = ref.Alive();
    if (!unit || (unit->unitType() != UnitType::Boss && unit->unitType() != UnitType::WorldBoss)) continue;
    boss = ref;
    Targer = wf::Ref<wf::SceneObject>(&unit->gameObject());
    return true;
  }
  return false;
}

void BossAnimationMgr::Play() {
  if (!aniJsc) return;
  if (!FindBoss()) {
    EDebug::Log("the last wave has no boss: no entrance show", false);
    return;
  }
  isPlaying_ = true;
  StoryStage& stage = CinemaStage();
  stage.Lock2DTouchEvent(kLock);
  stage.Lock3DTouchEvent(kLock);
  camPointIndex = bosPointIndex = 0;
  // Both flags must be up before either step runs. A camera path without points reports its end at
  // once, and ShowEndTest would otherwise take the boss path for finished and close the show
  // before it began.
  isCamPlaying = isBosPlaying = true;

  wf::SceneObject* target = Targer.Alive();
  // Only records with isboss 1 move the target to a start position, and ShowEnd restores the saved
  // place under the same condition.
  if (aniJsc->isboss() == 1 && target) {
    bossPos = target->transform().position();
    bossRot = target->transform().rotation();
    target->transform().set_position(BossPos(*aniJsc));
    target->transform().set_rotation(wf::Euler({0, aniJsc->bossrot_y(), 0}));
  }
  SetLayer(target, "Boss");
  for (const BAMCameras& entry : cameraList)
    if (wf::Camera* camera = entry.camera.Alive()) camera->set_enabled(IsShowCamera(*camera, BossCamera.Alive()));
  CameraPathStep();
  BossPathStep();
}

// isPlaying_ is not raised here, and ShowEndTest returns early in authoring mode, so the paths run
// out without the closing sequence.
void BossAnimationMgr::PlayEditor() {
  if (!aniJsc) return;
  camPointIndex = bosPointIndex = 0;
  isCamPlaying = isBosPlaying = true;
  CameraPathStep();
  BossPathStep();
}

// ---- The two paths. ----

void BossAnimationMgr::CameraPathStep() {
  wf::Camera* camera = BossCamera.Alive();
  if (!aniJsc || !camera || camPointIndex >= aniJsc->camera_size()) {
    isCamPlaying = false;
    return ShowEndTest();
  }
  const AnimationPointJSC& point = aniJsc->camera(camPointIndex);
  curCamAni = &point;
  wf::SceneObject* obj = &camera->gameObject();
  wf::TweenHelper::ShakePosition(obj, VibrationV3(point), {point.vibrationtime(), point.vibrationdelay()});
  wf::TweenHelperArgs move{point.time(), point.delay(), wf::TweenHelperArgs::Ease::Linear};
  // Only the move reports completion; the rotation shares its time and delay. With three points
  // this step runs four times, the last call finding the index at 3 and closing the path.
  move.onComplete = wf::Action::Bind<&BossAnimationMgr::CameraPathStep>(this);
  wf::TweenHelper::MoveTo(obj, PosOf(point), move);
  wf::TweenHelper::RotateTo(obj, RotOf(point), {point.time(), point.delay()});
  ++camPointIndex;
}

void BossAnimationMgr::BossPathStep() {
  wf::SceneObject* target = Targer.Alive();
  // A target lost during the show ends the boss path early, so the camera path alone then decides
  // when the show closes.
  if (!aniJsc || !target || bosPointIndex >= aniJsc->boss_size()) {
    isBosPlaying = false;
    return ShowEndTest();
  }
  const AnimationPointJSC& point = aniJsc->boss(bosPointIndex);
  curBosAni = &point;
  wf::TweenHelperArgs move{point.time(), point.delay(), wf::TweenHelperArgs::Ease::Linear};
  move.onComplete = wf::Action::Bind<&BossAnimationMgr::BossPathStep>(this);
  wf::TweenHelper::MoveTo(target, PosOf(point), move);
  wf::TweenHelper::RotateTo(target, RotOf(point), {point.time(), point.delay()});
  // The clip waits for the same delay as the move, so both start together. The call copies what it
  // needs instead of holding this component, and looks the target up again when it fires.
  const std::uint32_t clipCall =
      BehaviourUtil::DelayCall(point.delay(), [targer = Targer, clip = point.anitype(), time = point.anitime()] {
        wf::SceneObject* obj = targer.Alive();
        AnimationRunner* runner = obj ? obj->GetComponentInChildren<AnimationRunner>(true) : nullptr;
        if (runner) runner->Play(clip, time, false);
      });
  if (CombatEntity* unit = boss.Alive()) unit->AddDelayId(clipCall);
  ++bosPointIndex;
}

// ---- The end. ----

void BossAnimationMgr::ShowEndTest() {
  // Both paths call this, so it must run its closing part only once: the first finisher is turned
  // away by the other's flag, and a pending endCall_ stops any repeat.
  if (isEditorPattern || isCamPlaying || isBosPlaying || !isPlaying_ || endCall_) return;
  if (ShaderBossShow* grey = shaderShow.Alive()) {
    grey->set_enabled(true);
    grey->grayScaleAmount = 1;
  }
  CombatEntity* unit = boss.Alive();
  if (unit) {
    unit->set_isSkillFrozen(true);
    // Remembered so that GiveBack lifts only a freeze that this show has set.
    skillFrozen_ = true;
  }
  if (BossInofShow* banner = bossInfoShow.Alive()) {
    banner->SetName(unit ? unit->bossshow : std::string(), unit ? unit->UINamePos : 1);
    banner->Show();
    banner->PlayForward();
  }
  endCall_ = BehaviourUtil::DelayCall<>(EndDelay, wf::Action::Bind<&BossAnimationMgr::ShowEnd>(this));
}

// Locks, the boss's skills and the cameras, as the show found them.
void BossAnimationMgr::GiveBack() {
  isPlaying_ = false;
  StoryStage& stage = CinemaStage();
  stage.UnLock2DTouchEvent(kLock);
  stage.UnLock3DTouchEvent(kLock);
  if (CombatEntity* unit = boss.Alive(); unit && skillFrozen_) unit->set_isSkillFrozen(false);
  skillFrozen_ = false;
  const wf::Camera* bossCamera = BossCamera.Alive();
  // Show cameras go off even if they were recorded as on; the others return to their recorded
  // state.
  for (const BAMCameras& entry : cameraList)
    if (wf::Camera* camera = entry.camera.Alive())
      camera->set_enabled(IsShowCamera(*camera, bossCamera) ? false : entry.initEnable);
}

void BossAnimationMgr::ShowEnd() {
  // The call has fired, so its id is dropped and OnDestroy does not try to stop it.
  endCall_ = 0;
  if (BossInofShow* banner = bossInfoShow.Alive()) banner->PlayReverse();
  // PlayReverse disposes of the banner's object, so the reference is let go and OnDestroy leaves
  // it alone.
  bossInfoShow.Reset();
  wf::SceneObject* target = Targer.Alive();
  if (aniJsc && aniJsc->isboss() == 1 && target) {
    target->transform().set_position(bossPos);
    target->transform().set_rotation(bossRot);
  }
  SetLayer(target, "Player");
  GiveBack();
}

// The show goes with the fight scene; one cut short gives back whatever it holds.
void BossAnimationMgr::OnDestroy() {
  // The pending call is bound to this component and must not fire after it is gone.
  BehaviourUtil::StopRoutine(endCall_);
  endCall_ = 0;
  // Has to come before the references below are emptied, since GiveBack reads the boss, the boss
  // camera and the camera list.
  if (isPlaying_) GiveBack();
  if (BossInofShow* banner = bossInfoShow.Alive()) wf::Destroy(&banner->gameObject());
  if (wf::SceneObject* target = Targer.Alive()) wf::Destroy(target);
  cameraList.clear();
  if (ShaderBossShow* grey = shaderShow.Alive()) {
    grey->curShader.Reset();
    grey->set_enabled(false);
  }
  bossInfoShow.Reset();
  Targer.Reset();
  boss.Reset();
  BossCamera.Reset();
  shaderShow.Reset();
  aniJsc = nullptr;
  curCamAni = curBosAni = nullptr;
}

}  // namespace game
