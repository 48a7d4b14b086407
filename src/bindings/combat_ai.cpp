// The AI rules and the team combo skill as scripts see them: a unit's rule controller with its rules, and the
// combo manager that the combo screens drive (select, use, tap, uses left) with its combos and event names.
#include "bindings/bindings.h"
#include "combat/rules/ai_ctrl.h"
#include "combat/rules/team_skill_mgr.h"
#include "combat/units/combat_entity.h"
#include "data/combat_cfg.h"
#include "data/skill_cfg.h"
#include "platform/base/type_info.h"

namespace game::bindings {

namespace {

using V = wf::Value;

// Copies a vector into a script array, converting each item through ValueTraits, so {3, 5} becomes
// an array of two values. Scripts get a copy: changing it does not reach the C++ list. An empty
// vector gives an empty array, not None.
template <class T>
V ListOf(const std::vector<T>& list) {
  wf::ValueArray out;
  for (const auto& item : list) out.push_back(wf::ValueTraits<T>::To(item));
  return V(std::move(out));
}
// An unset optional becomes None and a set but empty one an empty array, so scripts can tell the
// two apart.
V IdsOrNone(const std::optional<std::vector<std::int32_t>>& ids) { return ids ? ListOf(*ids) : V(); }

// The rules.
V RuleRow(AIObject* o) { return V(wf::Ref<npcAICfg>(o->mpJson)); }
V BehaviorIds(AIObject* o) { return IdsOrNone(o->behaviorID); }
V ConditionIds(AIObject* o) { return IdsOrNone(o->conditionID); }
// The array is new on each call but its rules are the controller's own shared objects. A script
// that changes a rule's field changes the running rule; adding to or removing from the array does
// nothing to the controller.
V AiList(AICtrl* c) {
  wf::ValueArray out;
  for (const auto& rule : c->aiList) out.emplace_back(std::static_pointer_cast<wf::Object>(rule));
  return V(std::move(out));
}
wf::Ref<CombatEntity> Entity(AICtrl* c) { return c->entity; }
void Init(AICtrl* c, std::vector<std::string> ids) { c->Init(ids); }
// Scripts give the event type as a plain number. The cast does not check it, so the number has to
// be one that EAIEventtype defines.
void Request(AICtrl* c, std::int32_t type, std::int32_t p1, std::int32_t p2) {
  c->OnObservableRequest(static_cast<EAIEventtype>(type), p1, p2);
}

// isInCD and isComplete are methods in C++ but are registered with a get_ prefix, so scripts read
// them like properties and get a fresh answer each time.
void DescribeRules() {
  wf::TypeBuilder<AIObject> o("AIObject");
  o.Field("id", &AIObject::id).Field("delayStartTime", &AIObject::delayStartTime);
  o.Field("delayTime", &AIObject::delayTime).Field("delayID", &AIObject::delayID);
  o.Field("mLastUseTime", &AIObject::mLastUseTime).Field("curCount", &AIObject::curCount);
  o.MethodOf<&BehaviorIds>("get_behaviorID").MethodOf<&ConditionIds>("get_conditionID");
  o.Method<&AIObject::isInCD>("get_isInCD").Method<&AIObject::isComplete>("get_isComplete");
  o.Method<&AIObject::OnUseing>("OnUseing").MethodOf<&RuleRow>("get_mpJson");

  wf::TypeBuilder<AICtrl> c("AICtrl");
  c.MethodOf<&Entity>("get_entity").MethodOf<&AiList>("get_aiList").MethodOf<&Init>("Init");
  c.MethodOf<&Request>("OnObservableRequest").Method<&AICtrl::CheckRelation>("CheckRelation");
}

// The combo skill.
wf::Ref<TeamSkillMgr> Mgr() { return wf::Ref<TeamSkillMgr>(&TeamSkillMgr::Instance()); }
// Works as AiList does: a new array around the shared combos.
V SkillList(TeamSkillMgr* m) {
  wf::ValueArray out;
  for (const auto& combo : m->skillList) out.emplace_back(std::static_pointer_cast<wf::Object>(combo));
  return V(std::move(out));
}
// The selected combo is worked out by a method, while the running one below is a stored pointer.
// Both are cast up to wf::Object, the form in which a Value holds a shared object.
V CurSelectSkill(TeamSkillMgr* m) { return V(std::static_pointer_cast<wf::Object>(m->curSelectSkill())); }
V CurUseingSkill(TeamSkillMgr* m) { return V(std::static_pointer_cast<wf::Object>(m->curUseingSkill)); }
// This and the next adapter are both registered as "AddRage"; the one without a count leaves the
// amount to the manager.
void AddRageBy(TeamSkillMgr* m, std::int32_t count) { m->AddRage(count); }
void AddRageOne(TeamSkillMgr* m) { m->AddRage(); }
// Clear takes an event by reference, so one is made here for callers that have none. It lives on
// the stack for this call only, which means Clear must not keep a reference to it.
void ClearOn(TeamSkillMgr* m) {
  ZEvent ev("SCENE_START_LOAD");
  m->Clear(ev);
}
// Scripts pass the load event they heard, or none; the clear does not read it.
void ClearOnEvent(TeamSkillMgr* m, wf::Value ev) {
  (void)ev;
  ClearOn(m);
}
// Read-only for scripts: the fight reads them as the state of the running combo.
bool IsUseingSkill(TeamSkillMgr* m) { return m->isUseingSkill; }
float Damage(TeamSkillMgr* m) { return m->damage; }
// A combo without a row gives None, so scripts can test for it before reading the row.
V ComboRow(TeamSkill* s) { return s->mpJson ? V(std::static_pointer_cast<wf::Object>(s->mpJson)) : V(); }
template <const char* const* Name>
void EventName(wf::TypeBuilder<TeamSkillMgr>& m, const char* name) {
  // Adds the prefix, so "CAN_USE" is registered as get_CAN_USE.
  m.Method<&ConstantText<Name>>(std::string("get_") + name);
}
// Member is a pointer to one of the combo's arrays, such as &TeamSkill::GradeArr. Each use makes
// its own function with the one signature MethodOf needs, and ListOf works out the item type, so a
// new array takes one registration line and no new adapter.
template <auto Member>
V Levels(TeamSkill* s) {
  return ListOf(s->*Member);
}

// Describes the combo first and then its manager. The combo's arrays are registered as getters
// that copy, so scripts can read the levels but not edit them.
void DescribeCombo() {
  using S = TeamSkill;
  wf::TypeBuilder<S> s("TeamSkill");
  s.Field("id", &S::id).Method<&S::isSelect>("get_isSelect").MethodOf<&ComboRow>("get_mpJson");
  s.MethodOf<&Levels<&S::skillIDArr>>("get_skillIDArr").MethodOf<&Levels<&S::upnumberArr>>("get_upnumberArr");
  s.MethodOf<&Levels<&S::endSkillIDArr>>("get_endSkillIDArr");
  s.MethodOf<&Levels<&S::captainEndSkillIDArr>>("get_captainEndSkillIDArr");
  s.MethodOf<&Levels<&S::UIEffectArr>>("get_UIEffectArr").MethodOf<&Levels<&S::SectionArr>>("get_SectionArr");
  s.MethodOf<&Levels<&S::ReducetimeArr>>("get_ReducetimeArr").MethodOf<&Levels<&S::GradeArr>>("get_GradeArr");

  using M = TeamSkillMgr;
  wf::TypeBuilder<M> m("TeamSkillMgr");
  m.Method<&Mgr>("Instance").MethodOf<&SkillList>("get_skillList");
  // Fields are open to scripts for writing as well, and a write goes straight to the member. State
  // that scripts should only read belongs behind a get_ method, as isUseingSkill and damage are
  // below.
  m.Field("rage", &M::rage).Field("maxRage", &M::maxRage).Field("selectid", &M::selectid);
  m.Field("curSelectIndex", &M::curSelectIndex).Field("curUseSkillIndex", &M::curUseSkillIndex);
  // The running and the selected combo are getters without setters: a script changes the selection
  // through SelectSkill and not by assigning a combo.
  m.MethodOf<&CurUseingSkill>("get_curUseingSkill").MethodOf<&CurSelectSkill>("get_curSelectSkill");
  m.Field("startTime", &M::startTime).Field("holdTime", &M::holdTime).Field("curHoldTime", &M::curHoldTime);
  m.Field("curOneHoldTime", &M::curOneHoldTime).Field("curOneTime", &M::curOneTime);
  m.Field("gradePoint", &M::gradePoint).Field("gradeAllNum", &M::gradeAllNum).Field("isCanClick", &M::isCanClick);
  m.Field("hideTime", &M::hideTime).Field("maxLevel", &M::maxLevel).Field("level", &M::level);
  m.Field("curLevelExp", &M::curLevelExp).Field("accExp", &M::accExp).Field("curRatio", &M::curRatio);
  m.Field("maxRatio", &M::maxRatio).Field("effectid", &M::effectid).Field("residueDegree", &M::residueDegree);
  m.Field("allTimes", &M::allTimes).Field("isInitSkill", &M::isInitSkill);
  m.Field("delayID", &M::delayID).Field("hurtShowDelayID", &M::hurtShowDelayID);
  m.MethodOf<&IsUseingSkill>("get_isUseingSkill").MethodOf<&Damage>("get_damage");
  m.Method<&M::Init>("Init").Method<&M::GetCurSkill>("GetCurSkill").Method<&M::SelectSkill>("SelectSkill");
  m.Method<&M::AddHeroSkill>("AddHeroSkill").Method<&M::DelHeroSkill>("DelHeroSkill");
  m.MethodOf<&AddRageBy>("AddRage").MethodOf<&AddRageOne>("AddRage");
  // rageRate, progress and progresslei are methods registered as getters, so their values are
  // computed when a script asks and are not stored for it.
  m.Method<&M::rageRate>("get_rageRate").Method<&M::progress>("get_progress");
  m.Method<&M::progresslei>("get_progresslei").Method<&M::isTeamSkillAndType>("isTeamSkillAndType");
  m.Method<&M::isCanUse>("get_isCanUse").Method<&M::UseSkill>("UseSkill").Method<&M::UseHeroSkill>("UseHeroSkill");
  m.Method<&M::AddExp>("AddExp").Method<&M::ZUpdate>("ZUpdate").Method<&M::OnUseSkillEnd>("OnUseSkillEnd");
  m.Method<&M::OnUseSkillEnd_Break>("OnUseSkillEnd_Break").Method<&M::OnGameWin>("OnGameWin");
  // Both forms end in the same clear, so scripts may call it with or without an event.
  m.MethodOf<&ClearOn>("Clear").MethodOf<&ClearOnEvent>("Clear");
  // The name is given twice, as the constant and as text, because the text cannot be derived from
  // the template argument. The two must match, or scripts would read one event's name under
  // another's.
  EventName<&M::CAN_USE>(m, "CAN_USE");
  EventName<&M::RRFRESH>(m, "RRFRESH");
  EventName<&M::SELECT_SKILL>(m, "SELECT_SKILL");
  EventName<&M::TEAM_SKILL_END>(m, "TEAM_SKILL_END");
  EventName<&M::TEAM_SKILL_CANCEL>(m, "TEAM_SKILL_CANCEL");
  EventName<&M::TEAM_SKILL_LEIBAR_CLOSE>(m, "TEAM_SKILL_LEIBAR_CLOSE");
  EventName<&M::TEAM_SKILL_LEIBAR_OPEN>(m, "TEAM_SKILL_LEIBAR_OPEN");
  EventName<&M::TEAM_SKILL_CYCLONE_CREATE>(m, "TEAM_SKILL_CYCLONE_CREATE");
  EventName<&M::TEAM_SKILL_ADDLEVEL>(m, "TEAM_SKILL_ADDLEVEL");
  EventName<&M::TEAM_SKILL_ADDEXP>(m, "TEAM_SKILL_ADDEXP");
}

}  // namespace

// The two steps describe separate types and neither looks up the other's.
void RegisterCombatAi() {
  DescribeRules();
  DescribeCombo();
}

}  // namespace game::bindings
