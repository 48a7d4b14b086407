/*
 * Moves and turns the unit, and gives attackers their places on a ring around it. Arrive and
 * RequestAstarPath put the hidden move target at the wanted point and then search a path;
 * OnTargetReached runs the callbacks that UpdateTargetPos queued. getAtkpos turns an attacker's
 * direction into a ring index with VectorAngle and getposid, and marks that index in isAtkpoint.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/rules/fight_ctrl.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "core/util.h"
#include "platform/base/clock.h"

namespace game {

void CombatEntity::OnTargetReached() {
  // Callbacks that a callback queues wait for the next arrival.
  auto calls = std::move(OnTargetCalls);
  OnTargetCalls.clear();
  for (auto& call : calls) call();
}

// Records the destination and the present position and queues the callback; it starts no path
// search itself. An empty callback is not queued.
void CombatEntity::UpdateTargetPos(wf::Vector3 targetPos, wf::Action OnTargetCall) {
  CombatLink::Current().AddData(ReplayExecuteType::Move, *this, {wf::Value(targetPos), wf::Value(position())});
  if (!OnTargetCall.IsEmpty()) OnTargetCalls.push_back(std::move(OnTargetCall));
}

void CombatEntity::StopMove(bool isPlayAnim) {
  CombatLink::Current().AddData(ReplayExecuteType::StopMove, *this,
                                {wf::Value(isPlayAnim), wf::Value(transform().eulerAngles()), wf::Value(position())});
  set_canMove(false);
  // While a skill is in use the idle animation is held back, so that it does not replace the
  // skill's own.
  bool casting = fightCtrl && fightCtrl->isUsingSkill();
  if (isPlayAnim && characterAnim && !casting) characterAnim->Play(AnimationRunner::AniType::idle, 0, false);
}

void CombatEntity::SetRunSpeed(float value) {
  // Based on originSpeed, so repeated calls do not add up: with 4 as origin, 1.5 gives 6 and a
  // later 1 gives 4 again.
  speed = originSpeed * value;
  if (auto* runner = characterAnim.Alive()) runner->SetRunSpeed(value);
}

void CombatEntity::FendMove() {
  wf::Vector3 velocity = CalculateVelocity(GetFeetPosition());
  RotateTowards(targetDirection);
  transform().Translate(velocity * wf::Clock::Instance().deltaTime(), true);
  UpdateYPos();
}

void CombatEntity::LookAt(wf::Vector3 point) {
  wf::Vector3 dir = point - position();
  // Dropping the height keeps the unit upright when the point lies higher or lower. LookAtTarget
  // passes the height on.
  dir.y = 0;
  transform().set_rotation(wf::LookRotation(dir));
}

void CombatEntity::LookAtTarget(wf::Vector3 point) {
  if (auto* t = pTarget.Alive()) t->transform().set_position(point);
  transform().LookAt(point);
}

void CombatEntity::Arrive(wf::Vector3 point) {
  if (auto* t = pTarget.Alive()) t->transform().set_position(point);
  set_canMove(true);
  SearchPath();
}

// Unlike Arrive this does not turn movement on. The callback is added before the search starts, so
// it cannot miss the result, and RemovePathCallback takes it off again.
void CombatEntity::RequestAstarPath(wf::Vector3 point, const wf::Seeker::PathCallback& callback) {
  if (auto* t = pTarget.Alive()) t->transform().set_position(point);
  if (auto* s = seeker.Alive()) s->AddPathCallback(callback);
  SearchPath();
}

void CombatEntity::RemovePathCallback(const wf::Seeker::PathCallback& callback) {
  if (auto* s = seeker.Alive()) s->RemovePathCallback(callback);
}

void CombatEntity::UpdateYPos() { set_position(Util::GetPhysicsPos(position())); }

// Widens the 0 to 180 degrees of wf::Angle to a full turn, using the sign of the cross product's
// y. From (0,0,1) to (1,0,0) that y is 1, so the result is 360 - 90 = 270; from (0,0,-1) it is 90.
float CombatEntity::VectorAngle(wf::Vector3 from, wf::Vector3 to) {
  float angle = wf::Angle(from, to);
  return glm::cross(from, to).y > 0 ? 360 - angle : angle;
}

std::int32_t CombatEntity::getposid(std::int32_t i) {
  const std::int32_t n = pointNum;
  // Without a usable table the index goes back unchanged, not even wrapped.
  if (n <= 0 || isAtkpoint.size() < static_cast<std::size_t>(n)) return i;
  // The remainder of a negative number is negative in C++, hence the second step: with n = 12, -1
  // becomes 11.
  auto wrap = [n](std::int32_t v) { return ((v % n) + n) % n; };
  auto isFree = [this](std::int32_t v) { return !isAtkpoint[static_cast<std::size_t>(v)]; };
  const std::int32_t start = wrap(i);
  if (isFree(start)) return start;
  // Running offsets -1, +2, +3, -4, -5, ...; a full lap of probes, then the first free point, else the start.
  std::int32_t cur = start;
  for (std::int32_t k = 1; k <= 2 * n; ++k) {
    // Each offset is added to the last probe, not to the start: from 5 the probes are 4, 6, 9, 5,
    // 0. Points can repeat, which is why a plain scan follows. When all are taken the start is
    // shared.
    cur = wrap(cur + ((k == 2 || k == 3) ? k : -k));
    if (isFree(cur)) return cur;
  }
  for (std::int32_t v = 0; v < n; ++v)
    if (isFree(v)) return v;
  return start;
}

wf::Vector3 CombatEntity::getAtkpos(CombatEntity& killer) {
  if (unitType() == UnitType::GoldBox || pointNum <= 0) return position();
  float angle = VectorAngle(killer.position() - position(), {1, 0, 0});
  EDebug::Log(angle);
  // A place is chosen once for each pairing; later calls keep killer.atkpoint and only work out
  // its position anew from where this unit now stands.
  if (!(killer.atkpointEntity == wf::Ref<CombatEntity>(this))) {
    // The ring's step is a whole number of degrees, and half the ring a whole number of points (below); a ring of
    // more than 360 points still steps by one degree.
    // NOLINTNEXTLINE(bugprone-integer-division)
    const float step = static_cast<float>(std::max(1, 360 / pointNum));
    std::int32_t k = getposid(static_cast<std::int32_t>(angle / step));
    killer.atkpointEntity = this;
    killer.atkpoint = k;
    // The check is needed because getposid may return an index outside the table.
    if (k >= 0 && static_cast<std::size_t>(k) < isAtkpoint.size()) isAtkpoint[static_cast<std::size_t>(k)] = true;
  }
  float r = killer.atkRange;
  // A ring of one point has no half ring to divide by: its only point lies at angle 0.
  // NOLINTNEXTLINE(bugprone-integer-division)
  const float halfRing = static_cast<float>(std::max(1, pointNum / 2));
  // With 12 points, index 3 gives 3 * pi / 6, a quarter turn, so a range of 2 puts the place 2
  // along z.
  float theta = static_cast<float>(killer.atkpoint) * std::numbers::pi_v<float> / halfRing;
  return position() + wf::Vector3(r * std::cos(theta), 0, r * std::sin(theta));
}

}  // namespace game
