// The cast timeline: the steps at the cast start, the per-frame clock with the release and the resolutions, the
// animations and sounds, the cast bar, the normal end, and the ways a cast stops early.
#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/checkpoint_cfg.h"
#include "data/skill_cfg.h"
#include "platform/base/clock.h"

namespace game {

namespace {

// The clock tests these stages in turn: kCasting lets TickSkills call RealUseSkill, kReleased runs
// the resolutions, and kFinishing waits for endUseSkillTime before the cast is cleared.
constexpr std::int32_t kCasting = static_cast<std::int32_t>(FightEnum::ESkillState::ESKILL_CASTING);
constexpr std::int32_t kReleased = static_cast<std::int32_t>(FightEnum::ESkillState::ESKILL_CALCU_BEFORE);
constexpr std::int32_t kFinishing = static_cast<std::int32_t>(FightEnum::ESkillState::ESKILL_CALCU_AFTER);
constexpr std::int32_t kFloatSkillBanner = 26;
constexpr std::int32_t kBreakEffect = 145;

float Now() { return wf::Clock::Instance().time(); }

}  // namespace

float FightCtrl::Speed() const {
  CombatEntity* unit = Unit();
  return unit ? unit->atkSpeed : 1;
}

// StartCast must have set curUseSkill, its index and the counters before this runs. The deadlines
// are fixed here from one clock reading, t0, and TickSkills then plays them out. StillCasting is
// asked between steps, since going on after the cast has ended would write its times into a
// controller that is free or already casting something else.
void FightCtrl::UseingSkill() {
  SkillPtr skill = curUseSkill;  // held: a listener may end the cast and drop the controller's
  skillCfg* rowPtr = skill ? skill->mpJson() : nullptr;
  if (!Unit() || !rowPtr) return;
  auto self = weak_from_this().lock();  // a listener may drop the controller
  skillCfg& row = *rowPtr;
  const float t0 = Now();
  const float speed = Speed();

  StartCastClock(skill, t0);
  StartCloseUp(skill);
  if (row.shock_event == 1) SkillShake(skill);
  if (row.if_target) ChangeTarget(skill);
  if (!StillCasting(skill)) return;

  TimeResolutions(skill, t0, speed);
  if (row.is_rand_atk) ShareCooldown(*skill, row.relate_cd_skillID);
  curSkillActions = skill->action;
  curSkillActionTimes = skill->actionTime;
  curSkillActionIndex = -1;
  SendUsingSkill(skill);
  if (!StillCasting(skill)) return;

  ShowCastBar(skill, speed);
  StartCastSounds(skill, t0);
  SkillCastingEffect();
  StartCastAnimations(skill, t0, speed);
  if (!AnnounceCast(skill)) return;
  if (row.fun_type == static_cast<std::int32_t>(FightEnum::ESkillFunType::SUMMON_TYPE) && !SummonOnCast(skill)) return;
  if (!row.show_super_name.empty())
    CombatLink::Current().FloatText(kFloatSkillBanner, 0, {row.show_super_name}, *Unit());
}

// SkillClear sets the index to -1. A listener that ended this cast may already have started
// another skill, which the pointer comparison catches.
bool FightCtrl::StillCasting(const SkillPtr& skill) const {
  return curUseSkillIndex != -1 && curUseSkill == skill && Unit();
}

void FightCtrl::StartCastClock(const SkillPtr& skill, float t0) {
  CombatEntity* unit = Unit();
  curSkillUsePos = unit->position();
  // From here on curTime grows by the frame time, so deadlines built from t0 can be compared with
  // it directly. realUseSkillTime equals t0, so the release test passes on the first tick.
  realUseSkillTime = curTime = t0;
  skill->OnUseing();
  // Kind 0 pays its whole rage at the start, so a cast broken before its first resolution has paid
  // all the same.
  if (skill->mpJson()->type == 0) unit->rage = 0;
}

// The other units freeze and the camera zooms in; the freeze ends on the row's own clock, whatever the caster's
// speed, while the zoom follows the caster's speed.
void FightCtrl::StartCloseUp(const SkillPtr& skill) {
  skillCfg& row = *skill->mpJson();
  auto& link = CombatLink::Current();
  checkpointCfg* checkpoint = link.checkpoint();
  if (row.zoomintime <= 0 || (checkpoint && checkpoint->effect_nf == 1)) return;
  CombatEntity* unit = Unit();
  link.FreezeSkill(*unit, true);
  wf::Ref<CombatEntity> caster(unit);
  auto id = BehaviourUtil::DelayCall(row.zoomintime + row.waittime, [caster] {
    if (CombatEntity* u = caster.Alive()) CombatLink::Current().FreezeSkill(*u, false);
  });
  // Kept so that BreakSkill and Clear can stop the call; they must then lift the freeze themselves
  // through EndCloseUp.
  allDelayID.push_back(id);
  unit->AddDelayId(id);
  // With zoomintime 0.3, waittime 0.5 and atkSpeed 2 the zoom gets 0.6 and 1.0, while the freeze
  // above lasts 0.8 seconds.
  link.Scaler(*unit, row.zoomintime * unit->atkSpeed, row.waittime * unit->atkSpeed, row.zoomouttime,
              skill->zoominoffset);
}

// The first release, the projectile's flight and the end of the resolutions.
void FightCtrl::TimeResolutions(const SkillPtr& skill, float t0, float speed) {
  skillCfg& row = *skill->mpJson();
  skillRstTime = t0 + row.activetime * speed;
  const bool shoots = row.isshoot && row.if_target && row.target != 6;
  // No target or no speed gives no flight.
  float flight = 0;
  // A distance of 12 at shootspeed 8 and speed 1.5 gives 12 / 8 * 1.5 = 2.25 seconds.
  if (CombatEntity* target = atkTarget.Alive(); shoots && target && row.shootspeed > 0)
    flight = wf::Distance(Unit()->position(), target->position()) / row.shootspeed * speed;
  // With separated damage the flight stays out of skillRstTime and is kept as a duration in
  // shootSkillRstTime. For t0 10, activetime 0.4, speed 1.5 and a flight of 2.25 the first
  // resolution is due at 10.6 and shootSkillRstTime is 2.25; without separation the two are 12.85
  // and 0.
  if (row.damage_separation == 1 || row.damage_separation == 2) {
    if (shoots)
      shootSkillRstTime = flight;
    else
      EDebug::Log(EString::EFormat("技能ID{0}不支持伤害分离", row.id));
  } else {
    if (shoots) skillRstTime += flight;
    shootSkillRstTime = 0;
  }
  skillRstEndTime = t0 + row.lasttime * speed;
}

// A random attack starts the cooldown of the skill it shares one with.
void FightCtrl::ShareCooldown(const Skill& skill, std::int32_t relatedTplID) {
  for (auto& other : skillList)
    if (other->mTplID == relatedTplID) {
      other->mLastUseTime = skill.mLastUseTime;
      return;
    }
}

void FightCtrl::SendUsingSkill(const SkillPtr& skill) {
  // Held here: a listener may clear the controller, which drops the event while it is being delivered.
  std::shared_ptr<ZEvent> usingEv = guideUsingSkill_EV;
  usingEv->arg = Unit()->id;
  usingEv->arg1 = skill->mTplID;
  ZEventCenter::DispatchEvent(*usingEv);
}

void FightCtrl::StartCastSounds(const SkillPtr& skill, float t0) {
  // No sound plays here, unlike the first animation: each entry waits out its own time first. With
  // soundTime 0.2 and 0.5 at speed 1 the sounds come about 0.2 and 0.7 seconds into the cast.
  curSoundID = skill->sound;
  curSoundTimes = skill->soundTime;
  curSoundStartTime = t0;
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked on the same line
  curSoundIndex = skill->sound && !skill->sound->empty() ? 0 : -1;
}

// The cast lasts as long as its animations; the first one plays at once.
void FightCtrl::StartCastAnimations(const SkillPtr& skill, float t0, float speed) {
  // Makes the first pass of UpdateCalcuSkillRst gather the hit units and show the effect before
  // any resolution.
  skillEffectState = FightEnum::ESkillStateEvent::ESKILL_EVENT_BEFORE;
  // UpdatePostRealUseSkill also asks for kFinishing, so resolutions that run past this time hold
  // the cast open.
  endUseSkillTime = t0 + skill->SumActionTime() * speed;
  if (curSkillActions && !curSkillActions->empty()) PlayAction();
}

// The caster's buffs, its own hook, the fierce wind and the fight talk hear of the cast; any of them may end it.
bool FightCtrl::AnnounceCast(const SkillPtr& skill) {
  RollSkillBuffs(skill, FightEnum::ESkillBuffEvent::START_USE_SKILL);
  if (!StillCasting(skill)) return false;
  Unit()->OnUseingSkill(skill->mTplID);
  if (!StillCasting(skill)) return false;
  if (auto buffs = Unit()->buffCtrl) buffs->CheckFierceWind(*skill);
  if (!StillCasting(skill)) return false;
  CombatLink::Current().TriggerSkillPlot(Unit()->id, skill->mTplID);
  return StillCasting(skill);
}

// False when the cast start goes no further: a summon skill without summons, or a cast the summons ended.
bool FightCtrl::SummonOnCast(const SkillPtr& skill) {
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked on the same line
  if (!skill->summonid || skill->summonid->empty()) {
    EDebug::Log(EString::EFormat("技能ID：{0}，此技能为召唤技能，召唤怪的IDsummonid不能为空", skill->mpJson()->id));
    // Only the banner is given up: the cast stays set and the clock goes on with it.
    return false;
  }
  SummonMonsterAction();
  return StillCasting(skill);
}

// The caster's buffs of a moment, and for a normal attack those of its normal-attack buff skill too.
void FightCtrl::RollSkillBuffs(const SkillPtr& skill, FightEnum::ESkillBuffEvent moment) {
  CombatEntity* unit = Unit();
  if (!unit || !unit->buffCtrl) return;
  auto buffs = unit->buffCtrl;
  buffs->AddSkillBuff(*skill, moment, false);
  skillCfg* row = skill->mpJson();
  if (row && row->type == 2 && normalAttackSkill) buffs->AddSkillBuff(*normalAttackSkill, moment, false);
}

void FightCtrl::ShowCastBar(const SkillPtr& skill, float speed) {
  CombatEntity* unit = Unit();
  skillCfg& row = *skill->mpJson();
  auto& link = CombatLink::Current();
  const bool shot = link.IsCameraShotRunning();
  if (!row.isProgressBar) {
    if (pb) pb->Hide();
    return;
  }
  // The bar has to be full at least 0.1 seconds before activetime is over: progressTime 2 with
  // activetime 1 at speed 1.5 gives min(2, 1.4) = 1.4. A result of zero or less makes
  // UpdateProgressSound hide the bar.
  progressTime = std::min(row.progressTime, row.activetime * speed - 0.1f);
  if (!pb) {
    if (!shot) pb = link.AddProgressBar(*unit, row.breakskill);
  } else if (!shot) {
    pb->Init(row.breakskill);
  }
  if (row.breakskill && !shot) link.ShowFocus(*unit, false);
}

void FightCtrl::HideCastBar() {
  if (!pb) return;
  pb->Hide();
  auto& link = CombatLink::Current();
  if (CombatEntity* unit = Unit(); unit && !link.IsCameraShotRunning()) link.ShowFocus(*unit, true);
}

void FightCtrl::TickSkills() {
  auto self = weak_from_this().lock();  // a listener may drop the controller
  if (curUseSkillIndex != -1) {
    curTime += wf::Clock::Instance().deltaTime();
    // Release, resolution, animation, end, sound and bar follow in this order. A step may end the
    // cast, so the index is tested again before the later ones.
    if (HasSkillUseState(kCasting) && curTime >= realUseSkillTime) RealUseSkill();
    if (HasSkillUseState(kReleased)) UpdateCalcuSkillRst();
    if (curUseSkillIndex != -1) UpdateSkillAction();
    if (curUseSkillIndex != -1) UpdatePostRealUseSkill();
    if (curUseSkillIndex != -1) UpdatePlaySound();
    if (curUseSkillIndex != -1) UpdateProgressSound();
  }
  UpdateCalcuShootSkillRst();
}

void FightCtrl::UpdateRealUseSkill() {
  if (HasSkillUseState(kCasting) && curTime >= realUseSkillTime) RealUseSkill();
}

void FightCtrl::UpdateCalcuSkillRst() {
  SkillPtr skill = curUseSkill;
  if (!skill || !skill->mpJson() || !Unit()) return;
  // Each resolution takes at least two calls: one gathers the hit units and shows the effect, a
  // later one finds skillRstTime reached and calculates. The Resolve methods set the state back to
  // BEFORE when another resolution is to follow.
  if (skillEffectState == FightEnum::ESkillStateEvent::ESKILL_EVENT_BEFORE) {
    GetSkillHitList(nullptr);
    if (curUseSkill != skill) return;
    // -1 means no limit, and StartCast turns a configured 0 into it. A count of 2 shows the effect
    // for the first two resolutions and then stays at 0.
    if (effectCount == -1 || effectCount > 0) {
      if (effectCount > 0) --effectCount;
      SkillEffect(FightEnum::ESkillStateEvent::ESKILL_EVENT_BEFORE, skill);
    }
    skillEffectState = FightEnum::ESkillStateEvent::ESKILL_EVENT_AFTER;
    return;
  }
  if (curTime < skillRstTime) return;
  // SkillClear raises this flag, so it has to be down before the calculation for the Resolve
  // methods to notice a cast that ended inside it.
  isSkillBreak = false;
  if (skill->mpJson()->last_type)
    ResolveContinuous(skill);
  else
    ResolveCounted(skill);
}

void FightCtrl::ResolveContinuous(const SkillPtr& skill) {
  skillCfg& row = *skill->mpJson();
  // With skillRstTime 10.6, damage_time 0.5 and an end at 12, resolutions fall due at 10.6, 11.1,
  // 11.6 and 12.1. The fourth is the first one past the end, so it is marked as the last.
  isLastHurt = curTime >= skillRstEndTime;
  CalcuSkillRst(true);
  if (isSkillBreak || curUseSkill != skill) return;
  // Counts from the due time and not from curTime, so late frames do not add up. The step is not
  // scaled by the speed.
  skillRstTime += row.damage_time;
  if (curTime >= skillRstEndTime) {
    ClearSkillUseState(kReleased);
    SetSkillUseState(kFinishing);
  } else {
    skillEffectState = FightEnum::ESkillStateEvent::ESKILL_EVENT_BEFORE;
  }
}

void FightCtrl::ResolveCounted(const SkillPtr& skill) {
  skillCfg& row = *skill->mpJson();
  // activecount is the number of the resolution now due, starting at 1. With row.activecount 3 the
  // third is the last.
  isLastHurt = activecount >= row.activecount;
  CalcuSkillRst(true);
  if (isSkillBreak || curUseSkill != skill) return;
  if (activecount < row.activecount) {
    skillEffectState = FightEnum::ESkillStateEvent::ESKILL_EVENT_BEFORE;
    // Resolution 1 is followed by spacing entry 0, so activecount may only be raised after this
    // line. With spacings 0.3 and 0.5 and a first resolution at 10.6 the next ones are due at 10.9
    // and 11.4.
    skillRstTime += Skill::At(skill->activeSpacing, static_cast<std::size_t>(activecount - 1));
  } else {
    ClearSkillUseState(kReleased);
    SetSkillUseState(kFinishing);
  }
  activecount += 1;
}

void FightCtrl::UpdateSkillAction() {
  if (!curSkillActionTimes && !curSkillActions) return;
  auto inside = [this] {
    return curSkillActions && curSkillActionIndex >= 0 &&
           static_cast<std::size_t>(curSkillActionIndex) < curSkillActions->size();
  };
  // PlayAction restarts the count at curTime, so the loop takes a second turn at once only when
  // the next entry's scaled time is zero or less.
  while (inside() && curTime - curSkillActionStartTime >=
                         Skill::At(curSkillActionTimes, static_cast<std::size_t>(curSkillActionIndex)) * Speed())
    PlayAction();
}

void FightCtrl::PlayAction() {
  ++curSkillActionIndex;
  if (!curSkillActions || curSkillActionIndex < 0 ||
      static_cast<std::size_t>(curSkillActionIndex) >= curSkillActions->size())
    return;
  const auto i = static_cast<std::size_t>(curSkillActionIndex);
  if (CombatEntity* unit = Unit())
    if (AnimationRunner* runner = unit->characterAnim.Alive())
      runner->Play((*curSkillActions)[i], Skill::At(curSkillActionTimes, i) * Speed(), true);
  curSkillActionStartTime = curTime;
}

void FightCtrl::UpdatePostRealUseSkill() {
  if (!HasSkillUseState(kFinishing) || curTime < endUseSkillTime) return;
  SkillPtr skill = curUseSkill;
  CombatEntity* unit = Unit();
  if (!skill || !skill->mpJson() || !unit) return;
  skillCfg& row = *skill->mpJson();
  if (!row.endaction.empty())
    if (AnimationRunner* runner = unit->characterAnim.Alive()) runner->Play(row.endaction, 0, false);
  if (row.followskill != 0) {
    if (row.followskill == skill->mTplID) EDebug::Log(std::to_string(row.followskill) + "后置技能与本技能ID相同");
    // Queued before the clear, which leaves nextUseSkillIndex alone. The cooldown is kept, so
    // UseSkill may still refuse the skill.
    SetNextSkillID(row.followskill, false);
  }
  // The cast is cleared before the event goes out, so a listener finds the controller free and may
  // start the next cast. The event is therefore filled from the held skill and a fresh look at the
  // unit.
  SkillClear();
  std::shared_ptr<ZEvent> endEv = skillEndEv;
  if (!endEv) return;
  unit = Unit();
  endEv->arg = skill->mTplID;
  endEv->arg1 = unit ? unit->id : 0;
  endEv->arg2 = unit ? unit->TransformId() : 0;
  ZEventCenter::DispatchEvent(*endEv);
}

void FightCtrl::UpdatePlaySound() {
  auto inside = [this] {
    return curSoundID && curSoundIndex >= 0 && static_cast<std::size_t>(curSoundIndex) < curSoundID->size();
  };
  while (inside() &&
         curTime - curSoundStartTime >= Skill::At(curSoundTimes, static_cast<std::size_t>(curSoundIndex)) * Speed())
    PlaySound();
}

void FightCtrl::PlaySound() {
  if (!curSoundID || curSoundIndex < 0 || static_cast<std::size_t>(curSoundIndex) >= curSoundID->size()) return;
  CombatLink::Current().PlaySound((*curSoundID)[static_cast<std::size_t>(curSoundIndex)]);
  curSoundStartTime = curTime;
  ++curSoundIndex;
}

void FightCtrl::UpdateProgressSound() {
  auto& link = CombatLink::Current();
  if (link.IsCameraShotRunning() || !pb || pb->hide) return;
  // Also keeps zero out of the division below, where 0.7 seconds into a progressTime of 1.4 gives
  // a fill of 0.5.
  if (progressTime <= 0) {
    EDebug::Log("吟唱时间为0,无法显示吟唱条");
    HideCastBar();
    return;
  }
  float fill = (curTime - realUseSkillTime) / progressTime;
  if (fill < 1)
    pb->SetPb(fill);
  else
    HideCastBar();
}

void FightCtrl::SkillClear() {
  if (curUseSkill) ClearLoopEffects();
  isSkillBreak = true;
  curUseSkillIndex = -1;
  ClearSkillUseState(kFinishing);
  isUsingCD = false;
  sputterList.clear();
  SummontPos.clear();
  hitList.clear();
  atkTarget = {};
  curUseSkill.reset();
  curSkillActions.reset();
  curSkillActionTimes.reset();
  allDelayID.clear();  // calls already scheduled still run
  center = lastCenter = {0, 0, 0};
}

// The callers have stopped the delayed unfreeze, so without this call the other units would stay
// frozen.
void FightCtrl::EndCloseUp(const SkillPtr& skill) {
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  if (CombatEntity* unit = Unit(); unit && row && row->zoomintime > 0) CombatLink::Current().FreezeSkill(*unit, false);
}

void FightCtrl::BreakSkill(bool isForce) {
  CombatEntity* unit = Unit();
  if (!isUsingSkill() || !unit) return;
  if (!isForce && unit->antiBreak()) return;
  auto self = weak_from_this().lock();  // a listener may drop the controller
  SkillPtr skill = curUseSkill;
  auto& link = CombatLink::Current();
  link.ClearSkillShow(unit->id, skill ? skill->mTplID : 0);
  if (skill && skill->breakskill && pb && !pb->hide) link.PlayEffect(kBreakEffect, *unit, 0, {0, 0, 0}, {}, false, 1);
  // Stops the pending unfreeze and the summons not yet made; a normal end lets both run.
  for (auto id : allDelayID) BehaviourUtil::StopRoutine(id);
  // Has to come before SkillClear, since BreakBuff reads curUseSkill.
  BreakBuff();
  HideCastBar();
  EndCloseUp(skill);
  endUseSkillTime = 0;
  // Replaces whichever stage the cast was in. SkillClear clears only kFinishing, so a cast broken
  // during kCasting would otherwise keep that stage.
  skillState = kFinishing;
  SkillClear();
}

void FightCtrl::BreakBuff() {
  CombatEntity* unit = Unit();
  SkillPtr skill = curUseSkill;
  if (!unit || !unit->buffCtrl || !skill || !skill->buffid) return;
  auto buffs = unit->buffCtrl;
  // A copy: a removal may run rules that touch the skill.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked above
  const std::vector<std::int32_t> ids = *skill->buffid;
  // The three lists are read by the same index: entry i of buffid goes only if entry i of
  // buffbreak is set and entry i of bufftarget is SELF.
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (Skill::At(skill->buffbreak, i) && Skill::At(skill->bufftarget, i) == FightEnum::ESkillBuffTarget::SELF)
      buffs->RemoveBuffByID(ids[i]);
}

void FightCtrl::Clear() {
  auto self = weak_from_this().lock();  // a listener may drop the controller
  damageSeparationSkillList.clear();
  curDamageSeparationSkill.reset();
  // Has to run before SkillClear, which empties the list without stopping anything.
  for (auto id : allDelayID) BehaviourUtil::StopRoutine(id);
  allDelayID.clear();
  if (isUsingSkill()) {
    SkillPtr skill = curUseSkill;
    EndCloseUp(skill);
    BreakBuff();
    SkillClear();
    CombatLink::Current().ScalerClear();
  }
  if (pb) {
    pb->Clear();
    pb.reset();
  }
  // Without this event Check answers NOSKILL and ForceUsingSkill returns, so neither starts a cast
  // from here on.
  guideUsingSkill_EV.reset();
  skillEndEv.reset();
}

// Reaches only the ids still listed: calls left over from a cast that ended normally were dropped
// from the list by SkillClear.
void FightCtrl::SetDelayPauseState(bool isPause) {
  for (auto id : allDelayID) BehaviourUtil::SetPause(id, isPause);
}

}  // namespace game
