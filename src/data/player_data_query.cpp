// Listing both sides of a fight and building the leader and reinforcement bonuses from them. A missing list counts
// as empty everywhere: a robot opponent has no heroes, and UnLoadData drops the fighting slots.
#include <algorithm>
#include <exception>

#include "data/cs_datacfg_manager.h"
#include "data/data_log.h"
#include "data/fight_link.h"
#include "data/formula.h"
#include "data/game_data_mgr.h"
#include "data/misc_cfg.h"
#include "data/player_data.h"
#include "data/replay_records.h"
#include "data/skill_cfg.h"

namespace game {

// Orders units by location with null entries last: locations 3, null, 1 become 1, 3, null. The
// front unit is therefore the one BuildLeader takes as leader. Being stable, the sort keeps units
// that share a location in their incoming order.
void SortUnits(HeroUnitList& units) {
  std::stable_sort(units.begin(), units.end(), [](const HeroUnitPtr& a, const HeroUnitPtr& b) {
    // Two nulls must compare as equal, hence false for that pair; returning true both ways would
    // break the strict weak ordering std::stable_sort requires.
    if (!a || !b) return a != nullptr && b == nullptr;
    return a->location < b->location;
  });
}

namespace {

// Returns a copy of the list, so callers may sort or extend it freely; the units themselves stay
// shared with the model.
HeroUnitList UnitsOf(const std::optional<HeroUnitList>& list) { return list ? *list : HeroUnitList(); }

HeroUnitList ArenaSide(const std::shared_ptr<CSAISPlayerData>& side) {
  return side ? UnitsOf(side->heroGroups) : HeroUnitList();
}

// An absent info becomes a null unit rather than being dropped, so the result has as many entries
// as heroRealInfos. The order is that of the data, not of location.
HeroUnitList ProvingGroundHeroes() {
  HeroUnitList units;
  const auto& infos = CSGameDataMgr::Instance().provingGroundData->heroRealInfos;
  if (infos)
    for (const auto& info : *infos) units.push_back(info ? info->heroUnit : nullptr);
  return units;
}

void AddBonus(PlusAttList& list, PlusAttDic& dic, PlusAttPtr bonus) {
  // The dictionary entry is written first because the move on the next line empties bonus. A
  // repeated key replaces the dictionary entry but adds a second one to the list.
  dic[bonus->key] = bonus;
  list.push_back(std::move(bonus));
}

}  // namespace

// Empty lists double as the "not built yet" mark for the getters, so lists and dictionaries have
// to be cleared together.
void BonusLists::Reset() {
  leaderPlusAttList.clear();
  leaderPlusAttDic.clear();
  reinPlusAttList.clear();
  reinPlusAttDic.clear();
}

PlusAttPtr BonusLists::GetLearerAttUnit(const std::string& key) const {
  auto it = leaderPlusAttDic.find(key);
  // An unknown key gives a new zero bonus, so callers can read the result without a null check. It
  // is not stored: changes to it are not seen by the next call.
  return it != leaderPlusAttDic.end() ? it->second : std::make_shared<CSPlusAtt>(key, 0, 0);
}

PlusAttPtr BonusLists::GetReinAttUnit(const std::string& key) const {
  auto it = reinPlusAttDic.find(key);
  return it != reinPlusAttDic.end() ? it->second : std::make_shared<CSPlusAtt>(key, 0, 0);
}

// Appends without clearing, so call it only while the leader list is empty, as the getters do. The
// line-up must already be ordered, since its front entry counts as the leader.
const PlusAttList& BonusLists::BuildLeader(const HeroUnitList& lineUp) {
  // With no hero in front there is no leader, so no bonus.
  if (lineUp.empty() || !lineUp.front()) return leaderPlusAttList;
  for (const auto& skill : lineUp.front()->skillList) {
    if (!skill) continue;
    if (!skill->cfg) {
      datalog::Error("leader bonus: skill " + std::to_string(skill->id) + " has no skill row");
      continue;
    }
    if (static_cast<SKILL_TYPE>(skill->cfg->type) != SKILL_TYPE::ST_DUZHANG) continue;
    const skillCfg& row = *skill->cfg;
    AddBonus(leaderPlusAttList, leaderPlusAttDic,
             std::make_shared<CSPlusAtt>(row.leader_skill_att, static_cast<std::uint32_t>(row.leader_skill_value),
                                         static_cast<std::uint32_t>(row.leader_skill_per)));
    // The first ST_DUZHANG skill wins, so a leader gives at most one bonus even with several such
    // skills.
    break;
  }
  return leaderPlusAttList;
}

// Sums what the HS_RESCUE units contribute and stores one bonus per attribute. Like BuildLeader it
// appends, so the list has to be empty beforehand.
const PlusAttList& BonusLists::BuildRein(const HeroUnitList& lineUp) {
  std::int32_t hp = 0, attack = 0, phyDef = 0, magDef = 0;
  for (std::size_t i = 0; i < lineUp.size(); ++i) {
    const HeroUnitPtr& unit = lineUp[i];
    if (!unit || unit->state != HERO_STATE::HS_RESCUE) continue;
    // The row comes from the place in the line-up, counted from 1, not from unit->location.
    // Skipped units still take up a place: a rescue unit at index 5 uses row 6 whatever stands
    // before it.
    std::int32_t position = static_cast<std::int32_t>(i + 1);
    HeroEmbattleCfg* slot = CSDatacfgManager::Instance().GetHeroEmbattleCfg(position);
    if (!slot) {
      datalog::Error("reinforcement bonus: no HeroEmbattle row " + std::to_string(position));
      continue;
    }
    Formula::PlusAtt add =
        Formula::ComputReinPlusAtt(unit->hp, unit->attack, unit->phy_def, unit->mag_def, slot->attPlus);
    // Conversion happens per hero, before adding, so any fraction is lost each time: 10.6 and 10.6
    // give 20, not 21.
    hp += static_cast<std::int32_t>(add.hp);
    attack += static_cast<std::int32_t>(add.attack);
    phyDef += static_cast<std::int32_t>(add.phy_def);
    magDef += static_cast<std::int32_t>(add.mag_def);
  }
  // Attributes that sum to zero get no entry; GetReinAttUnit answers those keys with a zero bonus.
  // If all four are zero the list stays empty and the next getter call computes again.
  for (auto [key, sum] : {std::pair{"attack", attack}, {"hp", hp}, {"phy_def", phyDef}, {"mag_def", magDef}})
    if (sum != 0)
      AddBonus(reinPlusAttList, reinPlusAttDic, std::make_shared<CSPlusAtt>(key, static_cast<std::uint32_t>(sum), 0));
  return reinPlusAttList;
}

bool CSPlayerData::IsPVPRobat() const { return currentOtherPlayer && currentOtherPlayer->type == 1; }

HeroUnitList CSPlayerData::GetMonsterUnits() const {
  const FightLink& fight = FightLink::Current();
  // A replay takes precedence over every mode here, and its units are returned as recorded,
  // without sorting.
  if (fight.IsPlayREC()) return fight.GetEnemyCSHeroUnits();
  HeroUnitList units;
  try {
    if (fight.functionType() == FunctionType::CBT_PVP_InterService) {
      units = ArenaSide(CSGameDataMgr::Instance().arenaInterServiceData->enemyPlayerData);
    } else if (currentOtherPlayer && currentOtherPlayer->heroInfoList) {
      // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked by the branch
      for (const auto& unit : *currentOtherPlayer->heroInfoList)
        if (unit) units.push_back(unit);
    }
    SortUnits(units);
  } catch (const std::exception& e) {
    // A failure is logged and the units gathered so far are returned, so callers get a list rather
    // than an exception.
    datalog::Error(e.what());
  }
  return units;
}

const PlusAttList& CSPlayerData::GetLeaderPlusAtt() {
  // With the bonus switched off, or already built, the list is returned as it stands; otherwise it
  // is built once and kept until Reset.
  if (!FightLink::Current().IsLeaderPlusAtt() || !leaderPlusAttList.empty()) return leaderPlusAttList;
  return BuildLeader(GetMonsterUnits());
}

const PlusAttList& CSPlayerData::GetReinPlusAtts() {
  if (!FightLink::Current().IsReinPlusAtt() || !reinPlusAttList.empty()) return reinPlusAttList;
  return BuildRein(GetMonsterUnits());
}

HeroUnitPtr CSHeroData::GetHeroUnit(std::uint32_t id) const {
  auto it = _heroDic.find(id);
  if (it != _heroDic.end()) return it->second;
  datalog::Info("数据库中找不到ID" + std::to_string(id) + "的英雄。");
  return nullptr;
}

// Passing 0 means the mode of the current fight. Both special modes are tested before the replay
// check, so they use their own data even during a replay. Empty slots come back as nulls at the
// end, so callers must check entries.
HeroUnitList CSHeroData::GetFightingHeroUntis(std::int32_t fuctionType) const {
  const FightLink& fight = FightLink::Current();
  auto mode = fuctionType == 0 ? fight.functionType() : static_cast<FunctionType>(fuctionType);
  HeroUnitList units;
  if (mode == FunctionType::CBT_PVP_InterService) {
    units = ArenaSide(CSGameDataMgr::Instance().arenaInterServiceData->ourPlayerData);
  } else if (mode == FunctionType::CBT_ProvingGrouds) {
    units = ProvingGroundHeroes();
  } else if (fight.IsPlayREC()) {
    return fight.GetMineCSHeroUnits();
  } else if (const auto& slots = CSGameDataMgr::Instance().playerData->Fighting) {
    for (const auto& slot : *slots) {
      if (!slot) {  // a slot a script left empty
        units.push_back(nullptr);
        continue;
      }
      // The test for a positive id also guards the cast: -1 would otherwise be looked up as
      // 4294967295.
      HeroUnitPtr unit = slot->heroID > 0 ? GetHeroUnit(static_cast<std::uint32_t>(slot->heroID)) : nullptr;
      // Has to precede SortUnits, which reads location. The unit is shared with _heroDic, so the
      // new location remains on the hero after this call.
      if (unit) unit->location = slot->location;
      units.push_back(std::move(unit));
    }
  }
  SortUnits(units);
  return units;
}

HeroUnitList CSHeroData::GetFightingHeroUntis2() const {
  HeroUnitList fighting;
  // Keeps HS_FIGHTING units only, which leaves out reinforcements and empty slots.
  for (auto& unit : GetFightingHeroUntis(0))
    if (unit && unit->state == HERO_STATE::HS_FIGHTING) fighting.push_back(unit);
  return fighting;
}

const PlusAttList& CSHeroData::GetLeaderPlusAtt() {
  const FightLink& fight = FightLink::Current();
  if (!fight.IsLeaderPlusAtt() || !leaderPlusAttList.empty()) return leaderPlusAttList;
  // ProvingGroundHeroes is unsorted, so in that mode the leader is the first heroRealInfos entry
  // rather than the one with the lowest location.
  return BuildLeader(fight.functionType() == FunctionType::CBT_ProvingGrouds ? ProvingGroundHeroes()
                                                                             : GetFightingHeroUntis(0));
}

const PlusAttList& CSHeroData::GetReinPlusAtts() {
  if (!FightLink::Current().IsReinPlusAtt() || !reinPlusAttList.empty()) return reinPlusAttList;
  return BuildRein(GetFightingHeroUntis(0));
}

// Copies values into new replay objects, so later changes to the live units do not reach the
// record. hurt and anger are not set here and start at 0.
std::shared_ptr<ReplayOtherPlayer> CSOtherPlayer::GetRECOtherPlayer() const {
  auto record = std::make_shared<ReplayOtherPlayer>();
  record->roleId = roleId;
  record->name = name;
  record->power = power;
  if (heroInfoList)
    for (const auto& unit : *heroInfoList) {
      if (!unit) continue;
      auto hero = std::make_shared<ReplayHeroUnit>();
      hero->id = unit->id();
      hero->hp = static_cast<float>(unit->hp);
      hero->lv = unit->lv;
      hero->movespeed = unit->movespeed;
      record->heroInfoList.push_back(std::move(hero));
    }
  return record;
}

std::int32_t CSOtherPlayer::GetCSPVPRobotNPCLevelById(std::int32_t id) const {
  if (robotNpcs)
    for (const auto& robot : *robotNpcs)
      if (robot && robot->npcId == id) return robot->level;
  // 0 stands for "no such robot", the same answer as for a robot whose level is 0.
  return 0;
}

HeroUnitPtr CSOtherPlayer::GetHeroInfo(std::uint32_t heroID) const {
  if (heroInfoList)
    for (const auto& unit : *heroInfoList)
      if (unit && unit->id() == heroID) return unit;
  return nullptr;
}

// The caller receives its own list, but the units in it are the model's.
HeroUnitList CSOtherPlayer::GetHeroInfos() const { return UnitsOf(heroInfoList); }

HeroUnitPtr CSProvingGroundData::GetHeroUnit(std::uint32_t id) const {
  if (heroRealInfos)
    for (const auto& info : *heroRealInfos)
      if (info && info->heroUnit && info->heroUnit->id() == id) return info->heroUnit;
  return nullptr;
}

std::int32_t CSProvingGroundData::GetCSPVPRobotNPCLevelById(std::int32_t id) const {
  if (robotNpcs)
    for (const auto& robot : *robotNpcs)
      if (robot && robot->npcId == id) return robot->level;
  return 0;
}

}  // namespace game
