/*
 * Runs a hero after it is built: activation, the frame step, round changes, movement and death.
 * Most decisions read the shared CombatLink state (battle on, won, auto mode, captain) and answer
 * with a behaviour request, a clip or a new speed. A move starts in UpdateTargetPos or
 * DoForceMove, which place pTarget and search a path, is carried along by UpdateMove and ends in
 * OnTargetReached, which chooses what follows. Listeners are bound to the unit, so Clear and
 * OnDestroy take them off.
 */
#include "combat/rules/fight_ctrl.h"
#include "combat/units/ai_bridge.h"
#include "combat/units/animation_runner.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_link.h"
#include "combat/units/hero.h"
#include "core/edebug.h"
#include "core/util.h"
#include "data/hero_unit.h"
#include "platform/base/clock.h"
#include "platform/physics/collider.h"

namespace game {

namespace {

// Heroes show up with this effect whatever their activation asks for.
constexpr std::int32_t kHeroAppearEffect = 366;
constexpr float kAutoPointReach = 0.8f;
// Each number serves twice in AutoFastRun: as the limit on the distance ratio and as the speed
// factor used beyond it.
constexpr float kFarBehind = 1.7f, kCloseBehind = 0.8f;
constexpr std::int32_t kFullFree = 3;

// One table drives both adding and removing, so a new entry is handled by both. The lambdas
// capture nothing, which lets them become plain function pointers in a constexpr array.
struct ActivationListener {
  const char* event;
  EventFunc<ZEvent> (*bind)(Hero*);
};
constexpr ActivationListener kActivationListeners[] = {
    {"OTHERDEAD", [](Hero* u) { return EventFunc<ZEvent>::Bind<&CombatEntity::AIOtherDead>(u); }},
    {"EV_WILDERNESS_QUESTION", [](Hero* u) { return EventFunc<ZEvent>::Bind<&CombatEntity::Answer>(u); }},
    {"PLOT_END", [](Hero* u) { return EventFunc<ZEvent>::Bind<&CombatEntity::ClosePlot>(u); }},
    {"Camera_MOVE_COMPLETE", [](Hero* u) { return EventFunc<ZEvent>::Bind<&CombatEntity::MoceCameraEnd>(u); }},
};

// Where the unit is heading: the live target's present position, or the stored point once the
// target is gone.
wf::Vector3 PathTarget(const CombatEntity& u) {
  auto* t = u.target.Alive();
  return t ? t->position() : u.targetPoint;
}

}  // namespace

// ---- Activation and the per-frame step. ----

void Hero::OnTriggerFun(std::int32_t effectId) {
  (void)effectId;
  isAttack = true;
  AddActivationListeners();
  CombatEntity::OnTriggerFun(kHeroAppearEffect);
}

void Hero::AddActivationListeners() {
  for (auto& l : kActivationListeners) ZEventCenter::AddEventListener(l.event, l.bind(this));
}

void Hero::RemoveActivationListeners() {
  for (auto& l : kActivationListeners) ZEventCenter::RemoveEventListener(l.event, l.bind(this));
}

void Hero::RemoveRoundListeners() {
  ZEventCenter::RemoveEventListener("BATTLE_ENDED", EventFunc<ZEvent>::Bind<&Hero::OnCurHostMonsterDead>(this));
  ZEventCenter::RemoveEventListener("GADSKILL", EventFunc<ZEvent>::Bind<&Hero::OnGadSkill>(this));
}

void Hero::Update() {
  auto& link = CombatLink::Current();
  if (!link.isStart()) return;
  // Refreshed before the delayed calls and UnitUpdate, so both start from this frame's critP.
  MycritP = critP;
  ai_bridge::RunDueDelays(*this, aiCtrl);
  UnitUpdate();
  // Only the captain triggers, so a team does it once a frame and not once per hero.
  if (isCaptain() && link.fightDriver()) link.TriggerBattle(*this);
}

// ---- Rounds. ----

void Hero::OnCheckTarget() {
  auto& link = CombatLink::Current();
  bool anyHostile = false;
  for (auto& ref : link.GetAllMonsters()) anyHostile = anyHostile || ref.Alive();
  // With no monster alive nothing is requested, the battle flag stays as it is and IsCheckTarget
  // is not cleared.
  if (!anyHostile) return;
  link.set_isBattleStart(true);
  RequestBehavior(this, EBehaviorID::CheckTarget);
  IsCheckTarget = false;
}

void Hero::OnCurHostMonsterDead(ZEvent& ev) {
  (void)ev;
  auto& link = CombatLink::Current();
  // After a win the target, the behaviour and the battle flag are left alone.
  if (link.isWin()) return;
  set_atkTarget({});
  RequestBehavior(this, EBehaviorID::Normal);
  link.set_isBattleStart(false);
  // Each hero listens to this event, but only the captain sets the auto mode again for the team.
  if (isCaptain()) link.EnterAutoMode(link.isAuto());
}

// ---- Moves. ----

void Hero::SingleMove(wf::Vector3 pos, bool isDouble) {
  if (!isCaptain()) return;
  RequestBehavior(this, EBehaviorID::ForceMove, {wf::Value(pos)});
  SetRunSpeed(isDouble ? runSpeed * 2 : runSpeed);
}

// Drops the fight before moving: attack timer, target and attacking flag are cleared first.
// pTarget has to be moved before SearchPath, so that it already stands at the new point when the
// path is sought.
void Hero::DoForceMove(wf::Vector3 pos) {
  atkBaseTime = 0;
  set_atkTarget({});
  isAttacking = false;
  if (auto* t = pTarget.Alive()) t->transform().set_position(pos);
  set_canMove(true);
  forceMove = true;
  SearchPath();
}

void Hero::UpdateTargetPos(wf::Vector3 targetPos, wf::Action OnTargetCall) {
  CombatEntity::UpdateTargetPos(targetPos, std::move(OnTargetCall));
  const wf::Vector3 p = Util::GetPhysicsPos(targetPos);
  if (auto* marker = mModel.Alive()) marker->transform().set_position(p);
  IsAIMoveEndReached = false;
  if (auto* t = pTarget.Alive()) t->transform().set_position(p);
  bStartMove = true;
  set_canMove(true);
  SearchPath();
}

// Keeps followers level with the captain during an auto move by comparing the distances each still
// has to go. Without an auto move the speed goes back to runSpeed.
void Hero::AutoFastRun() {
  if (isCaptain() || isDoubleClick) return;
  if (!IsAutoMove) {
    if (speed != runSpeed) SetRunSpeed(runSpeed);
    return;
  }
  auto* captain = CombatLink::Current().captain().Alive();
  const float dc = captain ? wf::Distance(captain->position(), PathTarget(*captain)) : 0;
  const float ds = wf::Distance(position(), PathTarget(*this));
  float factor = 1;
  // With the captain 10 from the goal, a follower 17 or more away runs at 1.7, one 8 or less away
  // at 0.8, and one between at 1. Without a live captain dc is 0, so the first test holds and the
  // factor is 1.7.
  if (ds >= kFarBehind * dc)
    factor = kFarBehind;
  else if (ds <= kCloseBehind * dc)
    factor = kCloseBehind;
  // Compared first so that SetRunSpeed is not called each frame for an unchanged speed.
  if (speed != factor * runSpeed) SetRunSpeed(factor * runSpeed);
}

void Hero::UpdateMove() {
  auto& link = CombatLink::Current();
  // Comes before CalculateVelocity so that the speed is settled for this frame.
  AutoFastRun();
  const wf::Vector3 velocity = CalculateVelocity(GetFeetPosition());
  RotateTowards(targetDirection);
  if (auto* cc = controller.Alive())
    cc->SimpleMove(velocity);
  else
    transform().Translate(velocity * wf::Clock::Instance().deltaTime(), true);
  if (link.IsPlayREC()) return PlayClip(this, AnimationRunner::AniType::run);
  PlayRunOrIdle();
  if (isCaptain() && link.isAuto()) AutoMarch();
}

void Hero::PlayRunOrIdle() {
  auto& link = CombatLink::Current();
  // During a battle this plays run or nothing; idle is never chosen here, so a hero that cannot
  // move keeps its present clip.
  if (link.isBattleStart()) {
    if (!link.isWin() && canMove()) PlayClip(this, AnimationRunner::AniType::run);
  } else if (bStartMove) {
    PlayClip(this, AnimationRunner::AniType::run);
  } else if (!isMovement) {
    PlayClip(this, AnimationRunner::AniType::idle);
  }
}

// An auto move ends by this unit's own distance, a marshal move only when all heroes have arrived.
// Idle is played when EnterAutoNext finds nothing to go on to.
void Hero::AutoMarch() {
  auto& link = CombatLink::Current();
  if (IsAutoMove && wf::Distance(position(), PathTarget(*this)) < kAutoPointReach) {
    if (!link.EnterAutoNext()) PlayClip(this, AnimationRunner::AniType::idle);
  }
  if (IsMarshalMoving && link.AllHerosIsAIMoveEndReached() && !link.EnterAutoNext())
    PlayClip(this, AnimationRunner::AniType::idle);
}

void Hero::OnTargetReached() {
  auto& link = CombatLink::Current();
  CombatEntity::OnTargetReached();
  IsAIMoveEndReached = true;
  // Waiting for arrival is tested first and so wins over a running battle; the dispatched event
  // carries this unit to whoever waits.
  if (link.isWaitTargetReached()) {
    StopMove(true);
    bStartMove = false;
    ZEvent reached(TARGET_REACHED, wf::Value(static_cast<CombatEntity*>(this)));
    eventDispatch.DispatchEvent(reached);
  } else if (link.isBattleStart() && link.navAIType() == kFullFree) {
    set_atkTarget({});
    StopMove(true);
    if (forceShift())
      SetRunSpeed(1);
    else
      RequestBehavior(this, EBehaviorID::Normal);
  } else if (link.isBattleStart()) {
    StopMove(true);
    RequestBehavior(this, EBehaviorID::Fight);
  } else {
    // Outside battle, manual play stops the hero, and auto mode stops a follower. A captain with
    // neither kind of auto move under way enters auto mode again.
    bStartMove = false;
    if (!link.isAuto()) {
      set_canMove(false);
      if (!isMovement) PlayClip(this, AnimationRunner::AniType::idle);
    } else if (!isCaptain()) {
      StopMove(true);
    } else if (!IsMarshalMoving && !IsAutoMove) {
      link.EnterAutoMode(false);
    }
  }
  // Runs after each branch, so a doubled or catch-up speed ends on arrival.
  SetRunSpeed(1);
}

// ---- Death and removal. ----

void Hero::Dead() {
  // A corpse hit again is only logged by the base: telling the team twice would count the death twice.
  if (isDeath) return CombatEntity::Dead();
  auto& link = CombatLink::Current();
  // The listeners go first, so a round that ends during the calls below cannot send the dying hero
  // back to Normal.
  RemoveActivationListeners();
  ZEventCenter::RemoveEventListener("BATTLE_ENDED", EventFunc<ZEvent>::Bind<&Hero::OnCurHostMonsterDead>(this));
  link.HeroDying(*this);
  CombatEntity::Dead();
  CombatLink::Current().HeroDead(*this);
  // Cleared last: the base and both link calls above still find the skills.
  skillDic.clear();
  godEquipAwakenSkillIDs.clear();
  godEquipAwakenSkillGradeIDs.clear();
}

void Hero::Clear() {
  CombatEntity::Clear();
  RemoveActivationListeners();
  RemoveRoundListeners();
}

void Hero::OnDestroy() {
  RemoveActivationListeners();
  RemoveRoundListeners();
  CombatEntity::OnDestroy();
}

}  // namespace game
