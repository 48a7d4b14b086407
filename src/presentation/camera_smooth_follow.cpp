/*
 * Moves the fight camera once a frame on an orbit behind its target. Awake reads the orbit from
 * the checkpoint row, hooks up the events and gives the camera shots two closures; a fly-in, when
 * the row asks for one, starts on SCENE_LOAD_OK. Battle events only swap rx and distance, and
 * LateUpdate turns those values into a pose. Placement mode writes the orbit point and then holds
 * the position back toward lastPos; smoothed mode blends its own remembered rotation, target point
 * and distance. PlayMove and the timed ChangeTarget share lastTarget and onFinished, and both end
 * in FinishMove.
 */
#include "presentation/camera_smooth_follow.h"

#include <cmath>

#include "core/event_bus.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/game_data_mgr.h"
#include "data/mode_data.h"
#include "platform/animation/animation.h"
#include "platform/base/clock.h"
#include "platform/tween/tween_helper.h"
#include "presentation/camera_shakes.h"
#include "presentation/camera_shot_stage.h"

namespace game {

namespace {
constexpr wf::Vector3 kForward{0, 0, 1};
constexpr wf::Vector3 kStillCameraPosition{48.41695f, 18.58528f, 44.16574f};

const checkpointCfg* RowOf(const std::shared_ptr<CSCheckPointUnit>& chapter) {
  return chapter ? chapter->cfg : nullptr;
}

// A quaternion and its negative are the same turn, so b may be flipped freely. The blend falls
// short of unit length between the ends (about 0.707 midway when the dot product is 0), hence the
// division; a zero length gives the identity.
wf::Quaternion NormalisedLerp(wf::Quaternion a, wf::Quaternion b, float t) {
  t = wf::Clamp01(t);
  if (glm::dot(a, b) < 0) b = -b;  // the short way round
  wf::Quaternion q = a * (1 - t) + b * t;
  const float length = glm::length(q);
  return length > 0 ? q / length : wf::Quaternion{1, 0, 0, 0};
}

float LerpFloat(float a, float b, float t) { return a + (b - a) * wf::Clamp01(t); }
}  // namespace

// ---- set-up and events

void CameraSmoothFollow::Awake() {
  isOpeningMoveUpdate_ = true;
  mTransform = wf::Ref<wf::Transform>(&transform());
  ZEventCenter::AddEventListener("SCENE_LOAD_OK", EventFunc<ZEvent>::Bind<&CameraSmoothFollow::AddOpeningTween>(this));
  mAnimator = wf::Ref<wf::Animation>(GetComponent<wf::Animation>());
  // Camera shots switch this camera off and on and take its last pose when they hand the view back.
  FollowCameraLink& shots = ShotFollowCamera();
  shots.setMoving = [self = wf::Ref<CameraSmoothFollow>(this)](bool moving) {
    if (CameraSmoothFollow* follow = self.Alive()) follow->set_IsOpeningMoveUpdate(moving);
  };
  shots.lastPose = [self = wf::Ref<CameraSmoothFollow>(this)](wf::Vector3& position, wf::Quaternion& rotation) {
    CameraSmoothFollow* follow = self.Alive();
    if (!follow) return false;
    position = follow->lastPos;
    rotation = follow->lastRotation;
    return true;
  };

  const auto& level = CSGameDataMgr::Instance().levelData;
  chapter = level ? level->checkpointUnit : nullptr;
  const checkpointCfg* row = RowOf(chapter);
  if (row) {
    // Only a row with camera_if_move 1 has two orbits, so only then are the battle events listened
    // to.
    if (row->camera_if_move == 1) {
      distance_in = row->Camera_distance;
      distance_out = row->Camera_distance_outattack;
      rx_in = row->Camera_rx;
      rx_out = static_cast<float>(row->Camera_rx__outattack);
      alternateTime = row->Camera_alternate_time;
      rx = rx_out;
      distance = distance_out;  // the camera starts on the out-of-battle orbit
      Listen(true);
    } else {
      distance = row->Camera_distance;
      rx = row->Camera_rx;
    }
    ry = row->Camera_ry;
    posDamping = row->Camera_posDamping;
  }
  // The remembered values are seeded after the row is read; any earlier and the smoothed mode
  // would start from the field defaults.
  isDamping = true;
  lastDistance = distance;
  currentRotation = lastRotation = wf::Euler({rx, ry, rz});
  if (row && row->Camera_disMove) set_enabled(false);
  // Without a fly-in isStart keeps its value, so the follow can begin from this fixed position as
  // soon as there is a target.
  if (!row || row->Camera_time <= 0) {
    transform().set_localPosition(kStillCameraPosition);
  } else {
    isStart = false;  // the follow waits for the fly-in
  }
}

void CameraSmoothFollow::Listen(bool on) {
  const auto start = EventFunc<ZEvent>::Bind<&CameraSmoothFollow::BattleStart>(this);
  const auto end = EventFunc<ZEvent>::Bind<&CameraSmoothFollow::BattelEnd>(this);
  if (on) {
    ZEventCenter::AddEventListener("BATTLE_START", start);
    ZEventCenter::AddEventListener("BATTLE_ENDED", end);
  } else {
    ZEventCenter::RemoveEventListener("BATTLE_START", start);
    ZEventCenter::RemoveEventListener("BATTLE_ENDED", end);
  }
  listensToBattle_ = on;
}

void CameraSmoothFollow::OnDestroy() {
  ZEventCenter::RemoveEventListener("SCENE_LOAD_OK",
                                    EventFunc<ZEvent>::Bind<&CameraSmoothFollow::AddOpeningTween>(this));
  if (listensToBattle_) Listen(false);
}

// The listener removes itself first, so a second SCENE_LOAD_OK cannot start another fly-in.
void CameraSmoothFollow::AddOpeningTween(ZEvent&) {
  ZEventCenter::RemoveEventListener("SCENE_LOAD_OK",
                                    EventFunc<ZEvent>::Bind<&CameraSmoothFollow::AddOpeningTween>(this));
  const checkpointCfg* row = RowOf(chapter);
  if (!row) return;
  if (row->isCameraAnimation) {
    if (wf::Animation* animator = mAnimator.Alive()) animator->set_enabled(true);
    return;
  }
  if (row->Camera_time <= 0) return;
  const float seconds = static_cast<float>(row->Camera_time);
  wf::TweenHelperArgs args;
  args.time = seconds;
  // Both tweens and OpeningWait last the same number of seconds. Until isStart is set again
  // LateUpdate leaves the pose alone; otherwise it would overwrite the tweens each frame.
  wf::TweenHelper::RotateTo(&gameObject(), {rx, ry, transform().eulerAngles().z}, args);
  wf::TweenHelper::MoveTo(&gameObject(), Util::FormatVector3ByStr(row->Camera_end), args);
  StartRoutine(OpeningWait(seconds));
}

wf::Routine CameraSmoothFollow::OpeningWait(float seconds) {
  auto wait = wf::WaitForSeconds(seconds);
  co_await wait;
  isStart = true;
}

// The new pitch shows in full at the next LateUpdate; only the position glides, at the rate
// ChaseOrbitPoint picks while ifMoveOnStatrBattle is set.
void CameraSmoothFollow::BattleStart(ZEvent&) {
  if (!isDamping) return;  // the smoothed mode of a team skill keeps its orbit
  ifMoveOnStatrBattle = true;
  rx = rx_in;
  alternateTimer = alternateTime;
  distance = distance_in;
}

void CameraSmoothFollow::BattelEnd(ZEvent& e) {
  if (!isDamping) return;
  const wf::Value* round = &e.arg;
  const wf::Value* total = &e.arg1;
  // The two numbers come from the args list when it has at least two entries, else from arg and
  // arg1. Rounds count from zero: with a total of 3, round 2 is the last and returns below, while
  // round 1 goes back to the outer orbit.
  if (e.args && e.args->size() >= 2) round = &(*e.args)[0], total = &(*e.args)[1];
  if (round->kind() != wf::ValueKind::Int || total->kind() != wf::ValueKind::Int) return;
  if (total->AsInt() == round->AsInt() + 1) return;  // the last round keeps the in-battle orbit
  ifMoveOnStatrBattle = true;
  alternateTimer = alternateTime;
  rx = rx_out;
  distance = distance_out;
}

// ---- targets, glides and timed changes

void CameraSmoothFollow::ChangeTarget(wf::Transform* _target) {
  // Callers that start a glide or a timed change must set their flag after this call, or it would
  // refuse their own target.
  if (isPlayMove || isChangeTarget || isLockTarget) return;
  const bool hadTarget = target() != nullptr;
  set_target(_target);
  if (hadTarget || !_target) return;
  lastTargetPos = _target->position();
  transform().set_localPosition(lastTargetPos - currentRotation * kForward * distance);
}

void CameraSmoothFollow::ChangeTarget(wf::Transform* _target, float time, wf::Action _onFinished) {
  // The return target is saved only when no change is running. Following A, a call for B with 3
  // seconds and then one for C with 5 keeps B for 5 more seconds and returns to A.
  if (!isChangeTarget) lastTarget = wf::Ref<wf::Transform>(target());
  onFinished = std::move(_onFinished);
  ChangeTarget(_target);
  lastChangeTime = time;
  isChangeTarget = true;
}

void CameraSmoothFollow::PlayMove(wf::Transform* _target, wf::Action _onFinished) {
  lastTarget = wf::Ref<wf::Transform>(target());
  ChangeTarget(_target);
  isPlayMove = true;
  onFinished = std::move(_onFinished);
}

wf::Vector3 CameraSmoothFollow::OffsetPos() const { return -(currentRotation * kForward) * distance; }

// Placement mode does not update these three values, so call this before clearing isDamping, or
// the blend starts from an old orbit.
void CameraSmoothFollow::InitDamping() {
  lastRotation = currentRotation;
  if (wf::Transform* t = target()) lastTargetPos = t->position();
  lastDistance = distance;
}

// ---- the follow step

void CameraSmoothFollow::LateUpdate() {
  // While any of these gates is closed the timed change does not count down either.
  if (!isOpeningMoveUpdate_ || !isStart || ShakeCamera::isshake()) return;
  wf::Transform* followed = target();
  if (!followed) {
    // A glide or timed change whose target was destroyed would hold the camera for good: it ends here instead.
    if (isPlayMove)
      FinishMove(true);
    else if (isChangeTarget)
      FinishMove(false);
    return;
  }
  wf::Transform& camera = transform();
  deltaTime = wf::Clock::Instance().deltaTime();
  currentRotation = wf::Euler({rx, ry, rz});
  if (isDamping) {
    PlaceOnOrbit(camera, followed->position());
    ChaseOrbitPoint(camera);
  } else {
    SmoothTowardOrbit(camera, followed->position());
  }
  CheckPitch(camera);
  if (isPlayMove) {
    if (wf::Distance(camera.localPosition(), targetPos) < 0.2f) FinishMove(true);
  } else if (isChangeTarget) {
    lastChangeTime -= deltaTime;
    if (lastChangeTime <= 0) FinishMove(false);
  }
}

// lastPos is taken before the move because the chase starts from it. LookAt has to run at the
// orbit point, before ChaseOrbitPoint shifts the camera, so the view angle stays that of the
// orbit.
void CameraSmoothFollow::PlaceOnOrbit(wf::Transform& camera, wf::Vector3 followed) {
  lastPos = camera.localPosition();
  targetPos = followed - (currentRotation * kForward) * distance;
  camera.set_localPosition(targetPos);
  camera.LookAt(followed);
}

void CameraSmoothFollow::SmoothTowardOrbit(wf::Transform& camera, wf::Vector3 followed) {
  // With posDamping 0.8 and a 0.02 s frame k is 0.016, so a distance going from 10 to 20 reaches
  // 10.16 in the first step.
  const float k = posDamping * deltaTime;
  currentRotation = lastRotation = NormalisedLerp(lastRotation, currentRotation, k);
  lastTargetPos = wf::Lerp(lastTargetPos, followed, k);
  lastDistance = LerpFloat(lastDistance, distance, k);
  const wf::Vector3 before = camera.localPosition();
  targetPos = lastTargetPos - (currentRotation * kForward) * lastDistance;
  camera.set_localPosition(targetPos);
  camera.LookAt(lastTargetPos);
  lastPos = lastPos == wf::Vector3{0, 0, 0} ? camera.localPosition() : before;
}

// The orientation already looks along the orbit; the position chases the orbit point exponentially.
void CameraSmoothFollow::ChaseOrbitPoint(wf::Transform& camera) {
  // During a battle switch alternateTime is both the chase rate and, through alternateTimer, the
  // number of seconds that rate applies; afterwards posDamping takes over.
  const float rate = ifMoveOnStatrBattle ? alternateTime : posDamping;
  camera.set_localPosition(wf::Lerp(lastPos, camera.localPosition(), rate * deltaTime));
  if (!ifMoveOnStatrBattle) return;
  alternateTimer -= deltaTime;
  if (alternateTimer <= 0) ifMoveOnStatrBattle = false;
}

// The event repeats each frame while the pitch is within rxError and the flag is set. The
// comparison is strict, so an rxError of 0 sends nothing.
void CameraSmoothFollow::CheckPitch(const wf::Transform& camera) {
  if (!isNeedRXEvent) return;
  if (std::fabs(camera.eulerAngles().x - rx) < rxError) ZEventCenter::DispatchEvent(ZEvent(RX_FIXED));
}

// The flag is cleared first, since ChangeTarget refuses while it is set. The callback is moved out
// before it runs, so it can start another glide whose own callback is not wiped.
void CameraSmoothFollow::FinishMove(bool glide) {
  if (glide) {
    isPlayMove = false;
  } else {
    isChangeTarget = false;
    lastChangeTime = 0;
  }
  ChangeTarget(lastTarget.Alive());
  lastTarget = {};
  wf::Action done = std::move(onFinished);
  onFinished = {};
  done();
}

}  // namespace game
