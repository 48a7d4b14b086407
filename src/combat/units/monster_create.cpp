/*
 * Turns a monster row and a level placement into a fighting unit. The two-argument Create is the
 * core: it copies the row, picks the level, derives the attributes, places the unit, then builds
 * its machine and runs Init. The portal and summon forms set their links or flags and pass through
 * that same core. A summon that must walk out continues later, when its path arrives in
 * OnSummonPathComplete. The base values kept beside the current ones are what CalcuFinalProp
 * starts from.
 */
#include <string>

#include "combat/rules/portal.h"
#include "combat/rules/skin.h"
#include "combat/units/ai_bridge.h"
#include "combat/units/behavior_ctrls.h"
#include "combat/units/combat_link.h"
#include "combat/units/final_prop.h"
#include "combat/units/monster.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/map_data.pb.h"
#include "data/mode_data.h"
#include "data/player_data.h"
#include "data/unit_cfg.h"
#include "platform/base/clock.h"

namespace game {

namespace {

constexpr std::int32_t kBossIdentity = 1;

// Power 177 gives attack 14: whole-number arithmetic, as the shared boss's attack is reckoned.
// NOLINTNEXTLINE(bugprone-integer-division)
float BossAttack(std::uint32_t power) { return static_cast<float>(power * 14u / 177u); }

}  // namespace

// The order matters: the level feeds BaseAttributes, BossModeOverride overwrites what that
// produced, and TakeRowCombat sizes the armour from the resulting maxHp. The machine exists before
// Init, and Init comes before the skin, which needs skinMeshRender.
void Monster::Create(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg) {
  // Made first because BaseAttributes already calls set_hp, one of the hooks that report to these
  // rules.
  aiCtrl = ai_bridge::MakeController(*this, mcfg.AIID);
  TakeRowTraits(mcfg);
  level = FightLevel(mcfg, lmcfg);
  BaseAttributes(mcfg, level);
  if (mcfg.identity == kBossIdentity) BossModeOverride(mcfg);
  TakeRowCombat(mcfg);
  LineupRage(mcfg);
  rageGrowth = mcfg.anger_growth;
  beHurtAnger = mcfg.behurtanger;
  atkEffDelayTime = mcfg.atkeffdelaytime;
  skills = mcfg.skills;
  lucencytime = mcfg.lucencytime;
  PlaceAtStart(lmcfg, mcfg.scale);

  // A dropId of 0 means no drop from the row, and the list stays as it was.
  if (mcfg.dropId != 0) {
    dropRwards.clear();
    dropRwards.push_back(std::make_shared<EnemyDropData>(mcfg.dropId, mcfg.dropNum));
  }

  RefreshShaderProperty("_RimPower", mcfg.rim);
  if (!mcfg.rgb.empty()) RefreshShaderProperty("_RimColor", Util::FormatColorByStr(mcfg.rgb, ','));

  gameObject().set_tag("Enemy");
  atkUnitTag = UnitTag::Hero;
  unitTag = UnitTag::Enemy;
  unitCamp = UnitCamp::HOSTIL;

  set_bvrCtrl(std::make_shared<NpcBehaviorCtrl>(this));
  // Virtual: level kinds such as the gold box run their own set-up here, and may replace the
  // machine set above.
  Init();
  if (auto* skin = gameObject().GetComponent<Skin>()) skin->InitSkin(mcfg.skinID, skinMeshRender.Alive());
  CalcuFinalProp();
  SetRunSpeed(runSpeed);
}

// What the row says of the unit itself: its name, looks, ranges, speeds, effects and kinds.
void Monster::TakeRowTraits(monstersCfg& mcfg) {
  isHideSummon = mcfg.isHideSummon;
  // LifetimePrompt measures the unit's age from this moment.
  birth_time = wf::Clock::Instance().time();
  id = mcfg.id;
  sexType = static_cast<SEX_TYPE>(mcfg.sex);
  showname = mcfg.name;
  IsBirthEffect = mcfg.ifeffects == 1;
  // The instance id keeps units of the same row apart in the scene and in logs that print the
  // object's name.
  gameObject().set_name(mcfg.name + "_" + std::to_string(mcfg.id) + "_" + std::to_string(GetInstanceID()));
  headicon = mcfg.headicon;
  findEnemyRange = mcfg.findEnemyRange;
  icon = mcfg.icon;
  bossshow = mcfg.bossshow;
  scale = mcfg.scale;
  set_halfwidth(mcfg.halfwidth);
  atkRange = mcfg.atkrange;
  originSpeed = speed = mcfg.movespeed;
  atkType = mcfg.atktype;
  heromajor = static_cast<HERO_TYPE>(mcfg.heromajor);
  islucency = mcfg.islucency;
  lucencyWait = mcfg.lucencyWait;
  elite = mcfg.elite == 1;
  dutytype = mcfg.dutytype;
  isAim = mcfg.isAim == 1;
  ifattacked = mcfg.ifattacked;
  storyId = mcfg.storyID;
  elementEff = mcfg.elementEffect;
  atkedEff = mcfg.atkedEff;
  deathEffect = mcfg.deatheffect;
  taixudeatheffect = mcfg.taixudeatheffect;
  reviveEffectId = mcfg.reviveEffectId;
  appeareffect = mcfg.appeareffect;
  atkDis = mcfg.atkDis;
  viewDis = mcfg.viewDis;
  UINamePos = mcfg.uiNamePos;
  country = mcfg.country;
  headBloodPos = mcfg.damageshowpos;
  isInNum = mcfg.isInNum;
  isInFinish = mcfg.isInFinish;
  initBehavior = mcfg.initBehavior;
  drop_growup = mcfg.dropNumratio;
  damageType = mcfg.attack_nature;
  isRuneffect = mcfg.isRuneffect;
}

// The row's combat numbers over the attributes of the unit's level: bonuses, armour, element and rage.
void Monster::TakeRowCombat(monstersCfg& mcfg) {
  const float L = static_cast<float>(level);
  // Table numbers are whole numbers far inside the range a float holds exactly.
  // NOLINTBEGIN(bugprone-narrowing-conversions)
  rHurt = mcfg.damage_reflect / 10000.0f;
  // These columns hold ten-thousandths: 2500 becomes 0.25.
  cureP = mcfg.heal_bonus / 10000.0f;
  hurtP = mcfg.damage_bonus / 10000.0f;
  hurtL = mcfg.damage_reduce / 10000.0f;
  critHurt = mcfg.crit_hurt / 10000.0f;
  // Grows with the level: real_damage 100 with growth 5 gives 200 at level 20.
  finalHurt = mcfg.real_damage + L * mcfg.real_damage_growup;
  stable = mcfg.firm;
  notInvade = mcfg.pure;
  // A share of maximum health in ten-thousandths: 2000 with maxHp 5000 gives 1000. It reads maxHp,
  // so health must be settled, shared boss included, before this runs.
  superArmor = wf::SaturateToInt(mcfg.super_armor * 0.0001f * maxHp);
  // NOLINTEND(bugprone-narrowing-conversions)
  curSuperArmor = static_cast<float>(superArmor);
  superArmorTime = static_cast<float>(mcfg.armor_recover_time);
  unyielding = mcfg.stubborn;
  element = static_cast<HERO_ELEMENT>(mcfg.element);
  atkSpeed = runSpeed = 1;
  modelScale = mcfg.scale;
  vampire = tauntDistance = 0;
  angerSecDecNum = 0;
  maxRage = static_cast<float>(mcfg.anger_max);
}

// The placement's point, a little above the ground, its turn about the vertical, and the row's scale.
void Monster::PlaceAtStart(const JSCLevelMonsterConfig& lmcfg, float scale) {
  // Kept as well as applied: a summon that walks out uses startPos as its path's destination.
  startPos = {lmcfg.x(), lmcfg.y() + 0.1f, lmcfg.z()};
  startRotation = wf::AngleAxis(lmcfg.rot(), {0, 1, 0});
  transform().set_position(startPos);
  transform().set_rotation(startRotation);
  transform().set_localScale({scale, scale, scale});
}

// Some modes supply the level from their own data instead of the placement. Where that data is
// absent, the switch falls through to the placement's level; the arena also logs it, as it needs
// an opponent.
std::int32_t Monster::FightLevel(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg) {
  auto& data = CSGameDataMgr::Instance();
  switch (CombatLink::Current().functionType()) {
    case FunctionType::CBT_arena: {
      auto other = data.playerData ? data.playerData->currentOtherPlayer : nullptr;
      if (other) return other->GetCSPVPRobotNPCLevelById(mcfg.id);
      EDebug::LogError(
          EString::EFormat("monster {0}: the arena has no opponent; the placement level is used", mcfg.id));
      break;
    }
    case FunctionType::CBT_Fightfor:
      if (data.fightforData) return data.fightforData->level;
      break;
    case FunctionType::CBT_CampFight:
      if (data.campfightData) {
        // Camp fights keep two levels: the one stored in viewLevel, and the one returned, from
        // which the attributes are computed.
        viewLevel = data.campfightData->GetMonsterLevel(mcfg.id, true);
        return data.campfightData->GetMonsterLevel(mcfg.id, false);
      }
      break;
    case FunctionType::CBT_ProvingGrouds:
      if (data.provingGroundData) return data.provingGroundData->GetCSPVPRobotNPCLevelById(mcfg.id);
      break;
    default: break;
  }
  return lmcfg.lv();
}

// Each attribute is the row's base plus level times growth, so level 1 already includes one step:
// attack 100 with growth 5 gives 105 at level 1 and 150 at level 10. Attack, the two defences and
// health are also stored in the base fields for CalcuFinalProp.
void Monster::BaseAttributes(monstersCfg& m, std::int32_t lv) {
  const float L = static_cast<float>(lv);
  // Table numbers are whole numbers far inside the range a float holds exactly.
  // NOLINTBEGIN(bugprone-narrowing-conversions)
  atkPower = baseAtk = m.attack + L * m.attack_growup;
  PD = basePd = m.phy_def + L * m.phydef_growup;
  MD = baseMd = m.mag_def + L * m.magdef_growup;
  hits = m.hitrate + L * m.hitrate_growup;
  dodge = m.dodge + L * m.dodge_growup;
  wreck = m.destory + L * m.destory_growup;
  withstand = m.block + L * m.block_growup;
  crit = m.crit + L * m.crit_growup;
  tenacity = m.anticrit + L * m.anticrit_growup;
  maxHp = baseHp = m.hp + L * m.hp_growup;
  // NOLINTEND(bugprone-narrowing-conversions)
  set_hp(maxHp);
}

// In the two shared-boss modes, health comes from the mode's record and attack from the player's
// power. A missing record returns before anything is written, so the values from BaseAttributes
// stand, attack included.
void Monster::BossModeOverride(monstersCfg& mcfg) {
  auto& data = CSGameDataMgr::Instance();
  const FunctionType mode = CombatLink::Current().functionType();
  std::uint32_t bossMax = 0, bossHp = 0;
  if (mode == FunctionType::CBT_Friend_boss) {
    auto boss = data.bossData ? data.bossData->CurBossUnit : nullptr;
    if (!boss)
      return EDebug::LogError(EString::EFormat("boss {0}: no shared boss record; config values kept", mcfg.id));
    bossMax = boss->maxHp, bossHp = boss->hp;
  } else if (mode == FunctionType::CBT_Shili_boss) {
    auto boss = data.shiliBossData ? data.shiliBossData->CurShiliBossUnit : nullptr;
    if (!boss)
      return EDebug::LogError(EString::EFormat("boss {0}: no shared boss record; config values kept", mcfg.id));
    bossMax = boss->maxHp, bossHp = boss->hp;
  } else {
    // In other modes a boss is an ordinary row monster.
    return;
  }
  // Maximum and current health are separate in the record, so a boss that has already lost health
  // is given its reduced value here.
  maxHp = static_cast<float>(bossMax);
  set_hp(static_cast<float>(bossHp));
  // Whole-number division drops the remainder: power 1000 gives 79. Without player data the attack
  // is 0.
  atkPower = baseAtk = BossAttack(data.playerData ? data.playerData->power : 0);
}

void Monster::LineupRage(monstersCfg& mcfg) {
  if (unitType() != UnitType::RobotNPC) {
    rage = static_cast<float>(mcfg.anger_initial);
    return;
  }
  // The number of monsters listed at this moment picks the slot: with two listed, loc3_anger
  // applies. From four on, rage is left untouched, which also keeps the index inside the array.
  const std::size_t n = CombatLink::Current().GetAllMonsters().size();
  if (n >= 4) return;
  auto* cp = CombatLink::Current().checkpoint();
  const std::int32_t loc[] = {cp ? cp->loc1_anger : 0, cp ? cp->loc2_anger : 0, cp ? cp->loc3_anger : 0,
                              cp ? cp->loc4_anger : 0};
  // A zero slot, or no checkpoint at all, falls back to the row's initial rage.
  rage = static_cast<float>(loc[n] != 0 ? loc[n] : mcfg.anger_initial);
}

// The row is read again by id: a summon that took its summoner's values keeps them only until now.
void Monster::CalcuFinalProp() { FinalProp::Monster(*this, baseAtk, basePd, baseMd, baseHp); }

// Writes the base and the current value together, so that the two agree until the final attributes
// are next computed.
void Monster::SetMosterAttribute(const std::string& key, std::int32_t value) {
  const float v = static_cast<float>(value);
  if (key == "attack") {
    baseAtk = atkPower = v;
  } else if (key == "hp") {
    baseHp = v;
    set_hp(v);
    maxHp = baseHp;
  } else if (key == "phy_def") {
    basePd = PD = v;
  } else if (key == "mag_def") {
    baseMd = MD = v;
  }
}

void Monster::Create(Portal& por, monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg) {
  // Set before creation so the link is already there while Init runs; Dead later uses it to tell
  // the portal.
  parMonster = wf::Ref<CombatEntity>(&por);
  Create(mcfg, lmcfg);
}

void Monster::Create(monstersCfg& mcfg, const JSCLevelMonsterConfig& lmcfg, wf::Ref<CombatEntity> summoner,
                     bool isSummon, bool isFindPos) {
  // Both flags precede the core Create so that they hold during Init. A summon whose summoner is
  // gone does not count as summoning and stays at its placement.
  isSummonMonster = isSummon;
  isSummoning = isSummon && summoner;
  Create(mcfg, lmcfg);
  SummonTarget = summoner;
  if (!isSummoning) return;
  if (isFindPos) {
    // The unit waits hidden at its summoner while a path to its placement is sought;
    // OnSummonPathComplete finishes the appearance.
    if (auto* s = summoner.Alive()) transform().set_position(s->position());
    if (IsShowRender) SetViewModel(false);
    RequestAstarPath(startPos, SummonPathCallback());
    return;
  }
  if (IsShowRender) SetViewModel(true);
  if (isSummoning) SummonAppear();
}

// Shared by the request and the removal, so both name the same object and method.
wf::Seeker::PathCallback Monster::SummonPathCallback() {
  return wf::Seeker::PathCallback::Bind<&Monster::OnSummonPathComplete>(this);
}

void Monster::OnSummonPathComplete(wf::Path* p) {
  RemovePathCallback(SummonPathCallback());
  // Takes the last point but one: index 3 of a five-point path. With no path, or a single point,
  // the placement's point is kept.
  if (p && p->vectorPath.size() > 1) startPos = p->vectorPath[p->vectorPath.size() - 2];
  if (IsShowRender) SetViewModel(true);
  transform().set_position(startPos);
  SummonAppear();
}

void Monster::SummonAppear() {
  auto& link = CombatLink::Current();
  auto* cp = link.checkpoint();
  // The effect needs the row's birth flag and the checkpoint's ifAppear. isSummoning is cleared
  // below even when nothing plays, so the summoning phase ends either way.
  if (isSummoning && summonEffectId != 0 && IsBirthEffect && cp && cp->ifAppear == 1)
    link.PlayEffect(summonEffectId, *this, -1, position(), wf::Ref<CombatEntity>(this), false, 1);
  isSummoning = false;
}

}  // namespace game
