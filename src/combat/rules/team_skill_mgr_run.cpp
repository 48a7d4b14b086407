// A running combo: its start, the player's taps, the per-frame step and the end sequence.
#include <algorithm>
#include <cmath>

#include "combat/rules/fight_ctrl.h"
#include "combat/rules/team_skill_mgr.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/update_list.h"
#include "data/cs_datacfg_manager.h"
#include "data/skill_cfg.h"
#include "platform/base/clock.h"

namespace game {

namespace {

constexpr std::int32_t kTimingKind = 3, kCycloneKind = 2;
// A fraction of one bar pass: with a pass of 2 s the bar meets the mark at 1.6 s.
constexpr float kBarMark = 0.8f;
constexpr float kTimingSummaryDelay = 3.5f, kSummaryDelay = 2;

// A skill's damage coefficient as a ratio; 1 without a row.
float SkillRatio(std::int32_t skillId) {
  skillCfg* row = CSDatacfgManager::Instance().GetskillCfg(skillId);
  // The coefficient counts ten-thousandths: 12000 gives 1.2.
  return row ? row->coefficient * 0.0001f : 1.0f;
}

bool IsCaptain(const CombatEntity& hero) { return hero.unitType() == UnitType::Captain; }

template <class F>
void ForEachHero(F f) {
  for (auto& ref : CombatLink::Current().PlayerHeroes())
    if (CombatEntity* hero = ref.Alive())
      if (auto fight = hero->fightCtrl) f(*hero, *fight);
}

// The end waits on the first hero of the team, whether or not it can cast; without a hero it waits the plain end
// time.
float FirstHeroAtkSpeed() {
  for (auto& ref : CombatLink::Current().PlayerHeroes())
    if (CombatEntity* hero = ref.Alive()) return hero->atkSpeed;
  return 1;
}

}  // namespace

bool TeamSkillMgr::UseSkill() {
  // All checks come before anything is spent, so a refused combo costs neither a use nor the rage.
  // curUseSkillIndex stays set through the end delay, which blocks a new start until then.
  if (!isCanUse() || curUseSkillIndex != -1) return false;
  auto combo = curSelectSkill();
  if (!combo || !combo->IsPlayable()) {
    EDebug::LogError(EString::EFormat("combo skill {0}: its level lists are incomplete; it is not fired", selectid));
    return false;
  }
  const superskillCfg& row = *combo->mpJson;
  residueDegree -= 1;
  curUseSkillIndex = curSelectIndex;
  curUseingSkill = combo;
  rage = 0;

  maxLevel = static_cast<std::int32_t>(combo->skillIDArr.size());
  maxRatio = SkillRatio(combo->skillIDArr[static_cast<std::size_t>(maxLevel - 1)]);
  level = curLevelExp = accExp = 0;
  curRatio = 1;
  startTime = wf::Clock::Instance().time();
  holdTime = row.timeA + row.timeB;
  // The timing kind starts one second below zero. AddExp ignores taps until the clock is above
  // zero, and the combo runs that second longer: timeA 3 and timeB 2 end it after about 6 s
  // instead of 5.
  curHoldTime = curOneHoldTime = row.type == kTimingKind ? -1.0f : 0.0f;
  gradePoint = kBarMark;
  gradeAllNum = 0;
  isCanClick = true;
  hideTime = 0;
  effectid = combo->UIEffectArr[0];
  curOneTime = row.skillonetime;
  SyncReadouts();

  JoinUpdates();
  // With isInitSkill set, SelectSkill has already given the heroes these skills; otherwise they
  // are added here, ahead of the first cast in UseHeroSkill.
  if (!isInitSkill) AddHeroSkill();
  CombatLink::Current().PlayTeamSkillCamera();
  ZEventCenter::DispatchEvent(ZEvent("USING_HETIJI"));
  ZEventCenter::DispatchEvent(ZEvent("SKILL_USING_SUCCESS", wf::Value(row.type), wf::Value(std::int32_t{2})));
  UseHeroSkill();
  return true;
}

void TeamSkillMgr::UseHeroSkill() {
  auto combo = curUseingSkill;
  if (!combo || level < 0 || static_cast<std::size_t>(level) >= combo->skillIDArr.size()) return;
  const std::int32_t skill = combo->skillIDArr[static_cast<std::size_t>(level)];
  ForEachHero([skill](CombatEntity&, FightCtrl& fight) {
    fight.BreakSkill(false);
    fight.UseSkillByID(skill);
  });
}

// ---- Taps. ----

void TeamSkillMgr::AddExp() {
  if (!curUseingSkill || curHoldTime <= 0) return;
  if (curUseingSkill->type() == kTimingKind && isCanClick)
    AddExpTiming();
  else
    AddExpTap();
}

// A stop of the bar: the narrowest window the bar stands in, searched from the last level down, is the level
// reached; a hit also shortens the next pass.
void TeamSkillMgr::AddExpTiming() {
  const TeamSkill& combo = *curUseingSkill;
  const superskillCfg& row = *combo.mpJson;
  // A stop before 1 s starts the hide clock below zero: at 0.5 with skillonetime 2 it is -1, so
  // the next bar waits a second more than hidetime.
  hideTime = -(1 - curOneHoldTime) * row.skillonetime;
  // Measured as a fraction of the pass, before a hit shortens curOneTime. Stopped at 1.5 of 2 s
  // the bar is at 0.75, off the mark by 0.05, which fits a section of 10 (0.1). Section 0 is not
  // tested: a miss keeps the level already reached and casts it again.
  const float deviation = std::fabs(curOneHoldTime / curOneTime - gradePoint);
  for (std::size_t n = combo.SectionArr.size(); n-- > 1;) {
    if (!(deviation < static_cast<float>(combo.SectionArr[n]) / 100)) continue;
    level = static_cast<std::int32_t>(n);
    curOneTime -= static_cast<float>(combo.ReducetimeArr[n]) / 100;
    gradeAllNum += static_cast<float>(combo.GradeArr[n]);
    break;
  }
  // The floor for repeated hits: a pass of 1.2 s less a reduction of 30 (0.3 s) would be 0.9, and
  // a leasttime of 1 keeps it at 1.
  curOneTime = std::max(row.leasttime, curOneTime);
  isCanClick = false;
  UseHeroSkill();
  EDebug::Log(EString::EFormat("combo skill level {0}", level));
  ZEventCenter::DispatchEvent(ZEvent(TEAM_SKILL_LEIBAR_CLOSE));
}

void TeamSkillMgr::AddExpTap() {
  const TeamSkill& combo = *curUseingSkill;
  curLevelExp += 1;
  accExp += 1;
  const auto at = static_cast<std::size_t>(level);
  // upnumber counts the taps within one level, not in total: with 5 and 8, the fifth tap reaches
  // level 1 and eight more reach level 2. The last level is never left, though its taps still
  // count in accExp.
  if (at < combo.upnumberArr.size() && curLevelExp == combo.upnumberArr[at] && level < maxLevel - 1) {
    curLevelExp = 0;
    level += 1;
    curRatio = SkillRatio(combo.skillIDArr[static_cast<std::size_t>(level)]);
    effectid = combo.UIEffectArr[static_cast<std::size_t>(level)];
    UseHeroSkill();
    ZEventCenter::DispatchEvent(ZEvent(TEAM_SKILL_ADDLEVEL));
  }
  ZEventCenter::DispatchEvent(ZEvent(TEAM_SKILL_ADDEXP));
}

// ---- The per-frame step. ----

void TeamSkillMgr::ZUpdate() {
  if (!curUseingSkill) return;
  CombatEntity* captain = CombatLink::Current().captain().Alive();
  if (!captain || captain->isSkillFrozen()) return;  // the combo's time stands still
  const float dt = wf::Clock::Instance().deltaTime();
  curHoldTime += dt;
  SyncReadouts();
  const std::int32_t type = curUseingSkill->type();
  if (type == kCycloneKind) StepCyclone(dt);
  // A false result means the step has already run OnUseSkillEnd; going on could run the end a
  // second time.
  if (type == kTimingKind && !StepTimingBar(dt)) return;
  if (curUseingSkill && holdTime <= curHoldTime) OnUseSkillEnd();
}

// A grade of 0 cyclones a second never spawns one: the interval is infinite.
void TeamSkillMgr::StepCyclone(float dt) {
  curOneHoldTime += dt;
  const auto at = static_cast<std::size_t>(level);
  const float rate = at < curUseingSkill->GradeArr.size() ? static_cast<float>(curUseingSkill->GradeArr[at]) : 0.0f;
  // At a rate of 4 a cyclone comes once more than 0.25 s has gathered. The surplus is dropped by
  // the reset, so one frame spawns at most one.
  if (curOneHoldTime > 1.0f / rate) {
    ZEventCenter::DispatchEvent(ZEvent(TEAM_SKILL_CYCLONE_CREATE));
    curOneHoldTime = 0;
  }
}

// False when the combo ended because no whole bar pass fits in the time left.
bool TeamSkillMgr::StepTimingBar(float dt) {
  curOneHoldTime += dt;
  bool renew = false;
  if (isCanClick) {
    renew = curOneHoldTime > curOneTime;  // the bar ran out unhit
  } else {
    hideTime += dt;
    auto selected = curSelectSkill();
    renew = selected && selected->mpJson && hideTime > selected->mpJson->hidetime;
  }
  if (!renew) return true;
  // With holdTime 5, the clock at 3.5 and a pass of 2 s, only 1.5 s are left, so the combo ends
  // early rather than open a bar that cannot finish.
  if (holdTime - curHoldTime < curOneTime) {
    OnUseSkillEnd();
    return false;
  }
  RenewBar();
  return true;
}

void TeamSkillMgr::RenewBar() {
  // curOneTime is left alone here, so the shortening from earlier hits carries into the new pass.
  hideTime = 0;
  curOneHoldTime = 0;
  gradePoint = kBarMark;
  ZEventCenter::DispatchEvent(ZEvent(TEAM_SKILL_LEIBAR_OPEN));
  isCanClick = true;
}

// ---- The end. ----

void TeamSkillMgr::OnUseSkillEnd() {
  auto combo = curUseingSkill;
  if (!combo || !combo->mpJson) return;  // nothing runs
  const std::int32_t type = combo->type();
  auto& link = CombatLink::Current();
  LeaveUpdates();

  link.TeamSkillHurtShow({}, type, 0);
  // The delayed end may fire after the manager is gone. It holds the ticker weakly and checks mgr,
  // so it then does nothing.
  std::weak_ptr<Ticker> alive = ticker_;
  hurtShowDelayID = BehaviourUtil::DelayCall(type == kTimingKind ? kTimingSummaryDelay : kSummaryDelay, [type] {
    CombatLink::Current().TeamSkillHurtShow(CombatLink::Current().captain(), type, 1);
  });

  // For the timing kind upnumber holds grade totals: with 0, 5 and 10, a total of 7 finishes at
  // level 1. The search runs from the top so that the highest total met wins.
  if (type == kTimingKind)
    for (std::size_t i = combo->upnumberArr.size(); i-- > 0;)
      if (gradeAllNum >= static_cast<float>(combo->upnumberArr[i])) {
        level = static_cast<std::int32_t>(i);
        break;
      }

  const auto at = static_cast<std::size_t>(level);
  const float speedFactor = FirstHeroAtkSpeed();
  ForEachHero([&](CombatEntity& hero, FightCtrl& fight) {
    fight.BreakSkill(true);
    const auto& ends = IsCaptain(hero) ? combo->captainEndSkillIDArr : combo->endSkillIDArr;
    if (at < ends.size()) fight.UseSkillByID(ends[at]);
  });

  // The first hero's atkSpeed scales the wait: 1.5 with an endskilltime of 2 gives 3 s, during
  // which isUseingSkill stays true.
  delayID = BehaviourUtil::DelayCall(speedFactor * combo->mpJson->endskilltime, [alive] {
    auto ticker = alive.lock();
    TeamSkillMgr* mgr = ticker ? ticker->mgr : nullptr;
    if (!mgr) return;
    mgr->curUseingSkill = nullptr;
    mgr->curUseSkillIndex = -1;
    mgr->SyncReadouts();
    CombatLink::Current().StopTeamSkillCamera();
  });
  ZEventCenter::DispatchEvent(ZEvent(TEAM_SKILL_END));
}

void TeamSkillMgr::OnGameWin() {
  ForEachHero([](CombatEntity&, FightCtrl& fight) { fight.BreakSkill(false); });
  curUseingSkill = nullptr;
  curUseSkillIndex = -1;
  SyncReadouts();
  BehaviourUtil::StopRoutine(hurtShowDelayID);
  CombatLink::Current().BreakTeamSkillCamera();
  LeaveUpdates();
}

void TeamSkillMgr::Clear(ZEvent& ev) {
  (void)ev;
  LeaveUpdates();
  curUseingSkill = nullptr;
  curUseSkillIndex = -1;
  SyncReadouts();
  // Left pending, the end call would clear whatever combo was running when it fired, even one
  // started in the next scene.
  BehaviourUtil::StopRoutine(delayID);
}

}  // namespace game
