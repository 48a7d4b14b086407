// The steps that build a unit from a hero record, shared by the player's heroes and the hostile hero NPCs: both
// take the record's skills and attributes through a bonus set, lineup rage and the HP and rage carried over from
// an earlier fight.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/hero_unit.h"

namespace game {

class CombatEntity;
class CombatAttPlus;
class herosCfg;
class JSCLevelHeroPointConfig;

namespace HeroBuild {

// `skills` as the ids joined with ",", each learned skill in `skillDic`, and the awakened-skill pairs. A repeated id
// keeps its first entry; the awakened lists pair up to the shorter one.
void Skills(CombatEntity& unit, const CSHeroUnit& record);
// The 25 attributes through the bonus set: the player's tables for heroes, the opponent's for hero NPCs.
void Attributes(CombatEntity& unit, const CSHeroUnit& record, const CombatAttPlus& plus, bool enemy);
// Rage for lineup 1 to 4 from the checkpoint's slot rage, else the record's initial rage; other lineups leave it.
void LineupRage(CombatEntity& unit, const CSHeroUnit& record);
// Rage and HP left from an earlier fight; an absolute value wins over a share, and a 0 sets 0.
void Carried(CombatEntity& unit, const CSHeroUnit& record);
// The rim look of the hero row.
void Looks(CombatEntity& unit, const herosCfg* row);
// A record made from a hero row: lineup as given, level 1 with the given skills, else level 99 with the row's.
std::shared_ptr<CSHeroUnit> RecordFromRow(herosCfg& row, std::int32_t lineup,
                                          const std::vector<std::shared_ptr<CSSkillData>>* skillList);

}  // namespace HeroBuild

}  // namespace game
