// The skill close-up: slow motion, a zoom of the field of view down to `fieldMin` and back, a black-out in which
// only the caster and its effects stay visible, and the camera's physical move toward the caster and back.
#include <algorithm>
#include <cmath>

#include "core/krn.h"
#include "fight/game_mgr.h"
#include "fight/global_go_mgr.h"
#include "fight/sound_mgr.h"
#include "fight/time_mgr.h"
#include "platform/base/clock.h"
#include "platform/render/camera.h"
#include "presentation/camera_helper.h"
#include "presentation/camera_helper_layers.h"
#include "presentation/camera_move.h"
#include "presentation/camera_smooth_follow.h"
#include "presentation/effect_mgr.h"

namespace game {

namespace {
void GameSpeedButton(bool active) {
  if (GameMgr* mgr = GameMgr::instance()) mgr->ReActiveGameSpeedBtn(active);
}

// One frame of a zoom phase: the rate falls linearly from twice `rate` to `rate` over `half` seconds and stays.
float EasedStep(float rate, float dt, float baseTime, float half) {
  const float fall = half > 0 ? 1 - std::min(baseTime / half, 1.0f) : 0;
  return rate * dt + rate * dt * fall;
}
}  // namespace

void CameraHelper::Scaler(wf::Transform* target, float _zoomInTime, float _waitTime, float zoomOutTime,
                          wf::Vector3 zoominoffset) {
  const float tOut = 2 * zoomOutTime;
  zoomInTime = _zoomInTime;
  waitTime = _waitTime;
  mZoomInTime = zoomInTime / 2;
  mZoomOutTime = tOut / 2;
  // A phase of no time has no rate: it completes on its first step (see StepZoom) instead of giving NaN.
  zoomInDamping = zoomInTime > 0 ? (fieldMax - fieldMin) / zoomInTime : 0;
  zoomOutDamping = tOut > 0 ? (fieldMax - fieldMin) / tOut : 0;

  GameSpeedButton(false);
  TimeMgr::Instance().AddTimeScale(timeScale, TimeMgr::CAMERAHELPER);

  CameraMove* move = GetComponent<CameraMove>();
  if (!move) move = AddComponent<CameraMove>();
  // A close-up cut by a new one must not leave its caster drawn by the effect camera for good.
  if (bZoomIn)
    if (wf::Transform* previous = move->target.Alive(); previous && previous != target)
      camera_layers::PutTree(&previous->gameObject(), "Player");

  bZoomIn = true;
  baseTime = 0;
  curFieldView = fieldMax;
  wf::Camera* main = MainCamera();
  if (main) main->fieldOfView = fieldMax;

  GlobalGOMgr& global = *KRN::GlobalGOMgr();
  if (wf::Camera* uiBy3d = global.uiBy3dCamera.Alive()) uiBy3d->set_enabled(true);
  if (wf::Camera* ui = global.uiCamera.Alive()) ui->cullingMask &= ~camera_layers::Bit("UIBY3D");
  if (wf::SceneObject* mask = global.maskGO.Alive()) mask->SetActive(true);
  if (wf::Camera* effect = effectCamera.Alive()) {
    effect->set_enabled(true);
    if (main) effect->fieldOfView = main->fieldOfView;
  }
  if (wf::SceneObject* uiby3d = global.uiby3d.Alive(); uiby3d && uiby3d->layer() != wf::Layers::NameToLayer("UIBY3D"))
    camera_layers::PutTree(uiby3d, "UIBY3D");
  if (target) camera_layers::PutTree(&target->gameObject(), "CameraEffect");

  EffectMgr::Instance().SetEffectPause(target ? target->GetInstanceID() : 0);
  SoundMgr::Instance().SetBlackPause();
  blackOut_ = true;

  if (!bInScaler) {
    if (initOffset == wf::Vector3{0, 0, 0})
      if (CameraSmoothFollow* follow = csf()) initOffset = follow->OffsetPos();
    move->initOffset = initOffset;
  }
  move->NearBy(target, zoomInTime, tOut, zoominoffset);
  bInScaler = true;
}

void CameraHelper::ScalerClear() {
  if (bZoomIn) EndHold();
}

void CameraHelper::Update() {
  if (bInScaler) StepZoom(wf::Clock::Instance().deltaTime());
}

void CameraHelper::StepZoom(float dt) {
  baseTime += dt;
  if (bZoomIn) {
    const float step = zoomInTime > 0 ? EasedStep(zoomInDamping, dt, baseTime, mZoomInTime) : fieldMax;
    curFieldView = std::max(curFieldView - step, fieldMin);
    if (baseTime >= zoomInTime + waitTime) EndHold();
  } else {
    curFieldView += zoomOutDamping > 0 ? EasedStep(zoomOutDamping, dt, baseTime, mZoomOutTime) : fieldMax;
    if (curFieldView >= fieldMax) {
      baseTime = 0;
      curFieldView = fieldMax;
      bInScaler = false;
    }
  }
  if (wf::Camera* main = MainCamera()) main->fieldOfView = curFieldView;
  if (wf::Camera* effect = effectCamera.Alive()) effect->fieldOfView = curFieldView;
}

void CameraHelper::EndHold() {
  baseTime = 0;
  curFieldView = fieldMin;
  bZoomIn = false;
  ReleaseBlackOut();
  CameraMove* move = GetComponent<CameraMove>();
  if (move)
    if (wf::Transform* caster = move->target.Alive()) camera_layers::PutTree(&caster->gameObject(), "Player");
  if (const int layer = wf::Layers::NameToLayer("SkillEffect"); layer >= 0) EffectMgr::Instance().SetEffectLayer(layer);
  if (move) move->FarAway();
}

// Gives back everything the hold took: the game speed, the slow motion, the cameras and mask of the black-out,
// the paused effects and sounds.
void CameraHelper::ReleaseBlackOut() {
  blackOut_ = false;
  GameSpeedButton(true);
  TimeMgr::Instance().DelTimeScale(timeScale, TimeMgr::CAMERAHELPER);
  if (wf::Camera* effect = effectCamera.Alive()) effect->set_enabled(false);
  GlobalGOMgr& global = *KRN::GlobalGOMgr();
  if (wf::Camera* uiBy3d = global.uiBy3dCamera.Alive()) uiBy3d->set_enabled(false);
  if (wf::Camera* ui = global.uiCamera.Alive()) ui->cullingMask |= camera_layers::Bit("UIBY3D");
  if (wf::SceneObject* mask = global.maskGO.Alive()) mask->SetActive(false);
  EffectMgr::Instance().SetEffectCancelPause();
  SoundMgr::Instance().SetBlackCancelPause();
}

}  // namespace game
