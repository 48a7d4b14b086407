#include "presentation/target_motion_blur.h"

#include "fight/game_mgr.h"
#include "fight/time_mgr.h"
#include "platform/render/camera.h"
#include "platform/render/camera_motion_blur.h"
#include "platform/tween/tweener.h"

namespace game {

namespace {
float SquaredLength(wf::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
}  // namespace

void TargetMotionBlur::OnEnable() {
  if (GameMgr* mgr = GameMgr::instance()) mgr->ReActiveGameSpeedBtn(false);
  TimeMgr::Instance().AddTimeScale(timeScale, TimeMgr::TARGETMOTIONBLUR);
  holdsSlowMotion_ = true;
}

// Destroying the component switches it off first, so this also gives the slow motion back on a scene change.
void TargetMotionBlur::OnDisable() {
  if (!holdsSlowMotion_) return;
  holdsSlowMotion_ = false;
  if (GameMgr* mgr = GameMgr::instance()) mgr->ReActiveGameSpeedBtn(true);
  TimeMgr::Instance().DelTimeScale(timeScale, TimeMgr::TARGETMOTIONBLUR);
}

void TargetMotionBlur::Init(wf::Transform* target, wf::Camera* camera, float minDistance, float _startVelocity,
                            float _endVelocity) {
  if (!target || !camera) {
    finishNow_ = true;  // nothing to dash toward: end on the next frame rather than hold the slow motion
    return;
  }
  targetPos = target->position();
  sqrMinDistance = minDistance * minDistance;
  wf::Transform& cameraTf = camera->transform();
  startDistance = SquaredLength(cameraTf.position() - targetPos) - sqrMinDistance;
  startVelocity = _startVelocity;
  endVelocity = _endVelocity;

  // A camera without the blur effect still dashes, only unblurred.
  auto* blur = camera->gameObject().GetComponent<wf::CameraMotionBlur>();
  motion = wf::Ref<wf::CameraMotionBlur>(blur);
  if (blur) {
    const wf::Vector3 screen = camera->WorldToScreenPoint(targetPos);
    const float halfW = static_cast<float>(camera->pixelWidth()) / 2;
    const float halfH = static_cast<float>(camera->pixelHeight()) / 2;
    blur->previewScale = {halfW > 0 ? (halfW - screen.x) / halfW : 0, halfH > 0 ? (halfH - screen.y) / halfH : 0, 1};
    blur->set_enabled(true);
  }

  // A second dash before the first ends takes over its tween, so only one finish ever comes.
  wf::TweenPosition* dash = tween_.Alive();
  if (!dash) dash = camera->gameObject().AddComponent<wf::TweenPosition>();
  tween_ = wf::Ref<wf::TweenPosition>(dash);
  dash->ignoreTimeScale = true;
  dash->worldSpace = false;
  dash->duration = motionDuration;
  dash->from = cameraTf.localPosition();
  dash->to = targetPos - cameraTf.forward() * minDistance;
  dash->SetOnFinished(wf::Action::Bind<&TargetMotionBlur::OnTweenFinished>(this));
  dash->ResetToBeginning();
  dash->PlayForward();
}

void TargetMotionBlur::Start() { UpdateVelocity(); }
void TargetMotionBlur::Update() {
  if (finishNow_) return OnTweenFinished();
  UpdateVelocity();
}

void TargetMotionBlur::UpdateVelocity() {
  wf::CameraMotionBlur* blur = motion.Alive();
  if (!blur) return;
  wf::Camera* main = wf::Camera::main();
  const wf::Vector3 from = main ? main->transform().position() : transform().position();
  const float left = SquaredLength(from - targetPos) - sqrMinDistance;
  // Exactly at the minimum distance the ratio has no value: take the side it runs off to, and the end velocity
  // when there is none (a dash that also started there). Inside it the ratio changes sign and clamps as usual.
  const float t = left != 0 ? wf::Clamp01(1 - startDistance / left) : (startDistance < 0 ? 1.0f : 0.0f);
  blur->maxVelocity = endVelocity + (startVelocity - endVelocity) * t;
}

void TargetMotionBlur::OnTweenFinished() {
  if (fnFinish) {
    OnFinish finish = fnFinish;
    finish();
    if (wf::TweenPosition* dash = tween_.Alive()) wf::Destroy(dash);
  }
  if (!IsAlive()) return;
  if (wf::CameraMotionBlur* blur = motion.Alive()) blur->set_enabled(false);
  wf::Destroy(this);
}

}  // namespace game
