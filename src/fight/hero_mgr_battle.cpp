// The hero team in and out of rounds, its deaths and reserves, and its win pose.
#include <algorithm>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_link.h"
#include "combat/units/hero.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "core/update_list.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "platform/base/text.h"
#include "platform/render/camera.h"

namespace game {

namespace {

constexpr std::int32_t kAppearEffect = 366;
constexpr std::int32_t kReserveEffect = 372;
constexpr std::int32_t kTeamSkillBuff = 223;

// The every-frame entry of a deferred leave: the team itself outlives scenes, the entry only its wait.
class LeaveTick : public IZUpdate {
 public:
  void ZUpdate() override { HeroMgr::instance().ZUpdate(); }
};

// Passes the hero's own attack range to the Follow behaviour; a unit without a behaviour
// controller is left alone.
void FollowBattle(CombatEntity& hero) {
  if (auto ctrl = hero.bvrCtrl()) ctrl->TranBehavior(EBehaviorID::Follow, {wf::Value(hero.atkRange), wf::Value(true)});
}

// Clears a unit's cast, turns it to the camera and lets it celebrate; units without a win clip stand idle.
void CelebrateWin(CombatEntity& unit, bool needsClip) {
  if (unit.fightCtrl) unit.fightCtrl->Clear();
  if (auto* cam = wf::Camera::main()) unit.LookAt(cam->transform().position());
  auto* runner = unit.characterAnim.Alive();
  // Only callers that pass needsClip have the clip checked: a length of 0, or no runner at all,
  // means there is nothing to celebrate with. Win passes it for friendly units and not for heroes.
  if (needsClip && (!runner || runner->GetActionTime(AnimationRunner::AniType::win) == 0)) {
    if (runner) runner->Play(AnimationRunner::AniType::idle);
    return;
  }
  // The behaviour controller has priority; the animation is played directly only for a unit that
  // has none.
  if (auto ctrl = unit.bvrCtrl())
    ctrl->TranBehavior(EBehaviorID::Win);
  else if (runner)
    runner->Play(AnimationRunner::AniType::win);
}

// For these function types RaiseTeamLost reports the loss of the whole team as COMBAT_WIN.
bool WinsOnWipe(FunctionType f) {
  switch (f) {
    case FunctionType::CBT_daily_exp:
    case FunctionType::CBT_daily_copper:
    case FunctionType::CBT_Friend_boss:
    case FunctionType::CBT_Shili_boss:
    case FunctionType::CBT_daily_baowu_exp:
    case FunctionType::CBT_daily_equip_refine:
    case FunctionType::CBT_daily_baowu_refine: return true;
    default: return false;
  }
}

}  // namespace

// ---- Rounds. ----

void HeroMgr::EnterBattle() {
  // The copy keeps the loop valid if a call inside it adds or removes heroes; the other loops here
  // that act on the heroes do the same.
  for (const auto& ref : EntityList(herolist)) {
    CombatEntity* hero = ref.Alive();
    if (!hero) continue;
    // Hatred is set up first. A hero that has no attack target even then is left out by
    // EnterHeroBattle.
    if (hero->hatredCtrl) hero->hatredCtrl->InitHatred();
    EnterHeroBattle(*hero);
  }
}

// Without an attack target nothing happens: the hero is neither flagged as battling nor sent to
// follow.
void HeroMgr::EnterHeroBattle(CombatEntity& hero) {
  if (!hero.atkTarget()) return;
  if (auto* h = dynamic_cast<Hero*>(&hero)) h->IsBattling = true;
  FollowBattle(hero);
}

void HeroMgr::FocusAttack(const EntityRef& unit) {
  CombatEntity* target = unit.Alive();
  for (const auto& ref : EntityList(herolist)) {
    CombatEntity* hero = ref.Alive();
    if (!hero) continue;
    hero->FocusAttack(unit);
    if (auto aggro = hero->hatredCtrl) {
      // Old targets are cleared before the new one gets its hatred, and the attack target is
      // chosen last, from the updated state. A hero without hatredCtrl gets only the FocusAttack
      // call above.
      aggro->ClearTarge();
      aggro->AddHatred(target, aggro->GetSeleteAimHatred());
      aggro->ChangeAttackTarge();
      FollowBattle(*hero);
    }
  }
  // Listeners receive the target's transform, or an empty value when the unit is already gone.
  ZEventCenter::DispatchEvent(ZEvent(FOCUS_ATTACK, target ? wf::Value(&target->transform()) : wf::Value()));
}

// One hero using a skill of whatever sort blocks leaving, whereas isUsingActiveSkill asks about
// active skills alone. An empty team can leave.
bool HeroMgr::isCanLeaveBattle() const {
  for (const auto& ref : herolist)
    if (CombatEntity* hero = ref.Alive(); hero && hero->fightCtrl && hero->fightCtrl->isUsingSkill()) return false;
  return true;
}

bool HeroMgr::isUsingActiveSkill() const {
  for (const auto& ref : herolist)
    if (CombatEntity* hero = ref.Alive(); hero && hero->fightCtrl && hero->fightCtrl->isUsingActiveSkill()) return true;
  return false;
}

// Breaks running skills and drops each attack target, so EnterHeroBattle will pass a hero over
// until it has a target again.
void HeroMgr::LeaveBattle() {
  for (const auto& ref : EntityList(herolist)) {
    CombatEntity* hero = ref.Alive();
    if (!hero) continue;
    if (auto* h = dynamic_cast<Hero*>(hero)) h->IsBattling = false;
    if (hero->fightCtrl) hero->fightCtrl->BreakSkill(false);
    hero->set_atkTarget({});
  }
}

// Leaves at once if no hero is using a skill; otherwise the every-frame entry retries through
// ZUpdate.
void HeroMgr::LeaveBattleReq(const wf::Action&) {
  if (isCanLeaveBattle())
    LeaveBattle();
  else
    RegisterLeaveTick();
}

void HeroMgr::LeaveBattleReqOnWin(const wf::Action& onLeft) {
  const bool can = isCanLeaveBattle();
  isLeaveBattleOnWin = true;
  // An empty action leaves a callback stored earlier in place.
  if (!onLeft.IsEmpty()) LeaveCallBack = onLeft;
  if (can) {
    LeaveBattle();
    // Moved out and cleared before it is called, so the callback can store a new LeaveCallBack
    // without having it wiped afterwards.
    wf::Action call = std::move(LeaveCallBack);
    LeaveCallBack = {};
    if (call) call();
    return;
  }
  // Set only on the deferred path, when the win arrives while a hero is still using a skill.
  if (GameMgr* mgr = GameMgr::instance()) mgr->isBattleEndBeforWin = true;
  RegisterLeaveTick();
}

// Does nothing in each frame in which some hero still uses a skill; the first frame without one
// completes the wait.
void HeroMgr::ZUpdate() {
  if (!isCanLeaveBattle()) return;
  if (isLeaveBattleOnWin) {
    isLeaveBattleOnWin = false;
    if (LeaveCallBack) LeaveCallBack();
  } else {
    LeaveBattle();
  }
  // The entry takes itself off the list once it has acted, otherwise LeaveBattle would run again
  // in every frame.
  UnregisterLeaveTick();
}

void HeroMgr::RegisterLeaveTick() {
  // Created on first use and then reused, so that UnregisterLeaveTick removes the very object that
  // was added.
  if (!leaveTick_) leaveTick_ = std::make_shared<LeaveTick>();
  AllUpdate::AddUpdate(leaveTick_);
}

void HeroMgr::UnregisterLeaveTick() {
  if (leaveTick_) AllUpdate::RemoveUpdate(leaveTick_);
}

void HeroMgr::AddBuffOnTeamSkill() {
  for (const auto& ref : EntityList(herolist))
    if (CombatEntity* hero = ref.Alive(); hero && hero->buffCtrl) hero->buffCtrl->AddBuff(kTeamSkillBuff);
}

void HeroMgr::RemoveBuffOnTeamEnd() {
  for (const auto& ref : EntityList(herolist))
    if (CombatEntity* hero = ref.Alive(); hero && hero->buffCtrl) hero->buffCtrl->RemoveBuffByID(kTeamSkillBuff);
}

// ---- Deaths and reserves. ----

void HeroMgr::ChangeHeroToDead(std::int32_t id) {
  auto& link = CombatLink::Current();
  for (;;) {
    ZEventCenter::DispatchEvent(ZEvent("REFRESH_FIGHTDATA", wf::Value(id), wf::Value(true)));
    auto* cp = link.checkpoint();
    if (!cp || !cp->IsExtryHero) return;
    HeroUnitPtr record = GetHeroUnit(heroUnits, id);
    wf::Ref<Hero> reserve;
    HeroUnitPtr reserveRecord;
    if (heroIndex < static_cast<std::int32_t>(heroUnits.size())) {
      reserveRecord = heroUnits[heroIndex];
      if (!reserveRecord) {
        ++heroIndex;
        continue;
      }
      // Spawned as an ordinary hero, not as captain. CreateHero also appends it to herolist, so it
      // counts as a survivor in a later call of Dead.
      reserve = CreateHero(reserveRecord, false);
      if (Hero* h = reserve.Alive()) SpawnReserve(*h);
    }
    if (record) {
      // Erasing moves the later records down, which advances the index without touching it: with
      // six records, index 4 and record 1 dead, the reserve slides from 4 to 3 and index 4 now
      // holds the former record 5.
      heroUnits.erase(std::find(heroUnits.begin(), heroUnits.end(), record));
    } else {
      // With no record for the id, one empty entry is removed instead. If it lay before the
      // reserve, that shift has already moved the index past it, and the check below leaves
      // heroIndex as it is.
      auto empty = std::find(heroUnits.begin(), heroUnits.end(), nullptr);
      if (empty != heroUnits.end()) heroUnits.erase(empty);
      // A hero without a record frees no slot: the index must pass the reserve just spawned, or the next death
      // spawns it again.
      if (reserveRecord && heroIndex < static_cast<std::int32_t>(heroUnits.size()) &&
          heroUnits[heroIndex] == reserveRecord)
        ++heroIndex;
    }
    // The values are read by position: the dead hero's id, the reserve or an empty value, false,
    // and heroIndex as it stands after the update.
    if (record) {
      auto values = std::make_shared<wf::ValueArray>();
      values->push_back(wf::Value(id));
      values->push_back(reserve.Alive() ? wf::Value(static_cast<CombatEntity*>(reserve.Alive())) : wf::Value());
      values->push_back(wf::Value(false));
      values->push_back(wf::Value(heroIndex));
      ZEventCenter::DispatchEvent(ZEvent("REFRESH_FIGHTUI", values));
    }
    return;
  }
}

// A reserve comes in at the checkpoint's entry point.
void HeroMgr::SpawnReserve(Hero& reserve) {
  auto& link = CombatLink::Current();
  auto* cp = link.checkpoint();
  if (!cp) return;
  Hero* hero = &reserve;
  hero->IsCheckTarget = true;
  // hero_Pos is comma-separated text, and hero_Px is the turn about the vertical axis.
  const wf::Vector3 pos = Util::FormatVector3ByStr(cp->hero_Pos, ',');
  hero->InitPos(pos, wf::AngleAxis(cp->hero_Px, {0, 1, 0}), true, nullptr);
  hero->OnTriggerFun(kAppearEffect);
  const PassType pass = link.passType();
  if (pass == PassType::PT_pvpSelf || pass == PassType::PT_AutoFight_pvp)
    hero->AddPowerBuff(1004, 1030);
  else if (pass == PassType::PT_Fight_pvp_InterService)
    hero->AddPowerBuff(1007, 0);
  link.PlayEffect(kReserveEffect, *hero, 0, hero->position(), hero, false, 1);
}

// Takes a dead unit out of the team, hands on the captaincy and ends the fight when nobody is
// left. HERO_DEAD goes out first, while the unit is still in herolist.
void HeroMgr::Dead(CombatEntity& unit) {
  ZEventCenter::DispatchEvent(ZEvent(HERO_DEAD, wf::Value(&unit)));
  auto it = std::find_if(herolist.begin(), herolist.end(), [&](const EntityRef& r) { return r.Alive() == &unit; });
  if (it != herolist.end()) herolist.erase(it);
  ++deadHeroNum;
  // Comes after the removal; with the unit still listed, ChangeCaptain could choose it again.
  if (unit.unitType() == UnitType::Captain) ChangeCaptain();
  bool anyLeft = false;
  // The size of herolist is not enough, as it may hold references to units that are gone.
  for (auto& ref : herolist) anyLeft = anyLeft || ref.Alive();
  if (!anyLeft) RaiseTeamLost();
}

void HeroMgr::RaiseTeamLost() {
  auto& link = CombatLink::Current();
  const FunctionType f = link.functionType();
  bool win = WinsOnWipe(f);
  // Here the kill count decides: with loseValue "30", 30 kills are a win and 29 a loss.
  if (f == FunctionType::CBT_Kruunu && link.passType() == PassType::PT_TimeOut_KillMonster) {
    auto* cp = link.checkpoint();
    std::int32_t needed = 0;
    if (cp && !wf::TryParseInt(cp->loseValue, needed))
      EDebug::LogError(EString::EFormat("checkpoint {0}: loseValue '{1}' is no number", cp->id, cp->loseValue));
    win = killMonsterCount >= needed;
  }
  ZEventCenter::DispatchEvent(ZEvent(win ? GameMgr::COMBAT_WIN : GameMgr::COMBAT_LOSE));
}

// ---- The end. ----

void HeroMgr::Win() {
  NpcMgr::instance().ClearFriendNpcEff();
  for (const auto& ref : EntityList(herolist))
    if (CombatEntity* hero = ref.Alive()) CelebrateWin(*hero, false);
  for (const auto& ref : EntityList(NpcMgr::instance().GetAllFriendNpc()))
    if (CombatEntity* npc = ref.Alive()) CelebrateWin(*npc, true);
}

// Visibility and isNotSelected change together, so showing the heroes again also resets the flag.
void HeroMgr::SetHeroModelView(bool isShow) {
  for (const auto& ref : EntityList(herolist))
    if (CombatEntity* hero = ref.Alive()) {
      hero->SetViewModel(isShow);
      hero->isNotSelected = !isShow;
    }
}

}  // namespace game
