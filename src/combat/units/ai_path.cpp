/*
 * Turns a target into a velocity for the current frame. Once Start has run, a routine calls
 * TrySearchPath, which asks the seeker for a path, and OnPathComplete stores the result.
 * CalculateVelocity then steers along the stored path and moves currentWaypointIndex on as
 * waypoints come near. canSearchAgain ties the two sides together: a search lowers it and the
 * completion raises it, so the routine does not start a second search over a running one.
 */
#include "combat/units/ai_path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/edebug.h"
#include "core/estring.h"
#include "platform/base/clock.h"

namespace game {

namespace {

float Now() { return wf::Clock::Instance().time(); }

wf::Vector3 Flat(wf::Vector3 v) { return {v.x, 0, v.z}; }

}  // namespace

AIPath::~AIPath() = default;

wf::Seeker::PathCallback AIPath::PathCompleteCallback() {
  return wf::Seeker::PathCallback::Bind<&AIPath::OnPathComplete>(this);
}

void AIPath::Awake() {
  seeker = GetComponent<wf::Seeker>();
  tr = &transform();
  controller = GetComponent<wf::CharacterController>();
  navController = GetComponent<wf::NavmeshController>();
  rvoController = GetComponent<wf::LocalAvoidanceController>();
  if (auto* rvo = rvoController.Alive()) rvo->enableRotation = false;
  rigid = GetComponent<wf::Rigidbody>();
}

void AIPath::Start() {
  startHasRun = true;
  // The qualified call runs this class's enable step even if a subclass overrides OnEnable.
  AIPath::OnEnable();
}

void AIPath::OnEnable() {
  canSearchAgain = true;
  // A time this far back makes the first TrySearchPath see repathRate as long past, so it need not
  // wait.
  lastRepath = -9999;
  lastFoundWaypointPosition = GetFeetPosition();
  // An enable that comes before Start stops here; Start sets the flag and calls again, so the
  // callback and the routine are set up once.
  if (!startHasRun) return;
  if (auto* s = seeker.Alive()) s->AddPathCallback(PathCompleteCallback());
  repeatSearch_ = StartRoutine(RepeatTrySearchPath());
}

void AIPath::OnDisable() {
  if (auto* s = seeker.Alive()) {
    auto pending = s->GetCurrentPath();
    if (!canSearchAgain && pending && !pending->IsDone()) pending->Fail("the walker was disabled");
  }
  // The claim taken in OnPathComplete is given back before the share is dropped.
  if (path) path->Release(this);
  path.reset();
  if (auto* s = seeker.Alive()) s->RemovePathCallback(PathCompleteCallback());
  if (repeatSearch_) StopRoutine(repeatSearch_);
  repeatSearch_ = {};
}

float AIPath::TrySearchPath() {
  float since = Now() - lastRepath;
  if (since >= repathRate && canSearchAgain && canSearch && target) {
    SearchPath();
    return repathRate;
  }
  // With repathRate 0.5 and 0.2 seconds gone the wait is 0.3. If the time is up but a search is
  // still running or there is no target, the wait is 0 and the routine soon tries again.
  return std::max(0.0f, repathRate - since);
}

wf::Routine AIPath::RepeatTrySearchPath() {
  for (;;) {
    float wait = TrySearchPath();
    co_await wf::WaitForSeconds(wait);
  }
}

std::shared_ptr<wf::Path> AIPath::SearchPath() {
  if (!target) throw std::logic_error("Target is null");
  lastRepath = Now();
  IsSearchPathing = true;
  canSearchAgain = false;
  auto* s = seeker.Alive();
  if (!s) throw std::logic_error("the walker has no path seeker");
  return s->StartPath(GetFeetPosition(), target->position());
}

void AIPath::OnPathComplete(wf::Path* p) {
  if (!p) return;
  // The seeker holds the path it completes; keeping a share of it is what claiming means here.
  std::shared_ptr<wf::Path> result;
  if (auto* s = seeker.Alive(); s && s->GetCurrentPath().get() == p) result = s->GetCurrentPath();
  canSearchAgain = true;
  IsSearchPathing = false;
  // Claimed before the error check, so each exit below must either release the path or keep it in
  // path. A failed search leaves the old path in use.
  p->Claim(this);
  if (p->error) {
    p->Release(this);
    EDebug::Log(EString::EFormat("{0} path error:{1}", {wf::Value(gameObject().name()), wf::Value(p->errorLog)}));
    return;
  }
  if (!result) {
    p->Release(this);
    return;
  }
  if (path) path->Release(this);
  path = std::move(result);
  currentWaypointIndex = 0;
  targetReached = false;
  if (!closestOnPathCheck) return;
  // Advance the waypoint index over the ground covered while the search ran.
  wf::Vector3 p1 = Now() - lastFoundWaypointTime < 0.3f ? lastFoundWaypointPosition : path->originalStartPoint;
  wf::Vector3 d = GetFeetPosition() - p1;
  float length = wf::Magnitude(d);
  int steps = static_cast<int>(length / pickNextWaypointDist);
  wf::Vector3 dir = wf::Normalized(d);
  for (int k = 0; k <= steps; ++k) {
    // Called for its effect on currentWaypointIndex; the velocity is dropped.
    CalculateVelocity(p1);
    p1 += dir;
  }
}

wf::Vector3 AIPath::GetFeetPosition() {
  wf::Vector3 p = transform().position();
  if (rvoController || controller) p -= transform().up() * 0.5f;
  return p;
}

void AIPath::RotateTowards(wf::Vector3 dir) {
  if (dir == wf::Vector3(0, 0, 0)) return;
  auto& t = transform();
  wf::Quaternion from = t.rotation();
  wf::Quaternion to = wf::LookRotation(dir);
  wf::Quaternion q = wf::QuatSlerp(from, to, turningSpeed * wf::Clock::Instance().deltaTime());
  // Keeps the turn about the vertical axis alone, so a target above or below does not tilt the
  // unit.
  wf::Vector3 euler = wf::EulerAngles(q);
  t.set_eulerAngles({0, euler.y, 0});
}

float AIPath::XZSqrMagnitude(wf::Vector3 a, wf::Vector3 b) {
  float dx = b.x - a.x;
  float dz = b.z - a.z;
  return dx * dx + dz * dz;
}

wf::Vector3 AIPath::CalculateVelocity(wf::Vector3 currentPosition) {
  if (!path) return {0, 0, 0};
  auto& vPath = path->vectorPath;
  if (vPath.empty()) return {0, 0, 0};
  // A one-point path gets the current position in front, because the steering below needs a
  // segment from index - 1 to index.
  if (vPath.size() == 1) vPath.insert(vPath.begin(), currentPosition);
  const auto count = static_cast<std::int32_t>(vPath.size());
  currentWaypointIndex = std::max(std::min(currentWaypointIndex, count - 1), 1);
  const float pickSqr = pickNextWaypointDist * pickNextWaypointDist;
  // Height is ignored and the last waypoint is never skipped. With a pick distance of 2, a
  // waypoint 1.5 away gives 2.25 < 4 and is passed.
  while (currentWaypointIndex < count - 1 &&
         XZSqrMagnitude(vPath[static_cast<std::size_t>(currentWaypointIndex)], currentPosition) < pickSqr) {
    lastFoundWaypointPosition = currentPosition;
    lastFoundWaypointTime = Now();
    ++currentWaypointIndex;
  }
  const auto index = static_cast<std::size_t>(currentWaypointIndex);
  wf::Vector3 tp = CalculateTargetPoint(currentPosition, vPath[index - 1], vPath[index]);
  wf::Vector3 dir = Flat(tp - currentPosition);
  float dist = wf::Magnitude(dir);
  float slowdown = wf::Clamp01(dist / slowdownDistance);
  targetDirection = dir;
  targetPoint = tp;
  if (dist <= endReachedDistance) {
    // The flag holds until a new path arrives, so OnTargetReached runs once per path.
    if (!targetReached) {
      targetReached = true;
      OnTargetReached();
    }
    return {0, 0, 0};
  }
  wf::Vector3 forward = transform().forward();
  // minMoveScale keeps some speed when the unit faces away from its direction, where the dot
  // product is zero or negative.
  float sp = speed * std::max(glm::dot(wf::Normalized(dir), forward), minMoveScale) * slowdown;
  float dt = wf::Clock::Instance().deltaTime();
  // Limits one frame's step to twice the remaining distance; a zero dt would divide by zero.
  if (dt > 0) sp = wf::Clamp(sp, 0, 2 * dist / dt);
  return forward * sp;
}

wf::Vector3 AIPath::CalculateTargetPoint(wf::Vector3 p, wf::Vector3 a, wf::Vector3 b) const {
  a.y = p.y;
  b.y = p.y;
  float magn = wf::Magnitude(a - b);
  // Two waypoints at the same place would make both divisions below divide by zero.
  if (magn == 0) return a;
  wf::Vector3 ab = b - a;
  float c = wf::Clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
  wf::Vector3 q = a + ab * c;
  // The look-ahead shrinks as the unit strays from the segment. On a segment 10 long, 3 along and
  // 0.4 to the side, with forwardLook 1: c is 0.3, look is 0.6, f is 0.36, so the aim lies 3.6
  // along.
  float look = wf::Clamp(forwardLook - wf::Magnitude(q - p), 0, forwardLook);
  float f = wf::Clamp(c + look / magn, 0, 1);
  return a + ab * f;
}

}  // namespace game
