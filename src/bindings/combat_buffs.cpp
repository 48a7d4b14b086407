// The buff controller and the aggro table as scripts see them: the aggregates read-only (four of them also
// writable), the list operations and queries, and the aggro table's choices.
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
  if (index >= 0) c->RemoveBuffState(static_cast<std::size_t>(index));
}
void RemoveBuffStateByState(C* c, std::int64_t state) {
  c->RemoveBuffStateByState(static_cast<EBuffState>(static_cast<std::uint64_t>(state)));
}
void CheckPlagueDust(C* c) { c->CheckPlagueDust(); }
void CheckFierceWind(C* c, wf::Value skill) {
  if (auto* s = skill.As<Skill>()) c->CheckFierceWind(*s);
}
void AddSkillBuff(C* c, wf::Value skill, std::int32_t buffEvent, bool isMutex) {
  if (auto* s = skill.As<Skill>()) c->AddSkillBuff(*s, static_cast<FightEnum::ESkillBuffEvent>(buffEvent), isMutex);
}

void DescribeBuffCtrl() {
  wf::TypeBuilder<C> b("BuffCtrl");
#define WF_READ(name) b.Property<&C::Get<&A::name>>(#name);
  WF_BUFF_AGGREGATES(WF_READ)
#undef WF_READ
#define WF_READ(name) b.Property<&C::Get<&C::name>>(#name);
  WF_BUFF_KEPT(WF_READ)
#undef WF_READ
  // The four that scripts may also write.
  b.Field("curnum", &C::curnum);
  b.Field("mAnitNum", static_cast<std::int32_t C::*>(&A::mAnitNum));
  b.Field("mAuraAddHPRadius", static_cast<std::int32_t C::*>(&A::mAuraAddHPRadius));
  b.Field("mAuraReduceHPRadius", static_cast<std::int32_t C::*>(&A::mAuraReduceHPRadius));
  b.Field("lastTime", &C::lastTime).Field("isAddBuff", &C::isAddBuff);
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
  b.MethodOf<&RemoveBuffState>("RemoveBuffState").MethodOf<&RemoveBuffStateByState>("RemoveBuffStateByState");
  b.MethodOf<&CheckPlagueDust>("CheckPlagueDust").MethodOf<&CheckFierceWind>("CheckFierceWind");
  b.Method<&C::DalayAddBuff>("DalayAddBuff").MethodOf<&AddSkillBuff>("AddSkillBuff");
}

void DescribeHatredCtrl() {
  using H = HatredCtrl;
  wf::TypeBuilder<H> b("HatredCtrl");
  b.Field("_curTime", &H::_curTime);
  b.Method<&H::InitHatred>("InitHatred").Method<&H::AddHatredAllEnemy>("AddHatredAllEnemy");
  b.Method<&H::GetMaxHatredValue>("GetMaxHatredValue").Method<&H::GetMaxHatredEntity>("GetMaxHatredEntity");
  b.Method<&H::ChangeAttackTarge>("ChangeAttackTarge").Method<&H::UpdateAttackTarge>("UpdateAttackTarge");
  b.Method<&H::ClearTarge>("ClearTarge").Method<&H::RemoveHatredAllEnemy>("RemoveHatredAllEnemy");
  b.Method<&H::Clear>("Clear").Method<&H::GetSeleteAimHatred>("GetSeleteAimHatred");
  b.Method<&H::GetConvertHatred>("GetConvertHatred");
}

}  // namespace

void RegisterCombatBuffs() {
  DescribeBuffCtrl();
  DescribeHatredCtrl();
}

}  // namespace game::bindings
