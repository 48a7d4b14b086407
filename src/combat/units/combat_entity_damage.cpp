/*
 * Turns blows, heals and rage changes into a unit's new state, and takes a unit out of the fight
 * when it dies. A blow enters at BeAttacked, which remembers the attacker and adds rune stacks,
 * then passes through ReduceHP, where line buffs, damage rules and test switches come before the
 * HP change. ReduceHP then picks one ending at zero HP: revive, protection, a death skill or Dead.
 * Control returns to BeAttacked, which must look at isDeath again before it plays a flinch or adds
 * hatred. Rage and HP feed each other, since hurt gives rage and losing rage can cost HP.
 */
#include <algorithm>
#include <cmath>

#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/fight_enum.h"
#include "combat/rules/hatred_ctrl.h"
#include "combat/rules/plot_fight_talk_mgr.h"
#include "combat/units/animation_runner.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/i_behavior_ctrl.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/event_bus.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/mode_data.h"
#include "data/skill_cfg.h"
#include "platform/base/clock.h"
#include "platform/render/effects.h"

namespace game {

namespace {

// Label kinds of the floating numbers.
enum Label : std::int32_t {
  kCrit = 1,
  kWithstand = 2,
  kNormal = 3,
  kAddBlood = 4,
  kDodge = 5,
  kReduceRage = 6,
  kKills = 12,
  kSkillNormal = 13,
  kSkillCrit = 14,
  kShield = 16,
};

// HP lines and rates are counted in ten-thousandths: 3000 stands for 30 percent.
constexpr float kLineScale = 10000;
// Goes through AddRage like other rage, so the checkpoint's rate scales it: an energy_rate of 5000
// turns 50 into 25.
constexpr float kKillRage = 50;
constexpr std::int32_t kBossHpPass = 16;
constexpr std::int32_t kDefaultShotSpeed = 10;

bool IsMonsterKind(UnitType t) { return !IsHeroSide(t); }

// Whole per-myriad of HP, rounded up; a unit without max HP counts as empty.
std::int32_t LineOf(float hp, float maxHp) { return maxHp > 0 ? wf::CeilToInt(hp / maxHp * kLineScale) : 0; }

// Crossing the HP line downwards adds the line's buff, takes the line-up buff away and, when the blow leaves the
// unit standing, adds the cleave buff.
void CrossHpLine(CombatEntity& u, float delta) {
  if (!u.isHpLineState() || u.hpLineNum == 0 || !u.buffCtrl) return;
  const std::int32_t before = LineOf(u.hp(), u.maxHp);
  const std::int32_t after = LineOf(u.hp() - delta, u.maxHp);
  // Only a real crossing passes. With a line of 3000 and 1000 max HP, a blow of 100 at 350 HP goes
  // from 3500 to 2500 and counts; the next one starts at 2500, already below the line, and does
  // not.
  if (before <= u.hpLineNum || after > u.hpLineNum) return;
  // Each buff change may run rules that clear the unit's buffs, so the controller is asked for again each time.
  if (u.hpLineBuffID != 0 && !u.buffCtrl->IsHaveBuff(u.hpLineBuffID)) u.buffCtrl->AddBuff(u.hpLineBuffID);
  if (u.buffCtrl && u.hpLineUpBuffID != 0 && u.buffCtrl->IsHaveBuff(u.hpLineUpBuffID))
    u.buffCtrl->RemoveBuffByID(u.hpLineUpBuffID);
  // A blow that takes all the remaining HP adds no cleave buff, hence the strict comparison.
  if (u.buffCtrl && u.hpLineCleaveAddBuff > 0 && delta < u.hp()) u.buffCtrl->AddBuff(u.hpLineCleaveAddBuff);
}

// The blow as the victim takes it: a death harvester's share below its line, in whole points, none while the
// victim cannot be hurt.
float TakenDamage(const CombatEntity& u, float delta, const wf::Ref<CombatEntity>& src) {
  // The share replaces the full blow. At 200 of 1000 HP the unit stands at 2000, under a line of
  // 3000, so a deathHarvestPer of 15000 turns a blow of 100 into 150. Both settings must be at
  // least 1, and a unit exactly on the line is not harvested.
  if (auto* s = src.Alive(); s && s->isDeathHarvest() && s->deathHarvestLine >= 1 && s->deathHarvestPer >= 1 &&
                             u.maxHp > 0 && u.hp() / u.maxHp * kLineScale < static_cast<float>(s->deathHarvestLine))
    delta = static_cast<float>(s->deathHarvestPer) * delta / kLineScale;
  delta = std::trunc(delta);
  return u.antiHurt() ? 0 : delta;
}

// The fight's test switches: one hit kills a monster and takes one point from the hero side, or every hit takes one.
float SwitchedDamage(CombatEntity& u, float delta, CombatLink& link) {
  // Runs after TakenDamage, so these switches replace even a blow that antiHurt had brought down
  // to zero. FriendNpc is the one kind outside the hero-side test that keeps its normal damage
  // here.
  if (link.OneHitKill()) {
    const UnitType t = u.unitType();
    if (IsHeroSide(t) || t == UnitType::Biaoche)
      delta = 1;
    else if (t != UnitType::FriendNpc)
      delta = u.maxHp;
  }
  // Checked last, so it wins when both switches are on: the blow is 1, not maxHp.
  return link.NoHpLoss() ? 1 : delta;
}

// A guided fight hears when an NPC's HP falls to a percent its guide waits for.
void TellHpGuides(CombatEntity& u) {
  // The percent is cut, not rounded: 299 of 1000 HP gives 29. This differs from LineOf, which
  // rounds up.
  const std::int32_t percent = u.maxHp > 0 ? static_cast<std::int32_t>(u.hp() / u.maxHp * 100) : 0;
  auto& guide = *CSGameDataMgr::Instance().guideData;
  // A guide may name the unit by its slot value or by its id, so both are tried, and each match
  // sends its own event.
  for (std::int32_t npc : {u.GetSlotValue(), u.id}) {
    if (!guide.CanTriggerNpcHpGuide(npc, percent)) continue;
    // The event object belongs to the unit and is reused, so both arguments are written again
    // before each dispatch.
    u.evNpcReduceHp.arg = wf::Value(npc);
    u.evNpcReduceHp.arg1 = wf::Value(percent);
    ZEventCenter::DispatchEvent(u.evNpcReduceHp);
  }
}

// "COMBATHURT" for the blow, then its floating number; a hero side's skill shows its own crit and normal numbers.
void ShowDamage(CombatEntity& u, float delta, const wf::Ref<CombatEntity>& src, EDamageType type, bool isActionSkill) {
  // Stays false when the attacker is gone, so the blow then shows the plain numbers even if a
  // skill dealt it.
  bool flag = false;
  if (auto* s = src.Alive()) {
    flag = IsHeroSide(s->unitType());
    ZEventCenter::DispatchEvent(ZEvent("COMBATHURT", wf::Value(s->id), wf::Value(flag), wf::Value(delta)));
  }
  const bool skillish = flag && isActionSkill;
  switch (type) {
    // A dodge is shown even at zero damage, as is a shield; the other kinds show nothing for a
    // zero blow.
    case EDamageType::DODGE: u.PlayHpTextEffect(delta, kDodge); break;
    case EDamageType::WITHSTAND:
      if (delta != 0) u.PlayHpTextEffect(delta, kWithstand);
      break;
    case EDamageType::CRIT:
      if (delta != 0) u.PlayHpTextEffect(delta, skillish ? kSkillCrit : kCrit);
      break;
    case EDamageType::NORMAL:
      if (delta != 0) u.PlayHpTextEffect(delta, skillish ? kSkillNormal : kNormal);
      break;
    case EDamageType::RHURT:
      if (delta != 0) u.PlayHpTextEffect(delta, kNormal);
      break;
    case EDamageType::SHIELD: u.PlayHpTextEffect(delta, kShield); break;
    default: break;
  }
}

// Being hurt fills the victim's rage (not a hero's while the team skill runs); the attacker counts the damage, and
// a kill gives it rage and its kill number. Reflected damage does neither.
void GainHurtRage(CombatEntity& u, float delta, float hpBefore, const wf::Ref<CombatEntity>& src, CombatLink& link) {
  // The share of max HP lost is held between 0.005 and 0.2. With 1000 max HP, a ratio of 1 and a
  // beHurtAnger of 1000, a blow of 100 passes 100 to AddRage, one of 900 passes 200, and a blow of
  // zero still passes 5.
  if (!(link.IsTeamSkillUsing() && IsHeroSide(u.unitType())) && u.maxHp > 0)
    u.AddRage(std::min(std::max(delta / u.maxHp, 0.005f), 0.2f) * u.AddAngerRatio * static_cast<float>(u.beHurtAnger));
  if (auto* s = src.Alive()) {
    // Counts the HP really lost, not the size of the blow: 500 against 300 remaining HP adds 300.
    s->totalDamage += hpBefore - u.hp();
    // Tested before the caller handles boss holding, revival and protection, so reaching zero is
    // enough for the reward, even if the unit is then kept standing.
    if (u.hp() <= 0) {
      s->AddRage(kKillRage);
      s->PlayHpTextEffect(delta, kKills);
    }
  }
}

// In the boss-HP fight a boss is never killed: it keeps one point and the fight is won.
void HoldBossAlive(CombatEntity& u, CombatLink& link) {
  auto* checkpoint = link.checkpoint();
  if (u.hp() <= 0 && checkpoint && checkpoint->passType == kBossHpPass &&
      (u.unitType() == UnitType::Boss || u.unitType() == UnitType::WorldBoss)) {
    // Putting HP back above zero is what makes ReduceHP pass over its death branch, so this has to
    // run before that check.
    u.set_hp(1);
    ZEventCenter::DispatchEvent(ZEvent("COMBAT_WIN"));
  }
}

// The near-death protection's counts for one buff key, kept on every unit that shares it. The last protected unit
// of the group (its count at two or more) uses up the group's protection; otherwise each ally spends one count
// and loses the protection buff.
void SpendNearDeathCounts(CombatEntity& u, std::int32_t key, const UnitList& allies) {
  // Gives a pointer into the unit's own map so that callers change the count in place; null means
  // no map or no entry for the key.
  auto counted = [key](CombatEntity& e) -> std::int32_t* {
    if (!e.NDPNum) return nullptr;
    auto it = e.NDPNum->find(key);
    return it == e.NDPNum->end() ? nullptr : &it->second;
  };
  std::int32_t* mine = counted(u);
  // With a count of 2 or more, each living ally in the list that has the key drops by one, but
  // only this unit loses its buff. At 1, the loop below lowers each ally's count and takes that
  // ally's buff as well.
  if (mine && *mine >= 2) {
    for (auto& a : allies)
      if (auto* e = a.Alive())
        if (auto* c = counted(*e)) --*c;
    if (u.buffCtrl) u.buffCtrl->RemoveNDPBuff(key);
    return;
  }
  for (auto& a : allies) {
    auto* e = a.Alive();
    if (!e) continue;
    // A count of -1 is neither lowered nor does it cost the ally its buff.
    if (auto* c = counted(*e); c && *c != -1) {
      --*c;
      if (e->buffCtrl) e->buffCtrl->RemoveNDPBuff(key);
    } else if (!c && e == &u && u.buffCtrl) {
      // The protected unit loses its buff even when it keeps no count for this key.
      u.buffCtrl->RemoveNDPBuff(key);
    }
  }
}

// A protected unit stays at one point and takes its protection buffs (a replay gives the recorded buff).
void ProtectFromDeath(CombatEntity& u, std::int32_t neardeathprotect, std::int32_t buffId, CombatLink& link) {
  if (link.IsPlayREC() && neardeathprotect == 1) u.NDPAddBuff = buffId;
  if (u.NDPAddBuff < 1) return;
  u.set_hp(1);
  auto allies = link.GetAllAlly(u, true);
  // Without a buff controller the key is 0, and no counts are spent.
  const std::int32_t key = u.buffCtrl ? u.buffCtrl->GetNDPBuffID(u.NDPAddBuff) : 0;
  // Copied before the counts are spent, so buffs removed there cannot change which protection
  // buffs are added afterwards.
  const std::int32_t first = u.NDPAddBuff, second = u.NDPAddBuff02;
  if (key >= 1) SpendNearDeathCounts(u, key, allies);
  if (u.buffCtrl) u.buffCtrl->AddBuff(first);
  if (u.buffCtrl && second >= 1) u.buffCtrl->AddBuff(second);
}

}  // namespace

// Handles one hit from start to end. hpLoss is the raw blow: ReduceHP works out what is really
// lost, while super armor and hatred below use the raw number.
void CombatEntity::BeAttacked(std::int32_t hpLoss, wf::Ref<CombatEntity> src, EDamageType type, std::int32_t skillID) {
  auto& link = CombatLink::Current();
  // Stored before any damage, because ReduceHP can run Dead within this call and Dead reads the
  // killer from here. The id is kept apart so that it outlasts the attacker object.
  _aKill = src;
  if (auto* s = src.Alive()) _aKillId = s->id;
  skillCfg* cfg = skillID != 0 ? CSDatacfgManager::Instance().GetskillCfg(skillID) : nullptr;
  if (isDeath) return;
  link.RevealBossHp();
  // The counter shot must be set up after _aKill is stored, since ShootEffect takes its other unit
  // from that field.
  if (BeAttackedLater() && skillID == BeAttackedLaterSkillID) {
    _effectid = BeAttackedLaterEffectID;
    _effectSpeed = BeattackedLaterSpeed;
    ShootEffect();
  }
  AIBeAttacked();
  if (type != EDamageType::RHURT)
    if (auto* s = src.Alive()) s->ATKDEBUFF();
  RuneAction(src, cfg);
  ReduceHP(static_cast<float>(hpLoss), src, type, false, cfg && cfg->type == 0, 0, 0);
  // The attacker is looked up again rather than kept from before, because the effects of the hit
  // may have removed it.
  if (auto* s = src.Alive(); s && s->isWhenCritAddBuff() && type == EDamageType::CRIT && cfg && cfg->type == 2 &&
                             s->whenCritAddBuffID != 0 && s->buffCtrl)
    s->buffCtrl->AddBuff(s->whenCritAddBuffID);
  // ReduceHP can kill the unit synchronously. The kill event needs both a living attacker and a
  // skill row, but the return applies either way, so a dead unit never flinches or gathers hatred.
  if (isDeath) {
    if (auto* s = src.Alive(); s && cfg) {
      evBekilled.arg = wf::Value(id);
      evBekilled.arg1 = wf::Value(s->TransformId());
      evBekilled.arg2 = wf::Value(cfg->id);
      ZEventCenter::DispatchEvent(evBekilled);
    }
    return;
  }
  atkedEffRefresh();
  if (ifattacked == 1) {
    const UnitType t = unitType();
    if (t != UnitType::Hero && t != UnitType::Captain && t != UnitType::HeroNPC) {
      // Super armor soaks hits until it is used up. With 100 left, a hit of 60 leaves 40 and gives
      // a plain flinch; a second one leaves -20 and tries to break the skill.
      curSuperArmor -= static_cast<float>(hpLoss);
      if (curSuperArmor > 0)
        normolPalyAttacked(type);
      else
        BreakSkillPalyAttacked(type);
    } else {
      normolPalyAttacked(type);
    }
  }
  if (cfg && type != EDamageType::RHURT && hatredCtrl)
    if (auto* s = src.Alive()) hatredCtrl->AddHatred(s, HatredCtrl::GetConvertHatred(hpLoss, cfg->hatryratio));
}

// Only a unit standing or already reeling flinches: one that runs or casts is not interrupted.
void CombatEntity::normolPalyAttacked(EDamageType damageType) {
  auto* runner = characterAnim.Alive();
  if (damageType == EDamageType::RHURT || !runner) return;
  if (runner->IsPlay(AnimationRunner::AniType::attacked) || runner->IsPlay(AnimationRunner::AniType::idle))
    runner->Play(AnimationRunner::AniType::attacked, 0, true);
}

// Falls back to the plain flinch unless the unit can be broken and is casting a normal skill.
void CombatEntity::BreakSkillPalyAttacked(EDamageType damageType) {
  if (antiBreak() || !fightCtrl || !fightCtrl->isUsingNormalSkill()) return normolPalyAttacked(damageType);
  // The timer is started only when it is below zero, so repeated breaks do not restart one that is
  // still running.
  if (curSuperArmorTime < 0) curSuperArmorTime = superArmorTime;
  fightCtrl->BreakSkill(false);
  // Played directly, because normolPalyAttacked would refuse a unit that was not idle or already
  // reeling.
  if (auto* runner = characterAnim.Alive()) runner->Play(AnimationRunner::AniType::attacked, 0, true);
}

// Leaves the armor below zero, so the next hit takes the breaking path, and restarts the timer
// whatever its state.
void CombatEntity::BreakSuperArmor() {
  curSuperArmor = -1;
  curSuperArmorTime = superArmorTime;
}

// Callers must set _effectid, _effectSpeed and _aKill first; a speed of zero is replaced by the
// default, and the field keeps it.
void CombatEntity::ShootEffect() {
  if (_effectSpeed == 0) _effectSpeed = kDefaultShotSpeed;
  CombatLink::Current().PlayShoot(_effectid, *this, _aKill, static_cast<float>(_effectSpeed), false, {0, 0, 0},
                                  static_cast<std::int32_t>(atkUnitTag), 0);
}

void CombatEntity::ReduceHP(float delta, wf::Ref<CombatEntity> src, EDamageType type, bool isRepaly, bool isActionSkill,
                            std::int32_t neardeathprotect, std::int32_t buffId) {
  auto& link = CombatLink::Current();
  if (isBerserker()) CalcuFinalProp();
  CrossHpLine(*this, delta);
  delta = TakenDamage(*this, delta, src);
  // While a replay plays, only calls marked isRepaly may change HP; other calls end here.
  if (!isRepaly && link.IsPlayREC()) return;
  delta = SwitchedDamage(*this, delta, link);
  // Recorded after the switches, so the entry holds the final number. Its last two values
  // correspond to neardeathprotect and buffId.
  link.AddData(ReplayExecuteType::Blood, *this,
               {wf::Value(true), wf::Value(delta), wf::Value(src), wf::Value::Enum(type),
                wf::Value(NearDeathProtect() ? 1 : 0), wf::Value(NDPAddBuff)});
  const float hpBefore = hp();
  set_hp(std::max(hp() - delta, 0.0f));
  TellHpGuides(*this);
  // Drops are paid for HP really taken: a blow of 500 at 300 HP pays for 300, and a blow of zero
  // pays nothing.
  if (!dropRwards.empty() && dropRwards.front() && std::min(hpBefore, delta) > 0)
    link.AddDrop(*dropRwards.front(), *this, std::min(hpBefore, delta));
  ShowDamage(*this, delta, src, type, isActionSkill);
  if (type != EDamageType::RHURT) GainHurtRage(*this, delta, hpBefore, src, link);
  HoldBossAlive(*this, link);
  UpdateHpBar();
  // The order sets the priority: revival comes before protection, protection before a death skill,
  // and plain death is what remains. Only the last branch calls Dead here.
  if (hp() <= 0) {
    if (isRevive) {
      StopMove(true);
      if (bvrCtrl_) bvrCtrl_->TranBehavior(EBehaviorID::Revive, {});
    } else if (NearDeathProtect() || (neardeathprotect == 1 && link.IsPlayREC())) {
      ProtectFromDeath(*this, neardeathprotect, buffId, link);
    } else if (fightCtrl && fightCtrl->deathSkill()) {
      fightCtrl->DeathUsingSkill();
    } else {
      deadType = DeadType::normal;
      Dead();
    }
  }
  if (auto* s = src.Alive(); s && s->isPlagueDust() && s->buffCtrl) s->buffCtrl->CheckPlagueDust(this);
}

void CombatEntity::AddHP(float delta) {
  // Drops heals below one point, negative ones included, before they are recorded or shown.
  if (delta < 1) return;
  CombatLink::Current().AddData(ReplayExecuteType::Blood, *this, {wf::Value(false), wf::Value(delta)});
  const auto frame = static_cast<std::int32_t>(wf::Clock::Instance().frameCount());
  // The frame number closes this block for the rest of the frame in which the line-up buff was
  // added.
  if (isHpLineState() && hpLineNum != 0 && hpLineUpFrameCount != frame && buffCtrl) {
    const std::int32_t before = LineOf(hp(), maxHp);
    const std::int32_t after = LineOf(hp() + delta, maxHp);
    // The mirror of CrossHpLine: with a line of 3000 and 1000 max HP, healing 100 at 250 HP goes
    // from 2500 to 3500 and crosses upwards.
    if (before <= hpLineNum && after > hpLineNum) {
      if (hpLineBuffID != 0 && buffCtrl->IsHaveBuff(hpLineBuffID)) buffCtrl->RemoveBuffByID(hpLineBuffID);
      if (buffCtrl && hpLineUpBuffID != 0 && !buffCtrl->IsHaveBuff(hpLineUpBuffID)) {
        // Set before AddBuff. HP has not been raised yet, so a heal set off by the buff would
        // otherwise see the same crossing again.
        hpLineUpFrameCount = frame;
        buffCtrl->AddBuff(hpLineUpBuffID);
      }
      if (buffCtrl && hpLineCleaveAddBuff != 0 && buffCtrl->IsHaveBuff(hpLineCleaveAddBuff))
        buffCtrl->RemoveBuffByID(hpLineCleaveAddBuff);
    }
  }
  set_hp(std::min(hp() + delta, maxHp));
  UpdateHpBar();
  PlayHpTextEffect(delta, kAddBlood);
}

void CombatEntity::AddRage(float delta) {
  auto& link = CombatLink::Current();
  link.AddData(ReplayExecuteType::Rage, *this, {wf::Value(delta)});
  auto* checkpoint = link.checkpoint();
  // Without a checkpoint the rate is zero, so rage does not move.
  const float rate = checkpoint ? static_cast<float>(checkpoint->energy_rate) : 0;
  // Cut towards zero: at an energy_rate of 5000, 45 gives 22, and -1 gives no loss at all.
  const float d = std::trunc(rate * delta / kLineScale);
  // Sent once, on the step that fills the bar: with a maximum of 1000, going from 990 by 20 sends
  // it, while a gain at 1000 does not. It goes out before the rage field is written.
  if (rage < maxRage && rage + d >= maxRage) ZEventCenter::DispatchEvent(ZEvent("ANGER_COLLECT", wf::Value(id)));
  rage = std::max(std::min(rage + d, maxRage), 0.0f);
  if (d < 0) {
    PlayHpTextEffect(d, kReduceRage);
    if (isReduceRageHp() && reduceRageNum != 0)
      ReduceHP(static_cast<float>(reduceRageNum), this, EDamageType::NORMAL, false, false, 0, 0);
  }
}

// Only announces damage under this unit's own id; no HP changes.
void CombatEntity::Addhurt(float delta) {
  ZEventCenter::DispatchEvent(ZEvent("COMBATHURT", wf::Value(id), wf::Value(IsHeroSide(unitType())), wf::Value(delta)));
}

void CombatEntity::UpdateHpBar() {
  auto& link = CombatLink::Current();
  if (isDeath || blood.IsEmpty() || link.IsCameraShotRunning()) return;
  link.SetHp(blood, std::max(maxHp > 0 ? hp() / maxHp : 0.0f, 0.0f));
}

// The stack counters live on the victim, while the buffs and the threshold come from the attacker.
// With a runeTakeEffectNum of 3, the first hit adds the first buff, the second adds both, and the
// third removes both, adds the final buff and resets the counter.
void CombatEntity::RuneAction(wf::Ref<CombatEntity> src, skillCfg* cfg) {
  auto* s = src.Alive();
  if (hp() == 0 || !cfg || !s) return;
  std::int32_t* counter = nullptr;
  // The first state wins when both are set, so skills of type 1 then add no stack.
  if (s->runeState()) {
    if (cfg->type == 0 || cfg->type == 2) counter = &runeNum;
  } else if (s->runeStateAllSkill()) {
    if (cfg->type == 0 || cfg->type == 1 || cfg->type == 2) counter = &runeNumAllSkill;
  }
  if (!counter || !buffCtrl) return;
  const std::int32_t count = ++*counter;
  if (count >= 1 && s->runeTakeEffectBuffID01 != 0) buffCtrl->AddBuff(s->runeTakeEffectBuffID01, s);
  if (count >= 2 && s->runeTakeEffectBuffID02 != 0 && buffCtrl) buffCtrl->AddBuff(s->runeTakeEffectBuffID02, s);
  // Each counted hit sets the timer back to its full length.
  runeTime = static_cast<float>(runeDisappearTime);
  if (count >= s->runeTakeEffectNum && buffCtrl) {
    if (s->runeTakeEffectBuffID01 != 0) buffCtrl->RemoveBuffByID(s->runeTakeEffectBuffID01);
    if (buffCtrl && s->runeTakeEffectBuffID02 != 0) buffCtrl->RemoveBuffByID(s->runeTakeEffectBuffID02);
    *counter = 0;
    if (buffCtrl) buffCtrl->AddBuff(s->runeTakeEffectBuffID, s);
  }
}

void CombatEntity::BeAttackedBuffAction(wf::Ref<CombatEntity> src, skillCfg* cfg) { RuneAction(std::move(src), cfg); }

// Closes down the unit in a fixed order: links to the fight first, then the killer's reactions,
// then its own states, buffs and looks, and the public events last. deadType must already be set
// by the caller.
void CombatEntity::Dead() {
  auto& link = CombatLink::Current();
  if (isDeath) {
    EDebug::Log(EString::EFormat("{0} 已经死亡怎么还死...", gameObject().name()));
    return;
  }
  RemoveStateListeners();
  if (auto* s = shadow.Alive()) s->set_enabled(false);
  ReleaseAngleSlot();
  link.UnBinStaticParticle(staticEffectUId);
  link.ClearTargetFightPoint(*this);
  link.AddData(ReplayExecuteType::Dead, *this, {wf::Value(position())});
  if (auto* c = gameObject().GetComponent<wf::Collider>()) wf::Destroy(c);
  // If the attacker is gone, the captain stands in as killer; the stored id is used only when
  // neither is alive.
  wf::Ref<CombatEntity> killer = _aKill.Alive() ? _aKill : link.captain();
  auto* k = killer.Alive();
  if (k && DeathLater() && k->id == DeathLaterHeroID) {
    _aKill = killer;
    _effectid = DeathLaterEffectID;
    _effectSpeed = DeathLaterSpeed;
    ShootEffect();
  }
  set_isSkillFrozen(false);
  link.TriggerKillPlot(id, k ? k->id : _aKillId);
  if (k) k->AIMonsterDead(k->id);
  FreeRingPoint();
  RemoveAllStates();
  if (fightCtrl) fightCtrl->Clear();
  if (buffCtrl) buffCtrl->buffClear();
  hideList.clear();
  AIDelayList.clear();
  link.OnEntityDead(TransformId());
  if (PlotFightMgr) PlotFightMgr->Clear();
  for (auto* ps : gameObject().GetComponentsInChildren<wf::ParticleSystem>(true)) ps->Stop();
  _position = position();
  if (bvrCtrl_) bvrCtrl_->TranBehavior(EBehaviorID::Death, {wf::Value(deathTime)});
  if (!blood.IsEmpty()) link.RemoveBlood(blood);
  // Once the handle is empty, UpdateHpBar does nothing for this unit.
  blood.Reset();
  if (hatredCtrl) hatredCtrl->Clear();
  if (attPlus) attPlus.reset();
  for (auto* list : {AddDamageSkillIDs.get(), AddDamageValue.get(), AddDamageValuePer.get()})
    if (list) list->clear();
  if (NDPNum) NDPNum->clear();
  CloseTaunt();
  ExitGhost();
  ExitSusanoo();
  ExitPartBloom();
  // Sent after the cleanup, so listeners meet a unit whose buffs, hatred and looks are already
  // cleared.
  ZEventCenter::DispatchEvent(
      ZEvent("OTHERDEAD", wf::Value(id), wf::Value(TransformId()), wf::Value(!IsMonsterKind(unitType()))));
  ZEventCenter::DispatchEvent(ZEvent("BATTLE_HEROORNPC_DEAD", wf::Value(id), wf::Value(unitCamp == UnitCamp::FRIEND)));
}

void CombatEntity::ReplayDead() { Dead(); }

void CombatEntity::WinDead() {
  deadType = DeadType::win;
  Dead();
}

void CombatEntity::Suicide() {
  deadType = DeadType::suicide;
  Dead();
}

// Heals through AddHP, so a revival is recorded, shows its number and can cross the HP line
// upwards.
void CombatEntity::Revive() { AddHP(maxHp); }

// Run speed and model scale are applied at once, attack speed is just stored, and an unknown key
// is ignored.
void CombatEntity::SetAttr(const std::string& key, float value) {
  if (key == "atkSpeed") {
    atkSpeed = value;
  } else if (key == "runSpeed") {
    runSpeed = value;
    SetRunSpeed(value);
  } else if (key == "modelScale") {
    modelScale = value;
    SetModelScale();
  }
}

}  // namespace game
