/*
 * Builds a player-side hero from its record and keeps its start pose, skill lookups and final
 * values. The row overload of Create sets the pose and unit type, turns the row into a record and
 * hands it to the record overload, which does the rest. There the order carries the data: skills,
 * then the bonus set, attributes, rage and carried HP, then Init and the final values, and last
 * the report of maxHp to the combat link. CalcuFinalProp and AssinPlusAtt work on attPlus and do
 * nothing until Create has made it.
 */
#include <string>

#include "combat/rules/fight_ctrl.h"
#include "combat/units/ai_bridge.h"
#include "combat/units/behavior_ctrls.h"
#include "combat/units/bvr_requests.h"
#include "combat/units/combat_att_plus.h"
#include "combat/units/combat_link.h"
#include "combat/units/final_prop.h"
#include "combat/units/hero.h"
#include "combat/units/hero_build.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/util.h"
#include "data/cs_datacfg_manager.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/map_data.pb.h"
#include "data/player_data.h"
#include "data/skill_cfg.h"
#include "data/unit_cfg.h"

namespace game {

namespace {

constexpr wf::Vector3 kUp{0, 1, 0};

wf::Vector3 PointAbove(const JSCLevelHeroPointConfig& p) { return {p.x(), p.y() + 0.1f, p.z()}; }

}  // namespace

// Both early returns come before any field is written here, so a null record or a missing row
// costs one log line and changes nothing else.
void Hero::Create(std::shared_ptr<CSHeroUnit> hcfg) {
  if (!hcfg)
    return EDebug::LogError(EString::EFormat("{0}: no hero record; the hero is not built", gameObject().name()));
  herosCfg* row = hcfg->config();
  if (!row) return EDebug::LogError(EString::EFormat("hero {0}: no heros row; the hero is not built", hcfg->id()));
  auto& link = CombatLink::Current();
  tpl = hcfg;
  const CSHeroUnit& r = *hcfg;
  aiCtrl = ai_bridge::MakeController(*this, r.AiId());

  id = static_cast<std::int32_t>(r.id());
  showname = r.name();
  sexType = r.sexType();
  gameObject().set_name(showname);
  level = static_cast<std::int32_t>(r.lv);
  damageType = r.AttackNature();
  atkType = r.AttackType();
  heromajor = r.HeroType();
  element = r.HeroElement();
  playerId = CSGameDataMgr::Instance().playerData ? CSGameDataMgr::Instance().playerData->ID : 0;
  icon = r.ResourcesName();
  effect_leader = r.effect_leader();
  headicon = r.HeadIcon();
  largeIcon = row->largeIcon;
  country = static_cast<std::int32_t>(r.Country());
  starLevel = static_cast<std::int32_t>(r.starLevel);
  storyId = r.storyID();
  atkEffDelayTime = r.AtkEffectDelay();
  ifattacked = r.ifattacked();

  HeroBuild::Skills(*this, r);
  awakenLv = r.awakenLv;
  islucency = r.IsLucency();
  lucencytime = r.LucencyTime();
  set_halfwidth(r.HalfWidth());
  initBehavior = static_cast<std::int32_t>(EBehaviorID::Normal);

  // A fresh set for each build, so no bonus of an earlier build is counted again. It must exist
  // before AssinPlusAtt, which returns without it; when IsPlayREC holds, Attributes gets the set
  // as constructed.
  attPlus = std::make_shared<CombatAttPlus>();
  if (!link.IsPlayREC()) AssinPlusAtt();
  scale = 1;
  HeroBuild::Attributes(*this, r, *attPlus, false);
  HeroBuild::LineupRage(*this, r);
  // The record's maximum wins and 0 there means "use the row": a record with 0 and a row with 100
  // give 100.
  maxRage = static_cast<float>(r.anger_max != 0 ? r.anger_max : row->anger_max);
  HeroBuild::Carried(*this, r);

  beHurtAnger = r.beHurtAnger;
  rageGrowth = r.anger_growth;
  atkRange = r.atkrange;
  originSpeed = speed = r.movespeed;
  findEnemyRange = row->findEnemyRange;
  atkSpeed = runSpeed = modelScale = 1;
  beforModelScale = modelScale;
  vampire = tauntDistance = 0;
  angerSecDecNum = 0;
  canAttack = true;

  HeroBuild::Looks(*this, row);

  gameObject().set_tag("Hero");
  atkUnitTag = UnitTag::Enemy;
  unitTag = UnitTag::Hero;
  unitCamp = UnitCamp::FRIEND;
  IntelligenceTip = row->quatilyforshow;

  set_bvrCtrl(std::make_shared<HeroBehaviorCtrl>(this));
  IsBattling = false;
  Init();
  CalcuFinalProp();

  // Taken off again in Dead and in RemoveRoundListeners.
  ZEventCenter::AddEventListener("BATTLE_ENDED", EventFunc<ZEvent>::Bind<&Hero::OnCurHostMonsterDead>(this));
  if (fightCtrl) fightCtrl->ClearmLastUseTime();
  // Stays last so that the link receives maxHp after Attributes, Init and CalcuFinalProp have run.
  link.AddHerosMaxHp(maxHp);
}

// The record overload writes unitTag, sexType and IntelligenceTip again, but it does not itself
// assign the unit type, IsBirthEffect or the start pose, so those have to be set here.
void Hero::Create(herosCfg& mcfg, const JSCLevelHeroPointConfig& lmcfg,
                  const std::vector<std::shared_ptr<CSSkillData>>* skillList) {
  unitTag = UnitTag::Hero;
  set_unitType(UnitType::Hero);
  sexType = static_cast<SEX_TYPE>(mcfg.sex);
  IntelligenceTip = mcfg.quatilyforshow;
  IsBirthEffect = mcfg.ifeffects == 1;
  startPos = PointAbove(lmcfg);
  startRotation = wf::AngleAxis(lmcfg.rot(), kUp);
  transform().set_position(startPos);
  transform().set_rotation(startRotation);
  // One more than the heroes already in the link: with two there this one gets 3. From the fifth
  // hero on the number is above 4 and LineupRage leaves the rage alone.
  const auto lineup = static_cast<std::int32_t>(CombatLink::Current().PlayerHeroes().size()) + 1;
  Create(HeroBuild::RecordFromRow(mcfg, lineup, skillList));
}

// The start pose takes pos and rot in every case. The transform moves to the configured point
// first and then, with isTrue, to pos and rot, so these win when both are given; with neither, the
// unit stays where it is.
void Hero::InitPos(wf::Vector3 pos, wf::Quaternion rot, bool isTrue, const JSCLevelHeroPointConfig* lhcfg) {
  startPos = pos;
  startRotation = rot;
  if (lhcfg) {
    transform().set_position(Util::GetPhysicsPos(PointAbove(*lhcfg)));
    transform().set_rotation(wf::AngleAxis(lhcfg->rot(), kUp));
  }
  if (isTrue) {
    transform().set_position(pos);
    transform().set_rotation(rot);
  }
}

void Hero::GadInit() { ZEventCenter::AddEventListener("GADSKILL", EventFunc<ZEvent>::Bind<&Hero::OnGadSkill>(this)); }

void Hero::OnGadSkill(ZEvent& ev) {
  if (fightCtrl) fightCtrl->UseSkillByID(ev.arg.ToInt());
}

// One-based place in the fighting list, 0 when the hero is not in it. A null entry still counts as
// a place: a hero behind one hero and one gap is at index 2 and returns 3.
std::int32_t Hero::GetSlotValue() {
  auto heroes = CSGameDataMgr::Instance().heroData->GetFightingHeroUntis(0);
  for (std::size_t i = 0; i < heroes.size(); ++i)
    if (heroes[i] && static_cast<std::int32_t>(heroes[i]->id()) == id) return static_cast<std::int32_t>(i) + 1;
  return 0;
}

std::int32_t Hero::SkillUpId(std::int32_t skillId, std::int32_t lv) {
  auto& cfg = CSDatacfgManager::Instance();
  skillCfg* skill = cfg.GetskillCfg(skillId);
  if (!skill) {
    EDebug::LogError(EString::EFormat("skill {0}: no skill row; no upgrade row is looked up", skillId));
    return -1;
  }
  // Types 0 and 1 are looked up at any level, type 5 only from level 1, so type 5 at level 0
  // returns -1 without a scan.
  const bool looked = skill->type == 0 || skill->type == 1 || (skill->type == 5 && lv >= 1);
  if (!looked) return -1;
  // A linear scan that returns the dictionary key of the first row matching both skill and level,
  // not a field of the row.
  for (const auto& [rowId, row] : cfg.Getskill_upgradeCfgDic())
    if (row && row->skill_id == skillId && row->skill_level == lv) return rowId;
  return -1;
}

float Hero::BuffInHp() const { return FinalProp::BuffInHp(*this); }

void Hero::CalcuFinalProp() {
  if (attPlus) FinalProp::Hero(*this, tpl, *attPlus);
}

void Hero::AssinPlusAtt() {
  if (attPlus) FinalProp::AssinHeroPlusAtt(*this, *attPlus);
}

}  // namespace game
