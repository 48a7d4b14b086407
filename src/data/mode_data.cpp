// The mode models' JSON loaders and the queries the fight builders ask of them.
#include "data/mode_data.h"

#include <nlohmann/json.hpp>

#include "data/cs_datacfg_manager.h"
#include "data/data_log.h"
#include "data/json_read.h"
#include "data/misc_cfg.h"
#include "data/story_cfg.h"

namespace game {

namespace {

using json::Json;

// Keeps a JSON null apart from an empty array: null gives no list, [] gives a list of size 0. Each
// element goes to T's constructor, and a failure there leaves the function with no partial result.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> EntriesOrNone(const Json& o, std::string_view key) {
  const Json* list = json::ArrayOrNull(o, key);
  if (!list) return std::nullopt;
  std::vector<std::shared_ptr<T>> entries;
  entries.reserve(list->size());
  for (const Json& entry : *list) entries.push_back(std::make_shared<T>(entry));
  return entries;
}

// A TextString row with no arguments to fill: escaped braces unfold, a placeholder makes it fail (empty).
std::string UiText(std::int32_t key) {
  TextStringCfg* row = CSDatacfgManager::Instance().GetTextStringCfg(key);
  if (!row) return {};
  std::string out;
  const std::string& text = row->value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A doubled brace yields one and skips its twin, so "a{{b}}" becomes "a{b}". The length test
    // keeps a brace at the very end from being compared with a character past it.
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      out += c;
      ++i;
    } else if (c == '{' || c == '}') {
      // A single brace discards what was built so far: "x{0}" gives the empty text, not "x".
      return {};
    } else {
      out += c;
    }
  }
  return out;
}

// Carries each value in the third argument of CSPlusAtt and leaves the second at 0. No list gives
// an empty result, and null entries are skipped.
PlusAttList PercentBonuses(const std::optional<std::vector<std::shared_ptr<CSCampFightAddAttributeData>>>& list) {
  PlusAttList bonuses;
  if (list)
    for (const auto& entry : *list)
      if (entry)
        bonuses.push_back(std::make_shared<CSPlusAtt>(entry->key, 0, static_cast<std::uint32_t>(entry->value)));
  return bonuses;
}

}  // namespace

CSCheckPointUnit::CSCheckPointUnit(std::uint32_t checkId) : id(checkId) {
  cfg = CSDatacfgManager::Instance().GetcheckpointCfg(static_cast<std::int32_t>(id));
}

void CSLevelDate::LoadData(const std::string& jsonStr) {
  Json o = json::ParseObject(jsonStr);
  auto unit = std::make_shared<CSCheckPointUnit>(json::UIntAt(o, "id"));
  // The unit is installed before its other fields are read, so a bad later key throws with the new
  // unit in place, holding its id and row and the fields read so far.
  checkpointUnit = unit;
  unit->stars = json::UIntAt(o, "stars");
  unit->surpEnterCount = json::UIntAt(o, "surpEnterCount");
  unit->state = static_cast<CHECK_POINT_STATE>(json::IntAt(o, "state"));
}

CSRobOtherPlayer::CSRobOtherPlayer(const Json& o) {
  roleId = json::UIntAt(o, "roleId");
  name = json::TextAt(o, "name");
  icon = json::TextAt(o, "icon");
  // The first entry spells out std::pair to fix the element type for the rest. All fields in the
  // table must therefore be std::uint32_t members.
  for (auto [key, field] :
       {std::pair{"rank", &rank}, {"lv", &lv}, {"exp", &exp}, {"power", &power}, {"uPower", &uPower}})
    *field = json::UIntAt(o, key);
  for (const Json& entry : json::ArrayAt(o, "heroInfoList"))
    heroInfoList.push_back(std::make_shared<CSHeroUnit>(entry));
}

HeroUnitPtr CSRobOtherPlayer::GetHeroInfo(std::uint32_t heroID) const {
  for (const auto& unit : heroInfoList)
    if (unit && unit->id() == heroID) return unit;
  return nullptr;
}

void CSRobData::LoadData(const std::string& jsonStr) {
  Json o = json::ParseObject(jsonStr);
  const Json& other = json::Required(o, "robOtherPlayer");
  // A null or empty text means no opponent was sent, and the one from an earlier load stays, as
  // UnLoadData keeps it too.
  if (!json::TextForm(other).empty()) robOtherPlayer = std::make_shared<CSRobOtherPlayer>(other);
}

void CSKruunuData::LoadData(const std::string& jsonStr) {
  Json o = json::ParseObject(jsonStr);
  std::vector<std::shared_ptr<CSAttrBuffData>> buffs;
  for (const Json& entry : json::ArrayAt(o, "attrBuffData")) {
    auto buff = std::make_shared<CSAttrBuffData>();
    buff->buffID = json::UIntAt(entry, "buffID");
    buff->buffCount = json::UIntAt(entry, "buffCount");
    buffs.push_back(std::move(buff));
  }
  // Replaced only once every entry has been read, so a bad entry throws and leaves the former
  // buffs in force.
  attrBuffs = std::move(buffs);
}

// Each buff adds value times count under each attribute it names. A value1 of 5 with a count of 3
// adds 15 to buff1's sum, and the same name in buff2 adds to that sum as well. Buffs without a row
// are logged and skipped.
std::map<std::string, std::int32_t> CSKruunuData::GetBuffAttrDic() const {
  std::map<std::string, std::int32_t> sums;
  if (!attrBuffs) return sums;
  for (const auto& buff : *attrBuffs) {
    towerbuffCfg* row =
        buff ? CSDatacfgManager::Instance().GettowerbuffCfg(static_cast<std::int32_t>(buff->buffID)) : nullptr;
    if (!row) {
      datalog::Error("tower buff " + std::to_string(buff ? buff->buffID : 0) + " has no towerbuff row");
      continue;
    }
    auto count = static_cast<std::int32_t>(buff->buffCount);
    if (!row->buff1.empty()) sums[row->buff1] += row->value1 * count;
    if (!row->buff2.empty()) sums[row->buff2] += row->value2 * count;
  }
  return sums;
}

PlusAttList CSKruunuData::GetPlusAttList() const {
  PlusAttList entries;
  // Serves only to find an attribute's entry again. It shares the pointers with entries, so adding
  // through it changes the returned list, while entries alone keeps the order.
  std::map<std::string, PlusAttPtr> byKey;
  if (!attrBuffs) return entries;
  for (const auto& buff : *attrBuffs) {
    towerbuffCfg* row =
        buff ? CSDatacfgManager::Instance().GettowerbuffCfg(static_cast<std::int32_t>(buff->buffID)) : nullptr;
    if (!row) {
      datalog::Error("tower buff " + std::to_string(buff ? buff->buffID : 0) + " has no towerbuff row");
      continue;
    }
    struct Slot {
      // Refers to the text in the row instead of copying it; a Slot does not outlive the loop
      // below.
      const std::string& key;
      std::int32_t relative, fixed;
    };
    for (const Slot& slot :
         {Slot{row->buff1, row->value1, row->fixed_value1}, Slot{row->buff2, row->value2, row->fixed_value2}}) {
      if (slot.key.empty()) continue;
      PlusAttPtr& entry = byKey[slot.key];
      if (!entry) {
        entry = std::make_shared<CSPlusAtt>(slot.key, 0, 0);
        entries.push_back(entry);
      }
      auto count = static_cast<std::int64_t>(buff->buffCount);
      // The choice is made per slot, not per attribute. With a count of 3, relative 5 and fixed
      // 100 add 15 to valuePer and ignore the 100; relative 0 and fixed 100 add 300 to value. One
      // entry can thus collect both kinds from different buffs.
      if (slot.relative > 0)
        entry->valuePer += static_cast<std::uint32_t>(slot.relative * count);
      else
        entry->value += static_cast<std::uint32_t>(slot.fixed * count);
    }
  }
  return entries;
}

CSGuideVO::CSGuideVO(const Json& o) {
  guideId = json::IntAt(o, "guideId");
  cfg = CSDatacfgManager::Instance().GetguideCfg(guideId);
  isFinished = json::BoolAt(o, "isFinished");
}

void CSGuideData::LoadData(const std::string& jsonStr) {
  Json o = json::ParseObject(jsonStr);
  std::vector<GuidePtr> guides;
  for (const Json& entry : json::ArrayAt(o, "guideList")) guides.push_back(std::make_shared<CSGuideVO>(entry));
  guideList = std::move(guides);
  // Must follow the assignment above, because it picks the waiting guides out of guideList.
  AssinGuideVOListByNpcId();
}

void CSGuideData::UnLoadData() { guideList.reset(); }

// Only guides with a table row and a non-zero npcId can wait for an NPC. This is why
// CanTriggerNpcHpGuide turns down npcId 0 at once.
void CSGuideData::AssinGuideVOListByNpcId() {
  if (!guideList) return;
  for (const auto& guide : *guideList)
    if (guide && guide->cfg && guide->cfg->npcId != 0) finishList.push_back(guide);
}

// Answers true at most once per waiting entry, since the match is removed. With npcHp 50, a preHp
// of 60 does not trigger and 50 or less does. If several entries match, the first in the list goes
// and the others wait for later calls.
bool CSGuideData::CanTriggerNpcHpGuide(std::int32_t npcId, std::int32_t preHp) {
  if (npcId == 0) return false;
  for (auto it = finishList.begin(); it != finishList.end(); ++it) {
    const GuidePtr& guide = *it;
    if (guide && guide->cfg && guide->cfg->npcId == npcId && guide->cfg->npcHp >= preHp) {
      // The erase invalidates the iterator and the guide reference, so the method returns without
      // using either again.
      finishList.erase(it);
      return true;
    }
  }
  return false;
}

CSBossUnit::CSBossUnit(const Json& o) {
  bossId = json::TextAt(o, "bossId");
  for (auto [key, field] : {std::pair{"type", &type},
                            {"progress", &progress},
                            {"isOwner", &isOwner},
                            {"invited", &invited},
                            {"lv", &lv},
                            {"hp", &hp},
                            {"monsterID", &monsterID},
                            {"survivalTime", &survivalTime},
                            {"maxHp", &maxHp}})
    *field = json::UIntAt(o, key);
}

void CSBossData::LoadData(const std::string& jsonStr) {
  // The unit is complete before it is assigned, so a failed read keeps the previous boss.
  CurBossUnit = std::make_shared<CSBossUnit>(json::ParseObject(jsonStr));
}

CSShiliBossUnit::CSShiliBossUnit(const Json& o) {
  bossId = json::TextAt(o, "bossId");
  for (auto [key, field] : {std::pair{"progress", &progress},
                            {"hp", &hp},
                            {"monsterID", &monsterID},
                            {"maxHp", &maxHp},
                            {"buffID", &buffID}})
    *field = json::UIntAt(o, key);
}

void CSShiliBossData::LoadData(const std::string& jsonStr) {
  CurShiliBossUnit = std::make_shared<CSShiliBossUnit>(json::ParseObject(jsonStr));
}

void CSFightforData::LoadData(const std::string& jsonStr) {
  datalog::Info(jsonStr);
  Json o = json::ParseObject(jsonStr);
  isRealMan = json::BoolAt(o, "isRealMan");
  // Against a real player these two keys are not read and may be absent; monsterIdArr and level
  // then keep their earlier values, so check isRealMan before using them.
  if (!isRealMan) {
    if (const Json* ids = json::ArrayOrNull(o, "monsterIdArr")) {
      std::vector<std::int32_t> monsters;
      // Elements have no key of their own, so an error names the array.
      for (const Json& id : *ids) monsters.push_back(json::Int(id, "monsterIdArr"));
      monsterIdArr = std::move(monsters);
    } else {
      monsterIdArr.reset();
    }
    level = json::IntAt(o, "level");
  }
  playerName = json::TextAt(o, "playerName");
  power = json::IntAt(o, "power");
  country = json::IntAt(o, "country");
  addAttributeKey = json::TextAt(o, "addAttributeKey");
  addAttributeValue = json::IntAt(o, "addAttributeValue");
  ownCountry = json::IntAt(o, "ownCountry");
  ownAddAttributeKey = json::TextAt(o, "ownAddAttributeKey");
  ownAddAttributeValue = json::IntAt(o, "ownAddAttributeValue");
}

std::string CSFightforData::GetCountryName() const {
  static constexpr std::int32_t kCountryRows[] = {4010, 4011, 4012, 4013};
  // Countries 1 to 4 map to indexes 0 to 3, so 3 picks row 4012. Any other number uses row 33, and
  // the range test also guards the array access.
  return UiText(ownCountry >= 1 && ownCountry <= 4 ? kCountryRows[ownCountry - 1] : 33);
}

// Built from the own pair of key and value; GetFightForOtherPlusAtt does the same with the pair
// lacking the own prefix. Each call makes a new one-entry list.
PlusAttList CSFightforData::GetFightForPlusAtt() const {
  return {std::make_shared<CSPlusAtt>(ownAddAttributeKey, 0, static_cast<std::uint32_t>(ownAddAttributeValue))};
}

PlusAttList CSFightforData::GetFightForOtherPlusAtt() const {
  return {std::make_shared<CSPlusAtt>(addAttributeKey, 0, static_cast<std::uint32_t>(addAttributeValue))};
}

CSCampFightMonsterData::CSCampFightMonsterData(const Json& o) {
  id = json::IntAt(o, "id");
  level = json::IntAt(o, "level");
  attLevel = json::IntAt(o, "attLevel");
}

CSCampFightAddAttributeData::CSCampFightAddAttributeData(const Json& o) {
  key = json::TextAt(o, "key");
  value = json::IntAt(o, "value");
}

void CSCampfightData::Clear() {
  monsterList.reset();
  attributeList.reset();
  enemyAttributeList.reset();
}

void CSCampfightData::LoadData(const std::string& jsonStr) {
  // Clearing before the parse means that a failed load leaves no lists from the previous fight. It
  // also leaves monsterList unset when isRealMan is false, as the key is then not read.
  Clear();
  Json o = json::ParseObject(jsonStr);
  isRealMan = json::BoolAt(o, "isRealMan");
  if (isRealMan) monsterList = EntriesOrNone<CSCampFightMonsterData>(o, "monsterList");
  attributeList = EntriesOrNone<CSCampFightAddAttributeData>(o, "attributeList");
  enemyAttributeList = EntriesOrNone<CSCampFightAddAttributeData>(o, "enemyAttributeList");
  country = json::IntAt(o, "country");
  // The value goes into the second argument here, while PercentBonuses fills the third for the
  // attribute lists.
  plusAtt = std::make_shared<CSPlusAtt>(json::TextAt(o, "key"), json::UIntAt(o, "value"), 0);
  enemyCountry = json::IntAt(o, "enemyCountry");
  enemyPlusAtt = std::make_shared<CSPlusAtt>(json::TextAt(o, "enemyKey"), json::UIntAt(o, "enemyValue"), 0);
}

std::vector<std::int32_t> CSCampfightData::GetMonsterIds() const {
  std::vector<std::int32_t> ids;
  if (monsterList)
    for (const auto& monster : *monsterList)
      if (monster) ids.push_back(monster->id);
  return ids;
}

// The first monster with the id decides: isView selects level, otherwise attLevel is returned.
std::int32_t CSCampfightData::GetMonsterLevel(std::int32_t id, bool isView) const {
  if (monsterList)
    for (const auto& monster : *monsterList)
      if (monster && monster->id == id) return isView ? monster->level : monster->attLevel;
  datalog::Info("阵营战敌方阵容链表中没有ID：" + std::to_string(id) + "的武将。");
  return 1;
}

PlusAttList CSCampfightData::GetAttPlus() const { return PercentBonuses(attributeList); }
PlusAttList CSCampfightData::GetEnemyAttPlus() const { return PercentBonuses(enemyAttributeList); }

}  // namespace game
