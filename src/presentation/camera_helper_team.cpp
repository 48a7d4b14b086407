// The team-skill camera (a dark, close orbit around the heroes while a combo skill plays, and its settling back)
// and the motion-blur dash toward a dying boss.
#include <algorithm>
#include <cmath>

#include "combat/units/hero.h"
#include "core/event_bus.h"
#include "data/checkpoint_cfg.h"
#include "data/game_data_mgr.h"
#include "data/mode_data.h"
#include "fight/hero_mgr.h"
#include "platform/render/camera.h"
#include "presentation/camera_helper.h"
#include "presentation/camera_helper_layers.h"
#include "presentation/camera_smooth_follow.h"
#include "presentation/effect_mgr.h"
#include "presentation/target_motion_blur.h"

namespace game {

namespace {
// PlayTeamSkillCamera starts the effect under this id and Settle names it again in the removal
// event, together with the captain's id kept in effid, so both places must use the same constant.
constexpr std::int32_t kTeamSkillEffect = 601;
constexpr float kTeamSkillPitch = 15;
// The settling test needs some slack: a team skill started from the team-skill pitch itself would wait for ever.
constexpr float kMinPitchTolerance = 0.1f;

// Gives null when there is no level data or no checkpoint unit; StopTeamSkillCamera then goes on
// as if Camera_disMove were unset.
const checkpointCfg* EnteredCheckpoint() {
  const auto& level = CSGameDataMgr::Instance().levelData;
  return level && level->checkpointUnit ? level->checkpointUnit->cfg : nullptr;
}
}  // namespace

// The distance is ignored; both overloads run the same dash.
void CameraHelper::MotionBlur(wf::Transform* target, float) { MotionBlur(target); }

void CameraHelper::MotionBlur(wf::Transform* target) {
  // The team-skill camera works through the follow camera, which a dash switches off, so a dash
  // asked for meanwhile is dropped.
  if (isTeamSkillCamera) return;
  // While this is set, CameraMove::LateUpdate returns at once, so a close-up's move stands still
  // until fnFinish clears it.
  motionBluring = true;
  SetFollowEnabled(false);
  TargetMotionBlur* dash = GetComponent<TargetMotionBlur>();
  if (!dash) dash = AddComponent<TargetMotionBlur>();
  dash->Init(target, MainCamera(), 8, 20, 10);
  wf::Ref<CameraHelper> self(this);
  dash->fnFinish = TargetMotionBlur::OnFinish::FromCallable({reinterpret_cast<std::uintptr_t>(this), 3}, [self] {
    // The callback runs after this call has returned, so it asks the Ref for a live helper and
    // does nothing if that is gone.
    if (CameraHelper* helper = self.Alive()) {
      helper->SetFollowEnabled(true);
      helper->motionBluring = false;
    }
  });
}

void CameraHelper::PlayTeamSkillCamera() {
  isTeamSkillCamera = true;
  if (wf::Camera* main = MainCamera()) {
    main->cullingMask = camera_layers::Bit("Player") | camera_layers::Bit("SkillEffect");
    main->clearFlags = wf::CameraClear::SolidColor;
    main->backgroundColor = {0, 0, 0, 1};
  }
  HeroMgr& heroes = HeroMgr::instance();
  Hero* captain = heroes.captain.Alive();
  if (!captain) captain = heroes.GetCaptain().Alive();
  if (captain) {
    EffectMgr::Instance().PlayEffect(kTeamSkillEffect, wf::Ref<CombatEntity>(captain));
    effid = captain->TransformId();
  }
  wf::SceneObject* viewPos = wf::SceneObject::Find("viewPos");
  if (!viewPos) viewPos = wf::SceneObject::Create("viewPos");
  if (wf::Transform* point = heroes.GetCameraTarger())
    viewPos->transform().set_position(point->position() + wf::Vector3{0, 0.7f, 0});

  CameraSmoothFollow* follow = csf();
  if (!follow) return;
  // The three values must be read before they are overwritten below; StopTeamSkillCamera hands
  // them back to the follow camera.
  ry = follow->ry;
  rx = follow->rx;
  distance = follow->distance;
  follow->InitDamping();
  follow->ry = ry + 50;
  follow->rx = kTeamSkillPitch;
  follow->distance = 7;
  follow->isLockTarget = true;
  follow->set_target(&viewPos->transform());
  follow->isDamping = false;  // smoothed from here on, for the rest of the scene
}

void CameraHelper::StopTeamSkillCamera() {
  const checkpointCfg* row = EnteredCheckpoint();
  CameraSmoothFollow* follow = csf();
  // On these paths there is no glide back to wait for, so the normal picture returns at once.
  if ((row && row->Camera_disMove) || !follow) {
    Settle();
    return;
  }
  // The tolerance is a tenth of the pitch to travel: a saved rx of 45 gives |15 - 45| * 0.1 = 3,
  // while a saved rx of 15 gives 0 and is raised to 0.1.
  follow->rxError = std::max(std::fabs(kTeamSkillPitch - rx) * 0.1f, kMinPitchTolerance);
  follow->ry = ry;
  follow->rx = rx;
  follow->distance = distance;
  follow->set_target(HeroMgr::instance().GetCameraTarger());
  follow->isNeedRXEvent = true;
  ZEventCenter::AddEventListener(CameraSmoothFollow::RX_FIXED, EventFunc<ZEvent>::Bind<&CameraHelper::OnRxFixed>(this));
  listensRxFixed_ = true;
}

void CameraHelper::BreakTeamSkillCamera() { StopTeamSkillCamera(); }

void CameraHelper::OnRxFixed(ZEvent&) { Settle(); }

// Reached directly from StopTeamSkillCamera or later through RX_FIXED, so the listener may not
// have been added when it is removed here.
void CameraHelper::Settle() {
  ZEventCenter::RemoveEventListener(CameraSmoothFollow::RX_FIXED,
                                    EventFunc<ZEvent>::Bind<&CameraHelper::OnRxFixed>(this));
  listensRxFixed_ = false;
  RemoveEffect ended("REMOVE_LOOP_EFF", kTeamSkillEffect, effid);
  ZEventCenter::DispatchEvent(ended);
  if (CameraSmoothFollow* follow = csf()) {
    follow->isNeedRXEvent = false;
    follow->isLockTarget = false;
  }
  if (wf::Camera* main = MainCamera()) {
    // Draws every layer but heroRt; if that layer has no name, Bit gives 0 and all layers are
    // drawn.
    main->cullingMask = ~camera_layers::Bit("heroRt");
    main->clearFlags = wf::CameraClear::Depth;
  }
  isTeamSkillCamera = false;
}

}  // namespace game
