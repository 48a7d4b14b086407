// The hero JSON the script layer sends: its keys in the order they are read.
#include <nlohmann/json.hpp>

#include "data/hero_unit.h"
#include "data/json_read.h"

namespace game {

namespace {

using json::Json;

// Guards the parallel arrays that are read by index: three ids with two levels fail here instead
// of reading past the end. Longer lists pass and their surplus is ignored. The returned reference
// points into the JSON, which must outlive it.
const Json& ArrayWithAtLeast(const Json& o, std::string_view key, std::size_t count) {
  const Json& list = json::ArrayAt(o, key);
  if (list.size() < count)
    throw ModelLoadError("JSON key \"" + std::string(key) + "\": " + std::to_string(list.size()) +
                         " entries, fewer than the " + std::to_string(count) + " it pairs with");
  return list;
}

// The id list sets the number of skills, and entry i of the four arrays describes one skill. All
// lengths are checked before the loop starts.
void ReadSkills(CSHeroUnit& unit, const Json& o) {
  const Json& ids = json::ArrayAt(o, "skillIdList");
  const Json& levels = ArrayWithAtLeast(o, "skillLvList", ids.size());
  const Json& states = ArrayWithAtLeast(o, "skillStateList", ids.size());
  const Json& upgrades = ArrayWithAtLeast(o, "skillUpLvIDList", ids.size());
  unit.skillList.clear();
  unit.skillList.reserve(ids.size());
  // The upgrade id is read as signed because a negative one means no grade to GetUpgradeCfg().
  // Each new entry also looks up its skill row, so the config tables are needed while the JSON is
  // being read. The order in which the four arguments are evaluated is unspecified, so with two
  // bad values in one entry either key may be the one reported.
  for (std::size_t i = 0; i < ids.size(); ++i)
    unit.skillList.push_back(std::make_shared<CSSkillData>(
        json::UInt(ids[i], "skillIdList"), json::UInt(levels[i], "skillLvList"),
        json::UInt(states[i], "skillStateList"), json::Int(upgrades[i], "skillUpLvIDList")));
}

// Fills two lists that stay parallel: the grade at index i belongs to the skill id at index i, so
// any change must add to or remove from both.
void ReadAwakenedSkills(CSHeroUnit& unit, const Json& o) {
  const Json& ids = json::ArrayAt(o, "GodEquipAwakenSkillIDs");
  const Json& grades = ArrayWithAtLeast(o, "GodEquipAwakenSkillGradeIDs", ids.size());
  unit.godEquipAwakenSkillIDs.clear();
  unit.godEquipAwakenSkillGradeIDs.clear();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    unit.godEquipAwakenSkillIDs.push_back(json::Int(ids[i], "GodEquipAwakenSkillIDs"));
    unit.godEquipAwakenSkillGradeIDs.push_back(json::Int(grades[i], "GodEquipAwakenSkillGradeIDs"));
  }
}

}  // namespace

// Reads fields in a fixed order, so the first bad key decides the error. A throw abandons the
// construction, so the caller never receives a half-read unit. Keys that are not asked for are
// ignored, and the heros row is not looked up here.
CSHeroUnit::CSHeroUnit(const nlohmann::ordered_json& o) {
  // Goes through set_id() rather than writing _id, because that is where the unit gets its uuid.
  set_id(json::UIntAt(o, "id"));
  NameQty = json::TextAt(o, "NameQty");
  // The three enum casts accept any number that fits; values without a member are not rejected.
  state = static_cast<HERO_STATE>(json::IntAt(o, "state"));
  lineup = static_cast<HERO_LINEUP>(json::IntAt(o, "lineup"));
  quatily = static_cast<HERO_EVOLVE_LEVEL>(json::IntAt(o, "quatily"));
  // Each pair binds a key to the address of its field, so adding a field means adding one line.
  // The first entry spells out std::pair so the list's type can be deduced; the bare braces after
  // it convert to that type.
  for (auto [key, field] : {std::pair{"lv", &lv},
                            {"exp", &exp},
                            {"starLevel", &starLevel},
                            {"soulLevel", &soulLevel},
                            {"soulValue", &soulValue},
                            {"power", &power},
                            {"location", &location}})
    *field = json::UIntAt(o, key);
  // The only optional keys. An absent one leaves the field at -1, which keeps "not sent" apart
  // from a real 0: without residual_hp the field stays -1, with "residual_hp": 0 it becomes 0.
  for (auto [key, field] : {std::pair{"residual_hpPer", &residual_hpPer},
                            {"residual_mpPer", &residual_mpPer},
                            {"residual_hp", &residual_hp},
                            {"residual_mp", &residual_mp}})
    if (json::Has(o, key)) *field = json::IntAt(o, key);
  ReadSkills(*this, o);
  ReadAwakenedSkills(*this, o);
  awakenLv = json::IntAt(o, "awakenLv");
  // Holds the unsigned attributes, the _per ones included. crit_hurt is set here but not by
  // Init(), so it keeps the sent value if Init() runs later.
  std::pair<const char*, std::uint32_t*> absolute[] = {{"attack", &attack},
                                                       {"phy_def", &phy_def},
                                                       {"mag_def", &mag_def},
                                                       {"hp", &hp},
                                                       {"hitrate", &hitrate},
                                                       {"dodge", &dodge},
                                                       {"destroy", &destroy},
                                                       {"block", &block},
                                                       {"crit", &crit},
                                                       {"anticrit", &anticrit},
                                                       {"damage_reflect", &damage_reflect},
                                                       {"heal_bonus", &heal_bonus},
                                                       {"damage_bonus", &damage_bonus},
                                                       {"damage_reduce", &damage_reduce},
                                                       {"real_damage", &real_damage},
                                                       {"firm", &firm},
                                                       {"pure", &pure},
                                                       {"stubborn", &stubborn},
                                                       {"hitrate_per", &hitrate_per},
                                                       {"dodge_per", &dodge_per},
                                                       {"destory_per", &destory_per},
                                                       {"block_per", &block_per},
                                                       {"crit_per", &crit_per},
                                                       {"crit_hurt", &crit_hurt},
                                                       {"anticrit_per", &anticrit_per}};
  for (auto [key, field] : absolute) *field = json::UIntAt(o, key);
  // The anger fields are signed, so they need their own list: one list can hold only one pointer
  // type.
  for (auto [key, field] : {std::pair{"anger_initial", &anger_initial},
                            {"anger_max", &anger_max},
                            {"beHurtAnger", &beHurtAnger},
                            {"anger_growth", &anger_growth}})
    *field = json::IntAt(o, key);
  atkrange = json::FloatAt(o, "atkrange");
  movespeed = json::FloatAt(o, "movespeed");
}

}  // namespace game
