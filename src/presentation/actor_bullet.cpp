/*
 * Flies an effect instance along a list of waypoints, lands skill hits on the enemies it overlaps,
 * and keeps a two-point line between two transforms until its time is up. Setup turns the target
 * and the effect's settings into waypoints and raises IsDo, at once or after a delay. Each Update
 * then moves first and tests hits second. When the waypoints run out, MoveEnd leads to OnEnd,
 * after a wait if the instance has a trail time, and OnEnd hands the instance to the effect
 * manager. Init must bind the transform before Setup, which otherwise does nothing.
 */
#include "presentation/actor_bullet.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "combat/rules/fight_formula.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "core/event_bus.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/skill_cfg.h"
#include "fight/game_mgr.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/render/effects.h"
#include "presentation/camera_shot_mgr.h"
#include "presentation/effect_mgr.h"
#include "ui/skill_hurt_show.h"

namespace game {

namespace {

float Now() { return wf::Clock::Instance().time(); }

bool Alive(const CombatEntity* unit) { return unit && !unit->isDeath; }

// Compares the bounds of both colliders, not their exact shapes. A missing collider on either side
// counts as no overlap, so a projectile without one flies its path and hits nobody.
bool Overlap(wf::Collider* mine, CombatEntity& unit) {
  wf::BoxCollider* box = unit.boxCollider();
  return mine && box && mine->bounds().Intersects(box->bounds());
}

SkillHurtShow* Counter() {
  GameMgr* fight = GameMgr::instance();
  return fight ? fight->UIskillHurtShow.get() : nullptr;
}

}  // namespace

wf::Transform* HitPointOf(wf::Transform& unit) {
  if (auto* point = unit.Find("Bipbehit")) return point;
  return unit.Find("waistpoint");
}

void ActorBullet::Init(wf::SceneObject* effGO) {
  tr = wf::Ref<wf::Transform>(effGO ? &effGO->transform() : nullptr);
  c = wf::Ref<wf::Collider>(effGO ? effGO->GetComponent<wf::Collider>() : nullptr);
}

void ActorBullet::Setup(const wf::Ref<CombatEntity>& target, float flySpeed, wf::Vector3 aimAt, UnitTag tag,
                        const wf::Ref<CombatEntity>& owner, bool damaging, wf::Transform* startTr, std::int32_t skill) {
  (void)tag, (void)startTr;  // the projectile starts where the manager put its instance
  EffectCtrl* instance = effCtrl();
  wf::Transform* self = tr.Alive();
  if (!instance || !self) return;
  // MoveEnd may have switched the trail body off, so a reused instance needs it on again. Clearing
  // the trail drops the points left from an earlier flight.
  if (instance->isTrail) {
    if (auto* body = instance->trailTr.Alive()) body->gameObject().SetActive(true);
    if (auto* trail = instance->trailrendere.Alive()) trail->Clear();
  }
  // A ground point is raised by 0.85, so (2, 0, 5) is aimed at as (2, 0.85, 5). A living target
  // reference replaces this value below.
  wf::Vector3 aim = aimAt + wf::Vector3(0, 0.85f, 0);
  targetTr = {};
  if (CombatEntity* unit = target.Alive()) {
    wf::Transform* point = HitPointOf(unit->transform());
    targetTr = wf::Ref<wf::Transform>(point);
    // A unit without a hit point is aimed at as a point on the ground is.
    aim = point ? point->position() : unit->transform().position() + wf::Vector3(0, 0.85f, 0);
  }
  targetEntity = target;
  // SetParabolaPath reads its end point from targetPosition, so this must be set before the paths
  // are built.
  targetPosition = aim;
  self->LookAt(aim);
  delayList.clear();
  const float showtime = instance->effectVO ? instance->effectVO->showtime : 0;
  if (showtime > 0) {
    std::weak_ptr<EffectCtrl> alive = instance->weak_from_this();
    delayList.push_back(BehaviourUtil::DelayCall(showtime, [this, alive] {
      if (alive.lock()) IsDo = true;
    }));
  } else {
    IsDo = true;
  }
  speed = flySpeed;
  host = owner;
  skillID = skill;
  mpJson = nullptr;
  isatk = false;
  // With skill 0, isatk stays false whatever was passed in, and both OnEnter and OnStay return
  // without a hit.
  if (skillID != 0) {
    mpJson = CSDatacfgManager::Instance().GetskillCfg(skillID);
    if (mpJson) {
      Hurt_times = mpJson->Hurt_times;
      damage_time = mpJson->damage_time;
      // The count starts full: the blow on entry needs no wait, while the first repeat comes only
      // after damage_time has run down.
      repeatLeft_ = damage_time;
    }
    isatk = damaging;
  }
  paths.clear();
  if (instance->effectVO && instance->effectVO->isparabola != 0)
    SetParabolaPath(paths, instance->effectVO->isparabola);
  else
    paths.push_back(aim);
  beforflyAngle = VectorAngle(self->position(), aim);
}

// Appends ten points: nine at steps of a ninth of the way, then the exact target. The lift is a
// parabola that is zero at both ends and h halfway. With d = 9 and h = 2, point 3 has e = 3 and a
// lift of 2.67 - 0.89 = 1.78.
void ActorBullet::SetParabolaPath(std::vector<wf::Vector3>& out, std::int32_t type) {
  wf::Transform* self = tr.Alive();
  EffectCtrl* instance = effCtrl();
  if (!self || !instance || !instance->effectVO) return;
  const wf::Vector3 from = self->position(), to = targetPosition;
  const wf::Vector3 step = (to - from) / 9.0f;
  const float d = wf::Distance(from, to);
  // The height is capped at half the distance, which keeps short shots flat: with d = 4 and a set
  // height of 5, h is 2.
  float h = std::min(d * 0.5f, instance->effectVO->parabolaHight);
  auto& random = wf::Random::Instance();
  if (type == 2) h = random.Range(0.8f * h, h);
  float theta = 1.5707964f;
  // Type 2 scatters its arcs: the angle lies between 20 and 160 degrees, so they lean to either
  // side along the world's x axis. Other types keep 90 degrees and bend straight up.
  if (type == 2) theta = random.Range(0.34906587f, 2.792527f);
  const wf::Vector3 bend(std::cos(theta), std::sin(theta), 0);
  for (int i = 0; i <= 8; ++i) {
    const float e = d / 9 * static_cast<float>(i);
    // The test on d avoids a division by zero when start and target coincide.
    const float lift = d > 0 ? 4 * h / d * e - 4 * h / (d * d) * e * e : 0;
    out.push_back(from + step * static_cast<float>(i) + bend * lift);
  }
  out.push_back(to);
}

// Turns the unsigned angle to the z axis into a heading from 0 to 360, with the sign taken from
// the cross product: a direction along +x gives 90, one along -x gives 270.
float ActorBullet::VectorAngle(wf::Vector3 from, wf::Vector3 to) {
  const wf::Vector3 v = to - from, forward(0, 0, 1);
  const float a = wf::Angle(v, forward);
  return glm::cross(v, forward).y > 0 ? 360 - a : a;
}

void ActorBullet::Update() {
  if (IsDo && !isPause) {
    if (paths.empty()) return MoveEnd();
    Move();
    if (!effCtrl() || !IsDo) return;  // arrived: no hits this frame
  }
  // Also reached while the projectile is paused or waiting for its delay, so one that stands still
  // goes on hitting.
  if (host.Alive()) Hits();
}

void ActorBullet::Move() {
  EffectCtrl* instance = effCtrl();
  wf::Transform* self = tr.Alive();
  if (!instance || !self) return;
  CombatEntity* target = targetEntity.Alive();
  // Homing moves only the last waypoint, so the earlier points of an arc stay as built. Touching
  // the target empties the path and ends the flight at once. Update has already ruled out an empty
  // path, which back() requires.
  if (Alive(target) && instance->effectVO && instance->effectVO->isflow) {
    if (auto* point = targetTr.Alive()) paths.back() = point->position();
    if (Overlap(c.Alive(), *target)) paths.clear();
  }
  if (paths.empty()) return MoveEnd();
  const wf::Vector3 w = paths.front();
  self->LookAt(w);
  const float before = wf::Distance(self->position(), w);
  const float stride = wf::Clock::Instance().deltaTime() * speed;
  self->set_position(self->position() + wf::Normalized(w - self->position()) * stride);
  const float distance = wf::Distance(self->position(), w);
  curflyAngle = VectorAngle(self->position(), w);
  // A stride as long as the way left carries it over the waypoint: reached, however far beyond it lands and
  // whether or not the heading flips, so that a fast projectile does not swing round it for ever.
  const bool passed = stride > 0 && stride >= before;
  // At most one waypoint is dropped per call, so a fast projectile still visits the points of an
  // arc one by one. At speed 20 and a frame of 0.05 s the stride is 1, which passes a waypoint 0.8
  // away.
  if (passed || distance <= 0.1f || (distance <= 1 && std::fabs(curflyAngle - beforflyAngle) > 170))
    paths.erase(paths.begin());
  // The heading is taken towards the next waypoint, so the next frame compares two headings to the
  // same point.
  beforflyAngle = VectorAngle(self->position(), paths.empty() ? w : paths.front());
}

// The trigger list tells a first contact from a lasting one: a new overlap goes to OnEnter, a
// known one to OnStay. Leaving removes the enemy, so coming back counts as entering again.
void ActorBullet::Hits() {
  CombatEntity* owner = host.Alive();
  if (!owner) return;
  for (const auto& ref : CombatLink::Current().GetAllEnemy(*owner)) {
    CombatEntity* enemy = ref.Alive();
    if (!enemy || enemy->isNotSelected) continue;
    auto known = std::find_if(triggerEntityList.begin(), triggerEntityList.end(),
                              [&](const auto& r) { return r.Alive() == enemy; });
    if (!Overlap(c.Alive(), *enemy)) {
      if (known != triggerEntityList.end()) triggerEntityList.erase(known);
      continue;
    }
    bool goOn = true;
    if (known != triggerEntityList.end()) {
      goOn = OnStay(*enemy);
    } else {
      // Listed even if OnEnter then refuses the hit, so an enemy met before the battle starts is
      // handled as staying from the next frame on.
      triggerEntityList.emplace_back(enemy);
      goOn = OnEnter(*enemy);
    }
    if (!goOn || !effCtrl()) break;
  }
}

bool ActorBullet::OnEnter(CombatEntity& target) {
  const CombatLink& fight = CombatLink::Current();
  if (!fight.isBattleStart() || !isatk || fight.IsPlayREC() || !Alive(host.Alive())) return true;
  return Hit(target);
}

// Steps 2 to 8 of a hit: camp, the roll, the blow, life steal, the counter, one hit fewer.
bool ActorBullet::Hit(CombatEntity& target) {
  CombatEntity* owner = host.Alive();
  if (!owner || owner->unitCamp == target.unitCamp) return true;
  DamageResult roll = FightFormula::Damage(*owner, target, skillID);
  // A roll without a result costs nothing: Hurt_times is lowered only after a blow.
  if (!roll.result) return true;
  target.BeAttacked(roll.value, host, roll.damageType, skillID);
  // The blow can have consequences for the owner too, so the reference is read again instead of
  // trusting the old pointer.
  owner = host.Alive();
  if (!owner) return false;
  // Life steal rounds up: 101 damage at 0.15 heals 16.
  if (owner->vampire > 0) owner->AddHP(std::ceil(static_cast<float>(roll.value) * owner->vampire));
  if (SkillHurtShow* counter = Counter()) counter->AddSkillHurt(owner, &target, roll.value, skillID);
  // The blow on entry counts as well: with Hurt_times at 3 and a single enemy, two repeats remain.
  Hurt_times -= 1;
  return true;
}

// Repeat hits: one pacing count per projectile, run down by the frames in which enemies stay inside and reloaded
// from the skill row after each repeat hit.
bool ActorBullet::OnStay(CombatEntity& entity) {
  const CombatLink& fight = CombatLink::Current();
  if (!fight.isBattleStart() || !isatk || fight.IsPlayREC() || !Alive(host.Alive())) return true;
  if (damage_time <= 0 || Hurt_times < 1) return true;
  // Each staying enemy subtracts the frame time, so with two inside a count of 0.5 s is spent in
  // about 0.25 s. The blow goes to the enemy whose turn brings it to zero.
  repeatLeft_ -= wf::Clock::Instance().deltaTime();
  if (repeatLeft_ > 0) return true;
  bool goOn = Hit(entity);
  if (mpJson) damage_time = mpJson->damage_time;
  repeatLeft_ = damage_time;
  return goOn;
}

void ActorBullet::MoveEnd() {
  if (!IsDo) return;
  IsDo = false;
  EffectCtrl* instance = effCtrl();
  const float trail = instance ? instance->trailtime : 0;
  if (instance && trail > 0) {
    if (auto* body = instance->trailTr.Alive()) body->gameObject().SetActive(false);
    std::weak_ptr<EffectCtrl> alive = instance->weak_from_this();
    delayList.push_back(BehaviourUtil::DelayCall(trail, [this, alive] {
      if (alive.lock()) OnEnd();
    }));
    return;
  }
  OnEnd();
}

void ActorBullet::OnEnd() {
  delayList.clear();
  if (SkillHurtShow* counter = Counter()) counter->RemoveShootSkillChild(host.Alive(), skillID);
  triggerEntityList.clear();
  EffectCtrl* instance = effCtrl();
  if (CameraShotMgr::Instance().isCameraShotRunning)
    ZEventCenter::DispatchEvent(ZEvent("SHOOTEFFECT_DONE", wf::Value(instance ? instance->CacheId : 0)));
  // The instance is handed back last, because the counter above still needs host, which Reset
  // empties.
  if (instance) EffectMgr::Instance().ResetEffectSceneNode(*instance);
}

void ActorBullet::Reset() {
  // The weak pointer in a delayed call only proves that the instance exists. Without stopping the
  // calls here, one from an old flight could start or end the next one.
  for (std::uint32_t id : delayList) BehaviourUtil::StopRoutine(id);
  delayList.clear();
  host = {};
  mpJson = nullptr;
  targetTr = {};
  targetEntity = {};
  paths.clear();
  IsDo = false;
  triggerEntityList.clear();  // the next flight meets every enemy afresh
}

// Unlike Reset, this also drops the transform and collider, so Init has to run before another
// Setup.
void ActorBullet::Clear() {
  Reset();
  c = {};
  tr = {};
}

void ActorLine::SetLine(wf::Transform* target, wf::Transform* start, float time, wf::LineRenderer* renderer) {
  host = wf::Ref<wf::Transform>(start);
  // The line ends at the target's hit point but starts at the given transform itself. A target
  // without a hit point gets no line.
  targetTr = wf::Ref<wf::Transform>(target ? HitPointOf(*target) : nullptr);
  lifetime = time;
  lineRenderer = wf::Ref<wf::LineRenderer>(renderer);
  startTime = Now();
}

void ActorLine::End() {
  if (EffectCtrl* instance = effCtrl()) EffectMgr::Instance().ResetEffectSceneNode(*instance);
}

void ActorLine::Update() {
  if (Now() - startTime > lifetime) return End();
  wf::Transform* start = host.Alive();
  wf::Transform* end = targetTr.Alive();
  wf::LineRenderer* line = lineRenderer.Alive();
  // If an end or the renderer is gone, the points are left as they were while the lifetime runs
  // on.
  if (!start || !end || !line) return;
  line->positions.resize(2);
  line->SetPosition(0, start->position());
  line->SetPosition(1, end->position());
}

void ActorLine::Drop() {
  lineRenderer = {};
  host = {};
  targetTr = {};
}

}  // namespace game
