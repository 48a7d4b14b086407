// The rebuild: the state mask and the aggregates worked out again from every active buff. Each buff function is a
// small action in a dense table, and a second table names the state bits it sets.
#include <algorithm>
#include <array>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "data/combat_cfg.h"
#include "platform/base/clock.h"
#include "platform/base/maths.h"

namespace game {

namespace {

using BuffEnum::EBuffFunType;
using F = EBuffFunType;
using S = EBuffState;

constexpr std::int32_t kLabelAddBlood = 4, kLabelAddHurt = 7;

// What one slot hands its action.
struct Slot {
  BuffCtrl& ctrl;
  CombatEntity& unit;
  Buff& buff;
  // The row's parameter plus the awakening amount of the slot.
  std::int32_t para;
  std::int32_t showword;
  bool first;  // the slot's one-time action may run (and is already marked done)
  // Ratios are in ten-thousandths; integer division would turn 5000 / 10000 into 0.
  float fpara() const { return static_cast<float>(para); }
};

using Action = void (*)(Slot&);

// One more than the highest function number, so a number indexes the tables directly; entry 0
// stays unused.
constexpr std::size_t kTableSize = BuffEnum::kMaxBuffFun + 1;

// Several functions may feed one state: the three shield functions all set SHIELD, so it holds
// until the last of them is gone. One function may also set several states, as DIZZY and HIDE do.
// Entries not named here stay 0 and add nothing to the mask.
constexpr std::array<std::uint64_t, kTableSize> MakeBits() {
  std::array<std::uint64_t, kTableSize> t{};
  auto set = [&t](F f, std::initializer_list<S> states) {
    for (S s : states) t[static_cast<std::size_t>(f)] |= BuffEnum::Bits(s);
  };
  set(F::ANTI_HURT, {S::ANTI_HURT});
  set(F::DIS_MOVE, {S::DIS_MOVE});
  set(F::DIS_USESKILL, {S::DIS_USESKILL});
  set(F::DIS_NORMALATTACK, {S::DIS_NORMALATTACK});
  set(F::NOT_SELECTED, {S::NOT_SELECTED});
  set(F::DIZZY, {S::DIS_MOVE, S::DIS_NORMALATTACK, S::DIS_USESKILL, S::DIZZY});
  set(F::ANIT_NUM, {S::ANIT_NUM});
  set(F::FROZEN, {S::FROZEN});
  set(F::SHIELD, {S::SHIELD});
  set(F::ANTI_MOVE, {S::ANTI_MOVE});
  set(F::ANTI_BUFF, {S::ANTI_BUFF});
  set(F::ANTI_BREAK, {S::ANTI_BREAK});
  set(F::COUNTRY_RESTRAINT, {S::COUNTRY_RESTRAINT});
  set(F::STATE_RESTRAINT, {S::STATE_RESTRAINT});
  set(F::FLAME, {S::FLAME});
  set(F::NDP, {S::NEAR_DEATH_PROTECT});
  set(F::BEATTACKED_LATER, {S::BEATTACKED_LATER});
  set(F::DEATH_LATER, {S::DEATH_LATER});
  set(F::AURA_ADDHP, {S::AURA_ADDHP});
  set(F::AURA_REDUCEHP, {S::AURA_REDUCEHP});
  set(F::HIDE, {S::HIDE, S::NOT_SELECTED});
  set(F::PAUSE_UPDATE, {S::PAUSE_UPDATE});
  set(F::DIS_USE_ACTIVESKILL, {S::DIS_USE_ACTIVESKILL});
  set(F::BERSERKER, {S::BERSERKER});
  set(F::ANTI_CONTROL, {S::ANTI_CONTROL});
  set(F::HP_LINE_STATE, {S::HP_LINE_STATE});
  set(F::RUNESTATE, {S::RUEN_STATE});
  set(F::GODDOWN, {S::GOD_DOWN});
  set(F::SHIELD_CURE, {S::SHIELD});
  set(F::ANTI_DEBUFF_DISCRETE, {S::ANIT_DEBUFF_DISCRETE});
  set(F::PETRIFIED_STATE, {S::PETREFIED_STATE});
  set(F::CHANGESKILL_STATE, {S::CHANGE_STATE});
  set(F::WHEN_CRIT_ADDBUFF, {S::WHEN_CIRT_ADDBUFF});
  set(F::THUMP_STATE, {S::THUMP_STATE});
  set(F::TANK_STATE, {S::TANK_STATE});
  set(F::BREAK_AEMOE, {S::BREAK_AEMOE});
  set(F::CLEAVE_STATE, {S::CLEAVE_STATE});
  set(F::REDUCE_RAGE_HP, {S::REDUCE_RAGE_HP});
  set(F::GHOST_STATE, {S::GHOST_STATE});
  set(F::SUSANOO_STATE, {S::SUSANOO_STATE});
  set(F::DISTORTION_STATE, {S::DISTORTION_STATE});
  set(F::RUNE_STATE_ALL_SKILL, {S::RUNE_STATE_ALL_SKILL});
  set(F::DEATH_HARVEST, {S::DEATH_HARVEST_STATE});
  set(F::COUNTRY_RESISTANCE, {S::COUNTRY_RESISTANCE});
  set(F::TIME_BOMB, {S::TIME_BOMB});
  set(F::EVIL_WIND, {S::EVIL_WIND});
  set(F::PLAGUE_DUST, {S::PLAGUE_DUST});
  set(F::INFECTION, {S::INFECTION});
  set(F::PART_BLOOM, {S::PART_BLOOM});
  set(F::HP_SECDEC_PER, {S::IN_HP_REDUCE});
  set(F::HP_SECDEC_NUM, {S::IN_HP_REDUCE});
  set(F::HP_RST_NUM, {S::IN_HP_ADD});
  set(F::HP_RST_PER, {S::IN_HP_ADD});
  set(F::TAUNT_DISTANCE, {S::TAUNT_DISTANCE});
  set(F::SHIELD_MAXHP_PER, {S::SHIELD});
  set(F::PLAGUE_DUST_BUFF_ID, {S::PLAGUE_DUST_BUFF_ID});
  set(F::FIERCE_WIND, {S::FIERCE_WIND});
  set(F::REDUCE_HP, {S::REDUCE_HP});
  return t;
}

constexpr std::array<std::uint64_t, kTableSize> kFunBits = MakeBits();

// ---- The actions. ----

void AntiNum(Slot& s) { s.ctrl.mAnitNum += s.para; }
// The shield amount belongs to the unit and is not zeroed by a rebuild. Without the first-time
// test, every change of the list would refill what hits have used up.
void Shield(Slot& s) {
  if (s.first) s.unit.curShieldNum += s.para;
}
void ShieldCure(Slot& s) {
  if (s.first) s.unit.curShieldNum += wf::SaturateToInt(s.fpara() / 10000 * s.ctrl.srcCureValue);
}
// A parameter of 1500 on 20000 maximum HP adds 3000. The product is taken in float: 5000 times
// 1000000 would not fit in 32 bits.
void ShieldMaxHp(Slot& s) {
  if (s.first) s.unit.curShieldNum += wf::SaturateToInt(s.fpara() * s.unit.maxHp / 10000);
}
// Assigned, not summed: with several such buffs, the one latest in the list decides. The same
// holds for the other plain assignments below.
void NearDeath(Slot& s) { s.ctrl.mNDPAddBuff = s.para; }
void HealAuraRadius(Slot& s) { s.ctrl.mAuraAddHPRadius = s.para; }
void DamageAuraRadius(Slot& s) { s.ctrl.mAuraReduceHPRadius = s.para; }
// This field lies outside BuffAggregates, so the value outlives the rebuild that set it.
void HpLine(Slot& s) { s.ctrl.mHpLineNum = s.para; }
// Serves both rune functions; whichever slot runs last sets the number.
void Rune(Slot& s) { s.ctrl.mRuneTakeEffectNum = s.para; }
// The parameter is in hundredths: 150 becomes 1.5.
void GodDown(Slot& s) { s.ctrl.mGodDownTweenTime = s.fpara() * 0.01f; }
// Written as a pair, so the replacement and the carrier that AddBuff spends for it come from the
// same buff.
void DebuffSwap(Slot& s) {
  s.ctrl.mAntiDebuffDiscreteAddBuffID = s.para;
  s.ctrl.mAntiDebuffDiscreteID = s.buff.id;
}
void Petrify(Slot& s) { s.ctrl.mPetrifiedChangeTime = s.fpara() * 0.01f; }
void ChangeSkill(Slot& s) { s.ctrl.mChangeOldSkillID = s.para; }
void CritBuff(Slot& s) { s.ctrl.mWhenCritAddBuffID = s.para; }
void Thump(Slot& s) { s.ctrl.mThumpSkillID = s.para; }
void Tank(Slot& s) { s.ctrl.mTankBuffID = s.para; }
void Cleave(Slot& s) { s.ctrl.mCleaveSkillID = s.para; }
// Fixed when the buff first acts, so later changes of the attack power do not move it. A shared
// attack value other than 0 takes precedence over the source's own: a parameter of 2000 with
// attack 3000 gives 600.
void ReduceRageHp(Slot& s) {
  if (!s.first) return;
  const float shared = CombatLink::Current().scrAtkInAllBuff();
  const float attack = shared != 0 ? shared : s.buff.srcAtkPower();
  s.ctrl.mReduceRageHpNum = wf::SaturateToInt(s.fpara() * attack / 10000);
}
void Ghost(Slot& s) { s.ctrl.mGhostIndex = s.para; }
void Susanoo(Slot& s) { s.ctrl.mSusanooIndex = s.para; }
void Distortion(Slot& s) { s.ctrl.mDistorTionDelayTime = s.fpara() * 0.01f; }
void DeathHarvest(Slot& s) { s.ctrl.mDeathHarvestLine = s.para; }
void CountryResistance(Slot& s) { s.ctrl.mResistanceCountryType = s.para; }
// Has no first-time test and so runs on every rebuild; it leans on the rule of one record per buff
// id.
template <EBuffState State>
void Record(Slot& s) {
  s.ctrl.AddBuffState(s.buff, State);
}

// Correct only because the rebuild zeroes the aggregates first: buffs of 100 and 50 give 150 each
// time, not 300 on the second pass.
template <std::int32_t BuffAggregates::*Field>
void Sum(Slot& s) {
  s.ctrl.*Field += s.para;
}
template <float BuffAggregates::*Field>
void SumF(Slot& s) {
  s.ctrl.*Field += s.fpara();
}
// Later slots overwrite earlier ones, and buffs that joined later overwrite older ones.
template <std::int32_t BuffAggregates::*Field>
void Last(Slot& s) {
  s.ctrl.*Field = s.para;
}
// The sum is rebuilt each time, while the text shows once. Its amount is a share of the unit's
// current maximum: a parameter of 500 at 8000 shows 400.
void MaxHpNum(Slot& s) {
  s.ctrl.mBuffMaxHPNum += s.para;
  if (s.first && s.showword == 1) s.unit.PlayHpTextEffect(s.fpara() * s.unit.maxHp / 10000, kLabelAddBlood);
}
void RHurtNum(Slot& s) { s.ctrl.mBuffRHurtNum += s.para; }
// The sum is unsigned, so a negative parameter works by wrapping: 300 and then -100 still end at
// 200 as long as the total is not below 0.
void RHurt(Slot& s) { s.ctrl.mBuffRHurt += static_cast<std::uint32_t>(s.para); }
// The source's healing bonus is read at each rebuild: 200 with a bonus of 0.25 counts as 250, and
// as 200 once the source is gone.
void HealNum(Slot& s) { s.ctrl.mHPRstNum += s.fpara() * (1 + s.buff.srcCureP()); }
void LossNumAtk(Slot& s) { s.ctrl.mHPSecDecNumATK += s.fpara() * s.buff.srcAtkPower(); }
void HealNumAtk(Slot& s) { s.ctrl.mHPRstNumATK += s.fpara() * s.buff.srcAtkPower() * (1 + s.buff.srcCureP()); }
// The cap applies after each addition, so order matters: 9000, 3000, -2000 ends at 8000, but 9000,
// -2000, 3000 at 10000.
void HurtPlus(Slot& s) { s.ctrl.mHurtEffectPlus = std::min(s.ctrl.mHurtEffectPlus + s.fpara(), 10000.0f); }
void HurtReduction(Slot& s) {
  // Capped from above alone; negative parameters may take the sum below 0, and the text below
  // appears for those, once per slot.
  s.ctrl.mHurtEffectReduction = std::min(s.ctrl.mHurtEffectReduction + s.fpara(), 10000.0f);
  if (s.first && s.para < 0) s.unit.PlayHpTextEffect(0.0f, kLabelAddHurt);
}
void AnitEndEffect(Slot& s) { s.ctrl.mAnitEndEffectID = s.para; }
// Each buff's share becomes an integer before it is added: a parameter of 1500 with a source
// attack of 4000 adds 600.
void HealAuraPer(Slot& s) { s.ctrl.mAuraAddHPPer += wf::SaturateToInt(s.fpara() / 10000 * s.buff.srcAtkPower()); }
void DamageAuraPer(Slot& s) { s.ctrl.mAuraReduceHPPer += wf::SaturateToInt(s.fpara() / 10000 * s.buff.srcAtkPower()); }
// The three lists are parallel: entry i of each describes the same bonus. A buff that fills one
// must fill the other two, which the rebuild checks after each buff.
void DamageSkillId(Slot& s) { s.ctrl.mAddDamageSkillIDs->push_back(s.para); }
void DamageValue(Slot& s) { s.ctrl.mAddDamageValue->push_back(s.para); }
void DamagePer(Slot& s) { s.ctrl.mAddDamageValuePer->push_back(s.para); }
void BreakArmor(Slot& s) {
  if (s.first) s.unit.BreakSuperArmor();
}
void AddRageOnce(Slot& s) {
  if (s.first) s.unit.AddRage(s.fpara());
}
// The map is made on first need. try_emplace leaves an existing entry alone, so gaining the same
// buff again does not restore a count already used.
void NearDeathCount(Slot& s) {
  if (!s.first) return;
  if (!s.unit.NDPNum) s.unit.NDPNum = std::make_shared<std::map<std::int32_t, std::int32_t>>();
  s.unit.NDPNum->try_emplace(s.buff.id, s.para);
}
// Keeps one such buff per unit: a later one replaces the id and the interval and restarts the
// timer from now.
void DiscreteBuff(Slot& s) {
  if (!s.first) return;
  s.unit.discreteBuffID = s.buff.id;
  s.unit.discreteBuffTime = s.fpara() * 0.01f;
  s.unit.discreteBuffTimer = wf::Clock::Instance().time();
}
void ReduceCd(Slot& s) {
  if (!s.first || !s.unit.fightCtrl) return;
  auto ctrl = s.unit.fightCtrl;
  // The skill id comes from an aggregate that starts at 0, so the slot naming the skill must run
  // before the slot with the amount.
  ctrl->ReduceCDBySkillID(s.ctrl.mReduceCDSkillID, s.para);
}
void ShieldOverSkill(Slot& s) {
  if (s.first) s.ctrl.mShieldOverSkillID = s.para;
}
void CleaveBuff(Slot& s) { s.ctrl.mCleaveBuffID = s.para; }
// Sets the attack part of a heal that AddHpNum then completes, so this slot must come first: a
// parameter of 5000 with attack 1200 gives 600, and a following flat 100 heals 700.
void AddHpAtk(Slot& s) {
  if (s.first) s.ctrl.mAddHpNum = wf::SaturateToInt(s.fpara() * s.buff.srcAtkPower() / 10000);
}
void AddHpNum(Slot& s) {
  if (!s.first) return;
  s.ctrl.mAddHpNum += s.para;
  const std::int32_t heal = s.ctrl.mAddHpNum;
  s.ctrl.mAddHpNum = 0;  // first: the heal may run a nested rebuild that reads it
  s.unit.AddHP(static_cast<float>(heal));
}

// Functions that do no more than set a state need no entry; a null action is skipped. FREEZE and
// MORPH have none either, since the rebuild looks for them before its pass.
constexpr std::array<Action, kTableSize> MakeActions() {
  std::array<Action, kTableSize> t{};
  auto set = [&t](F f, Action a) { t[static_cast<std::size_t>(f)] = a; };
  using A = BuffAggregates;
  set(F::ANIT_NUM, AntiNum);
  set(F::SHIELD, Shield);
  set(F::SHIELD_CURE, ShieldCure);
  set(F::SHIELD_MAXHP_PER, ShieldMaxHp);
  set(F::NDP, NearDeath);
  set(F::AURA_ADDHP, HealAuraRadius);
  set(F::AURA_REDUCEHP, DamageAuraRadius);
  set(F::HP_LINE_STATE, HpLine);
  set(F::RUNESTATE, Rune);
  set(F::RUNE_STATE_ALL_SKILL, Rune);
  set(F::GODDOWN, GodDown);
  set(F::ANTI_DEBUFF_DISCRETE, DebuffSwap);
  set(F::PETRIFIED_STATE, Petrify);
  set(F::CHANGESKILL_STATE, ChangeSkill);
  set(F::WHEN_CRIT_ADDBUFF, CritBuff);
  set(F::THUMP_STATE, Thump);
  set(F::TANK_STATE, Tank);
  set(F::CLEAVE_STATE, Cleave);
  set(F::REDUCE_RAGE_HP, ReduceRageHp);
  set(F::GHOST_STATE, Ghost);
  set(F::SUSANOO_STATE, Susanoo);
  set(F::DISTORTION_STATE, Distortion);
  set(F::DEATH_HARVEST, DeathHarvest);
  set(F::COUNTRY_RESISTANCE, CountryResistance);
  set(F::TIME_BOMB, Record<S::TIME_BOMB>);
  set(F::PLAGUE_DUST, Record<S::PLAGUE_DUST>);
  set(F::INFECTION, Record<S::INFECTION>);
  set(F::PLAGUE_DUST_BUFF_ID, Record<S::PLAGUE_DUST_BUFF_ID>);
  set(F::FIERCE_WIND, Record<S::FIERCE_WIND>);
  set(F::REDUCE_HP, Record<S::REDUCE_HP>);
  set(F::AT_NUM, Sum<&A::mBuffATNum>);
  set(F::PD_NUM, Sum<&A::mBuffPDNum>);
  set(F::MD_NUM, Sum<&A::mBuffMDNum>);
  set(F::MAX_HP_NUM, MaxHpNum);
  set(F::HITS_NUM, Sum<&A::mBuffHitsNum>);
  set(F::DODGE_NUM, Sum<&A::mBuffDodgeNum>);
  set(F::WRECK_NUM, Sum<&A::mBuffWreckNum>);
  set(F::WITHSTAND_NUM, Sum<&A::mBuffWithstandNum>);
  set(F::CRIT_NUM, Sum<&A::mBuffCritNum>);
  set(F::TENACITY_NUM, Sum<&A::mBuffTenacityNum>);
  set(F::RHURT_NUM, RHurtNum);
  set(F::AT, Sum<&A::mBuffAT>);
  set(F::PD, Sum<&A::mBuffPD>);
  set(F::MD, Sum<&A::mBuffMD>);
  set(F::MAX_HP, Sum<&A::mBuffMaxHP>);
  set(F::HITS, Sum<&A::mBuffHits>);
  set(F::DODGE, Sum<&A::mBuffDodge>);
  set(F::WRECK, Sum<&A::mBuffWreck>);
  set(F::WITHSTAND, Sum<&A::mBuffWithstand>);
  set(F::CRIT, Sum<&A::mBuffCrit>);
  set(F::TENACITY, Sum<&A::mBuffTenacity>);
  set(F::RHURT, RHurt);
  set(F::HP_SECDEC_PER, SumF<&A::mHPSecDecPer>);
  set(F::HP_SECDEC_NUM, SumF<&A::mHPSecDecNum>);
  set(F::HP_RST_NUM, HealNum);
  set(F::HP_RST_PER, SumF<&A::mHPRstPer>);
  set(F::HP_SECDEC_NUM_ATK, LossNumAtk);
  set(F::HP_RST_NUM_ATK, HealNumAtk);
  set(F::ATTACK_SPEED, SumF<&A::mAttackSpeed>);
  set(F::MODEL_SCALE, SumF<&A::mModelScale>);
  set(F::TREATMENT_EFFECT, SumF<&A::mTreatmentEffect>);
  set(F::HURT_EFFECT_PLUS, HurtPlus);
  set(F::HURT_EFFECT_REDUCTION, HurtReduction);
  set(F::HP_VAMPIRE, SumF<&A::mVampire>);
  set(F::TAUNT_DISTANCE, Sum<&A::mTauntDis>);
  set(F::ANGER_SECDEC_NUM, Sum<&A::mAngerSecDecNum>);
  set(F::RUN_SPEED, SumF<&A::mRunspeed>);
  set(F::HIDEPART, Sum<&A::mHidePart>);
  set(F::RESTRAINT_COUNTRY_TYPE, Last<&A::mRestrintCountryType>);
  set(F::RESTRAINT_COUNTRY_PER, SumF<&A::mRestrintPer>);
  set(F::RESTRAINT_STATE_TYPE, Last<&A::mRestrintStateType>);
  set(F::RESTRAINT_STATE_PER, SumF<&A::mRestrintStatePer>);
  set(F::AT_PER_HP, Last<&A::mAtkPerHp>);
  set(F::AT_NUM_HP, Last<&A::mAtkNumHp>);
  set(F::BEATTACKED_LATER_SKILLID, Last<&A::mBeAttackedLaterSkillID>);
  set(F::BEATTACKED_LATER_EFFECTID, Last<&A::mBeAttackedLaterEffectID>);
  set(F::DEATH_LATER_EFFECTID, Last<&A::mDeathLaterEffectID>);
  set(F::DEATH_LATER_HEROID, Last<&A::mDeathLaterHeroID>);
  set(F::BEATTACKED_LATER_SPEED, Last<&A::mBeattackedLaterSpeed>);
  set(F::DEATH_LATER_SPEED, Last<&A::mDeathLaterSpeed>);
  set(F::ANTI_END_EFFECTID, AnitEndEffect);
  set(F::AURA_ADDHP_NUM, Sum<&A::mAuraAddHPNum>);
  set(F::AURA_ADDHP_PER, HealAuraPer);
  set(F::AURA_REDUCEHP_NUM, Sum<&A::mAuraReduceHPNum>);
  set(F::AURA_REDUCEHP_PER, DamageAuraPer);
  set(F::ACTIVESKILL_DAMAGEADD_PER, Sum<&A::mActiveSkillDamageAddPer>);
  set(F::ADD_ANGER_RTATIO, Sum<&A::mAddAngerRatio>);
  set(F::ADD_DAMAGE_SKILLID, DamageSkillId);
  set(F::ADD_DAMAGE_VALUE, DamageValue);
  set(F::ADD_DAMAGE_PER, DamagePer);
  set(F::HP_LINE_BUFFID, Last<&A::mHpLineBuffID>);
  set(F::HP_LINE_UP_STATE, Last<&A::mHpLineUpBuffID>);
  set(F::HP_LINE_CLEAVE_ADD_BUFF, Last<&A::mHpLineCleaveAddBuff>);
  set(F::CONTROL_BUFF_TIMEBONUS, Sum<&A::mControlBuffTimeBonus>);
  set(F::CONTROL_BUFF_TIMEBONUS_PER, Sum<&A::mControlBuffTimeBonusPer>);
  set(F::BREAK_SUPER_AEMOE, BreakArmor);
  set(F::RUNE_TAKEEFFECT_BUFFID, Last<&A::mRuneTakeEffectBuffID>);
  set(F::ADD_RAGE_ONE, AddRageOnce);
  set(F::RUNE_TAKEEFFECT_BUFFID01, Last<&A::mRuneTakeEffectBuffID01>);
  set(F::RUNE_TAKEEFFECT_BUFFID02, Last<&A::mRuneTakeEffectBuffID02>);
  set(F::NDP_NUM, NearDeathCount);
  set(F::ADDSTABLE, Sum<&A::mStable>);
  set(F::ADDNOTINVADE, Sum<&A::mNotInvade>);
  set(F::ADDUNYIELDING, Sum<&A::mUnyielding>);
  set(F::DISCRETEBUFF, DiscreteBuff);
  set(F::CHANGE_SKILL_ID, Last<&A::mChangeNewSkillID>);
  set(F::CHANGE_SKILL_PRO, Last<&A::mChangeSkillPro>);
  set(F::REDUCE_CD_SKILLID, Last<&A::mReduceCDSkillID>);
  set(F::REDUCE_CD_VALUE, ReduceCd);
  set(F::THUMP_ADD_VALUE, Last<&A::mThumpAddValue>);
  set(F::SHIELD_OVER_SKILL, ShieldOverSkill);
  set(F::CLEAVE_BUFF_ID, CleaveBuff);
  set(F::BUFF_CRIT_PER, Last<&A::mBuffCritPer>);
  set(F::BUFF_CRIT_HURT_PER, Last<&A::mBuffCritHurt>);
  set(F::ADD_HP_ATK, AddHpAtk);
  set(F::ADD_HP_NUM, AddHpNum);
  set(F::HUANGTIAN_ADD_BUFF, Last<&A::mHTBuffID>);
  set(F::DEATH_HARVEST_PER, Last<&A::mDeathHarvestPer>);
  set(F::RESISTANCE_COUNTRY_PER, Last<&A::mResistanceCountryPer>);
  set(F::NDP_ADD_BUFF2, Last<&A::mNDPAddBuff02>);
  return t;
}

constexpr std::array<Action, kTableSize> kActions = MakeActions();

// The functions whose action runs once, on the buff's first rebuild.
constexpr bool IsOneTime(std::int32_t f) {
  // Keep this list in step with the actions that test `first`: for a function missing here the
  // flag stays false and its one-time part would not run. Being listed does not stop an action
  // from running on later rebuilds; MAX_HP_NUM and HURT_EFFECT_REDUCTION still add their sums each
  // time.
  switch (static_cast<F>(f)) {
    case F::SHIELD:
    case F::SHIELD_CURE:
    case F::MAX_HP_NUM:
    case F::HURT_EFFECT_REDUCTION:
    case F::REDUCE_RAGE_HP:
    case F::BREAK_SUPER_AEMOE:
    case F::ADD_RAGE_ONE:
    case F::NDP_NUM:
    case F::DISCRETEBUFF:
    case F::REDUCE_CD_VALUE:
    case F::SHIELD_MAXHP_PER:
    case F::SHIELD_OVER_SKILL:
    case F::ADD_HP_ATK:
    case F::ADD_HP_NUM: return true;
    default: return false;
  }
}

}  // namespace

void BuffCtrl::CalcuBuffFunEffect(EBuffFunType funID, std::int32_t para, std::int32_t showwordfortype, bool isFirst,
                                  Buff& buff) {
  const auto f = static_cast<std::int32_t>(funID);
  auto* u = Owner();
  // Guards the table index; an empty slot carries 0 and ends here.
  if (f <= 0 || f > BuffEnum::kMaxBuffFun || !u) return;
  // The bits go in before the action, so code the action calls already sees the state.
  realBuffState = static_cast<EBuffState>(BuffEnum::Bits(realBuffState) | kFunBits[static_cast<std::size_t>(f)]);
  if (Action act = kActions[static_cast<std::size_t>(f)]) {
    Slot slot{*this, *u, buff, para, showwordfortype, isFirst};
    act(slot);
  }
}

void BuffCtrl::CalcuBuffEffect() {
  auto* u = Owner();
  if (!u) return;
  wf::Ref<CombatEntity> self(u);
  // A nested rebuild raises the counter: an outer pass that took 7 finds 8 after its action and
  // stops.
  const std::uint32_t generation = ++rebuildGeneration_;
  realBuffState = EBuffState::NONE;
  mAddDamageSkillIDs->clear();
  mAddDamageValue->clear();
  mAddDamageValuePer->clear();
  // All three flags are read before the first purge, so a buff that one purge removes still
  // triggers its own.
  mFreeze = IsHaveFunBuff(F::FREEZE);
  mMorph = IsHaveFunBuff(F::MORPH);
  mAntiControl = IsHaveFunBuff(F::ANTI_CONTROL);
  if (mFreeze) FreezeBuff();
  if (mMorph) MorphBuff();
  if (mAntiControl) AnitControlBuff();
  // Assigns the base part alone: the values BuffCtrl keeps across rebuilds survive. It follows the
  // purges because it also clears the three flags that select them.
  static_cast<BuffAggregates&>(*this) = BuffAggregates{};
  for (std::size_t i = 0; i < buffList.size(); ++i) {
    auto buff = buffList[i];  // held: a slot's action may drop it from the list
    const std::int32_t showword = buff->buffDB ? buff->buffDB->showwordfortype : 0;
    for (int slot = 0; slot < 4; ++slot) {
      const std::int32_t f = buff->Fun(slot);
      // Slot 2 gives 4; the four slots use the low half of firstActed.
      const auto bit = static_cast<std::uint8_t>(1u << slot);
      // Marked before it acts: a rebuild nested in the action must not repeat it.
      const bool first = buff->isFrist && IsOneTime(f) && !(buff->firstActed & bit);
      // If slot 0 heals and causes a nested rebuild, that pass finds bit 0 set and skips the heal,
      // but still runs slot 1 as a first time, since isFrist is still true.
      if (first) buff->firstActed |= bit;
      CalcuBuffFunEffect(static_cast<EBuffFunType>(f), buff->Para(slot) + buff->AwakenAdd(slot), showword, first,
                         *buff);
      // A rebuild nested in the action (a removal, or a buff added outside an application) has done the whole
      // pass over the list as it now stands: going on would count the remaining slots twice.
      if (!self.Alive() || buffList.size() < i + 1 || generation != rebuildGeneration_) return;
    }
    // Cleared after the last slot, so all four slots share the same first pass.
    buff->isFrist = false;
    // Checked per buff so that a mismatch shows at the buff that causes it. It is logged and the
    // pass goes on; the lists keep their unequal lengths, so later buffs log too until the sizes
    // agree.
    if (mAddDamageSkillIDs->size() != mAddDamageValue->size() ||
        mAddDamageSkillIDs->size() != mAddDamageValuePer->size())
      EDebug::LogError("buffID{0},功能107和108、112不匹配");
  }
}

}  // namespace game
