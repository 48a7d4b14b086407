// The player and opponent models' JSON: keys in the order they are read.
#include <nlohmann/json.hpp>

#include "data/cs_datacfg_manager.h"
#include "data/data_log.h"
#include "data/json_read.h"
#include "data/player_data.h"

namespace game {

namespace {

using json::Json;

// "Maybe null" arrays of units: null or empty leaves the list absent.
std::optional<HeroUnitList> HeroesOrNone(const Json& o, std::string_view key) {
  const Json* list = json::ArrayOrNull(o, key);
  if (!list || list->empty()) return std::nullopt;
  HeroUnitList units;
  units.reserve(list->size());
  // An entry that fails to parse throws here, while units is still local, so the caller's list
  // field is never assigned a half-built list.
  for (const Json& entry : *list) units.push_back(std::make_shared<CSHeroUnit>(entry));
  return units;
}

// Works like HeroesOrNone, but for robots: the result is either absent or holds at least one
// robot, so an engaged optional never wraps an empty list.
std::optional<RobotList> RobotsOrNone(const Json& o, std::string_view key) {
  const Json* list = json::ArrayOrNull(o, key);
  if (!list || list->empty()) return std::nullopt;
  RobotList robots;
  robots.reserve(list->size());
  for (const Json& entry : *list) robots.push_back(std::make_shared<CSPVPRobotNPC>(entry));
  return robots;
}

}  // namespace

// A null value yields an object with its defaults, while a number, string or array throws. The
// result is therefore never a null pointer.
std::shared_ptr<CSDevilSkillData> CSDevilSkillData::FromJson(const Json& value) {
  auto data = std::make_shared<CSDevilSkillData>();
  if (!value.is_object()) {
    if (!value.is_null()) throw ModelLoadError("JSON key \"devilSkillData\": not an object");
    return data;
  }
  // Each key is paired with the address of its field, so a new key needs just one more pair.
  // Absent keys are skipped and the field keeps its default.
  for (auto [key, field] : {std::pair{"skills", &data->skills}, {"skillLvs", &data->skillLvs}, {"ais", &data->ais}})
    if (json::Has(value, key)) *field = json::TextAt(value, key);
  for (auto [key, field] :
       {std::pair{"atkPower", &data->atkPower}, {"hp", &data->hp}, {"PD", &data->PD}, {"MD", &data->MD}})
    if (json::Has(value, key)) *field = json::FloatAt(value, key);
  return data;
}

// npcId is read unconditionally because the robot is identified by it; the nine other numbers may
// be missing and then keep their member defaults.
CSPVPRobotNPC::CSPVPRobotNPC(const Json& o) {
  npcId = json::IntAt(o, "npcId");
  for (auto [key, field] : {std::pair{"level", &level},
                            {"star", &star},
                            {"viewLevel", &viewLevel},
                            {"evolve", &evolve},
                            {"nuqi", &nuqi},
                            {"viewGrade", &viewGrade},
                            {"intelligence", &intelligence},
                            {"residualHp", &residualHp},
                            {"residualMp", &residualMp}})
    if (json::Has(o, key)) *field = json::IntAt(o, key);
  // Must come after npcId is read, since the row is looked up by that id.
  monsterCfg = CSDatacfgManager::Instance().GetmonstersCfg(npcId);
}

CSOtherPlayer::CSOtherPlayer(const Json& o) {
  roleId = json::UIntAt(o, "roleId");
  name = json::TextAt(o, "name");
  icon = json::TextAt(o, "icon");
  for (auto [key, field] :
       {std::pair{"rank", &rank}, {"lv", &lv}, {"exp", &exp}, {"power", &power}, {"uPower", &uPower}, {"type", &type}})
    *field = json::UIntAt(o, key);
  // The block goes through the same FromJson as the player's own, so both sides follow one rule
  // for missing keys.
  devilSkillData = CSDevilSkillData::FromJson(json::Required(o, "devilSkillData"));
  heroInfoList = HeroesOrNone(o, "heroInfoList");
  robotNpcs = RobotsOrNone(o, "robotNpcs");
}

// Fields are assigned as they are read, so an exception part way leaves the earlier ones new and
// the later ones old. The caller has to treat a throw as a failed load, not as "nothing changed".
void CSPlayerData::LoadData(const std::string& jsonStr) {
  Json o = json::ParseObject(jsonStr);
  ID = json::UIntAt(o, "ID");
  name = json::TextAt(o, "name");
  icon = json::TextAt(o, "icon");
  for (auto [key, field] :
       {std::pair{"rank", &rank}, {"lv", &lv}, {"exp", &exp}, {"power", &power}, {"uPower", &uPower}})
    *field = json::UIntAt(o, key);
  devilSkillData = CSDevilSkillData::FromJson(json::Required(o, "devilSkillData"));
  // Slots collect in a local vector and replace Fighting in one move, so a bad entry leaves the
  // previous line-up whole.
  std::vector<std::shared_ptr<FightingPos>> slots;
  for (const Json& entry : json::ArrayAt(o, "Fighting"))
    slots.push_back(std::make_shared<FightingPos>(json::UIntAt(entry, "location"), json::IntAt(entry, "heroID")));
  Fighting = std::move(slots);
  // other refers into o, so o has to outlive the construction of the opponent below.
  const Json& other = json::Required(o, "currentOtherPlayer");
  std::string otherText = json::TextForm(other);
  datalog::Info(otherText);
  // The text form decides whether there is an opponent: when it is empty, no CSOtherPlayer is
  // built from this JSON.
  if (!otherText.empty()) currentOtherPlayer = std::make_shared<CSOtherPlayer>(other);
  // Drops the bonuses computed from the previous line-up. The bonus getters rebuild only when
  // their list is empty, so without this they would go on returning the old values.
  Reset();
}

void CSHeroData::LoadData(const std::string& jsonStr) {
  Json o = json::ParseObject(jsonStr);
  const Json& list = json::ArrayAt(o, "heroList");
  // Filled as read: a bad hero leaves the heroes before it, as every model's failed load does.
  _heroList.clear();
  // List and dictionary are cleared and filled together because they hold the same unit objects: a
  // change made through one is seen through the other.
  _heroDic.clear();
  for (const Json& entry : list) {
    auto unit = std::make_shared<CSHeroUnit>(entry);
    _heroList.push_back(unit);
    // emplace refuses an id that is already present, so ids 5, 7, 5 throw on the third entry
    // instead of letting one hero hide another in lookups by id.
    if (!_heroDic.emplace(unit->id(), unit).second)
      throw ModelLoadError("heroList holds hero " + std::to_string(unit->id()) + " twice");
  }
  Reset();
}

CSAISPlayerData::CSAISPlayerData(const Json& o) {
  roleId = json::UIntAt(o, "roleId");
  name = json::TextAt(o, "name");
  icon = json::TextAt(o, "icon");
  for (auto [key, field] : {std::pair{"rank", &rank}, {"lv", &lv}, {"exp", &exp}, {"power", &power}})
    *field = json::UIntAt(o, key);
  serviceId = json::UIntAt(o, "serviceId");
  serviceName = json::TextAt(o, "serviceName");
  heroGroups = HeroesOrNone(o, "heroGroups");
}

void CSArenaInterServiceData::LoadData(const std::string& jsonStr) {
  Json o = json::ParseObject(jsonStr);
  // Each side is a freshly built object, so code still holding the earlier pointer keeps the
  // earlier data.
  enemyPlayerData = std::make_shared<CSAISPlayerData>(json::ObjectAt(o, "enemyPlayerData"));
  ourPlayerData = std::make_shared<CSAISPlayerData>(json::ObjectAt(o, "ourPlayerData"));
}

CSProvingGroundsHeroData::CSProvingGroundsHeroData(const Json& o) {
  hp = json::UIntAt(o, "hp");
  anger = json::UIntAt(o, "anger");
  // make_shared never returns null, so an entry built by this constructor has a hero unit.
  heroUnit = std::make_shared<CSHeroUnit>(json::ObjectAt(o, "heroUnitCsObj"));
}

void CSProvingGroundData::LoadData(const std::string& jsonStr) {
  Json o = json::ParseObject(jsonStr);
  // Replaces the robots only when the JSON brings at least one; a null or empty list leaves the
  // current robots in place. The heroes below follow the same rule.
  if (auto robots = RobotsOrNone(o, "trialRobots")) robotNpcs = std::move(robots);
  const Json* heroes = json::ArrayOrNull(o, "heroRealInfo");
  if (heroes && !heroes->empty()) {
    std::vector<std::shared_ptr<CSProvingGroundsHeroData>> infos;
    for (const Json& entry : *heroes) infos.push_back(std::make_shared<CSProvingGroundsHeroData>(entry));
    // Assigned after every entry has been built, so a bad hero does not disturb the list already
    // held.
    heroRealInfos = std::move(infos);
  }
}

}  // namespace game
