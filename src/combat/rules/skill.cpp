/*
 * Builds a skill's numbers from configuration and then answers questions about its cooldown and
 * range during the fight. One constructor adds up the upgrade and awakening rows of a learned
 * record, the other reads the plain config row; both pass their list texts to the parse methods,
 * which fill the arrays. Cooldown rests on the time of last use, stamped at creation and on each
 * use, compared with the shared clock. The delayed hit record at the end is switched between in
 * use and free by Init and Recycle.
 */
#include "combat/rules/skill.h"

#include <numeric>

#include "combat/units/combat_entity.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/cs_datacfg_manager.h"
#include "data/hero_unit.h"
#include "data/skill_cfg.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"

namespace game {

namespace {

float Now() { return wf::Clock::Instance().time(); }

}  // namespace

Skill::Skill(std::int32_t skillID, std::int32_t index, std::uint32_t level, CombatEntity& entity) {
  auto found = entity.skillDic.find(static_cast<std::uint32_t>(skillID));
  std::shared_ptr<CSSkillData> record = found == entity.skillDic.end() ? nullptr : found->second;
  skill_upgradeCfg* up = record ? record->GetUpgradeCfg() : nullptr;
  // The row held by the learned record wins; the table is asked only when the record or its row is
  // absent.
  row_ = record && record->cfg ? record->cfg : CSDatacfgManager::Instance().GetskillCfg(skillID);
  mTplID = skillID;
  this->index = index;
  skillLevel = level;
  // Creation counts as a use, so a new skill with a CD above 0 starts out cooling down.
  mLastUseTime = Now();
  if (!record || !up || !row_) {
    // The controller builds learned skills only where both exist; anything else keeps the numbers at 0.
    EDebug::LogError(EString::EFormat("技能{0}缺少学习记录或升级配置", skillID));
    if (row_) isActive = row_->type == 0;
    return;
  }
  // This may write the awakening into the unit's record, so it has to run before the grade's
  // numbers are added below.
  skill_upgradeCfg* grade = Awaken(*record, entity);
  skillCfg& row = *row_;
  if (row.fun_type == 0 && row.target == 1)
    EDebug::LogError(EString::EFormat("技能id：{0} 配置错误，伤害技能目标不能是自身单体", skillID));
  effectCount = row.effectCount;
  isActive = row.type == 0;
  // An empty grade lets the sums below work without a branch when the skill has no awakening.
  const skill_upgradeCfg noGrade{};
  const skill_upgradeCfg& g = grade ? *grade : noGrade;
  damage_add_value = up->damage_add_value + g.damage_add_value;
  buffHitPer = up->ratio_add + g.ratio_add;
  CD = up->cd + g.cd;
  // The columns are in ten-thousandths: 1500 from the upgrade and 500 from the grade give 0.2. The
  // cast comes before the division so that the fraction survives.
  damage_add_per = static_cast<float>(up->damage_add_per + g.damage_add_per) / 10000;

  if (row.sputter_id > 0) {
    // The splash numbers come from another learned skill of the same unit. Without that record or
    // its upgrade row the splash stays off with all numbers 0.
    auto sputter = entity.skillDic.find(static_cast<std::uint32_t>(row.sputter_id));
    skill_upgradeCfg* sputterUp =
        sputter != entity.skillDic.end() && sputter->second ? sputter->second->GetUpgradeCfg() : nullptr;
    if (sputterUp) {
      isSputter = sputter->second->state == 1;
      sputter_radius = sputterUp->sputter_radius;
      sputter_num = sputterUp->sputter_num;
      sputter_hurt = sputterUp->sputter_hurt;
    }
  }

  ParseActiveSpacing(row);
  // The summon is a single id from the upgrade row, so summon_time and summon_attackper are taken
  // over only when they hold one entry each. A callNpcId of 0 becomes the text "0", which the
  // parser reads as no summon.
  ParseRowLists(row, {std::to_string(up->callNpcId), row.summon_time, row.summon_attackper});
  callAttributeKey1 = up->callAttributeId1;
  callAttributeValue1 = up->callAttributeValue1;
  callAttributeKey2 = up->callAttributeId2;
  callAttributeValue2 = up->callAttributeValue2;
  BuffTexts texts{up->buffid, up->buffprob, up->buffevent, up->bufftarget, up->buffbreak, std::nullopt};
  // The grade changes only the chances: ParseBuffs adds them position by position, so "3000,5000"
  // with "500,0" becomes 3500 and 5000.
  if (grade) texts.awakenProb = grade->buffprob;
  ParseBuffs(texts);
}

// Learned records matter here only when skillIdArr lists other skills, whose buff texts then
// replace the row's own.
Skill::Skill(std::int32_t skillID, std::int32_t index, CombatEntity& entity) {
  row_ = CSDatacfgManager::Instance().GetskillCfg(skillID);
  this->index = index;
  mTplID = skillID;
  mLastUseTime = Now();
  if (!row_) {
    EDebug::LogError(EString::EFormat("技能表中没有ID{0}的技能", skillID));
    return;
  }
  skillCfg& row = *row_;
  effectCount = row.effectCount;
  ParseActiveSpacing(row);
  isActive = row.type == 0;
  buffHitPer = row.hitrate;
  damage_add_per = row.coefficient / 10000;
  CD = row.cdtime;
  isSputter = row.sputter_id > 0;
  sputter_radius = row.sputter_radius;
  sputter_num = row.sputter_num;
  sputter_hurt = row.sputter_hurt;
  ParseRowLists(row, {row.summonid, row.summon_time, row.summon_attackper});
  if (row.skillIdArr.empty() || row.skillIdArr == "0")
    ParseBuffs({row.buffid, row.buffprob, row.buffevent, row.bufftarget, row.buffbreak, std::nullopt});
  else
    ParseBuffs(JoinedBuffTexts(row, entity));
}

skillCfg* Skill::mpJson() {
  // A missing row is not remembered as missing, so each later call asks the table again.
  if (!row_) row_ = CSDatacfgManager::Instance().GetskillCfg(mTplID);
  return row_;
}

// The first awakening entry naming this skill marks the record awakened with the grade at the same position.
skill_upgradeCfg* Skill::Awaken(CSSkillData& record, CombatEntity& entity) {
  auto& ids = entity.godEquipAwakenSkillIDs;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] != static_cast<std::int32_t>(record.id)) continue;
    record.isAwaken = true;
    auto& grades = entity.godEquipAwakenSkillGradeIDs;
    // A grade list shorter than the id list gives grade 0 for the ids beyond its end.
    record.awakenSkillID = static_cast<std::uint32_t>(i < grades.size() ? grades[i] : 0);
    break;
  }
  // Reached with or without a matching entry; the callers accept null as no grade.
  return record.GetAwakenGradeCfg();
}

// Strings the buff texts of several learned skills together: buffid "11" and "12" become "11,12".
// The lists are later read side by side, so each skill has to add to them in the same order.
Skill::BuffTexts Skill::JoinedBuffTexts(skillCfg& row, CombatEntity& entity) {
  BuffTexts joined;
  joined.awakenProb.emplace();
  auto ids = wf::SplitDropEmpty(row.skillIdArr, ",");
  for (std::size_t i = 0; i < ids.size(); ++i) {
    std::int32_t id = 0;
    wf::TryParseInt(ids[i], id);
    auto found = entity.skillDic.find(static_cast<std::uint32_t>(id));
    if (found == entity.skillDic.end() || !found->second) {
      EDebug::LogError(EString::EFormat("ID{0}的玩家身上没有ID{1}的技能", entity.id, id));
      continue;
    }
    CSSkillData& record = *found->second;
    // A record in another state adds no text and no comma.
    if (record.state != 1) continue;
    skill_upgradeCfg* grade = Awaken(record, entity);
    if (skill_upgradeCfg* up = record.GetUpgradeCfg()) {
      joined.buffid += up->buffid;
      joined.buffprob += up->buffprob;
      joined.buffevent += up->buffevent;
      joined.bufftarget += up->bufftarget;
      joined.buffbreak += up->buffbreak;
    }
    if (grade) *joined.awakenProb += grade->buffprob;
    // The comma depends on the position in the id list, not on what follows, so a skipped last
    // skill leaves "11,". The parser drops such empty pieces.
    if (i + 1 < ids.size()) {
      for (auto* text : {&joined.buffid, &joined.buffprob, &joined.buffevent, &joined.bufftarget, &joined.buffbreak,
                         &*joined.awakenProb})
        *text += ",";
    }
  }
  return joined;
}

void Skill::RudeceCD(float value) {
  CD -= value;
  // With a CD of 10, casts summing to 1.5 and a cut of 9, the result is 1.5 and not 1. A CD
  // already under the floor is raised to it, even by a cut of 0. Without cast times the floor is
  // 0.
  float floor = SumActionTime();
  if (CD < floor) CD = floor;
}

float Skill::SumActionTime() const {
  if (!actionTime) return 0;
  return std::accumulate(actionTime->begin(), actionTime->end(), 0.0f);
}

// The skill is ready again at the moment exactly CD has passed.
bool Skill::isInCD() const { return Now() - mLastUseTime < CD; }

bool Skill::isInBlackByEffectID(std::int32_t effectID) const {
  for (auto id : blackShowIDs)
    if (id == effectID) return true;
  return false;
}

bool Skill::CheckUseDistance(wf::Vector3 selfPos, wf::Vector3 targetPos, float halfwidth) {
  skillCfg* row = mpJson();
  // A distance of 5 and a halfwidth of 0.5 reach 5.7, limit included. A missing row counts as
  // distance 0, which leaves only the halfwidth and the 0.2 margin.
  float reach = (row ? row->distance : 0) + halfwidth + 0.2f;
  return wf::Distance(selfPos, targetPos) <= reach;
}

void Skill::OnUseing() {
  isAddedAnger = false;
  mLastUseTime = Now();
}

void Skill::InitAttribute(std::int32_t id, std::int32_t idx, std::uint32_t lv, bool active, float damageAddPer,
                          std::int32_t damageAddValue, std::int32_t hitPer, float cd) {
  mTplID = id;
  index = idx;
  skillLevel = lv;
  isActive = active;
  // damageAddPer arrives in ten-thousandths, so 2500 is stored as 0.25.
  damage_add_per = damageAddPer / 10000;
  damage_add_value = damageAddValue;
  buffHitPer = hitPer;
  CD = cd;
  mLastUseTime = Now();
}

void Skill::InintSputter(bool sputter, float radius, std::int32_t num, float hurt) {
  isSputter = sputter;
  sputter_radius = radius;
  sputter_num = num;
  sputter_hurt = hurt;
}

// Empties both hit lists so that no targets carry over from an earlier use. The target and the
// three positions are not touched here; Recycle resets those.
void DamageSeparationSkill::Init(std::int32_t index, float time) {
  skillIndex = index;
  shootSkillRstTime = time;
  shootHitList.clear();
  shootSputterList.clear();
  isFree = false;
}

void DamageSeparationSkill::Recycle() {
  // Clearing the target and both lists leaves a free record without references to units.
  atkTarget = {};
  skillIndex = -1;
  shootSkillRstTime = 0;
  center = lastCenter = BeforPlaySkillPos = {0, 0, 0};
  shootHitList.clear();
  shootSputterList.clear();
  isFree = true;
}

}  // namespace game
