/*
 * Recomputes a unit's combat values from its base attributes and the summed buff values. Hero,
 * HeroNpc and Monster wrap their source in a FinalPropBase, whose Attr hides where a base value
 * comes from, and hand it to Calcu, which overwrites the unit's fields. Each pass starts from the
 * base and not from the last result, so repeated calls do not pile bonuses up; current HP is the
 * state carried over. The order counts, since Power reads the HP lost against the old maximum
 * before Life replaces it. The two Assin functions fill the CombatAttPlus that hero bases read
 * through.
 */
#include "combat/units/final_prop.h"

#include <algorithm>
#include <cmath>

#include "combat/rules/buff_ctrl.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "core/edebug.h"
#include "data/checkpoint_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/fight_link.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/mode_data.h"
#include "data/player_data.h"
#include "data/unit_cfg.h"

namespace game {

namespace {

using K = HERO_ATT_KEY;
using Kind = FinalPropBase::Kind;

// Percentages are held in ten-thousandths: 2500 gives 0.25.
float Per(std::int32_t v) { return static_cast<float>(v) / 10000; }
// The growth is cut to a whole number before it is added: value 100, level 7 and growth 1.5 give
// 100 + 10 = 110.
float Grown(std::int32_t value, std::int32_t level, float growth) {
  return static_cast<float>(value) + std::trunc(static_cast<float>(level) * growth);
}

// Steps 3 and 4: attack and the defences.
void Power(CombatEntity& u, const FinalPropBase& b, const BuffCtrl& c) {
  // Counted against the maximum HP of the previous pass, which is why Power has to run before
  // Life.
  const float steps = FinalProp::BuffInHp(u);
  const float a = b.Attr(K::attack);
  // With a base of 1000, mBuffATNum 1000, mAtkPerHp 500, two steps, mBuffAT 50 and mAtkNumHp 10,
  // the share is 1000 + 1000 = 2000, or 20%, and the result is 1200 + 50 + 20 = 1270.
  u.atkPower = a + a * (static_cast<float>(c.mBuffATNum) + static_cast<float>(c.mAtkPerHp) * steps) / 10000 +
               static_cast<float>(c.mBuffAT) + static_cast<float>(c.mAtkNumHp) * steps;
  u.PD = b.Attr(K::phy_def) * (1 + Per(c.mBuffPDNum)) + static_cast<float>(c.mBuffPD);
  u.MD = b.Attr(K::mag_def) * (1 + Per(c.mBuffMDNum)) + static_cast<float>(c.mBuffMD);
}

// Step 5: the new max HP keeps the HP share when it grows and caps the HP when it shrinks. An old max of 0 gives
// no share to keep.
void Life(CombatEntity& u, const FinalPropBase& b, const BuffCtrl& c) {
  // Both are read before the maximum is overwritten; the share below needs the old pair.
  const float h = u.hp(), m = u.maxHp;
  u.maxHp = b.BaseMaxHp() * (1 + Per(c.mBuffMaxHPNum)) + static_cast<float>(c.mBuffMaxHP);
  // Applied before the comparison below, so the HP is fitted to the final maximum. It also scales
  // the attack and defences that Power has just written.
  if (b.kind == Kind::HeroNpc) FinalProp::GadOtherProp(u);
  // From 600 of 1000 HP, a new maximum of 1500 gives 900, one of 800 leaves 600, and one of 500
  // cuts the HP to 500.
  if (m > u.maxHp && h > u.maxHp)
    u.set_hp(u.maxHp);
  else if (m < u.maxHp && m > 0)
    u.set_hp(h / m * u.maxHp);
}

// Step 6: the six rated attributes.
void Rated(CombatEntity& u, const FinalPropBase& b, const BuffCtrl& c) {
  // Joins a unit field to its base key and to two buff members, a percentage and a flat amount. A
  // base of 200 with num 1500 and flat 30 gives 200 * 1.15 + 30 = 260. A new rated attribute needs
  // just another row.
  struct Row {
    float CombatEntity::*field;
    K key;
    std::int32_t BuffAggregates::*num;
    std::int32_t BuffAggregates::*flat;
  };
  static constexpr Row kRows[] = {
      {&CombatEntity::hits, K::hitrate, &BuffAggregates::mBuffHitsNum, &BuffAggregates::mBuffHits},
      {&CombatEntity::dodge, K::dodge, &BuffAggregates::mBuffDodgeNum, &BuffAggregates::mBuffDodge},
      {&CombatEntity::wreck, K::destroy, &BuffAggregates::mBuffWreckNum, &BuffAggregates::mBuffWreck},
      {&CombatEntity::withstand, K::block, &BuffAggregates::mBuffWithstandNum, &BuffAggregates::mBuffWithstand},
      {&CombatEntity::crit, K::crit, &BuffAggregates::mBuffCritNum, &BuffAggregates::mBuffCrit},
      {&CombatEntity::tenacity, K::anticrit, &BuffAggregates::mBuffTenacityNum, &BuffAggregates::mBuffTenacity},
  };
  for (const Row& r : kRows) u.*r.field = b.Attr(r.key) * (1 + Per(c.*r.num)) + static_cast<float>(c.*r.flat);
}

// Step 9: speeds and size; heroes and hero NPCs record each change for the replay.
void Speeds(CombatEntity& u, const FinalPropBase& b, const BuffCtrl& c) {
  auto& link = CombatLink::Current();
  const bool record = b.kind != Kind::Monster;
  auto set = [&](float& field, float value, const char* name) {
    // The comparison needs the old field value, so the record is made before the assignment; an
    // unchanged value adds nothing to the replay.
    if (record && value != field) link.AddData(ReplayExecuteType::HeroAttr, u, {wf::Value(name), wf::Value(value)});
    field = value;
  };
  set(u.atkSpeed, 1 / (1 + c.mAttackSpeed / 10000), "atkSpeed");
  set(u.runSpeed, 1 / (1 + c.mRunspeed / 10000), "runSpeed");
  if (record) {
    set(u.modelScale, 1 + c.mModelScale / 10000, "modelScale");
  } else {
    // A monster's buff scale multiplies its own scale, while heroes and hero NPCs start from 1.
    // This branch bypasses set, as monsters are not recorded.
    u.modelScale = u.scale * (1 + c.mModelScale / 10000);
    u.beforModelScale = u.modelScale;
  }
  u.SetModelScale();
}

// Step 10: healing, damage bonuses and the rest read straight from the aggregates.
void Bonuses(CombatEntity& u, const FinalPropBase& b, const BuffCtrl& c) {
  u.vampire = c.mVampire / 10000;
  if (b.kind == Kind::Monster) {
    // The buff part is held at -1 on its own, before the monster's bonus is added: heal_bonus 2000
    // and mTreatmentEffect -15000 give 0.2 - 1 = -0.8. The other kinds sum first without a limit
    // and would get -1.3.
    u.cureP = b.Attr(K::heal_bonus) / 10000 + std::max(c.mTreatmentEffect / 10000, -1.0f);
    u.hurtP = b.Attr(K::damage_bonus) / 10000 + 1 + c.mHurtEffectPlus / 10000;
    u.hurtL = b.Attr(K::damage_reduce) / 10000 + 1 + c.mHurtEffectReduction / 10000;
  } else {
    u.cureP = (b.Attr(K::heal_bonus) + c.mTreatmentEffect) / 10000;
    // A factor around 1, not a bare bonus: damage_bonus 1500 and mHurtEffectPlus 500 give 1.2.
    // hurtL is built the same way.
    u.hurtP = (b.Attr(K::damage_bonus) + c.mHurtEffectPlus) / 10000 + 1;
    u.hurtL = (b.Attr(K::damage_reduce) + c.mHurtEffectReduction) / 10000 + 1;
  }
  u.tauntDistance = Per(c.mTauntDis);
  u.angerSecDecNum = c.mAngerSecDecNum;
  if (b.kind != Kind::Monster) {
    u.hidePart = c.mHidePart;
    u.SetHidePart(u.hidePart);
  }
}

// Steps 11, 13 and 15: the values the unit's own rules read, copied in order.
void Copies(CombatEntity& u, const BuffCtrl& c) {
  u.restraintCountryType = c.mRestrintCountryType;
  u.restraintCountryPer = c.mRestrintPer / 10000;
  u.restraintStateType = c.mRestrintStateType;
  u.restraintStatePer = c.mRestrintStatePer / 10000;
  u.NDPAddBuff = c.mNDPAddBuff;
  u.NDPAddBuff02 = c.mNDPAddBuff02;
  u.BeAttackedLaterSkillID = c.mBeAttackedLaterSkillID;
  u.BeAttackedLaterEffectID = c.mBeAttackedLaterEffectID;
  u.DeathLaterEffectID = c.mDeathLaterEffectID;
  u.DeathLaterHeroID = c.mDeathLaterHeroID;
  u.BeattackedLaterSpeed = c.mBeattackedLaterSpeed;
  u.DeathLaterSpeed = c.mDeathLaterSpeed;
  u.curAntiNum = c.mAnitNum;
  u.AntiEndEffectID = c.mAnitEndEffectID;
  u.AuraAddHPRadius = c.mAuraAddHPRadius;
  u.AuraAddHPNum = c.mAuraAddHPNum;
  // Copied without scaling, unlike the values that pass through Per, so readers of the aura
  // percentages get the buff's own unit.
  u.AuraAddHPPer = c.mAuraAddHPPer;
  u.AuraReduceHPRadius = c.mAuraReduceHPRadius;
  u.AuraReduceHPNum = c.mAuraReduceHPNum;
  u.AuraReduceHPPer = c.mAuraReduceHPPer;
  u.ActiveSkillDamageAddPer = Per(c.mActiveSkillDamageAddPer);
  // Stored as a factor, so no buff means 1 and 2000 means 1.2.
  u.AddAngerRatio = 1 + Per(c.mAddAngerRatio);
  u.AddDamageSkillIDs = c.mAddDamageSkillIDs;
  u.AddDamageValue = c.mAddDamageValue;
  u.AddDamageValuePer = c.mAddDamageValuePer;
  u.hpLineNum = c.mHpLineNum;
  u.hpLineBuffID = c.mHpLineBuffID;
  u.hpLineUpBuffID = c.mHpLineUpBuffID;
  u.controlBuffTimeBonus = Per(c.mControlBuffTimeBonus);
  u.controlBuffTimeBonusPer = Per(c.mControlBuffTimeBonusPer);
  u.runeTakeEffectNum = c.mRuneTakeEffectNum;
  u.runeTakeEffectBuffID = c.mRuneTakeEffectBuffID;
  u.runeTakeEffectBuffID01 = c.mRuneTakeEffectBuffID01;
  u.runeTakeEffectBuffID02 = c.mRuneTakeEffectBuffID02;
  // Reset to 3 on each pass, whatever the buffs hold, so a value set elsewhere does not outlast a
  // recalculation.
  u.runeDisappearTime = 3;
  u.godDownTweenTime = c.mGodDownTweenTime;
  u.antiDebuffDiscreteAddBuffID = c.mAntiDebuffDiscreteAddBuffID;
  u.antiDebuffDiscreteID = c.mAntiDebuffDiscreteID;
}

// Of these values only thumpAddValue is scaled, 3000 becoming 0.3; ids and the rest are taken as
// they are.
void Changes(CombatEntity& u, const BuffCtrl& c) {
  u.petrifiedChangeTime = c.mPetrifiedChangeTime;
  u.changeNewSkillID = c.mChangeNewSkillID;
  u.changeOldSkillID = c.mChangeOldSkillID;
  u.changeSkillPro = c.mChangeSkillPro;
  u.whenCritAddBuffID = c.mWhenCritAddBuffID;
  u.thumpSkillID = c.mThumpSkillID;
  u.thumpAddValue = Per(c.mThumpAddValue);
  u.tankBuffID = c.mTankBuffID;
  u.cleaveSkillID = c.mCleaveSkillID;
  u.cleaveBuffID = c.mCleaveBuffID;
}

// deathHarvestPer keeps the buff's own unit, while resistanceCountryPer is turned into a fraction;
// code that reads both must not treat them alike.
void Harvest(CombatEntity& u, const BuffCtrl& c) {
  u.reduceRageNum = c.mReduceRageHpNum;
  u.HTBuffID = c.mHTBuffID;
  u.deathHarvestLine = c.mDeathHarvestLine;
  u.deathHarvestPer = c.mDeathHarvestPer;
  u.hpLineCleaveAddBuff = c.mHpLineCleaveAddBuff;
  u.resistanceCountryType = c.mResistanceCountryType;
  u.resistanceCountryPer = Per(c.mResistanceCountryPer);
}

}  // namespace

// The record's value is passed through the CombatAttPlus, which has separate lookups for heroes
// and enemies. This is where bonuses added by the Assin functions enter the formulas.
float HeroPropBase::Attr(HERO_ATT_KEY key) const {
  const std::uint32_t record = RecordValue(tpl, key);
  return static_cast<float>(kind == Kind::HeroNpc ? att.GetEnemyAttr(key, record) : att.GetHeroAttr(key, record));
}

std::uint32_t HeroPropBase::RecordValue(const CSHeroUnit& r, HERO_ATT_KEY key) {
  switch (key) {
    case K::attack: return r.attack;
    case K::phy_def: return r.phy_def;
    case K::mag_def: return r.mag_def;
    case K::hp: return r.hp;
    case K::hitrate: return r.hitrate;
    case K::dodge: return r.dodge;
    case K::destroy: return r.destroy;
    case K::block: return r.block;
    case K::crit: return r.crit;
    case K::anticrit: return r.anticrit;
    case K::damage_reflect: return r.damage_reflect;
    case K::heal_bonus: return r.heal_bonus;
    case K::damage_bonus: return r.damage_bonus;
    case K::damage_reduce: return r.damage_reduce;
    case K::real_damage: return r.real_damage;
    case K::firm: return r.firm;
    case K::pure: return r.pure;
    case K::stubborn: return r.stubborn;
    case K::hitrate_per: return r.hitrate_per;
    case K::dodge_per: return r.dodge_per;
    case K::destory_per: return r.destory_per;
    case K::block_per: return r.block_per;
    case K::crit_per: return r.crit_per;
    case K::anticrit_per: return r.anticrit_per;
    case K::crit_hurt: return r.crit_hurt;
  }
  // A key without a case counts as 0 in the record. The switch has no default, so a new key must
  // be added by hand to take effect.
  return 0;
}

// The first four values come ready from the caller, with HP already grown or taken from a boss
// record. The rated ones grow with the level through Grown, and the others come from the row.
float MonsterPropBase::Attr(HERO_ATT_KEY key) const {
  switch (key) {
    case K::attack: return baseAtk;
    case K::phy_def: return basePd;
    case K::mag_def: return baseMd;
    case K::hp: return baseHp;
    case K::hitrate: return Grown(row.hitrate, level, row.hitrate_growup);
    case K::dodge: return Grown(row.dodge, level, row.dodge_growup);
    case K::destroy: return Grown(row.destory, level, row.destory_growup);
    case K::block: return Grown(row.block, level, row.block_growup);
    case K::crit: return Grown(row.crit, level, row.crit_growup);
    case K::anticrit: return Grown(row.anticrit, level, row.anticrit_growup);
    case K::damage_reflect: return static_cast<float>(row.damage_reflect);
    case K::heal_bonus: return static_cast<float>(row.heal_bonus);
    // Growth keeps its fraction here, unlike in Grown: 100 at level 3 with growth 2.5 gives 107.5,
    // not 107.
    case K::damage_bonus:
      return static_cast<float>(row.damage_bonus) + static_cast<float>(level) * row.damage_bonus_growup;
    case K::damage_reduce:
      return static_cast<float>(row.damage_reduce) + static_cast<float>(level) * row.damage_reduce_growup;
    case K::firm: return static_cast<float>(row.firm);
    case K::pure: return static_cast<float>(row.pure);
    case K::stubborn: return static_cast<float>(row.stubborn);
    case K::crit_hurt: return static_cast<float>(row.crit_hurt);
    default: return 0;  // a monster has no crit chance of its own
  }
}

namespace FinalProp {

// Counts the full fifths of maximum HP that are lost: 450 of 1000 gives 550 / 200 = 2.75, so 2. A
// maximum of 0 or less returns 0 before the division, and HP above the maximum is held at 0 steps.
float BuffInHp(const CombatEntity& u) {
  if (u.maxHp <= 0) return 0;
  return std::max(std::trunc((u.maxHp - u.hp()) / (u.maxHp * 0.2f)), 0.0f);
}

void Calcu(CombatEntity& u, const FinalPropBase& b) {
  // A dead unit, or one without a buff controller, keeps the values of its last pass.
  if (u.isDeath || !u.buffCtrl) return;
  // This copy keeps the controller alive to the end of the pass, even if a call on the way
  // replaces the unit's own pointer; c refers into it.
  auto held = u.buffCtrl;
  const BuffCtrl& c = *held;
  Power(u, b, c);
  Life(u, b, c);
  Rated(u, b, c);
  u.rHurt = (b.Attr(K::damage_reflect) + static_cast<float>(c.mBuffRHurtNum)) / 10000;
  u.HPRstNum = c.mHPRstNum + c.mHPRstNumATK / 10000;
  u.HPRstPer = c.mHPRstPer / 10000;
  u.HPSecDecNum = c.mHPSecDecNum + c.mHPSecDecNumATK / 10000;
  u.HPSecDecPer = c.mHPSecDecPer / 10000;
  Speeds(u, b, c);
  Bonuses(u, b, c);
  Copies(u, c);
  // Converting a float beyond the int range with a plain cast is undefined in C++, so the base is
  // saturated before the integer sum.
  u.stable = wf::SaturateToInt(b.Attr(K::firm)) + c.mStable;
  u.notInvade = wf::SaturateToInt(b.Attr(K::pure)) + c.mNotInvade;
  u.unyielding = wf::SaturateToInt(b.Attr(K::stubborn)) + c.mUnyielding;
  Changes(u, c);
  // A monster's crit chance comes from buffs alone. For the others crit_per 800 and mBuffCritPer
  // 200 give 0.08 + 0.02 = 0.1.
  const float ownCrit = b.kind == Kind::Monster ? 0 : b.Attr(K::crit_per) / 10000;
  u.critP = ownCrit + Per(c.mBuffCritPer);
  u.critHurt = b.Attr(K::crit_hurt) / 10000 + Per(c.mBuffCritHurt);
  Harvest(u, c);
}

void Hero(CombatEntity& u, std::shared_ptr<CSHeroUnit>& tpl, const CombatAttPlus& plus) {
  if (u.isDeath) return;
  // The record found is stored in the caller's pointer, so later calls skip the search. If no
  // record has the unit's id, the values stay as they were.
  if (!tpl)
    for (auto& unit : FightLink::Current().GetMineCSHeroUnits())
      if (unit && static_cast<std::int32_t>(unit->id()) == u.id) tpl = unit;
  if (!tpl) return;
  Calcu(u, HeroPropBase(Kind::Hero, *tpl, plus));
}

// Unlike Hero, this does no lookup: without a record from the caller nothing is recalculated.
void HeroNpc(CombatEntity& u, const std::shared_ptr<CSHeroUnit>& tpl, const CombatAttPlus& plus) {
  if (u.isDeath || !tpl) return;
  Calcu(u, HeroPropBase(Kind::HeroNpc, *tpl, plus));
}

// baseHp is written back to the caller, and it must be set before the MonsterPropBase is built
// from it. The other three bases are only read.
void Monster(CombatEntity& u, float baseAtk, float basePd, float baseMd, float& baseHp) {
  if (u.isDeath) return;
  auto* row = CSDatacfgManager::Instance().GetmonstersCfg(u.id);
  if (!row) return;
  const FunctionType mode = CombatLink::Current().functionType();
  const bool boss = u.unitType() == UnitType::Boss || u.unitType() == UnitType::WorldBoss;
  auto& data = CSGameDataMgr::Instance();
  // Stays null outside the two shared-boss modes, for units that are not bosses, and when the mode
  // holds no current boss; the row's grown HP is used then.
  const std::uint32_t* record = nullptr;
  if (boss && mode == FunctionType::CBT_Friend_boss) {
    if (data.bossData->CurBossUnit) record = &data.bossData->CurBossUnit->maxHp;
  } else if (boss && mode == FunctionType::CBT_Shili_boss) {
    if (data.shiliBossData->CurShiliBossUnit) record = &data.shiliBossData->CurShiliBossUnit->maxHp;
  }
  if (record)
    baseHp = static_cast<float>(*record);
  else {
    if (boss && (mode == FunctionType::CBT_Friend_boss || mode == FunctionType::CBT_Shili_boss))
      EDebug::LogWarning("no shared boss record: the monster row's HP stands");
    // Row HP 5000 with growth 120.5 at level 10 gives 6205.
    baseHp = Grown(row->hp, u.level, row->hp_growup);
  }
  Calcu(u, MonsterPropBase(*row, u.level, baseAtk, basePd, baseMd, baseHp));
}

// Multiplies in place, so it belongs once in a pass, after Power and the new maximum. Any missing
// link in the other player's data leaves the unit unscaled.
void GadOtherProp(CombatEntity& u) {
  auto* checkpoint = CombatLink::Current().checkpoint();
  if (!checkpoint || checkpoint->passType != static_cast<std::int32_t>(PassType::PT_Fight_GadSkill)) return;
  auto& other = CSGameDataMgr::Instance().playerData->currentOtherPlayer;
  if (!other || !other->devilSkillData || !other->devilSkillData->skills) return;
  const CSDevilSkillData& devil = *other->devilSkillData;
  u.atkPower *= devil.atkPower;
  u.PD *= devil.PD;
  u.MD *= devil.MD;
  u.maxHp *= devil.hp;
  if (u.hp() >= u.maxHp) u.set_hp(u.maxHp);
}

namespace {

// Without withValue the flat part is passed as 0 and the percentage alone counts; null entries are
// skipped.
void AddAll(CombatAttPlus& plus, const PlusAttList& list, bool withValue) {
  for (auto& bonus : list)
    if (bonus) plus.AddPlusAttribute(bonus->key, withValue ? bonus->value : 0, bonus->valuePer);
}

}  // namespace

void AssinHeroPlusAtt(CombatEntity& u, CombatAttPlus& plus) {
  if (FightLink::Current().IsPlayREC()) return;  // a replayed unit brings its bonuses in its record
  auto& data = CSGameDataMgr::Instance();
  switch (FightLink::Current().functionType()) {
    case FunctionType::CBT_CampFight:
      // A camp fight can give two sets: this one, with flat values, for units of the matching
      // country, and the next, percentages only, for units of any country.
      if (u.country == data.campfightData->country) AddAll(plus, data.campfightData->GetAttPlus_fightfor(), true);
      AddAll(plus, data.campfightData->GetAttPlus(), false);
      break;
    case FunctionType::CBT_Fightfor:
      if (u.country == data.fightforData->ownCountry) AddAll(plus, data.fightforData->GetFightForPlusAtt(), true);
      break;
    case FunctionType::CBT_Kruunu: AddAll(plus, data.kruunuData->GetPlusAttList(), true); break;
    default: break;
  }
}

// Mirrors the hero version with the enemy's countries and lists. CBT_Kruunu has no case here, so
// hero NPCs get no bonus in that mode.
void AssinHeroNpcPlusAtt(CombatEntity& u, CombatAttPlus& plus) {
  if (FightLink::Current().IsPlayREC()) return;
  auto& data = CSGameDataMgr::Instance();
  switch (FightLink::Current().functionType()) {
    case FunctionType::CBT_CampFight:
      if (u.country == data.campfightData->enemyCountry)
        AddAll(plus, data.campfightData->GetEnemyAttPlus_fightfor(), true);
      AddAll(plus, data.campfightData->GetEnemyAttPlus(), false);
      break;
    case FunctionType::CBT_Fightfor:
      if (u.country == data.fightforData->country) AddAll(plus, data.fightforData->GetFightForOtherPlusAtt(), true);
      break;
    default: break;
  }
}

}  // namespace FinalProp

}  // namespace game
