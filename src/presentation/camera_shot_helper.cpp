/*
 * Set-up calls store their parameters and raise a running flag; the engine callbacks then advance
 * whatever is flagged until the move ends or is cleared. The ramp steps in Update, the orbit and
 * then the dolly in LateUpdate, the fade in FixedUpdate, so moves of different kinds can run side
 * by side. Starting a move of a kind already running overwrites its fields, and the earlier step
 * id is then never reported. Orbit and dolly read their target's position anew on each step and
 * fall back to a stored point once it is gone. Ramp, dolly and fade clear their flag before they
 * raise their event.
 */
#include "presentation/camera_shot_helper.h"

#include <cmath>

#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/scene_node.h"
#include "platform/base/application.h"
#include "platform/base/clock.h"
#include "platform/widgets/ui_sprite.h"
#include "presentation/camera_bezier.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/camera_shot_stage.h"

namespace game {
namespace {

constexpr float kDegToRad = 3.1415927f / 180;
constexpr float kRadToDeg = 57.29578f;

// Holds the newest helper by a reference that is checked for life on every read, so instance()
// gives null after the component is destroyed and nobody has to reset it.
struct LastHelper {
  wf::Ref<CameraShotHelper> made;
};

float FixedDelta() { return wf::Clock::Instance().fixedDeltaTime(); }

void Raise(const char* name, std::int32_t id) { ZEventCenter::DispatchEvent(ZEvent(name, wf::Value(id))); }

// The horizontal radius of an orbit; a height above the distance leaves none rather than no number.
float Radius(float distance, float height) { return std::sqrt(std::max(0.0f, distance * distance - height * height)); }

// Moves by at most maxStep and lands exactly on the goal: from 0 towards 10 with a step of 3 gives
// 3, while from 8 it gives 10. The epsilon test keeps the division below away from a zero length.
wf::Vector3 MoveTowards(wf::Vector3 from, wf::Vector3 to, float maxStep) {
  const wf::Vector3 d = to - from;
  const float length = wf::Magnitude(d);
  if (length <= maxStep || length < wf::kVectorEpsilon) return to;
  return from + d / length * maxStep;
}

// Critically damped approach with a kept velocity; `smoothTime` above 0.
wf::Vector3 SmoothDamp(wf::Vector3 current, wf::Vector3 target, wf::Vector3& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // A cheap fraction in place of e to the power of minus x: for x = 1 it gives 1 / 2.715 = 0.3683,
  // where the true value is 0.3679.
  const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const wf::Vector3 change = current - target;
  const wf::Vector3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  wf::Vector3 out = target + (change + temp) * exp;
  // A positive dot product means the result lies beyond the target as seen from the start. The
  // velocity then becomes zero, since out has just been set to the target. With dt 0 the result
  // equals the start, so this branch and its division are not reached.
  if (glm::dot(target - current, out - target) > 0) {  // never past the goal
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

CameraShotHelper* CameraShotHelper::instance() { return wf::Lazy<LastHelper>().made.Alive(); }

void CameraShotHelper::Awake() { wf::Lazy<LastHelper>().made = wf::Ref<CameraShotHelper>(this); }

void CameraShotHelper::OnDestroy() {
  // A ramp cut short must not leave the game slowed, nor the overlay the screen covered. The camera path is a
  // component of its own and stays until the next path replaces it.
  if (speedApplied_) ShotStage().DelTimeScale(GAMESPEED);
  isCtrlGameSpeed = false;
  Clear();
}

void CameraShotHelper::Update() {
  // Sent on every frame, so a change to IsOpeningMoveUpdate takes effect at the next Update
  // without a further call.
  ShotStage().SetFollowCameraMoving(IsOpeningMoveUpdate);
  if (isCtrlGameSpeed) StepRamp();
}

// Runs after the Update calls of the frame, so targets moved there are already in place. If both
// moves are on, the dolly starts from the position the orbit has just set.
void CameraShotHelper::LateUpdate() {
  if (isCircleCameraMoving) StepOrbit();
  if (isLineRunning) StepDolly();
}

void CameraShotHelper::FixedUpdate() {
  if (isBrightChange) StepFade();
}

// ---- Time-scale ramp. ----

void CameraShotHelper::gameSpeedCtrl(float speed, float from, float wait, float to, std::int32_t id) {
  // A ramp always starts from normal speed: StepRamp works out the first phase from 1, not from
  // the speed in force, so a ramp begun during another one starts over from 1.
  targetSpeed = speed;
  forNormalTime = from;
  targetWaitTime = wait;
  toNormalTime = to;
  gameSpeedId = id;
  speedTime_Temp = 0;
  isTargetSpeeded = false;
  isreturnSpeed = false;
  isCtrlGameSpeed = true;
}

// Goes from 1 to targetSpeed, holds, then goes back to 1. With speed 0.2 and times 1, 2 and 1, the
// scale is 0.6 at t = 0.5, 0.2 from t = 1 to 3, 0.6 at t = 3.5, and the ramp ends at t = 4.
void CameraShotHelper::StepRamp() {
  const wf::Clock& clock = wf::Clock::Instance();
  // The ramp counts unscaled time, otherwise its own slowdown would stretch it: a deltaTime of
  // 0.01 at scale 0.5 counts as 0.02. At scale 0 the division has no result, so a fixed amount per
  // frame keeps the ramp going.
  const float dt = clock.timeScale() <= 0 ? 0.02f : clock.deltaTime() / clock.timeScale();
  speedTime_Temp += dt;
  const float t = speedTime_Temp;
  const float holdEnd = forNormalTime + targetWaitTime;
  // Fractions are held to 0..1: a zero-length ramp is done, and an overshoot never freezes the game.
  if (!isTargetSpeeded) {
    const float share = forNormalTime > 0 ? wf::Clamp01(t / forNormalTime) : 1.0f;
    curSpeed = 1 - (1 - targetSpeed) * share;
  }
  if (isreturnSpeed) {
    const float share = toNormalTime > 0 ? wf::Clamp01((t - holdEnd) / toNormalTime) : 1.0f;
    curSpeed = targetSpeed - (targetSpeed - 1) * share;
  }
  ShotStage().AddTimeScale(curSpeed, GAMESPEED);
  speedApplied_ = true;
  // The phase flags change only after the speed is applied, so the frame that passes the end of
  // the first phase still gets the full targetSpeed through the clamp, and the hold then keeps
  // that exact value.
  if (t >= forNormalTime) isTargetSpeeded = true;
  if (t >= holdEnd) isreturnSpeed = true;
  if (t < holdEnd + toNormalTime) return;
  isCtrlGameSpeed = false;
  speedTime_Temp = 0;
  curSpeed = 1;
  // This leaves an entry of 1 under the GAMESPEED key instead of removing it. speedApplied_ stays
  // true, so OnDestroy still takes the entry out.
  ShotStage().AddTimeScale(1, GAMESPEED);
  // Raised last, when the ramp is already marked as finished, so a listener that starts another
  // ramp does not have its fields reset afterwards.
  Raise(GAMESPEED_DONE, gameSpeedId);
}

// ---- Orbit. ----

void CameraShotHelper::StartOrbit() {
  circle_R = Radius(circle_Distance, circle_High);
  isCircleCameraMoving = true;
}

bool CameraShotHelper::circleAction(std::int32_t id, const std::string& boneName, wf::Vector3 tg, float sp, float dt,
                                    float hg, float sa, std::int32_t isHero, std::int32_t isRight_) {
  // An id below 1 names no unit: the reference stays null and StepOrbit circles the fixed point
  // tg.
  circle_TargetTr = nullptr;
  if (id >= 1) {
    wf::Transform* unit = ShotStage().UnitTransform(isHero == 1, id);
    if (!unit) return false;
    wf::Transform* centre = unit;
    // The bone is searched for only below the unit's third child. With fewer children, or no bone
    // of that name, the unit itself is the centre.
    if (!boneName.empty() && unit->childCount() > 2)
      if (wf::SceneObject* bone = SceneNodeVisitor::FindChild(&unit->GetChild(2)->gameObject(), boneName))
        centre = &bone->transform();
    circle_TargetTr = wf::Ref<wf::Transform>(centre);
  }
  circle_angled = sa;
  // Here dt is the distance from the centre to the camera, not a time step; hg is the height above
  // the centre and sa the starting angle in degrees.
  circle_Distance = dt;
  circle_High = hg;
  circle_TargetPos = tg;
  circle_Speed = sp;
  isRight = isRight_;
  StartOrbit();
  return true;
}

bool CameraShotHelper::circleAction_default(std::int32_t id, const std::string& boneName, wf::Vector3 tg,
                                            std::int32_t isRight_, float sp, std::int32_t isHero) {
  circle_TargetTr = nullptr;
  if (id >= 1) {
    wf::Transform* unit = ShotStage().UnitTransform(isHero == 1, id);
    if (!unit) return false;
    wf::Transform* centre = unit;
    if (!boneName.empty())
      if (wf::SceneObject* bone = SceneNodeVisitor::FindChild(&unit->gameObject(), boneName))
        centre = &bone->transform();
    circle_TargetTr = wf::Ref<wf::Transform>(centre);
  }
  // Distance, height and angle are all taken from where the camera stands, so the orbit starts
  // there without a jump.
  const wf::Vector3 camera = transform().position();
  const wf::Vector3 c = circle_TargetTr ? circle_TargetTr->position() : tg;
  circle_Distance = wf::Distance(camera, c);
  circle_High = camera.y - c.y;
  // Distance and height give back the horizontal radius: a camera at (3, 4, 4) from the centre has
  // a squared distance of 41, less 16 for the height, so r = 5.
  const float r = Radius(circle_Distance, circle_High);
  const float dx = camera.x - c.x, dz = camera.z - c.z;
  if (r <= 0) {
    circle_angled = 0;  // straight above the centre: any bearing will do
  } else if (dx >= 0) {
    // The angle must fit StepOrbit, where x goes with the cosine and z with the sine. This half
    // covers -90 to 90: dz = 4 and r = 5 give about 53 degrees. The clamp stops a rounding error
    // just past 1 from yielding no number.
    circle_angled = std::asin(wf::Clamp(dz / r, -1, 1)) * kRadToDeg;
  } else if (dz < 0) {
    // Behind the centre on both axes the angle lies between -180 and -90: dx / r = -0.707 gives
    // -45, less 90 makes -135.
    circle_angled = std::asin(wf::Clamp(dx / r, -1, 1)) * kRadToDeg - 90;
  } else {
    // What remains is negative x with z at 0 or above, where the arc cosine gives the range from
    // 90 to 180 directly.
    circle_angled = std::acos(wf::Clamp(dx / r, -1, 1)) * kRadToDeg;
  }
  circle_TargetPos = tg;
  circle_Speed = sp;
  isRight = isRight_;
  StartOrbit();
  return true;
}

bool CameraShotHelper::circleAction_Effect(std::int32_t id, float sp, float dt, float hg, float sa,
                                           std::int32_t isRight_) {
  circle_TargetTr = nullptr;
  auto& recorded = CameraShotMgr::Instance().effectDic;
  auto found = recorded.find(id);
  // An effect that was recorded but has since been destroyed counts as missing, just like an id
  // that was never recorded.
  wf::SceneObject* effect = found == recorded.end() ? nullptr : found->second.Alive();
  if (!effect) return false;
  circle_TargetTr = wf::Ref<wf::Transform>(&effect->transform());
  const float a = sa * kDegToRad;
  transform().set_position(effect->transform().position() + wf::Vector3(std::sin(a) * dt, hg, std::cos(a) * dt));
  circle_angled = sa;
  circle_Speed = sp;
  circle_Distance = dt;
  circle_High = hg;
  isRight = isRight_;
  StartOrbit();
  return true;
}

void CameraShotHelper::StepOrbit() {
  // Worked out from distance and height on each step, so a change to either field shows at once.
  // Distance 5 and height 3 give a radius of 4.
  circle_R = Radius(circle_Distance, circle_High);
  const float step = circle_Speed * FixedDelta();
  // Speed is in degrees per second of fixed time: 50 with a fixed step of 0.02 turns by 1 degree
  // per call. An isRight of 1 raises the angle; any other value lowers it.
  circle_angled += isRight == 1 ? step : -step;
  // Keeps the angle strictly between -360 and 360 for steps below a full turn, without moving the
  // goal: 360.5 becomes 0.5.
  if (circle_angled >= 360) circle_angled -= 360;
  if (circle_angled <= -360) circle_angled += 360;
  wf::Transform& camera = transform();
  wf::Transform* target = circle_TargetTr.Alive();
  const wf::Vector3 c = target ? target->position() : circle_TargetPos;
  const float a = circle_angled * kDegToRad;
  const wf::Vector3 goal(c.x + circle_R * std::cos(a), c.y + circle_High, c.z + circle_R * std::sin(a));
  curCirclePos = goal;
  // The camera trails the goal instead of sitting on it. It covers half the gap, and with a live
  // target also 8 fixed steps' worth of the rest: with a gap of 10 and a fixed step of 0.02 that
  // is 5 plus 0.8.
  wf::Vector3 at = wf::Lerp(camera.position(), goal, 0.5f);
  if (target) at += wf::Normalized(goal - at) * (FixedDelta() * wf::Distance(at, goal) * 8);
  camera.set_position(at);
  // Must follow set_position, because the view direction depends on where the camera now stands.
  camera.LookAt(c);
}

// ---- Dolly. ----

bool CameraShotHelper::lineMoveCtrl(std::int32_t targetId, std::int32_t isHero, wf::Vector3 targetPos, float stopDis,
                                    float time, std::int32_t isDamp_, std::int32_t curCameraShotId_) {
  line_Tr = nullptr;
  wf::Vector3 t = targetPos;
  if (targetId > 0) {
    wf::Transform* unit = ShotStage().UnitTransform(isHero == 1, targetId);
    if (!unit) return false;
    line_Tr = wf::Ref<wf::Transform>(unit);
    t = unit->position();
  }
  const wf::Vector3 camera = transform().position();
  // The stopping point lies on the line from target to camera: 10 away with a stopDis of 3, the
  // camera has 7 to go, which becomes lineMidDis. These lengths are measured once and set the
  // speed of the undamped dolly, even if the target moves later.
  lineTarget_Temp = t + wf::Normalized(camera - t) * stopDis;
  lineTruthDis = wf::Distance(camera, t);
  lineMidDis = wf::Distance(camera, lineTarget_Temp);
  lineCameraShotId = curCameraShotId_;
  isDamp = isDamp_;
  lineTargetPos = targetPos;
  lineTargetDis = stopDis;
  lineTime = time;
  isLineRunning = true;
  return true;
}

void CameraShotHelper::StepDolly() {
  const wf::Clock& clock = wf::Clock::Instance();
  if (clock.timeScale() <= 0) return;  // a paused game holds the dolly where it is
  wf::Transform& camera = transform();
  wf::Transform* target = line_Tr.Alive();
  const wf::Vector3 t = target ? target->position() : lineTargetPos;
  // A stop distance of -1 means moving right up to the target; it is not used as a length in this
  // step.
  const bool allTheWay = lineTargetDis == -1;
  auto goalFrom = [&](wf::Vector3 at) { return allTheWay ? t : t + wf::Normalized(at - t) * lineTargetDis; };
  wf::Vector3 at = camera.position();
  const wf::Vector3 goal = goalFrom(at);
  if (lineTime <= 0) {
    at = goal;  // no time to take: there at once
  } else if (isDamp == 1) {
    // With damping, lineTime is a smoothing time and not the length of the move. The field `zero`
    // carries the velocity from one frame to the next, so it is not a constant.
    at = SmoothDamp(at, goal, zero, lineTime, clock.deltaTime());
  } else {
    const float span = allTheWay ? lineTruthDis : lineMidDis;
    // Undamped, the whole span takes lineTime in unscaled seconds: 7 units in 2 seconds is 3.5 per
    // second, whatever the time scale.
    at = MoveTowards(at, goal, span / lineTime * (clock.deltaTime() / clock.timeScale()));
  }
  camera.set_position(at);
  // The goal is taken again from the new position, and the small tolerance lets the damped
  // approach finish, as it only creeps towards its goal.
  if (wf::Distance(at, goalFrom(at)) > 0.01f) return;
  isLineRunning = false;
  Raise(LINE_DONE, lineCameraShotId);
}

// ---- Fade. ----

void CameraShotHelper::SetOverlayAlpha(float alpha) {
  wf::SceneObject* overlay = brightUI.Alive();
  if (!overlay) return;
  // The clamp matters on the last step of a fade, where the elapsed share can pass 1 and 1 - share
  // drops below 0.
  if (auto* texture = overlay->GetComponentInChildren<wf::UITexture>(true)) texture->set_alpha(wf::Clamp01(alpha));
}

void CameraShotHelper::StartFade(std::int32_t id, float time, std::int32_t stepId) {
  brightId = id;
  brightTime = time;
  curCameraShotId = stepId;
  isBrightChange = true;
}

void CameraShotHelper::brightChange(std::int32_t brightId_, float time, std::int32_t curCameraShotId_) {
  // For brightId 0 the overlay goes from opaque to clear, for 1 from clear to opaque. The starting
  // alpha is set before the fade begins, so the first visible frame is already right.
  time_Temp = 0;
  if (brightUI.Alive()) {
    SetOverlayAlpha(brightId_ == 1 ? 0 : 1);
    StartFade(brightId_, time, curCameraShotId_);
    return;
  }
  // Each load remembers its own number. If load 1 is on its way and Clear raises the counter to 2,
  // the object that lands is destroyed instead of being shown.
  const std::uint64_t load = ++overlayLoad_;
  // The load may land after this component is gone, so the callback holds a checked reference and
  // not the bare pointer.
  wf::Ref<CameraShotHelper> self(this);
  ShotStage().InstantiateAsync(BRIGHT_UI, [self, load, brightId_, time, curCameraShotId_](wf::SceneObject* made) {
    CameraShotHelper* helper = self.Alive();
    if (!helper || helper->overlayLoad_ != load) {  // cleared or replaced meanwhile
      if (made) wf::Destroy(made);
      return;
    }
    if (made) {
      wf::Transform& tr = made->transform();
      tr.SetParent(ShotStage().OverlayParent(), false);
      // Local values are relative to the parent, so they are set once the overlay hangs below it.
      tr.set_localPosition({0, 0, 0});
      tr.set_localScale({1, 1, 1});
      tr.set_localEulerAngles({0, 0, 0});
      helper->brightUI = wf::Ref<wf::SceneObject>(made);
      helper->SetOverlayAlpha(brightId_ == 0 ? 1 : 0);
    } else {
      EDebug::LogError(std::string("fade overlay missing: ") + BRIGHT_UI);
    }
    helper->StartFade(brightId_, time, curCameraShotId_);  // without an overlay it still ends on time
  });
}

// After 0.5 of 2 seconds the share is 0.25, which gives alpha 0.75 for brightId 0 and 0.25 for 1.
// A time of 0 or less counts as a full share and ends the fade on its first step.
void CameraShotHelper::StepFade() {
  time_Temp += FixedDelta();
  const float share = brightTime > 0 ? time_Temp / brightTime : 1.0f;
  if (brightId == 0) SetOverlayAlpha(1 - share);
  if (brightId == 1) SetOverlayAlpha(share);
  if (brightTime > time_Temp) return;
  time_Temp = 0;
  isBrightChange = false;
  Raise(BRIGHT_DONE, curCameraShotId);
}

// Ends the fade without raising BRIGHT_DONE, so a step waiting for that event gets no completion
// from here.
void CameraShotHelper::Clear() {
  ++overlayLoad_;  // a load still on its way is dropped when it lands
  isBrightChange = false;
  time_Temp = 0;
  if (wf::SceneObject* overlay = brightUI.Alive()) wf::DestroyImmediate(overlay);
  brightUI = nullptr;
}

// ---- Camera path. ----

void CameraShotHelper::Preview(const std::vector<wf::Vector3>& points, const std::vector<wf::Vector3>& rots,
                               const std::vector<float>& speeds, const std::vector<std::int32_t>& focusIds,
                               const std::vector<std::int32_t>& isHeros, const std::vector<float>& smooths,
                               const std::vector<float>& views, const std::vector<float>& rotSpeed,
                               const std::vector<std::int32_t>& isClockWise, const std::vector<float>& orthographics,
                               std::int32_t id, const std::vector<std::int32_t>& isConstants) {
  // Removed at once and not at the end of the frame, so the old path is gone before the new one is
  // added to the same object.
  if (auto* old = gameObject().GetComponent<CameraBezier>()) wf::DestroyImmediate(old);
  auto* path = gameObject().AddComponent<CameraBezier>();
  cameraBezier = wf::Ref<CameraBezier>(path);
  // The number of points sets the length of the path, and shorter lists are filled up: three
  // points with a single speed give that speed, then -1 and -1.
  auto at = [](const auto& list, std::size_t i, auto missing) { return i < list.size() ? list[i] : missing; };
  for (std::size_t i = 0; i < points.size(); ++i) {
    path->points.push_back(points[i]);
    path->rotations.push_back(at(rots, i, wf::Vector3(0, 0, 0)));
    path->speed.push_back(at(speeds, i, -1.0f));
    const std::int32_t focusId = at(focusIds, i, -1);
    const std::int32_t hero = at(isHeros, i, 0);
    wf::Ref<wf::SceneObject> focus;
    if (focusId != -1) {
      if (wf::Transform* unit = ShotStage().UnitTransform(hero == 1, focusId))
        focus = wf::Ref<wf::SceneObject>(&unit->gameObject());
      else
        EDebug::LogWarning("camera path focus missing: " + std::to_string(focusId));
    }
    // Pushed even when it is null, so that index i means the same point in every list of the path.
    path->focus.push_back(focus);
    path->smooth.push_back(at(smooths, i, -1.0f));
    path->view.push_back(at(views, i, -1.0f));
    path->rotSpeed.push_back(at(rotSpeed, i, 0.0f));
    path->isClockWise.push_back(at(isClockWise, i, 0));
    path->orthographic.push_back(at(orthographics, i, -1.0f));
    path->isHero.push_back(hero);
    path->isConstant.push_back(at(isConstants, i, 0));
  }
  path->cameraShotDoneId = id;
}

}  // namespace game
