// The buff controller and the aggro table as scripts see them: the aggregates read-only (four of them also
// writable), the list operations and queries, the state mask and buff function enumerations, and the aggro
// table's choices.
#include "bindings/bindings.h"
#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_enum.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "platform/base/type_info.h"

namespace game::bindings {

namespace {

using C = BuffCtrl;
using A = BuffAggregates;

// clang-format off
#define WF_BUFF_AGGREGATES(X) \
  X(mNDPAddBuff) \
  X(mNDPAddBuff02) \
  X(mRuneTakeEffectNum) \
  X(mGodDownTweenTime) \
  X(mAntiDebuffDiscreteAddBuffID) \
  X(mAntiDebuffDiscreteID) \
  X(mChangeOldSkillID) \
  X(mWhenCritAddBuffID) \
  X(mThumpSkillID) \
  X(mTankBuffID) \
  X(mGhostIndex) \
  X(mSusanooIndex) \
  X(mDeathHarvestLine) \
  X(mResistanceCountryType) \
  X(mBuffATNum) \
  X(mBuffPDNum) \
  X(mBuffMDNum) \
  X(mBuffMaxHPNum) \
  X(mBuffHitsNum) \
  X(mBuffDodgeNum) \
  X(mBuffWreckNum) \
  X(mBuffWithstandNum) \
  X(mBuffCritNum) \
  X(mBuffTenacityNum) \
  X(mBuffRHurtNum) \
  X(mBuffAT) \
  X(mBuffPD) \
  X(mBuffMD) \
  X(mBuffMaxHP) \
  X(mBuffHits) \
  X(mBuffDodge) \
  X(mBuffWreck) \
  X(mBuffWithstand) \
  X(mBuffCrit) \
  X(mBuffTenacity) \
  X(mBuffRHurt) \
  X(mHPSecDecPer) \
  X(mHPSecDecNum) \
  X(mHPRstNum) \
  X(mHPRstPer) \
  X(mHPSecDecNumATK) \
  X(mHPRstNumATK) \
  X(mAttackSpeed) \
  X(mModelScale) \
  X(mTreatmentEffect) \
  X(mHurtEffectPlus) \
  X(mHurtEffectReduction) \
  X(mVampire) \
  X(mTauntDis) \
  X(mAngerSecDecNum) \
  X(mRunspeed) \
  X(mHidePart) \
  X(mRestrintCountryType) \
  X(mRestrintPer) \
  X(mRestrintStateType) \
  X(mRestrintStatePer) \
  X(mAtkPerHp) \
  X(mAtkNumHp) \
  X(mBeAttackedLaterSkillID) \
  X(mBeAttackedLaterEffectID) \
  X(mDeathLaterEffectID) \
  X(mDeathLaterHeroID) \
  X(mBeattackedLaterSpeed) \
  X(mDeathLaterSpeed) \
  X(mAuraAddHPNum) \
  X(mAuraAddHPPer) \
  X(mAuraReduceHPNum) \
  X(mAuraReduceHPPer) \
  X(mActiveSkillDamageAddPer) \
  X(mAddAngerRatio) \
  X(mHpLineBuffID) \
  X(mHpLineUpBuffID) \
  X(mHpLineCleaveAddBuff) \
  X(mControlBuffTimeBonus) \
  X(mControlBuffTimeBonusPer) \
  X(mRuneTakeEffectBuffID) \
  X(mRuneTakeEffectBuffID01) \
  X(mRuneTakeEffectBuffID02) \
  X(mStable) \
  X(mNotInvade) \
  X(mUnyielding) \
  X(mChangeNewSkillID) \
  X(mChangeSkillPro) \
  X(mReduceCDSkillID) \
  X(mThumpAddValue) \
  X(mBuffCritPer) \
  X(mBuffCritHurt) \
  X(mAddHpNum) \
  X(mHTBuffID) \
  X(mDeathHarvestPer) \
  X(mResistanceCountryPer)
// clang-format on

// clang-format off
#define WF_BUFF_KEPT(X) \
  X(mHpLineNum) \
  X(mPetrifiedChangeTime) \
  X(mReduceRageHpNum) \
  X(mDistorTionDelayTime) \
  X(mAnitEndEffectID) \
  X(mShieldOverSkillID) \
  X(mCleaveSkillID) \
  X(mCleaveBuffID) \
  X(mDiscreteBuffIDTime)
// clang-format on

// The state records by index and by state; a state is the 64-bit mask member, so scripts pass it as a long.
void RemoveBuffState(C* c, std::int32_t index) {
  // A script integer is signed while the controller takes a size_t, so the test has to come before
  // the cast: -1 would otherwise turn into the largest size_t value. A negative index is dropped
  // without a message, and zero and above are passed on as they are.
  if (index >= 0) c->RemoveBuffState(static_cast<std::size_t>(index));
}
void RemoveBuffStateByState(C* c, std::int64_t state) {
  // The cast goes through the unsigned type first, so that a mask with its top bit set, which a
  // script holds as a negative long, keeps its bit pattern on the way to the enumeration.
  c->RemoveBuffStateByState(static_cast<EBuffState>(static_cast<std::uint64_t>(state)));
}
void CheckPlagueDust(C* c) { c->CheckPlagueDust(); }
void CheckFierceWind(C* c, wf::Value skill) {
  // The controller takes the skill by reference, so there must be an object to bind. If the value
  // does not hold a Skill, As gives null and the call is skipped silently; a script gets no error
  // back.
  if (auto* s = skill.As<Skill>()) c->CheckFierceWind(*s);
}
void AddSkillBuff(C* c, wf::Value skill, std::int32_t buffEvent, bool isMutex) {
  // The same rule as for CheckFierceWind: without a Skill nothing is added. The event arrives as a
  // plain number and becomes the enumeration here, while isMutex passes through untouched.
  if (auto* s = skill.As<Skill>()) c->AddSkillBuff(*s, static_cast<FightEnum::ESkillBuffEvent>(buffEvent), isMutex);
}

// The state mask, a 64-bit flag set, and the buff functions, under their own names.
void DescribeEnums() {
  // Two separate builders are needed because names such as FROZEN, SHIELD and DIZZY occur in both
  // enumerations with unrelated meanings: one is a mask bit set, the other a function kind. The
  // two lists below fill one builder each.
  wf::EnumBuilder states("EBuffState");
  wf::EnumBuilder funs("EBuffFunType");
// The script name is the enumerator's own spelling, turned into text by #name, and the value is
// read from the C++ enumeration rather than from the position in the list. Lines may therefore be
// reordered freely, but renaming an enumerator also renames it for scripts, so odd spellings such
// as ANIT_NUM are part of the interface.
#define WF_STATE(name) states.Entry(#name, static_cast<std::int64_t>(BuffEnum::EBuffState::name));
// Function kinds are ordinary numbers and are narrowed to 32 bits, whereas the state entries above
// keep 64. Moving a name from one macro to the other would change both its value and its width.
#define WF_FUN(name) funs.Entry(#name, static_cast<std::int32_t>(BuffEnum::EBuffFunType::name));
  // clang-format off
  WF_STATE(NONE) WF_STATE(EFIGHTSTATE_ALL) WF_STATE(DIS_MOVE) WF_STATE(DIS_NORMALATTACK)
  WF_STATE(DIS_USESKILL) WF_STATE(DIS_HP_AUTORST) WF_STATE(IN_HP_SEC_AUTODEC) WF_STATE(DIZZY)
  WF_STATE(ANTI_CONTROL) WF_STATE(ANTI_HURT) WF_STATE(NOT_SELECTED) WF_STATE(NO_BUFF)
  WF_STATE(DIS_ANGER_AUTORST) WF_STATE(ANGER_SECEND) WF_STATE(ANIT_NUM) WF_STATE(FROZEN) WF_STATE(SHIELD)
  WF_STATE(ANTI_MOVE) WF_STATE(ANTI_BUFF) WF_STATE(ANTI_BREAK) WF_STATE(COUNTRY_RESTRAINT)
  WF_STATE(STATE_RESTRAINT) WF_STATE(FLAME) WF_STATE(AURA_ADDHP) WF_STATE(AURA_REDUCEHP)
  WF_STATE(NEAR_DEATH_PROTECT) WF_STATE(BEATTACKED_LATER) WF_STATE(DEATH_LATER) WF_STATE(HIDE)
  WF_STATE(PAUSE_UPDATE) WF_STATE(DIS_USE_ACTIVESKILL) WF_STATE(TAUNT_DISTANCE) WF_STATE(IN_HP_ADD)
  WF_STATE(IN_HP_REDUCE) WF_STATE(BERSERKER) WF_STATE(HP_LINE_STATE) WF_STATE(RUEN_STATE) WF_STATE(GOD_DOWN)
  WF_STATE(ANIT_DEBUFF_DISCRETE) WF_STATE(PETREFIED_STATE) WF_STATE(CHANGE_STATE) WF_STATE(WHEN_CIRT_ADDBUFF)
  WF_STATE(THUMP_STATE) WF_STATE(TANK_STATE) WF_STATE(BREAK_AEMOE) WF_STATE(CLEAVE_STATE)
  WF_STATE(REDUCE_RAGE_HP) WF_STATE(GHOST_STATE) WF_STATE(SUSANOO_STATE) WF_STATE(DISTORTION_STATE)
  WF_STATE(RUNE_STATE_ALL_SKILL) WF_STATE(DEATH_HARVEST_STATE) WF_STATE(COUNTRY_RESISTANCE)
  WF_STATE(TIME_BOMB) WF_STATE(EVIL_WIND) WF_STATE(PLAGUE_DUST) WF_STATE(INFECTION) WF_STATE(PART_BLOOM)
  WF_STATE(PLAGUE_DUST_BUFF_ID) WF_STATE(FIERCE_WIND) WF_STATE(REDUCE_HP)
  WF_FUN(ANTI_HURT) WF_FUN(DIS_MOVE) WF_FUN(DIS_USESKILL) WF_FUN(DIS_NORMALATTACK) WF_FUN(NOT_SELECTED)
  WF_FUN(DIZZY) WF_FUN(ANIT_NUM) WF_FUN(FROZEN) WF_FUN(SHIELD) WF_FUN(ANTI_MOVE) WF_FUN(ANTI_BUFF)
  WF_FUN(ANTI_BREAK) WF_FUN(COUNTRY_RESTRAINT) WF_FUN(STATE_RESTRAINT) WF_FUN(FLAME) WF_FUN(NDP)
  WF_FUN(BEATTACKED_LATER) WF_FUN(DEATH_LATER) WF_FUN(AURA_ADDHP) WF_FUN(AURA_REDUCEHP) WF_FUN(HIDE)
  WF_FUN(PAUSE_UPDATE) WF_FUN(DIS_USE_ACTIVESKILL) WF_FUN(BERSERKER) WF_FUN(ANTI_CONTROL)
  WF_FUN(HP_LINE_STATE) WF_FUN(RUNESTATE) WF_FUN(GODDOWN) WF_FUN(SHIELD_CURE) WF_FUN(ANTI_DEBUFF_DISCRETE)
  WF_FUN(PETRIFIED_STATE) WF_FUN(CHANGESKILL_STATE) WF_FUN(WHEN_CRIT_ADDBUFF) WF_FUN(THUMP_STATE)
  WF_FUN(TANK_STATE) WF_FUN(BREAK_AEMOE) WF_FUN(CLEAVE_STATE) WF_FUN(REDUCE_RAGE_HP) WF_FUN(GHOST_STATE)
  WF_FUN(SUSANOO_STATE) WF_FUN(DISTORTION_STATE) WF_FUN(RUNE_STATE_ALL_SKILL) WF_FUN(DEATH_HARVEST)
  WF_FUN(COUNTRY_RESISTANCE) WF_FUN(TIME_BOMB) WF_FUN(EVIL_WIND) WF_FUN(PLAGUE_DUST) WF_FUN(INFECTION)
  WF_FUN(PART_BLOOM) WF_FUN(AT_NUM) WF_FUN(PD_NUM) WF_FUN(MD_NUM) WF_FUN(MAX_HP_NUM) WF_FUN(HITS_NUM)
  WF_FUN(DODGE_NUM) WF_FUN(WRECK_NUM) WF_FUN(WITHSTAND_NUM) WF_FUN(CRIT_NUM) WF_FUN(TENACITY_NUM)
  WF_FUN(RHURT_NUM) WF_FUN(AT) WF_FUN(PD) WF_FUN(MD) WF_FUN(MAX_HP) WF_FUN(HITS) WF_FUN(DODGE) WF_FUN(WRECK)
  WF_FUN(WITHSTAND) WF_FUN(CRIT) WF_FUN(TENACITY) WF_FUN(RHURT) WF_FUN(HP_SECDEC_PER) WF_FUN(HP_SECDEC_NUM)
  WF_FUN(HP_RST_NUM) WF_FUN(HP_RST_PER) WF_FUN(ATTACK_SPEED) WF_FUN(MODEL_SCALE) WF_FUN(TREATMENT_EFFECT)
  WF_FUN(HURT_EFFECT_PLUS) WF_FUN(HURT_EFFECT_REDUCTION) WF_FUN(HP_VAMPIRE) WF_FUN(TAUNT_DISTANCE)
  WF_FUN(ANGER_SECDEC_NUM) WF_FUN(RUN_SPEED) WF_FUN(HIDEPART) WF_FUN(HP_SECDEC_NUM_ATK)
  WF_FUN(HP_RST_NUM_ATK) WF_FUN(RESTRAINT_COUNTRY_TYPE) WF_FUN(RESTRAINT_COUNTRY_PER)
  WF_FUN(RESTRAINT_STATE_TYPE) WF_FUN(RESTRAINT_STATE_PER) WF_FUN(AT_PER_HP) WF_FUN(AT_NUM_HP)
  WF_FUN(BEATTACKED_LATER_SKILLID) WF_FUN(BEATTACKED_LATER_EFFECTID) WF_FUN(DEATH_LATER_EFFECTID)
  WF_FUN(DEATH_LATER_HEROID) WF_FUN(BEATTACKED_LATER_SPEED) WF_FUN(DEATH_LATER_SPEED)
  WF_FUN(ANTI_END_EFFECTID) WF_FUN(AURA_ADDHP_NUM) WF_FUN(AURA_ADDHP_PER) WF_FUN(AURA_REDUCEHP_NUM)
  WF_FUN(AURA_REDUCEHP_PER) WF_FUN(ACTIVESKILL_DAMAGEADD_PER) WF_FUN(ADD_ANGER_RTATIO)
  WF_FUN(ADD_DAMAGE_SKILLID) WF_FUN(ADD_DAMAGE_VALUE) WF_FUN(HP_LINE_BUFFID) WF_FUN(CONTROL_BUFF_TIMEBONUS)
  WF_FUN(CONTROL_BUFF_TIMEBONUS_PER) WF_FUN(ADD_DAMAGE_PER) WF_FUN(BREAK_SUPER_AEMOE)
  WF_FUN(RUNE_TAKEEFFECT_BUFFID) WF_FUN(ADD_RAGE_ONE) WF_FUN(RUNE_TAKEEFFECT_BUFFID01)
  WF_FUN(RUNE_TAKEEFFECT_BUFFID02) WF_FUN(NDP_NUM) WF_FUN(ADDSTABLE) WF_FUN(ADDNOTINVADE)
  WF_FUN(ADDUNYIELDING) WF_FUN(DISCRETEBUFF) WF_FUN(CHANGE_SKILL_ID) WF_FUN(CHANGE_SKILL_PRO)
  WF_FUN(REDUCE_CD_SKILLID) WF_FUN(REDUCE_CD_VALUE) WF_FUN(THUMP_ADD_VALUE) WF_FUN(SHIELD_MAXHP_PER)
  WF_FUN(SHIELD_OVER_SKILL) WF_FUN(CLEAVE_BUFF_ID) WF_FUN(HP_LINE_UP_STATE) WF_FUN(BUFF_CRIT_PER)
  WF_FUN(BUFF_CRIT_HURT_PER) WF_FUN(ADD_HP_ATK) WF_FUN(ADD_HP_NUM) WF_FUN(HUANGTIAN_ADD_BUFF)
  WF_FUN(DEATH_HARVEST_PER) WF_FUN(HP_LINE_CLEAVE_ADD_BUFF) WF_FUN(RESISTANCE_COUNTRY_PER)
  WF_FUN(NDP_ADD_BUFF2) WF_FUN(PLAGUE_DUST_BUFF_ID) WF_FUN(FIERCE_WIND) WF_FUN(REDUCE_HP) WF_FUN(FREEZE)
  WF_FUN(MORPH) WF_FUN(STATE_BUFF_PARA2) WF_FUN(STATE_BUFF_PARA3) WF_FUN(STATE_BUFF_PARA4)
  // clang-format on
#undef WF_FUN
#undef WF_STATE
}

// The mask crosses as a long: a 64-bit flag set does not fit the enumeration's usual int.
std::int64_t RealBuffState(C* c) { return static_cast<std::int64_t>(BuffEnum::Bits(c->realBuffState)); }
// Bits yields the raw flags and the cast only changes how they are labelled. For example, a mask
// with just bit 40 set reaches the script as 1099511627776, which a 32-bit result would have cut
// to 0.
std::int64_t LastBuffState(C* c) { return static_cast<std::int64_t>(BuffEnum::Bits(c->lastBuffState)); }
// The argument is the same long that the EBuffState entries carry, so a script can pass an entry
// directly. A number from EBuffFunType would be accepted too, since both are integers here, but it
// would be read as a mask.
bool HasBuffState(C* c, std::int64_t state) { return c->HasBuffState(static_cast<EBuffState>(state)); }
// Takes a mask as HasBuffState does, but the result is a 32-bit number produced by the controller
// and not another mask.
std::int32_t StateChange(C* c, std::int64_t state) { return c->StateChange(static_cast<EBuffState>(state)); }

// Builds the script type in three steps: properties generated from the two name lists, then
// directly bound fields, then methods. The methods are either members of the controller or the
// free functions above, which adapt arguments that cannot cross as they are.
void DescribeBuffCtrl() {
  wf::TypeBuilder<C> b("BuffCtrl");
// The member pointer is a template argument, so each name gets its own getter at compile time and
// no lookup by name is left for C++ to do. Only a getter is handed over, which is what makes these
// properties read-only.
#define WF_READ(name) b.Property<&C::Get<&A::name>>(#name);
  // The list expands to one registration per name: X(mStable) becomes
  // b.Property<&C::Get<&A::mStable>>("mStable"). Adding an aggregate takes one more line in the
  // list, and a name that the aggregates lack stops the build. The macro is undefined and defined
  // again afterwards because the second list looks its names up through C instead of A.
  WF_BUFF_AGGREGATES(WF_READ)
#undef WF_READ
#define WF_READ(name) b.Property<&C::Get<&C::name>>(#name);
  WF_BUFF_KEPT(WF_READ)
#undef WF_READ
  // The four that scripts may also write.
  b.Field("curnum", &C::curnum);
  // The member belongs to the base BuffAggregates, so its address has the type "member of A". The
  // cast turns it into "member of BuffCtrl", the class this builder describes. It also pins the
  // type: if the member stopped being a 32-bit integer, this line would no longer compile.
  b.Field("mAnitNum", static_cast<std::int32_t C::*>(&A::mAnitNum));
  b.Field("mAuraAddHPRadius", static_cast<std::int32_t C::*>(&A::mAuraAddHPRadius));
  b.Field("mAuraReduceHPRadius", static_cast<std::int32_t C::*>(&A::mAuraReduceHPRadius));
  // These two are bound with Field as well, so scripts have the same direct access to them as to
  // the four above, with no controller method in between.
  b.Field("lastTime", &C::lastTime).Field("isAddBuff", &C::isAddBuff);
  // AddBuff is overloaded, and a bare &C::AddBuff would not tell the template which one is meant,
  // so each cast names one signature. Both go under a single script name and differ in argument
  // count: one takes the id alone, the other the id and a unit.
  b.Method<static_cast<void (C::*)(std::int32_t)>(&C::AddBuff)>("AddBuff");
  b.Method<static_cast<void (C::*)(std::int32_t, wf::Ref<CombatEntity>)>(&C::AddBuff)>("AddBuff");
  b.Method<&C::RemoveBuffByID>("RemoveBuffByID").Method<&C::buffClear>("buffClear");
  b.Method<&C::TickBuffs>("TickBuffs").Method<&C::IsHaveBuff>("IsHaveBuff");
  b.Method<&C::GetBuffIconState>("GetBuffIconState").Method<&C::GetPetrifiedLastTime>("GetPetrifiedLastTime");
  b.Method<&C::GetGodDownLastTime>("GetGodDownLastTime").Method<&C::GetNDPBuffID>("GetNDPBuffID");
  b.Method<&C::RemoveNDPBuff>("RemoveNDPBuff").Method<&C::FreezeBuff>("FreezeBuff");
  b.Method<&C::MorphBuff>("MorphBuff").Method<&C::AnitControlBuff>("AnitControlBuff");
  b.Method<&C::ReduceHpByBuff>("ReduceHpByBuff").Method<&C::TimeBombAction>("TimeBombAction");
  b.Method<&C::CheckTimeBomb>("CheckTimeBomb").Method<&C::ClearBuffState>("ClearBuffState");
  b.Method<&C::RemoveBuffStateByID>("RemoveBuffStateByID").Method<&C::IsControlFun>("IsControlFun");
  // MethodOf binds a free function whose first parameter is the object. The unqualified names here
  // are the adapters at the top of the file and not the controller's members of the same name, so
  // writing &C::RemoveBuffState would go past the check for a negative index.
  b.MethodOf<&RemoveBuffState>("RemoveBuffState").MethodOf<&RemoveBuffStateByState>("RemoveBuffStateByState");
  b.MethodOf<&CheckPlagueDust>("CheckPlagueDust").MethodOf<&CheckFierceWind>("CheckFierceWind");
  b.Method<&C::DalayAddBuff>("DalayAddBuff").MethodOf<&AddSkillBuff>("AddSkillBuff");
  b.Field("srcCureValue", &C::srcCureValue);
  // Both masks are offered through a get_ method without a set_ partner, so scripts can read them
  // here but not assign them.
  b.MethodOf<&RealBuffState>("get_realBuffState").MethodOf<&LastBuffState>("get_lastBuffState");
  b.MethodOf<&HasBuffState>("HasBuffState").MethodOf<&StateChange>("StateChange");
  // The const is part of the signature being chosen; without it the cast would match no overload
  // taking this argument. Unlike the state queries, this one takes the enumeration itself, a
  // function kind and not a mask.
  b.Method<static_cast<bool (C::*)(BuffEnum::EBuffFunType) const>(&C::IsHaveFunBuff)>("IsHaveFunBuff");
}

// The aggro table needs no adapters, so its members are bound directly. That works while each name
// stands for a single function: a second overload of one of them would make its address ambiguous,
// and the line would need a cast like those for AddBuff.
void DescribeHatredCtrl() {
  using H = HatredCtrl;
  wf::TypeBuilder<H> b("HatredCtrl");
  // Bound as a plain field, leading underscore included, because the text given here is the name
  // scripts use.
  b.Field("_curTime", &H::_curTime);
  b.Method<&H::InitHatred>("InitHatred").Method<&H::AddHatredAllEnemy>("AddHatredAllEnemy");
  b.Method<&H::GetMaxHatredValue>("GetMaxHatredValue").Method<&H::GetMaxHatredEntity>("GetMaxHatredEntity");
  b.Method<&H::ChangeAttackTarge>("ChangeAttackTarge").Method<&H::UpdateAttackTarge>("UpdateAttackTarge");
  b.Method<&H::ClearTarge>("ClearTarge").Method<&H::RemoveHatredAllEnemy>("RemoveHatredAllEnemy");
  b.Method<&H::Clear>("Clear").Method<&H::GetSeleteAimHatred>("GetSeleteAimHatred");
  b.Method<&H::GetConvertHatred>("GetConvertHatred");
}

}  // namespace

// The one function here with a name outside this file. The helpers sit in an unnamed namespace,
// which lets the skill bindings have a DescribeEnums of their own; putting both files into one
// translation unit would make the two collide.
void RegisterCombatBuffs() {
  DescribeEnums();
  DescribeBuffCtrl();
  DescribeHatredCtrl();
}

}  // namespace game::bindings
