// The skill controller and the skills as scripts see them: the controller's slots, flags and operations, the
// skill's parsed lists (none when the row has none, which differs from empty) and the skill enumerations.
#include "bindings/bindings.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "data/skill_cfg.h"
#include "platform/base/type_info.h"
#include "platform/script/script_callback.h"

namespace game::bindings {

namespace {

using V = wf::Value;
using SkillRef = std::shared_ptr<Skill>;

// Builds a new array on each call, in the list's order. A script that adds or removes entries
// changes its own array and leaves the controller's list alone, though the entries still refer to
// the same units. An empty list gives an empty array, not none.
wf::ValueArray Units(const FightCtrl::UnitList& units) {
  wf::ValueArray out;
  for (const auto& u : units) out.emplace_back(u);
  return out;
}
// The cast shares ownership with the handle the script holds, so the skill keeps a single
// reference count. A value holding something other than a Skill gives a null pointer, not an
// error.
SkillRef SkillOf(const V& v) { return std::dynamic_pointer_cast<Skill>(v.AsShared()); }
// Lets a script pass one id or several through the same parameter: 7 becomes {7}, an array of 7
// and 9 becomes {7, 9}, and none becomes an empty list.
std::vector<std::int32_t> IdsOf(const V& v) {
  std::vector<std::int32_t> ids;
  if (v.IsNone()) return ids;
  if (v.kind() == wf::ValueKind::Array) {
    // Order and duplicates are kept, so an id that is listed twice reaches the controller twice.
    for (const auto& item : v.AsArray()) ids.push_back(item.AsInt());
  } else {
    ids.push_back(v.AsInt());
  }
  return ids;
}
// Turns a script callback into a std::function that is itself never empty, so the controller can
// call the result even when the script gave no callback.
std::function<void()> CallOf(const V& action) {
  // The conversion happens once, here, and the lambda holds its own copy of the delegate. The
  // result can thus be kept and called after the script value passed in is gone.
  auto call = wf::ToDelegate<void()>(action);
  return [call] {
    // Emptiness is tested when the function runs and not when it is made, and an empty delegate
    // makes the call do nothing.
    if (!call.IsEmpty()) call();
  };
}

// The controller.
V ActiveSkill(FightCtrl* c) { return V(c->activeSkill()); }
// The normal attack and wake skills are data members while the active and death skills are
// computed by calls. Scripts see no difference, as each is offered as a get_ method.
V NormalAttackSkill(FightCtrl* c) { return V(c->normalAttackSkill); }
V DeathSkill(FightCtrl* c) { return V(c->deathSkill()); }
V WakeSkill(FightCtrl* c) { return V(c->wakeSkill); }
V GetSkill(FightCtrl* c, std::int32_t id) { return V(c->GetSkill(id)); }
V FindSkillByIndex(FightCtrl* c, std::int32_t index) { return V(c->FindSkillByIndex(index)); }
wf::ValueArray HitList(FightCtrl* c) { return Units(c->hitList); }
wf::ValueArray SputterList(FightCtrl* c) { return Units(c->sputterList); }
wf::Ref<CombatEntity> AtkTarget(FightCtrl* c) { return c->atkTarget; }
// The handle arrives by value and is moved in, so the target is replaced as a whole by whatever
// the script passed.
void SetAtkTarget(FightCtrl* c, wf::Ref<CombatEntity> t) { c->atkTarget = std::move(t); }
std::int32_t SkillEffectState(FightCtrl* c) { return static_cast<std::int32_t>(c->skillEffectState); }
void SetSkillEffectState(FightCtrl* c, std::int32_t v) {
  // The state crosses as a number in both directions: a script that sets 2, listed below as
  // ESKILL_EVENT_AFTER, reads 2 back from SkillEffectState.
  c->skillEffectState = static_cast<FightEnum::ESkillStateEvent>(v);
}
bool IsUsingSkill(FightCtrl* c) { return c->isUsingSkill(); }
bool IsUsingActiveSkill(FightCtrl* c) { return c->isUsingActiveSkill(); }
bool IsUsingNormalSkill(FightCtrl* c) { return c->isUsingNormalSkill(); }
void Init(FightCtrl* c, std::vector<std::string> ids) { c->Init(ids); }
void AddSkill(FightCtrl* c, V ids) {
  // Adds the ids one at a time, in list order, so the controller sees a separate call for each.
  // With none or an empty array the loop body never runs.
  for (auto id : IdsOf(ids)) c->AddSkill(id);
}
void DelSkill(FightCtrl* c, V ids) {
  for (auto id : IdsOf(ids)) c->DelSkill(id);
}
// Unlike AddSkill, this hands over the whole list in a single call, and makes that call even when
// the list is empty.
void TeamAddSkill(FightCtrl* c, V ids) { c->TeamAddSkill(IdsOf(ids)); }
// Sends the enumerator's own number, which a script then compares with the EFightRst entries
// described below. The wrappers that return a fight result go through here so that scripts get a
// plain integer.
std::int32_t Code(EFightRst r) { return static_cast<std::int32_t>(r); }
std::int32_t UseSkill(FightCtrl* c, std::int32_t i) { return Code(c->UseSkill(i)); }
std::int32_t CanUseSkill(FightCtrl* c, std::int32_t i) { return Code(c->CanUseSkill(i)); }
std::int32_t UseSkillByID(FightCtrl* c, std::int32_t id) { return Code(c->UseSkillByID(id)); }
std::int32_t SetNextSkillID(FightCtrl* c, std::int32_t id, bool clear) { return Code(c->SetNextSkillID(id, clear)); }
std::int32_t SetNextSkillIDByAI(FightCtrl* c, std::int32_t id) { return Code(c->SetNextSkillIDByAI(id)); }
void UseSkillUI(FightCtrl* c, std::int32_t index, V call) { c->UseSkillUI(index, CallOf(call)); }
bool UseSkillAuto(FightCtrl* c, V skill, V call) {
  auto s = SkillOf(skill);
  // A value without a Skill ends the call here: the script gets false, the controller is not
  // reached and the callback is not run.
  return s && c->UseSkillAuto(s, CallOf(call));
}
bool ActiveSkillFillConsume(FightCtrl* c, V skill) { return c->ActiveSkillFillConsume(SkillOf(skill)); }
bool ActiveSkillForbid(FightCtrl* c, V skill) { return c->ActiveSkillForbid(SkillOf(skill)); }
void SkillShift(FightCtrl* c, V row, std::int32_t moment, V units) {
  auto* cfg = row.As<skillCfg>();
  // None and an empty array mean different things to the controller: none arrives as a null
  // pointer, an empty array as a pointer to a list with no units.
  if (units.IsNone()) return c->SkillShift(cfg, static_cast<FightEnum::EMoveEvent>(moment), nullptr);
  FightCtrl::UnitList list;
  for (const auto& u : units.AsArray()) list.push_back(u.AsRef<CombatEntity>());
  // The list is local and is passed by address, so it exists only for the length of this call.
  // SkillShift must not keep the pointer.
  c->SkillShift(cfg, static_cast<FightEnum::EMoveEvent>(moment), &list);
}
// What a cast shows.
void ShootAt(FightCtrl* c, std::int32_t id, V skill, wf::Vector3 pos) { c->ShootEffect(id, SkillOf(skill), pos); }
// The form with a target has its own C++ name so that MethodOf can take its address without a
// cast. Both forms are registered as ShootEffect, with three and four script arguments.
void ShootAtUnit(FightCtrl* c, std::int32_t id, V skill, wf::Vector3 pos, wf::Ref<CombatEntity> target) {
  c->ShootEffect(id, SkillOf(skill), pos, std::move(target));
}
void SkillEffect(FightCtrl* c, V skill, std::int32_t moment) {
  // The argument order is swapped: scripts pass the skill first and the moment second, the
  // controller wants the moment first.
  c->SkillEffect(static_cast<FightEnum::ESkillStateEvent>(moment), SkillOf(skill));
}
// The script names only the skill. The units come from the controller's hitList as it stands at
// the moment of the call, so the list must be filled beforehand for the effect to have targets.
void SkillHitEffect(FightCtrl* c, V skill) { c->SkillHitEffect(SkillOf(skill), c->hitList); }
// Summons.
void SummonMonster(FightCtrl* c, V skill, wf::Vector3 pos, std::vector<std::int32_t> args) {
  c->SummonMonster(SkillOf(skill), pos, std::move(args));
}

void DescribeController() {
  using C = FightCtrl;
  wf::TypeBuilder<C> b("FightCtrl");
  // State is exposed through get_ methods because skills, lists and enumerations need converting
  // on the way out. Of these, only skillEffectState and atkTarget also have a set_ method.
  b.MethodOf<&ActiveSkill>("get_activeSkill").MethodOf<&NormalAttackSkill>("get_normalAttackSkill");
  b.MethodOf<&DeathSkill>("get_deathSkill").MethodOf<&WakeSkill>("get_wakeSkill");
  b.MethodOf<&IsUsingSkill>("get_isUsingSkill").MethodOf<&IsUsingActiveSkill>("get_isUsingActiveSkill");
  b.MethodOf<&IsUsingNormalSkill>("get_isUsingNormalSkill");
  b.MethodOf<&SkillEffectState>("get_skillEffectState").MethodOf<&SetSkillEffectState>("set_skillEffectState");
  b.MethodOf<&AtkTarget>("get_atkTarget").MethodOf<&SetAtkTarget>("set_atkTarget");
  b.MethodOf<&HitList>("get_hitList").MethodOf<&SputterList>("get_sputterList");
  b.Field("isUsingCD", &C::isUsingCD).Field("isProBar", &C::isProBar);
  b.MethodOf<&Init>("Init").MethodOf<&AddSkill>("AddSkill").MethodOf<&TeamAddSkill>("TeamAddSkill");
  b.Method<&C::ForceAddSkill>("ForceAddSkill").Method<&C::AwakAddSkillBuff>("AwakAddSkillBuff");
  b.Method<&C::DeathUsingSkill>("DeathUsingSkill").MethodOf<&GetSkill>("GetSkill");
  b.Method<&C::ReduceCDBySkillID>("ReduceCDBySkillID").MethodOf<&DelSkill>("DelSkill");
  b.Method<&C::TickSkills>("TickSkills").Method<&C::Fight>("Fight").Method<&C::GetNextSkillIndex>("GetNextSkillIndex");
  b.MethodOf<&CanUseSkill>("CanUseSkill").MethodOf<&SkillShift>("SkillShift").Method<&C::BreakSkill>("BreakSkill");
  b.Method<&C::SetDelayPauseState>("SetDelayPauseState").MethodOf<&SetNextSkillID>("SetNextSkillID");
  b.MethodOf<&SetNextSkillIDByAI>("SetNextSkillIDByAI").MethodOf<&UseSkillByID>("UseSkillByID");
  b.MethodOf<&UseSkill>("UseSkill").Method<&C::ForceUsingSkill>("ForceUsingSkill");
  b.MethodOf<&UseSkillUI>("UseSkillUI").MethodOf<&UseSkillAuto>("UseSkillAuto");
  b.MethodOf<&ActiveSkillFillConsume>("ActiveSkillFillConsume").MethodOf<&ActiveSkillForbid>("ActiveSkillForbid");
  b.Method<&C::UseingSkill>("UseingSkill").Method<&C::PlayAction>("PlayAction").Method<&C::PlaySound>("PlaySound");
  b.Method<&C::HasSkillUseState>("HasSkillUseState").Method<&C::SetSkillUseState>("SetSkillUseState");
  b.Method<&C::ClearSkillUseState>("ClearSkillUseState").Method<&C::ClearAllSkillUseState>("ClearAllSkillUseState");
  b.MethodOf<&FindSkillByIndex>("FindSkillByIndex").Method<&C::Clear>("Clear");
  b.Method<&C::ClearmLastUseTime>("ClearmLastUseTime").Method<&C::GetCurSkillID>("GetCurSkillID");
  b.Method<&C::SkillCastingEffect>("SkillCastingEffect").MethodOf<&SkillEffect>("SkillEffect");
  b.MethodOf<&SkillHitEffect>("SkillHitEffect").Method<&C::RemoveLoopEff>("RemoveLoopEff");
  // The two wrappers share one script name and differ by the trailing target argument, as the
  // AddBuff pair of the buff controller does.
  b.MethodOf<&ShootAt>("ShootEffect").MethodOf<&ShootAtUnit>("ShootEffect");
  b.Method<&C::UpdateRealUseSkill>("UpdateRealUseSkill").Method<&C::UpdateCalcuSkillRst>("UpdateCalcuSkillRst");
  b.Method<&C::UpdateSkillAction>("UpdateSkillAction").Method<&C::UpdatePostRealUseSkill>("UpdatePostRealUseSkill");
  b.Method<&C::UpdatePlaySound>("UpdatePlaySound").Method<&C::UpdateProgressSound>("UpdateProgressSound");
  b.Method<&C::SkillClear>("SkillClear").Method<&C::BreakBuff>("BreakBuff");
  b.Method<&C::SummonMonsterAction>("SummonMonsterAction").Method<&C::GetSummonMonsterRot>("GetSummonMonsterRot");
  b.Method<&C::VectorAngle>("VectorAngle").MethodOf<&SummonMonster>("SummonMonster");
}

// The skill.
V Row(Skill* s) { return V(wf::Ref<skillCfg>(s->mpJson())); }
template <class T>
V ListOf(const Skill::Array<T>& list) {
  // A missing list is returned as none before anything is built. Going on would dereference a list
  // that is not there, and returning an empty array would hide the difference from a list that is
  // present but has no entries.
  if (!list) return V();
  wf::ValueArray out;
  for (const auto& item : *list) out.push_back(wf::ValueTraits<T>::To(item));
  return V(std::move(out));
}
// The member is a template argument, so one body serves lists of different element types:
// Get<&S::buffid> and Get<&S::sound> are two separate functions, each with an address that
// MethodOf can take.
template <auto Member>
V Get(Skill* s) {
  return ListOf(s->*Member);
}
V ActiveSpacing(Skill* s) { return ListOf(s->activeSpacing); }
// The one list of a skill that scripts can replace. Since the getter returns a fresh array,
// editing that array has no effect on the skill until it is passed back through here.
void SetActiveSpacing(Skill* s, V v) {
  // None removes the list, so the next get_activeSpacing gives none again. An empty array goes on
  // to the line below and leaves a list with no entries instead.
  if (v.IsNone()) return s->activeSpacing.reset();
  s->activeSpacing = wf::ValueTraits<std::vector<float>>::From(v);
}

// Plain values are bound as fields, while the lists that may be absent go through Get, which turns
// absence into none. A new list of that kind belongs with the latter, or scripts would lose that
// distinction.
void DescribeSkill() {
  using S = Skill;
  wf::TypeBuilder<S> b("Skill");
  b.Field("index", &S::index).Field("mTplID", &S::mTplID).Field("isActive", &S::isActive);
  b.Field("isAddedAnger", &S::isAddedAnger).Field("mLastUseTime", &S::mLastUseTime).MethodOf<&Row>("get_mpJson");
  b.MethodOf<&Get<&S::action>>("get_action").MethodOf<&Get<&S::actionTime>>("get_actionTime");
  b.MethodOf<&Get<&S::castingEffect>>("get_castingEffect");
  b.MethodOf<&Get<&S::castingEffectTime>>("get_castingEffectTime");
  b.MethodOf<&Get<&S::castingEffectPlaySpeed>>("get_castingEffectPlaySpeed");
  b.MethodOf<&Get<&S::effect>>("get_effect").MethodOf<&Get<&S::effectTime>>("get_effectTime");
  b.MethodOf<&Get<&S::effcetEvent>>("get_effcetEvent").MethodOf<&Get<&S::effectPlaySpeed>>("get_effectPlaySpeed");
  b.Field("hitEffect", &S::hitEffect).Field("hitEffectTime", &S::hitEffectTime);
  b.Field("zoominoffset", &S::zoominoffset).MethodOf<&Get<&S::sound>>("get_sound");
  b.MethodOf<&Get<&S::soundTime>>("get_soundTime").Field("skillLevel", &S::skillLevel);
  b.Field("buffHitPer", &S::buffHitPer).MethodOf<&Get<&S::buffid>>("get_buffid");
  b.MethodOf<&Get<&S::buffprob>>("get_buffprob").MethodOf<&Get<&S::buffevent>>("get_buffevent");
  b.MethodOf<&Get<&S::bufftarget>>("get_bufftarget").MethodOf<&Get<&S::buffbreak>>("get_buffbreak");
  b.Field("isProgressBar", &S::isProgressBar).Field("breakskill", &S::breakskill);
  b.MethodOf<&Get<&S::summonid>>("get_summonid").MethodOf<&Get<&S::summonTime>>("get_summonTime");
  b.MethodOf<&Get<&S::summonAttackper>>("get_summonAttackper");
  b.Field("callAttributeKey1", &S::callAttributeKey1).Field("callAttributeValue1", &S::callAttributeValue1);
  b.Field("callAttributeKey2", &S::callAttributeKey2).Field("callAttributeValue2", &S::callAttributeValue2);
  b.Field("isSputter", &S::isSputter).Field("effectCount", &S::effectCount).Field("CD", &S::CD);
  b.Field("isFingdPos", &S::isFingdPos).MethodOf<&ActiveSpacing>("get_activeSpacing");
  b.MethodOf<&SetActiveSpacing>("set_activeSpacing").Field("isThump", &S::isThump);
  // isInCD is a member function, registered under a get_ name so that scripts reach it the way
  // they reach the skill's other read-only values. RudeceCD keeps its spelling, since that is the
  // name scripts call.
  b.Field("thumpAddValue", &S::thumpAddValue).Method<&S::RudeceCD>("RudeceCD").Method<&S::isInCD>("get_isInCD");
  b.Method<&S::isInBlackByEffectID>("isInBlackByEffectID").Method<&S::CheckUseDistance>("CheckUseDistance");
  b.Method<&S::OnUseing>("OnUseing");
}

void DescribeEnums() {
  // Makes one builder for each enumeration and adds the pairs in the order written. The list is
  // only read during the call, which matters because an initializer_list does not own its
  // elements.
  auto entries = [](const char* name, std::initializer_list<std::pair<const char*, std::int32_t>> list) {
    wf::EnumBuilder b(name);
    for (auto [entry, value] : list) b.Entry(entry, value);
  };
  // The numbers are written out here instead of being read from the C++ enumeration, so they have
  // to stay equal to what Code sends. Success is the only positive entry and the errors run from
  // -1 to -11, so the sign alone separates the two.
  entries("EFightRst", {{"EFIGHT_OK", 1},
                        {"EFIGHT_ERR", -1},
                        {"EFIGHT_ERR_DISTANCE", -2},
                        {"EFIGHT_ERR_NOSKILL", -3},
                        {"EFIGHT_ERR_NOTARGET", -4},
                        {"EFIGHT_ERR_CDTIME", -5},
                        {"EFIGHT_ERR_NOANGER", -6},
                        {"EFIGHT_ERR_DISUSE", -7},
                        {"EFIGHT_ERR_DISNORMAL", -8},
                        {"EFIGHT_ERR_USEING", -9},
                        {"EFIGHT_ERR_DISUSEING", -10},
                        {"EFIGHT_ERR_UNFIGHT", -11}});
  // The values double after 1, so ESKILL_CALCU_AFTER is 4 and 3 is no entry. Each nonzero entry is
  // a bit of its own, unlike the events on the next line, which count 1, 2, 3.
  entries("ESkillState",
          {{"ESKILL_NONE", 0}, {"ESKILL_CASTING", 1}, {"ESKILL_CALCU_BEFORE", 2}, {"ESKILL_CALCU_AFTER", 4}});
  entries("ESkillStateEvent", {{"ESKILL_EVENT_BEFORE", 1}, {"ESKILL_EVENT_AFTER", 2}, {"ESKILL_SEPARATION_AFTER", 3}});
  // These are the moments a script passes to SkillShift, which casts the number straight to the
  // C++ enumeration, so the two must agree.
  entries("EMoveEvent", {{"START_USE_SKILL", 1}, {"SKILL_RST_AFTER", 2}});
  entries("EDamageType",
          {{"DODGE", 1}, {"WITHSTAND", 2}, {"CRIT", 3}, {"NORMAL", 4}, {"RHURT", 5}, {"IMMUNITY", 6}, {"SHIELD", 7}});
}

}  // namespace

// The entry point for this file's bindings. The three steps share no data and each builds its own
// descriptions, with the enumerations first, then the skill, then the controller that hands skills
// out.
void RegisterCombatRules() {
  DescribeEnums();
  DescribeSkill();
  DescribeController();
}

}  // namespace game::bindings
