/*
 * Builds and edits a unit's skill list and answers lookups on it and on the current cast. A
 * skill's position in the list is the index that the cast and the queues hold, so additions go
 * through AddBuilt, which numbers the new skill, and DelSkill renumbers what follows and shifts
 * the held indices. Skills from AddSkill may also fill the active, normal, wake and death slots,
 * while those from ForceAddSkill never do.
 */
#include "combat/rules/fight_ctrl.h"

#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "data/cs_datacfg_manager.h"
#include "data/hero_unit.h"
#include "data/skill_cfg.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"

namespace game {

FightCtrl::FightCtrl(CombatEntity* owner)
    : entity(owner),
      guideUsingSkill_EV(std::make_shared<ZEvent>("USING_SKILL", wf::Value(0), wf::Value(0))),
      skillEndEv(std::make_shared<ZEvent>("USING_SKILL_END", wf::Value(0), wf::Value(0), wf::Value(0))) {}

FightCtrl::~FightCtrl() = default;

CombatEntity* FightCtrl::Unit() const { return entity.Alive(); }

// Gives null for -1, the value that means no skill, and for an index past the end.
FightCtrl::SkillPtr FightCtrl::SkillAt(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= skillList.size()) return nullptr;
  return skillList[static_cast<std::size_t>(index)];
}

// The first match wins; adding does not check for an id that is already listed.
std::int32_t FightCtrl::IndexOfTpl(std::int32_t id) const {
  for (std::size_t i = 0; i < skillList.size(); ++i)
    if (skillList[i] && skillList[i]->mTplID == id) return static_cast<std::int32_t>(i);
  return -1;
}

// Appends to the list without emptying it. An unreadable id is logged and skipped, and the rest
// are still added.
void FightCtrl::Init(const std::vector<std::string>& skillIDs) {
  for (auto& piece : skillIDs) {
    if (piece.empty()) continue;
    std::int32_t id = 0;
    if (!wf::TryParseInt(wf::Trim(piece), id)) {
      EDebug::LogError(EString::EFormat("技能ID{0}无法解析", piece));
      continue;
    }
    AddSkill(id);
  }
}

// With fillSlots the skill must have a config row, as its fun_type is read unchecked. A later
// skill replaces an earlier one in the same slot, and an active skill can fill a second slot
// through its fun_type.
void FightCtrl::AddBuilt(const SkillPtr& skill, bool fillSlots) {
  skill->index = static_cast<std::int32_t>(skillList.size());
  skillList.push_back(skill);
  if (!fillSlots) return;
  if (skill->isActive) activeSkill_ = skill;
  switch (skill->mpJson()->fun_type) {
    case 5:
    case 6: normalAttackSkill = skill; break;
    case 7: wakeSkill = skill; break;
    case 8: deathSkill_ = skill; break;
    default: break;
  }
}

void FightCtrl::AddSkill(std::int32_t skillID) {
  CombatEntity* unit = Unit();
  if (!unit) return;
  auto& cache = CSDatacfgManager::Instance();
  const auto index = static_cast<std::int32_t>(skillList.size());
  const UnitType type = unit->unitType();
  // These unit types get only what their skillDic records allow; others need just a row in the
  // skill table.
  const bool learned = type == UnitType::Captain || type == UnitType::Hero || type == UnitType::HeroNPC;
  SkillPtr skill;
  if (!learned) {
    if (!cache.GetskillCfg(skillID)) {
      EDebug::LogError(EString::EFormat("技能表中没有ID{0}的技能", skillID));
      return;
    }
    skill = std::make_shared<Skill>(skillID, index, *unit);
  } else {
    auto found = unit->skillDic.find(static_cast<std::uint32_t>(skillID));
    if (found == unit->skillDic.end() || !found->second) return;
    CSSkillData& record = *found->second;
    skillCfg* row = record.cfg ? record.cfg : cache.GetskillCfg(skillID);
    if (!row) {
      EDebug::LogError(EString::EFormat("技能表中没有ID{0}的技能", skillID));
      return;
    }
    // A skill that is not usable yet is passed over without an error, like one with no record
    // above.
    if (row->falseSkill || record.state != 1) return;
    // The level is passed on only when the record is upgraded and an upgrade row exists; otherwise
    // the skill is built without one.
    if (record.IsUpgrade() && record.GetUpgradeCfg())
      skill = std::make_shared<Skill>(skillID, index, record.level, *unit);
    else
      skill = std::make_shared<Skill>(skillID, index, *unit);
  }
  AddBuilt(skill, true);
}

void FightCtrl::AddSkill(const std::vector<std::int32_t>& skillIDs) {
  for (auto id : skillIDs) AddSkill(id);
}

void FightCtrl::TeamAddSkill(const std::vector<std::int32_t>& skillIDs) {
  for (auto id : skillIDs) ForceAddSkill(id);
}

// Skips the skillDic checks and leaves the slots alone, so a skill added this way cannot displace
// the unit's own normal attack or active skill.
void FightCtrl::ForceAddSkill(std::int32_t skillID) {
  CombatEntity* unit = Unit();
  if (!unit) return;
  if (!CSDatacfgManager::Instance().GetskillCfg(skillID)) {
    EDebug::LogError(EString::EFormat("技能表中没有ID{0}的技能", skillID));
    return;
  }
  AddBuilt(std::make_shared<Skill>(skillID, static_cast<std::int32_t>(skillList.size()), *unit), false);
}

// Works by id, so the shift of indices after each removal does not disturb the next one.
void FightCtrl::DelSkill(const std::vector<std::int32_t>& skillIDs) {
  for (auto id : skillIDs) DelSkill(id);
}

// Later skills move up one place; every index held on them follows, and those of the removed skill are dropped,
// so that no other skill is cast in its place and no queue points past the end.
void FightCtrl::DelSkill(std::int32_t skillID) {
  const std::int32_t removed = IndexOfTpl(skillID);
  if (removed < 0) return;
  // Holds the skill past the erase, so the slots can still be compared with it at the end.
  SkillPtr gone = skillList[static_cast<std::size_t>(removed)];
  // Must come before the erase, while curUseSkillIndex still names this skill.
  if (curUseSkillIndex == removed) SkillClear();
  skillList.erase(skillList.begin() + removed);
  for (std::size_t i = static_cast<std::size_t>(removed); i < skillList.size(); ++i)
    skillList[i]->index = static_cast<std::int32_t>(i);
  // With 2 removed, a held 2 becomes -1, 4 becomes 3, and 1 or -1 stays as it is.
  auto follow = [removed](std::int32_t& index) {
    if (index == removed)
      index = -1;
    else if (index > removed)
      --index;
  };
  follow(nextUseSkillIndex);
  follow(AInextUseSkillIndex);
  follow(curUseSkillIndex);
  // Only records in use are erased with their skill; a free one stays in the list. Higher indices
  // move down in both kinds.
  for (auto it = damageSeparationSkillList.begin(); it != damageSeparationSkillList.end();) {
    auto& record = **it;
    if (!record.isFree && record.skillIndex == removed) {
      it = damageSeparationSkillList.erase(it);
      continue;
    }
    if (record.skillIndex > removed) --record.skillIndex;
    ++it;
  }
  // Slots hold the skill itself, so they need no shifting. An emptied slot is not refilled from
  // the remaining skills.
  for (SkillPtr* slot : {&activeSkill_, &deathSkill_, &normalAttackSkill, &wakeSkill})
    if (*slot == gone) slot->reset();
}

// Logs an error when the id is missing, unlike FindSkillByIndex, which returns null silently.
FightCtrl::SkillPtr FightCtrl::GetSkill(std::int32_t id) {
  if (auto index = IndexOfTpl(id); index >= 0) return skillList[static_cast<std::size_t>(index)];
  EDebug::LogError(EString::EFormat("FightCtrl/skillList中没有ID{0}的技能", id));
  return nullptr;
}

FightCtrl::SkillPtr FightCtrl::FindSkillByIndex(std::int32_t index) const { return SkillAt(index); }

// The value is in ten-thousandths, so 5000 passes 0.5; the float cast keeps the fraction.
void FightCtrl::ReduceCDBySkillID(std::int32_t id, std::int32_t value) {
  for (auto& skill : skillList)
    if (skill->mTplID == id) skill->RudeceCD(static_cast<float>(value) / 10000);
}

// Sets each skill as if last used cdstarttime ago: at time 100 with cdstarttime 3 it becomes 97. A
// missing row counts as 0.
void FightCtrl::ClearmLastUseTime() {
  const float now = wf::Clock::Instance().time();
  for (auto& skill : skillList) {
    skillCfg* row = skill->mpJson();
    skill->mLastUseTime = now - (row ? row->cdstarttime : 0);
  }
}

bool FightCtrl::isUsingActiveSkill() const { return curUseSkillIndex != -1 && curUseSkill && curUseSkill->isActive; }

// Decided by the row's type, not by whether the skill sits in normalAttackSkill.
bool FightCtrl::isUsingNormalSkill() const {
  if (curUseSkillIndex == -1 || !curUseSkill) return false;
  skillCfg* row = curUseSkill->mpJson();
  return row && row->type == 2;
}

std::int32_t FightCtrl::GetCurSkillID() const { return curUseSkill ? curUseSkill->mTplID : -1; }

// Ends the casting bit and leaves ESKILL_CALCU_BEFORE set; other state bits are kept.
void FightCtrl::RealUseSkill() {
  ClearSkillUseState(static_cast<std::int32_t>(FightEnum::ESkillState::ESKILL_CASTING) |
                     static_cast<std::int32_t>(FightEnum::ESkillState::ESKILL_CALCU_BEFORE));
  SetSkillUseState(static_cast<std::int32_t>(FightEnum::ESkillState::ESKILL_CALCU_BEFORE));
}

}  // namespace game
