/*
 * Runs the temporary conditions of a unit: forced-movement states, skill freeze, the god-down and
 * petrify looks, taunt, tank and cleave reactions, and timed buffs. Enter and Exit methods switch
 * a condition, and the Update methods advance it by the frame's delta time. Tank and cleave
 * reactions are event listeners, while timed buffs are delayed calls that check a wf::Ref to the
 * unit before they act. The buffs themselves go through buffCtrl, which may be null.
 */
#include <algorithm>
#include <string>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/rules/skill.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/behaviour_util.h"
#include "core/edebug.h"
#include "core/event_bus.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/misc_cfg.h"
#include "data/mode_data.h"
#include "data/skill_cfg.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/base/text.h"

namespace game {

namespace {

// The pulse in UpdateGodDown swings between this value and kGodDownLow.
constexpr float kGodDownOn = 4;
constexpr float kGodDownLow = 1;
// Change per second: the petrify value goes from 0 to 1 in 0.4 s.
constexpr float kPetrifySpeed = 2.5f;
constexpr const char* kGodDownProperty = "_Mytsxf";
constexpr const char* kPetrifyProperty = "_MyShihuachengdu";
constexpr std::int32_t kTankCountry = 4;
constexpr std::int32_t kPowerDungeon = 13;

}  // namespace

// ---- Forced-movement states. ----

void CombatEntity::AddState(std::shared_ptr<UnitStateBase> state) {
  if (!state) return;
  // A copy, because LeaveState may itself change unitstatelist.
  auto active = unitstatelist;
  // Every active state is asked before anything is removed, so a refusal leaves the list
  // untouched.
  for (auto& s : active)
    if (!s->CanEnterOtherState(state.get())) return;
  for (auto it = active.rbegin(); it != active.rend(); ++it) {
    if (!state->NeedRemoveOtherState(it->get())) continue;
    // Looked up again, since the LeaveState of an earlier one may already have removed this state;
    // it must not be left twice.
    auto pos = std::find(unitstatelist.begin(), unitstatelist.end(), *it);
    if (pos == unitstatelist.end()) continue;
    // Erased before LeaveState, so a DelState for the same state from in there finds nothing and
    // returns.
    unitstatelist.erase(pos);
    (*it)->LeaveState();
  }
  // Listed and given its unit before EnterState, so a state that ends at once can already be
  // removed through DelState.
  unitstatelist.push_back(state);
  state->entity = this;
  state->EnterState();
}

void CombatEntity::DelState(const std::shared_ptr<UnitStateBase>& state) {
  auto pos = std::find(unitstatelist.begin(), unitstatelist.end(), state);
  if (pos == unitstatelist.end()) return;
  // Keeps the state alive past the erase, even if the list held the last other reference or the
  // argument refers to the list's own element.
  auto held = *pos;
  unitstatelist.erase(pos);
  held->LeaveState();
}

void CombatEntity::UpdateUnitState() {
  if (unitstatelist.empty()) return;
  // A step may add or remove states (a push that ends a sprint): walk a copy and touch only those still listed.
  // The copy lives in a kept buffer so that stepping allocates nothing once it has grown; a nested walk takes a
  // buffer of its own.
  std::vector<std::shared_ptr<UnitStateBase>> active;
  // The swap leaves stepScratch_ empty, which is what makes a nested walk fill its own buffer.
  active.swap(stepScratch_);
  active.assign(unitstatelist.begin(), unitstatelist.end());
  const float dt = wf::Clock::Instance().deltaTime();
  // The newest state steps first.
  for (auto it = active.rbegin(); it != active.rend(); ++it) {
    auto& state = *it;
    if (std::find(unitstatelist.begin(), unitstatelist.end(), state) == unitstatelist.end()) continue;
    state->Step(dt);
    // If the step already removed the state, DelState finds nothing and LeaveState is not called
    // again.
    if (state->IsFinished()) DelState(state);
  }
  active.clear();
  // Keeps the larger of the two buffers when a nested walk has stored one meanwhile.
  if (active.capacity() > stepScratch_.capacity()) stepScratch_.swap(active);
}

void CombatEntity::RemoveAllStates() {
  // The list is tested afresh each round, so states added by a LeaveState are removed as well.
  while (!unitstatelist.empty()) {
    auto state = unitstatelist.back();
    unitstatelist.pop_back();
    state->LeaveState();
  }
}

// ---- Skill freeze and the forced-movement flag. ----

bool CombatEntity::isSkillFrozen() const {
  // The unit counts as frozen by its own flag or by either of the fight-wide ones.
  auto& link = CombatLink::Current();
  return _isSkillFrozen || link.isFrozen() || link.isFrozenIdle();
}

// Stores the unit's own flag, then combines it with the fight-wide ones for the runner and the
// skill delays. Under isFrozenIdle the two differ: the runner is released so it can animate, while
// the delays stay paused. Without a runner only the flag is stored.
void CombatEntity::set_isSkillFrozen(bool v) {
  auto& link = CombatLink::Current();
  _isSkillFrozen = v;
  auto* runner = characterAnim.Alive();
  if (!runner) return;
  runner->isSkillFrozen = link.isFrozenIdle() ? false : (v || link.isFrozen());
  if (fightCtrl) fightCtrl->SetDelayPauseState((v || link.isFrozen()) ? true : link.isFrozenIdle());
}

bool CombatEntity::isFrozen() const { return CombatLink::Current().isFrozen(); }

// The argument is not used: the fight-wide flag lives in CombatLink, and this call only passes its
// present state on to the runner and fightCtrl.
void CombatEntity::set_isFrozen(bool) { set_isSkillFrozen(_isSkillFrozen); }

void CombatEntity::set_forceShift(bool v) {
  // An unchanged value returns early, so listeners hear only of real changes.
  if (v == _forceShift) return;
  _forceShift = v;
  if (IsMarshalMoving) ZEventCenter::DispatchEvent(ZEvent(FORCE_SHIFT_OVER, wf::Value(TransformId())));
}

// ---- God-down and petrify looks. ----

void CombatEntity::EnterGodDown() {
  godDownValue = 0;
  godDownAddValue = 6;
  // The full value is shown at once, although the pulse counter starts at 0; it stays until
  // UpdateGodDown begins to write.
  RefreshShaderProperty(kGodDownProperty, kGodDownOn);
}

void CombatEntity::ExitGodDown() {
  godDownValue = 0;
  godDownAddValue = 6;
  RefreshShaderProperty(kGodDownProperty, 0.0f);
}

void CombatEntity::UpdateGodDown() {
  // The pulse waits until buffCtrl reports GetGodDownLastTime; until then the value from
  // EnterGodDown remains.
  if (!godDownState() || !buffCtrl || !buffCtrl->GetGodDownLastTime()) return;
  godDownValue += wf::Clock::Instance().deltaTime() * godDownAddValue;
  if (godDownValue > kGodDownOn) {
    godDownValue = kGodDownOn;
    // The sign is forced with abs, not flipped, so a value at the bound cannot turn back the wrong
    // way. At a rate of 6, one sweep between 1 and 4 takes half a second.
    godDownAddValue = -std::abs(godDownAddValue);
  } else if (godDownValue < kGodDownLow) {
    godDownValue = kGodDownLow;
    godDownAddValue = std::abs(godDownAddValue);
  }
  RefreshShaderProperty(kGodDownProperty, godDownValue);
}

void CombatEntity::EnterPetrified() {
  if (auto* runner = characterAnim.Alive()) {
    // Written straight to the runner, so the unit's own _isSkillFrozen keeps its value.
    runner->isSkillFrozen = true;
    if (fightCtrl) fightCtrl->SetDelayPauseState(true);
  }
  if (bvrCtrl_) bvrCtrl_->PauseBvr();
  petrifiedTween = PetrifiedTween::Larger;
  curPetrifiedValue = 0;
  CombatLink::Current().HideStaticParticle(staticEffectUId);
  RefreshShaderProperty(kPetrifyProperty, 0.0f);
}

void CombatEntity::ExitPetrified() {
  if (auto* runner = characterAnim.Alive()) {
    runner->isSkillFrozen = false;
    if (fightCtrl) fightCtrl->SetDelayPauseState(false);
  }
  if (bvrCtrl_) bvrCtrl_->PlayBvr();
  // Ends the look at once, even if the fade-out has not reached 0.
  petrifiedTween = PetrifiedTween::None;
  curPetrifiedValue = 0;
  CombatLink::Current().ShowStaticParticle(staticEffectUId);
  RefreshShaderProperty(kPetrifyProperty, 0.0f);
}

// Rises to 1, holds there, and falls once buffCtrl reports GetPetrifiedLastTime. With a delta time
// of 0.1 a step is 0.25, so the rise takes four updates.
void CombatEntity::UpdatePetrified() {
  if (!isPetrified()) return;
  const float step = kPetrifySpeed * wf::Clock::Instance().deltaTime();
  switch (petrifiedTween) {
    case PetrifiedTween::Larger:
      curPetrifiedValue += step;
      if (curPetrifiedValue >= 1) curPetrifiedValue = 1, petrifiedTween = PetrifiedTween::None;
      RefreshShaderProperty(kPetrifyProperty, curPetrifiedValue);
      break;
    case PetrifiedTween::Small:
      curPetrifiedValue -= step;
      if (curPetrifiedValue <= 0) curPetrifiedValue = 0, petrifiedTween = PetrifiedTween::None;
      RefreshShaderProperty(kPetrifyProperty, curPetrifiedValue);
      break;
    case PetrifiedTween::None:
      // While the report lasts this also restarts the fall at 0, where the clamp keeps the value.
      if (buffCtrl && buffCtrl->GetPetrifiedLastTime()) petrifiedTween = PetrifiedTween::Small;
      break;
  }
}

// ---- Taunt, tank and cleave. ----

void CombatEntity::OpenTaunt() {
  auto& link = CombatLink::Current();
  float largest = 0;
  bool any = false;
  std::vector<CombatEntity*> inReach;
  for (auto& ref : link.GetAllEnemy(*this)) {
    auto* enemy = ref.Alive();
    // A gold box or a portal keeps no aggro table: it cannot be taunted, and the others still are.
    if (!enemy || !enemy->hatredCtrl) continue;
    float top = enemy->hatredCtrl->GetMaxHatredValue();
    // The first value is taken as it is, so negative ones count too.
    largest = any ? std::max(largest, top) : top;
    any = true;
    if (wf::Distance(enemy->position(), position()) <= tauntDistance) inReach.push_back(enemy);
  }
  for (auto* enemy : inReach) {
    // Checked again, since handling an earlier enemy may have taken this one's table away.
    if (!enemy->hatredCtrl) continue;
    enemy->hatredCtrl->AddHatred(this, HatredCtrl::GetTauntHatred(largest, this));
    if (enemy->hatredCtrl) enemy->hatredCtrl->ChangeAttackTarge();
  }
  // The key carries staticEffectUId; CloseTaunt builds the same key, so the id must not change in
  // between.
  if (unitCamp != UnitCamp::FRIEND) link.Lock3DTouchEvent("LS_NPC_TAUNT" + std::to_string(staticEffectUId));
}

void CombatEntity::CloseTaunt() {
  CombatLink::Current().UnLock3DTouchEvent("LS_NPC_TAUNT" + std::to_string(staticEffectUId));
}

void CombatEntity::EnterTankState() {
  // ExitTankState and RemoveStateListeners must use this same binding to take the listener off.
  ZEventCenter::AddEventListener("USING_SKILL", EventFunc<ZEvent>::Bind<&CombatEntity::TankState>(this));
}

void CombatEntity::ExitTankState() {
  ZEventCenter::RemoveEventListener("USING_SKILL", EventFunc<ZEvent>::Bind<&CombatEntity::TankState>(this));
}

// Reacts to a skill cast on the unit's own side: the event's arg is the caster and arg1 the skill.
// The buffs are timed to the caster's skill row and added only after its delay.
void CombatEntity::TankState(ZEvent& ev) {
  auto& link = CombatLink::Current();
  const std::int32_t casterId = ev.arg.ToInt();
  const std::int32_t skillId = ev.arg1.ToInt();
  const bool heroSide = IsHeroSide(unitType());
  wf::Ref<CombatEntity> found;
  if (heroSide)
    found = link.GetHeroByID(casterId);
  else if (unitType() == UnitType::HeroNPC)
    found = link.GetNpc(casterId);
  else
    return;
  auto* caster = found.Alive();
  if (!caster || !caster->fightCtrl) return;
  auto skill = caster->fightCtrl->activeSkill();
  // The event counts only while the caster's active skill is still the one it names.
  if (!skill || skill->mTplID != skillId) return;
  auto* row = skill->mpJson();
  if (!row) return;
  // Attack speed scales the first two times only: 0.2, 0.3 and 0.1 give 0.6 at speed 1 and 1.1 at
  // speed 2.
  const float delay = (row->zoomintime + row->waittime) * caster->atkSpeed + row->zoomouttime;
  // A negative tankBuffID is refused on the hero side but accepted for a HeroNPC.
  const bool tank = heroSide ? tankBuffID > 0 : tankBuffID != 0;
  wf::Ref<CombatEntity> self(this);
  if (tank)
    AddDelayId(BehaviourUtil::DelayCall(delay, [self, buff = tankBuffID] {
      if (auto* u = self.Alive(); u && u->buffCtrl) u->buffCtrl->AddBuff(buff, u);
    }));
  if (HTBuffID > 0 && caster->country == kTankCountry)
    AddDelayId(BehaviourUtil::DelayCall(delay, [self, buff = HTBuffID] {
      if (auto* u = self.Alive()) u->AllyAddBuff(buff);
    }));
}

void CombatEntity::AllyAddBuff(std::int32_t buffID) {
  auto enemies = CombatLink::Current().GetAllEnemy(*this, true);
  if (enemies.empty()) return;
  // The result is used as an index, so this relies on Range leaving out its upper bound. The empty
  // list has to return before it.
  auto pick = wf::Random::Instance().Range(0, static_cast<std::int32_t>(enemies.size()));
  if (auto* u = enemies[static_cast<std::size_t>(pick)].Alive(); u && u->buffCtrl) u->buffCtrl->AddBuff(buffID, this);
}

void CombatEntity::EnterCleave() {
  ZEventCenter::AddEventListener("EV_BE_KILLED", EventFunc<ZEvent>::Bind<&CombatEntity::OnCleave>(this));
}

void CombatEntity::ExitCleave() {
  ZEventCenter::RemoveEventListener("EV_BE_KILLED", EventFunc<ZEvent>::Bind<&CombatEntity::OnCleave>(this));
}

void CombatEntity::OnCleave(ZEvent& ev) {
  // Answers only a kill whose arg1 is this unit and whose arg2 is the cleave skill; the buff then
  // goes to this unit.
  if (ev.arg1.ToInt() != TransformId() || ev.arg2.ToInt() != cleaveSkillID || cleaveBuffID == 0) return;
  if (buffCtrl) buffCtrl->AddBuff(cleaveBuffID, this);
}

// ---- Repeating and mode buffs. ----

void CombatEntity::DiscreteBuffUpdate() {
  if (discreteBuffID == 0 || !buffCtrl) return;
  // With a timer of 10 and a discreteBuffTime of 3 the buff is due from time 13.
  if (wf::Clock::Instance().time() - discreteBuffTimer >= discreteBuffTime) buffCtrl->AddBuff(discreteBuffID, this);
}

void CombatEntity::AddBuffOnShiliFuben() {
  auto* checkpoint = CombatLink::Current().checkpoint();
  if (!checkpoint || checkpoint->bigType != kPowerDungeon) return;
  auto& boss = CSGameDataMgr::Instance().shiliBossData->CurShiliBossUnit;
  if (!boss || boss->buffID == 0 || !buffCtrl) return;  // outside that mode there may be no boss record
  buffCtrl->AddBuff(static_cast<std::int32_t>(boss->buffID), this);
}

// Adds one buff at once and plans more from a row of the form buff_kind_delay_rest. "501_1_10_5"
// adds buff 501 after 10 and then every 5. For kind 2 the last part lists further times, and kinds
// other than 1 and 2 plan nothing.
void CombatEntity::AddPowerBuff(std::int32_t buff, std::int32_t allConfigId) {
  if (buffCtrl) buffCtrl->AddBuff(buff, this);
  if (allConfigId <= 0) return;
  auto* row = CSDatacfgManager::Instance().Getall_configCfg(allConfigId);
  if (!row) {
    EDebug::LogWarning("all_config row " + std::to_string(allConfigId) + " is missing");
    return;
  }
  if (row->string_value.empty()) return;
  auto parts = Util::SplitStr(row->string_value, "_").value_or(std::vector<std::string>{});
  std::int32_t buffId = 0, kind = 0;
  float delay = 0;
  // A badly formed row is logged and costs only the planned buffs; the first one has already been
  // added.
  try {
    if (parts.size() < 4) throw wf::FormatError("fewer than four parts");
    buffId = wf::ParseInt(parts[0]);
    kind = wf::ParseInt(parts[1]);
    delay = static_cast<float>(wf::ParseInt(parts[2]));
  } catch (const std::exception& e) {
    EDebug::LogWarning("all_config row " + std::to_string(allConfigId) + ": " + row->string_value + ": " + e.what());
    return;
  }
  wf::Ref<CombatEntity> self(this);
  if (kind == 2) {
    auto arena = [self, buffId] {
      if (auto* u = self.Alive()) u->AddArenaBuff(buffId);
    };
    AddDelayId(BehaviourUtil::DelayCall(delay, arena));
    // These times count from now, not from the end of the first delay.
    for (float t : Util::GetArticle_Float(parts[3])) AddDelayId(BehaviourUtil::DelayCall(t, arena));
  } else if (kind == 1) {
    std::int32_t every = 0;
    try {
      // Parsed apart from the others because only kind 1 reads the fourth part as a whole number.
      every = wf::ParseInt(parts[3]);
    } catch (const std::exception& e) {
      EDebug::LogWarning("all_config row " + std::to_string(allConfigId) + ": " + e.what());
      return;
    }
    AddDelayId(BehaviourUtil::DelayCall(delay, [self, buffId, every] {
      if (auto* u = self.Alive()) u->LoopAddBuff(buffId, every);
    }));
  }
}

void CombatEntity::LoopAddBuff(std::int32_t buffId, std::int32_t delaytime) {
  // Each run plans the next one, so returning here ends the chain for good; a later revival does
  // not restart it.
  if (!buffCtrl || isDeath) return;
  buffCtrl->AddBuff(buffId, this);
  wf::Ref<CombatEntity> self(this);
  AddDelayId(BehaviourUtil::DelayCall(static_cast<float>(delaytime), [self, buffId, delaytime] {
    if (auto* u = self.Alive()) u->LoopAddBuff(buffId, delaytime);
  }));
}

void CombatEntity::AddArenaBuff(std::int32_t buffId) {
  // The arena times are planned separately, so a dead unit misses only the one that falls due.
  if (buffCtrl && !isDeath) buffCtrl->AddBuff(buffId, this);
}

void CombatEntity::AddPetBuff() {
  if (fightCtrl) fightCtrl->AwakAddSkillBuff();
}

}  // namespace game
