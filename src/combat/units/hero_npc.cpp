/*
 * Builds and runs a hero on the hostile side. The row overload makes a record for the record
 * overload, which copies it into the unit, fills skills, bonuses and attributes, applies the
 * opponent's rank, restores carried HP and rage, sets the pose and calls Init. Init attaches the
 * behaviour controller and then computes the final values, so whatever these depend on has to be
 * filled in before it. Death follows the monster's rule and then empties the skill tables.
 */
#include "combat/units/hero_npc.h"
#include "combat/units/ai_bridge.h"

#include <string>

#include "combat/rules/fight_ctrl.h"
#include "combat/units/behavior_ctrls.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_att_plus.h"
#include "combat/units/combat_link.h"
#include "combat/units/final_prop.h"
#include "combat/units/hero_build.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/map_data.pb.h"
#include "data/player_data.h"
#include "data/unit_cfg.h"

namespace game {

void HeroNpc::Create(std::shared_ptr<CSHeroUnit> hcfg, const JSCLevelMonsterConfig& lmcfg) {
  // Both refusals come before any field is written, so a null record or missing row only leaves a
  // log line.
  if (!hcfg)
    return EDebug::LogError(EString::EFormat("{0}: no hero record; the hero NPC is not built", gameObject().name()));
  herosCfg* row = hcfg->config();
  if (!row) return EDebug::LogError(EString::EFormat("hero NPC {0}: no heros row; the unit is not built", hcfg->id()));
  auto& link = CombatLink::Current();
  tpl = hcfg;
  CSHeroUnit& r = *hcfg;
  aiCtrl = ai_bridge::MakeController(*this, r.AiId());

  id = static_cast<std::int32_t>(r.id());
  gameObject().set_name(r.name());
  IsBirthEffect = row->ifeffects == 1;
  level = static_cast<std::int32_t>(r.lv);
  showname = r.name();
  icon = r.ResourcesName();
  effect_leader = r.effect_leader();
  largeIcon = row->largeIcon;
  headicon = r.HeadIcon();
  country = static_cast<std::int32_t>(r.Country());
  starLevel = static_cast<std::int32_t>(r.starLevel);
  storyId = r.storyID();
  ifattacked = r.ifattacked();
  set_halfwidth(r.HalfWidth());
  isInFinish = true;
  initBehavior = static_cast<std::int32_t>(EBehaviorID::Normal);
  damageType = r.AttackNature();
  atkRange = r.atkrange;
  atkType = r.AttackType();
  maxRage = static_cast<float>(r.anger_max != 0 ? r.anger_max : row->anger_max);
  heromajor = r.HeroType();
  element = r.HeroElement();
  atkEffDelayTime = r.AtkEffectDelay();
  originSpeed = speed = r.movespeed;

  HeroBuild::Skills(*this, r);
  awakenLv = r.awakenLv;
  islucency = r.IsLucency();
  lucencytime = r.LucencyTime();
  beHurtAnger = r.beHurtAnger;
  IntelligenceTip = row->quatilyforshow;
  findEnemyRange = row->findEnemyRange;
  canAttack = true;
  atkSpeed = runSpeed = modelScale = 1;
  beforModelScale = modelScale;
  vampire = tauntDistance = 0;
  angerSecDecNum = 0;

  attPlus = std::make_shared<CombatAttPlus>();
  // Fills the set before Attributes reads it; when IsPlayREC holds, the set stays as constructed.
  if (!link.IsPlayREC()) AssinPlusAtt();
  HeroBuild::Attributes(*this, r, *attPlus, true);
  // Written into the shared record itself, so tpl shows it too. It must precede LineupRage, which
  // goes by it: with two monsters in the link the lineup is 3, and with four it is 5, which leaves
  // the rage alone.
  r.lineup = static_cast<HERO_LINEUP>(link.GetAllMonsters().size() + 1);
  HeroBuild::LineupRage(*this, r);
  // Needs the values Attributes has filled, and comes before Carried so that maxHp is already
  // scaled when the leftover HP is set.
  RankCoefficients();
  HeroBuild::Carried(*this, r);
  HeroBuild::Looks(*this, row);

  // The three tags are the same as on a player's hero; the camp is what tells the two sides apart.
  gameObject().set_tag("Hero");
  atkUnitTag = UnitTag::Enemy;
  unitTag = UnitTag::Hero;
  unitCamp = UnitCamp::HOSTIL;

  startPos = {lmcfg.x(), lmcfg.y() + 0.1f, lmcfg.z()};
  startRotation = wf::AngleAxis(lmcfg.rot(), {0, 1, 0});
  transform().set_position(startPos);
  transform().set_rotation(startRotation);

  // Attributes, carried values and attPlus must be complete here, because Init goes on to compute
  // the final values from them.
  Init();
  if (fightCtrl) fightCtrl->ClearmLastUseTime();
}

void HeroNpc::Create(herosCfg& mcfg, const JSCLevelMonsterConfig& lmcfg,
                     const std::vector<std::shared_ptr<CSSkillData>>* skillList) {
  // Counted from the player's heroes, but the record overload replaces it with a number counted
  // from the monsters before rage is set.
  const auto lineup = static_cast<std::int32_t>(CombatLink::Current().PlayerHeroes().size()) + 1;
  Create(HeroBuild::RecordFromRow(mcfg, lineup, skillList), lmcfg);
}

// The opponent's rank scales the four main values by whole multiples. A column below 10000 would scale to 0 and
// leave a unit without HP, so such a column is skipped like an empty one.
void HeroNpc::RankCoefficients() {
  auto& link = CombatLink::Current();
  if (link.functionType() != FunctionType::CBT_Kruunu) return;
  auto& player = CSGameDataMgr::Instance().playerData;
  auto other = player ? player->currentOtherPlayer : nullptr;
  // Without player data or a current opponent the values keep their unscaled size and playerId is
  // not touched.
  if (!other) return;
  // Set before the row is looked up, so the unit carries the opponent's id even when its rank has
  // no coefficient row.
  playerId = other->roleId;
  const JJCCoefficientCfg* row =
      CSDatacfgManager::Instance().GetJJCCoefficientCfg(static_cast<std::int32_t>(other->rank));
  if (!row) return;
  auto scaleBy = [](float& field, std::int32_t column) {
    // Integer division drops the fraction: 25000 multiplies by 2, not 2.5, 10000 by 1, and 9999
    // gives 0 and is skipped.
    const std::int32_t whole = column / 10000;
    if (whole != 0) field *= static_cast<float>(whole);
  };
  scaleBy(atkPower, row->attack);
  scaleBy(PD, row->phy_def);
  scaleBy(MD, row->mag_def);
  scaleBy(maxHp, row->hp);
}

void HeroNpc::Init() {
  // The controller is attached before the base Init runs; a player's hero gets its own in Create
  // instead.
  set_bvrCtrl(std::make_shared<HeroNPCBehaviorCtrl>(this));
  CombatEntity::Init();
  CalcuFinalProp();
}

// Unlike the player's hero, this one neither looks for a living opponent nor marks the battle as
// started.
void HeroNpc::OnCheckTarget() {
  set_canMove(true);
  RequestBehavior(this, EBehaviorID::CheckTarget);
  IsCheckTarget = false;
}

void HeroNpc::CalcuFinalProp() {
  if (attPlus) FinalProp::HeroNpc(*this, tpl, *attPlus);
}

void HeroNpc::AssinPlusAtt() {
  if (attPlus) FinalProp::AssinHeroNpcPlusAtt(*this, *attPlus);
}

float HeroNpc::BuffInHp() const { return FinalProp::BuffInHp(*this); }

void HeroNpc::GadOtherProp() { FinalProp::GadOtherProp(*this); }

void HeroNpc::Dead() {
  if (isDeath) return Monster::Dead();  // a corpse hit again: the monster's rule only logs it
  // Runs before the tables are emptied, so the monster's death handling still sees the skills.
  Monster::Dead();
  skillDic.clear();
  godEquipAwakenSkillIDs.clear();
  godEquipAwakenSkillGradeIDs.clear();
}

}  // namespace game
