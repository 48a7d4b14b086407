/*
 * Fills a combat unit from a hero record in separate steps, and can first make such a record from
 * a hero row. The steps share the unit's hp and rage, so order matters: Attributes fills hp to the
 * maximum, LineupRage sets the opening rage, and Carried must follow both because it scales or
 * replaces those values. Attributes works from the slot tables, so an attribute that is only
 * copied or scaled needs just a table entry.
 */
#include "combat/units/hero_build.h"

#include <algorithm>
#include <set>
#include <string>

#include "combat/units/combat_att_plus.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "combat/units/final_prop.h"
#include "core/edebug.h"
#include "core/estring.h"
#include "core/util.h"
#include "data/checkpoint_cfg.h"
#include "data/unit_cfg.h"
#include "platform/base/text.h"

namespace game::HeroBuild {

namespace {

using K = HERO_ATT_KEY;

// Where each attribute lands; a per-myriad one is stored as a fraction.
struct AttrSlot {
  K key;
  float CombatEntity::*field;
  bool perMyriad;
};
constexpr AttrSlot kFloatSlots[] = {
    {K::attack, &CombatEntity::atkPower, false},
    {K::phy_def, &CombatEntity::PD, false},
    {K::mag_def, &CombatEntity::MD, false},
    {K::hp, &CombatEntity::maxHp, false},
    {K::hitrate, &CombatEntity::hits, false},
    {K::dodge, &CombatEntity::dodge, false},
    {K::destroy, &CombatEntity::wreck, false},
    {K::block, &CombatEntity::withstand, false},
    {K::crit, &CombatEntity::crit, false},
    {K::anticrit, &CombatEntity::tenacity, false},
    {K::damage_reflect, &CombatEntity::rHurt, true},
    {K::heal_bonus, &CombatEntity::cureP, true},
    {K::damage_bonus, &CombatEntity::hurtP, true},
    {K::damage_reduce, &CombatEntity::hurtL, true},
    {K::real_damage, &CombatEntity::finalHurt, false},
    {K::hitrate_per, &CombatEntity::hitsP, true},
    {K::dodge_per, &CombatEntity::dodgeP, true},
    {K::destory_per, &CombatEntity::wreckP, true},
    {K::block_per, &CombatEntity::withstandP, true},
    {K::crit_per, &CombatEntity::critP, true},
    {K::anticrit_per, &CombatEntity::tenacityP, true},
    {K::crit_hurt, &CombatEntity::critHurt, true},
};
// Whole-number attributes have their own table because a member pointer fixes the field's type;
// these are never scaled.
struct IntSlot {
  K key;
  std::int32_t CombatEntity::*field;
};
constexpr IntSlot kIntSlots[] = {
    {K::firm, &CombatEntity::stable},
    {K::pure, &CombatEntity::notInvade},
    {K::stubborn, &CombatEntity::unyielding},
};

}  // namespace

void Skills(CombatEntity& u, const CSHeroUnit& record) {
  u.skills.clear();
  std::set<std::uint32_t> seen;
  for (const auto& skill : record.skillList) {
    if (!skill) continue;
    // Skipping the repeat keeps the text list free of doubles and stops a later entry from
    // replacing the first one in skillDic.
    if (!seen.insert(skill->id).second) {
      EDebug::LogWarning(EString::EFormat("{0}: skill {1} is listed twice; the first stands", u.showname, skill->id));
      continue;
    }
    // The comma goes in before every id but the first, so skills 101 and 102 become "101,102".
    if (!u.skills.empty()) u.skills += ",";
    u.skills += std::to_string(skill->id);
    u.skillDic[skill->id] = skill;
  }
  const auto& ids = record.godEquipAwakenSkillIDs;
  const auto& grades = record.godEquipAwakenSkillGradeIDs;
  if (ids.size() != grades.size())
    EDebug::LogWarning(EString::EFormat("{0}: {1} awakened skills but {2} grades; the extra ones are dropped",
                                        u.showname, ids.size(), grades.size()));
  // Skill and grade belong together by index, so only full pairs are taken: three skills with two
  // grades give two pairs.
  for (std::size_t i = 0; i < std::min(ids.size(), grades.size()); ++i) {
    u.godEquipAwakenSkillIDs.push_back(ids[i]);
    u.godEquipAwakenSkillGradeIDs.push_back(grades[i]);
  }
}

void Attributes(CombatEntity& u, const CSHeroUnit& record, const CombatAttPlus& plus, bool enemy) {
  // The raw record value goes through the bonus set; `enemy` selects which side's bonuses apply.
  auto value = [&](K key) {
    const std::uint32_t base = HeroPropBase::RecordValue(record, key);
    return enemy ? plus.GetEnemyAttr(key, base) : plus.GetHeroAttr(key, base);
  };
  for (const AttrSlot& s : kFloatSlots) {
    const float v = static_cast<float>(value(s.key));
    // A per-myriad 1500 is stored as 0.15, while an attack of 1500 stays 1500.
    u.*s.field = s.perMyriad ? v / 10000 : v;
    // The unit starts at full HP; this has to follow the write to maxHp just above.
    if (s.key == K::hp) u.set_hp(u.maxHp);
  }
  for (const IntSlot& s : kIntSlots) u.*s.field = static_cast<std::int32_t>(value(s.key));
}

void LineupRage(CombatEntity& u, const CSHeroUnit& record) {
  const auto slot = static_cast<std::int32_t>(record.lineup);
  // Only lineup places 1 to 4 have a checkpoint value; for others the rage is left as it was.
  if (slot < 1 || slot > 4) return;
  auto* cp = CombatLink::Current().checkpoint();
  const std::int32_t loc[] = {cp ? cp->loc1_anger : 0, cp ? cp->loc2_anger : 0, cp ? cp->loc3_anger : 0,
                              cp ? cp->loc4_anger : 0};
  const std::int32_t own = loc[slot - 1];
  // With loc2_anger at 50, a hero in place 2 starts with 50; at 0, or without a checkpoint, the
  // record's anger_initial is used.
  u.rage = static_cast<float>(own != 0 ? own : record.anger_initial);
}

// For each value, 1 or more sets it, 0 empties it and a negative number leaves it alone. The
// absolute fields are read after the percentages and so win: at 800 HP, residual_hpPer 50 gives
// 400, then residual_hp 300 makes it 300.
void Carried(CombatEntity& u, const CSHeroUnit& r) {
  if (r.residual_mpPer >= 1)
    u.rage = u.maxRage * static_cast<float>(r.residual_mpPer) / 100;
  else if (r.residual_mpPer == 0)
    u.rage = 0;
  if (r.residual_mp >= 1)
    u.rage = static_cast<float>(r.residual_mp);
  else if (r.residual_mp == 0)
    u.rage = 0;
  // The percentage is taken of the current HP, not of maxHp, so calling this twice would scale it
  // twice.
  if (r.residual_hpPer >= 1)
    u.set_hp(u.hp() * static_cast<float>(r.residual_hpPer) / 100);
  else if (r.residual_hpPer == 0)
    u.set_hp(0);
  if (r.residual_hp >= 1)
    u.set_hp(static_cast<float>(r.residual_hp));
  else if (r.residual_hp == 0)
    u.set_hp(0);
}

void Looks(CombatEntity& u, const herosCfg* row) {
  if (!row) return;
  u.RefreshShaderProperty("_RimPower", row->rim);
  // An empty colour text leaves the shader's present colour in place.
  if (!row->rgb.empty()) u.RefreshShaderProperty("_RimColor", Util::FormatColorByStr(row->rgb, ','));
}

std::shared_ptr<CSHeroUnit> RecordFromRow(herosCfg& row, std::int32_t lineup,
                                          const std::vector<std::shared_ptr<CSSkillData>>* skillList) {
  auto record = std::make_shared<CSHeroUnit>(static_cast<std::uint32_t>(row.id), &row);
  record->lineup = static_cast<HERO_LINEUP>(lineup);
  if (skillList) {
    record->lv = 1;
    // Copies the list of pointers, so the record shares its skill objects with the caller.
    record->skillList = *skillList;
  } else {
    record->lv = 99;
    if (auto ids = Util::SplitStr(row.skills, ","))
      for (const auto& text : *ids) {
        std::uint32_t id = 0;
        // Text that is not a number is skipped: "101,x,102" yields skills 101 and 102.
        if (!wf::TryParseUInt(text, id)) continue;
        auto skill = std::make_shared<CSSkillData>(id);
        skill->level = 1;
        skill->state = 1;
        skill->noUpgrade = true;
        record->skillList.push_back(std::move(skill));
      }
  }
  // Runs last, when lineup, level and skills are already set.
  record->Init();
  return record;
}

}  // namespace game::HeroBuild
