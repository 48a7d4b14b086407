/*
 * Advances a unit by one frame and pays its periodic healing, HP decay, rage and aura effects.
 * UnitUpdate is a ladder of early returns, so the position of a step decides which pauses, freezes
 * and states stop it. It calls OneSecondTick, which runs separate countdowns and reaches other
 * units through HealAura and DamageAura. The OneSec methods pay the same effects at once and push
 * the matching countdown back, so the two paths share those timers.
 */
#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/fight_enum.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/rules/range_hit.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/i_behavior_ctrl.h"
#include "data/checkpoint_cfg.h"
#include "platform/base/clock.h"
#include "platform/render/effects.h"

namespace game {

namespace {

constexpr float kHookInterval = 0.2f;
constexpr float kTickPeriod = 1.0f;
// Longer than the normal period, so the regular tick after an immediate payment comes 1.1 s later
// instead of on whatever was left of the old countdown.
constexpr float kImmediateTickPeriod = 1.1f;
// Aura radii are stored as scaled numbers: 30000 becomes a radius of 3.
constexpr float kAuraRadiusUnit = 0.0001f;

float FrameTime() { return wf::Clock::Instance().deltaTime(); }

}  // namespace

void CombatEntity::UnitUpdate() {
  auto& link = CombatLink::Current();
  if (!fightDriver_ || link.IsBossShowPlaying() || link.IsCameraAnimationPlaying()) return;
  // The Death behaviour counts down through the machine alone.
  if (isDeath) {
    if (auto machine = bvrCtrl_) machine->Tick();
    return;
  }
  const float dt = FrameTime();
  if (link.isBattleStart() && hatredCtrl) hatredCtrl->UpdateAttackTarge();
  if (link.isBattleEndBeforWin() && fightCtrl) fightCtrl->TickSkills();
  // Slot i times the effect at index i of atkedEffPS, so the two lists must stay aligned. A time
  // of zero or less marks an idle slot.
  for (std::size_t i = 0; i < atkedEffpsTimes.size(); ++i) {
    if (atkedEffpsTimes[i] <= 0) continue;
    atkedEffpsTimes[i] -= dt;
    if (atkedEffpsTimes[i] < 0)
      if (auto* ps = atkedEffPS[i].Alive()) ps->gameObject().SetActive(false);
  }
  if (link.IsPlayPloting() && !link.IsCameraShotRunning()) {
    if (buffCtrl) buffCtrl->HoldEndTimes();  // buffs stand still through a plot as the fight does
    return;
  }
  if (link.isBattleEnd()) return;
  if (unitType() == UnitType::Captain) {
    if (canMove()) {
      auto* checkpoint = link.checkpoint();
      // Set again on every frame the captain can move, so the wait starts only once it cannot.
      // With a wait of 2, the camera keeps following for about 2 s of canAttack frames before the
      // follow is switched off.
      dealyBackMoveCameraTime = checkpoint ? checkpoint->Camera_waittime : 0;
      link.SetCameraTargetObjPoint(*this, true);
    } else if (canAttack) {
      if (dealyBackMoveCameraTime <= 0)
        link.SetCameraTargetObjPoint(*this, false);
      else
        dealyBackMoveCameraTime -= dt;
    }
  }
  // Buffs and the four visual updates stand before the isPauseUpdate test, so they go on while
  // that pause holds; OneSecondTick below stops with it but still runs under a skill freeze.
  if (buffCtrl) buffCtrl->TickBuffs();
  DiscreteBuffUpdate();
  GhostUpdate();
  SusanooUpdate();
  BloomUpdate();
  if (isPauseUpdate()) return;
  OneSecondTick();
  if (isSkillFrozen()) return;
  if (fightDriver_ && link.isWin() && IsHeroSide(unitType())) return;
  oneSecTimer += dt;
  const UnitType type = unitType();
  if (type != UnitType::Hero && type != UnitType::Captain && type != UnitType::HeroNPC) {
    curSuperArmorTime -= dt;
    // The refill needs both the countdown and the remaining armor below zero; heroes, captains and
    // hero NPCs never reach it.
    if (curSuperArmorTime < 0 && curSuperArmor < 0) curSuperArmor = static_cast<float>(superArmor);
  }
  if (runeTime > 0) {
    runeTime -= dt;
    if (runeTime <= 0) runeNum = 0;
  }
  if (isAttack) starAttackTime += dt;
  // The timer restarts from zero and drops the excess: at 0.07 s a frame the hooks run on every
  // third frame, at 0.21 s.
  if (oneSecTimer > kHookInterval) {
    OnDelayTime();
    // OnDelayTime can leave the unit dead, and the remaining hooks and the movement must not run
    // for it then.
    if (isDeath) return;
    OnLevelTime();
    OnAttckTime();
    oneSecTimer = 0;
  }
  UpdateGodDown();
  UpdateScale();
  UpdateUnitState();
  UpdatePetrified();
  if (isStun || isFend || isKnockingUp || isKnockingDown) return;
  UpdateRunEff();
  if (IsCheckTarget) OnCheckTarget();
  if (auto skillsCtrl = fightCtrl) skillsCtrl->TickSkills();
  // Gad and Devil units skip the machine here, yet the death branch above ticks it for every type.
  if (auto machine = bvrCtrl_; machine && type != UnitType::Gad && type != UnitType::Devil) machine->Tick();
  // A forced movement or a running skill owns the position, so ordinary walking and the idle pose
  // wait.
  if (isMovement || (fightCtrl && fightCtrl->isUsingSkill())) return;
  if (!disMove() && canMove()) {
    UpdateMove();
    UpdateYPos();
    return;
  }
  if (!link.IsPlayREC() && fightDriver_ && !link.isBattleStart() && !isDeath)
    if (auto* runner = characterAnim.Alive()) runner->Play(AnimationRunner::AniType::idle, 0, false);
}

void CombatEntity::OneSecondTick() {
  if (isDeath) return;
  const float dt = FrameTime();
  // Each countdown keeps falling while its source is absent, so a source that appears ticks at once.
  oneSecAddHPTickTime -= dt;
  // A flat part plus a share of max HP: 5 plus 2000 * 0.01 heals 25 per tick.
  float heal = HPRstNum + maxHp * HPRstPer;
  if (oneSecAddHPTickTime <= 0 && heal > 0) {
    oneSecAddHPTickTime = kTickPeriod;
    AddHP(heal);
  }
  oneSecReduceHPTickTime -= dt;
  float decay = HPSecDecNum + maxHp * HPSecDecPer;
  if (oneSecReduceHPTickTime <= 0 && decay > 0) {
    oneSecReduceHPTickTime = kTickPeriod;
    ReduceHP(decay, {}, EDamageType::NORMAL, false, false, 0, 0);
  }
  oneSecAddAngerTickTime -= dt;
  // Ordinary monsters gain no rage here; elite ones do.
  if (oneSecAddAngerTickTime <= 0 && (unitType() != UnitType::Monster || elite)) {
    AddRage(static_cast<float>(angerSecDecNum));
    oneSecAddAngerTickTime = kTickPeriod;
  }
  oneSecAuraAddHPTime -= dt;
  if (oneSecAuraAddHPTime <= 0 && AuraAddHP()) {
    HealAura(true);
    oneSecAuraAddHPTime = kTickPeriod;
  }
  oneSecAuraReduceHPTime -= dt;
  if (oneSecAuraReduceHPTime <= 0 && AuraReduceHP()) {
    DamageAura(true, true);
    oneSecAuraReduceHPTime = kTickPeriod;
  }
}

// Passing false for testState skips the AuraAddHP check, as OneSecAuraAddHP does for its immediate
// payment.
void CombatEntity::HealAura(bool testState) {
  if (testState && !AuraAddHP()) return;
  hitList.clear();
  RangeHit::CircleHit(position(), static_cast<float>(AuraAddHPRadius) * kAuraRadiusUnit, *this, hitList, true);
  const float amount = static_cast<float>(AuraAddHPNum + AuraAddHPPer);
  auto targets = hitList;  // the scratch list is shared: a heal may run rules that fill it again
  for (auto& t : targets)
    if (auto* u = t.Alive(); u && amount > 0) u->AddHP(amount);
}

// With toPanel the damage also goes to the skill-hurt counter; the regular tick asks for that, the
// immediate payment does not.
void CombatEntity::DamageAura(bool testState, bool toPanel) {
  if (testState && !AuraReduceHP()) return;
  hitList.clear();
  RangeHit::CircleHit(position(), static_cast<float>(AuraReduceHPRadius) * kAuraRadiusUnit, *this, hitList, false);
  const float amount = static_cast<float>(AuraReduceHPNum + AuraReduceHPPer);
  // Copied for the same reason as in HealAura: ReduceHP may run rules that refill hitList during
  // the loop.
  auto targets = hitList;
  for (auto& t : targets) {
    auto* u = t.Alive();
    if (!u || amount <= 0) continue;
    // The aura's owner is passed along with the damage, whereas the unit's own HP decay passes an
    // empty reference.
    u->ReduceHP(amount, this, EDamageType::NORMAL, false, false, 0, 0);
    if (toPanel) CombatLink::Current().AddSkillHurt(*this, *u, amount);
  }
}

void CombatEntity::OneSecAddHP() {
  float heal = HPRstNum + maxHp * HPRstPer;
  if (heal <= 0) return;
  oneSecAddHPTickTime = kImmediateTickPeriod;
  // The immediate payment drops the fraction, so 25.7 heals 25, while the regular tick passes the
  // full value.
  AddHP(std::trunc(heal));
}

void CombatEntity::OneSecReduceHP() {
  float decay = HPSecDecNum + maxHp * HPSecDecPer;
  if (decay <= 0) return;
  oneSecReduceHPTickTime = kImmediateTickPeriod;
  ReduceHP(std::trunc(decay), {}, EDamageType::NORMAL, false, false, 0, 0);
}

void CombatEntity::OneSecAuraAddHP() {
  oneSecAuraAddHPTime = kImmediateTickPeriod;
  HealAura(false);
}

void CombatEntity::OneSecAuraReduceHP() {
  oneSecAuraReduceHPTime = kImmediateTickPeriod;
  DamageAura(false, false);
}

}  // namespace game
