/*
 * Moves a camera along a chain of cubic Bezier segments, one physics step at a time. CheckProcess
 * advances `time`, whose whole part is the point just left and whose fraction is the way to the
 * next, and Plot turns it into a position. Lens and Turn then use the index of the point being
 * approached. Points wrap round at both ends, so the curve has neighbours everywhere.
 */
#include "presentation/camera_bezier.h"

#include <cmath>

#include "core/event_bus.h"
#include "platform/base/clock.h"
#include "platform/render/camera.h"

namespace game {
namespace {

float FixedDelta() { return wf::Clock::Instance().fixedDeltaTime(); }

// Lists shorter than the points are a data error: their missing entries read as -1, the default marker.
template <class T>
T At(const std::vector<T>& list, int i, T missing) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : missing;
}

float LerpF(float a, float b, float t) { return a + (b - a) * wf::Clamp01(t); }

}  // namespace

float CameraBezier::CheckDefault(float value, SetType str) const {
  if (value != -1) return value;
  switch (str) {
    case SetType::speed: return defaultSpeed;
    case SetType::smooth: return defaultSmooth;
    case SetType::view: return defaultView;
    case SetType::orthographic: return defaultOrthographic;
    default: return value;
  }
}

// Wraps in both directions: with 4 points, k = -1 gives ((-1 % 4) + 4) % 4 = 3. There must be at
// least one point; FixedUpdate sees to that by not moving an empty path.
wf::Vector3 CameraBezier::P(int k) const {
  const int n = count();
  return points[static_cast<std::size_t>(((k % n) + n) % n)];
}

// With 4 points, time 1.5 gives 2, the point ahead; time 3.2 wraps to 0.
int CameraBezier::Segment() const {
  const int n = count();
  return n == 0 ? 0 : static_cast<int>(std::floor(std::fmod(time + 1, static_cast<float>(n))));
}

void CameraBezier::Start() {
  if (!rotations.empty()) transform().set_rotation(wf::Euler(rotations[0]));
}

void CameraBezier::FixedUpdate() {
  if (count() == 0) isAllDown = true;  // nothing to run: done at once
  if (!isAllDown && !isStopCameraShot) {
    Move();
    return;
  }
  ZEventCenter::DispatchEvent(ZEvent(MOVE_COMPLETE, wf::Value(cameraShotDoneId)));
}

void CameraBezier::CheckProcess() {
  const int n = count();
  if (time >= static_cast<float>(n - 1)) isAllDown = true;  // this step still moves; the next one reports
  const bool constant = At(isConstant, 0, 0) == 1;
  time2 += FixedDelta();
  if (constant) {
    // One duration, taken from the last point, covers the path: with 4 points and 2000 ms, one
    // second gives time = 4 * 1 / 2 = 2.
    const float whole = CheckDefault(At(speed, n - 1, -1.0f), SetType::speed) / 1000;
    time = whole > 0 ? static_cast<float>(n) * time2 / whole : static_cast<float>(n);
  } else {
    // Each segment has its own duration. At 800 ms, 0.2 s into the segment after point 1, time is
    // 1 + 0.2 / 0.8 = 1.25. A duration of zero finishes the segment in this step.
    const float dur = CheckDefault(At(speed, Segment(), -1.0f), SetType::speed) / 1000;
    time_F = dur > 0 ? time2 / dur : 1;
    if (time2 >= dur) {
      time_I += 1;
      time_F = 0;
      time2 = 0;
    }
    time = static_cast<float>(time_I) + time_F;
  }
  pt = static_cast<int>(std::floor(time));
  transform().set_position(Plot(time));
}

void CameraBezier::Move() {
  CheckProcess();
  const int whole = static_cast<int>(std::floor(time));
  // A new segment restarts the turn, which counts its own time in newTime.
  if (whole != timeInt) {
    timeInt = whole;
    newTime = 0;
    isRoted = false;
  }
  const int i = Segment();
  Lens(i);
  Turn(i);
}

void CameraBezier::Lens(int i) {
  auto* camera = GetComponent<wf::Camera>();
  if (!camera) return;
  const float o = CheckDefault(At(orthographic, i, -1.0f), SetType::orthographic);
  if (o != -1) {
    camera->orthographic = true;
    // Covers a share of the remaining gap on each step, so the change slows as it nears its goal:
    // with 0.02 s steps, a size of 6 heading for 5 first becomes 5.98.
    camera->orthographicSize = LerpF(camera->orthographicSize, o, FixedDelta());
  } else {
    camera->orthographic = false;
    camera->fieldOfView = LerpF(camera->fieldOfView, CheckDefault(At(view, i, -1.0f), SetType::view), FixedDelta());
  }
}

void CameraBezier::Turn(int i) {
  wf::Transform& tr = transform();
  // A living focus unit takes precedence over the rotations. Directly on top of it there is no
  // direction to look in, so the rotation is kept.
  if (wf::SceneObject* target = At(focus, i, wf::Ref<wf::SceneObject>()).Alive()) {
    const wf::Vector3 towards = target->transform().position() - tr.position();
    if (wf::Magnitude(towards) >= wf::kVectorEpsilon)
      tr.set_rotation(wf::QuatSlerp(tr.rotation(), wf::LookRotation(towards), lerpInterval));
    return;
  }
  if (isRoted || rotations.empty()) return;
  newTime += FixedDelta();
  const int n = count();
  auto rot = [&](int k) {
    const auto at = static_cast<std::size_t>(((k % n) + n) % n);
    // A list shorter than the points repeats its last rotation; the check for an empty list above
    // makes back() valid.
    return at < rotations.size() ? rotations[at] : rotations.back();
  };
  if (At(isConstant, 0, 0) == 1) {
    // The whole path turns evenly from the first point's rotation to the last one's.
    const float share = n > 1 ? wf::Clamp01(time / static_cast<float>(n - 1)) : 1.0f;
    tr.set_rotation(wf::Euler(rot(0) + share * (rot(n - 1) - rot(0))));
    return;
  }
  const float d = At(rotSpeed, i, 0.0f) / 1000;
  // Also catches a missing or zero duration, which would otherwise be a division by zero below.
  if (newTime >= d) {
    newTime = 0;
    isRoted = true;
    return;
  }
  const int s = static_cast<int>(std::floor(time));
  // The angles are blended as plain numbers, so 350 to 10 turns back through 180 and not the short
  // way over 360.
  tr.set_rotation(wf::Euler(rot(s) + newTime / d * (rot(i) - rot(s))));
}

wf::Vector3 CameraBezier::Plot(float t) const {
  const int at = static_cast<int>(std::floor(t));
  const wf::Vector3 p0 = P(at), p1 = P(at + 1);
  // The direction at p0 follows from both its neighbours, and `b` does the same at p1. The next
  // segment computes its `a` from the same three points as this `b`, so the path passes each point
  // without a kink.
  const wf::Vector3 a = wf::Normalized(wf::Normalized(p1 - p0) - wf::Normalized(P(at - 1) - p0));
  const wf::Vector3 b = wf::Normalized(wf::Normalized(P(at + 2) - p1) - wf::Normalized(p0 - p1));
  const float s = CheckDefault(At(smooth, Segment(), -1.0f), SetType::smooth);
  // The smooth value is the distance of the control points from the ends; 0 puts them on the ends
  // and makes the segment straight.
  const wf::Vector3 c1 = p0 + a * s, c2 = p1 - b * s;
  const float u = wf::Clamp01(t - static_cast<float>(at));
  const float v = 1 - u;
  return v * v * v * p0 + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * p1;
}

}  // namespace game
