// The player and opponent models the script layer fills, and how a fight lists both sides and builds the leader
// and reinforcement bonuses from them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/hero_unit.h"

namespace game {

class monstersCfg;
struct ReplayOtherPlayer;

using PlusAttPtr = std::shared_ptr<CSPlusAtt>;
using PlusAttList = std::vector<PlusAttPtr>;
using PlusAttDic = std::unordered_map<std::string, PlusAttPtr>;

// Lists of units sort by location; a null entry goes last. Equal locations keep their order.
void SortUnits(HeroUnitList& units);

class CSDevilSkillData : public wf::Object {
 public:
  std::optional<std::string> skills, skillLvs, ais;  // none until sent; the text "null" may stand in skills
  float atkPower = 0, hp = 0, PD = 0, MD = 0;
  // A fresh record, filled from the object's optional keys; null leaves it fresh.
  static std::shared_ptr<CSDevilSkillData> FromJson(const nlohmann::ordered_json& value);
};

class CSPVPRobotNPC : public wf::Object {
 public:
  explicit CSPVPRobotNPC(const nlohmann::ordered_json& json);
  std::int32_t npcId = 0, level = 0, viewLevel = 0, viewGrade = 0, star = 0, evolve = 0, nuqi = 0, intelligence = 0,
               residualHp = 0, residualMp = 0;
  monstersCfg* monsterCfg = nullptr;
};
using RobotList = std::vector<std::shared_ptr<CSPVPRobotNPC>>;

class CSOtherPlayer : public wf::Object {
 public:
  CSOtherPlayer() = default;
  explicit CSOtherPlayer(const nlohmann::ordered_json& json);

  std::shared_ptr<ReplayOtherPlayer> GetRECOtherPlayer() const;
  std::int32_t GetCSPVPRobotNPCLevelById(std::int32_t id) const;
  HeroUnitPtr GetHeroInfo(std::uint32_t heroID) const;
  HeroUnitList GetHeroInfos() const;

  std::uint32_t roleId = 0;
  std::string name, icon;
  std::uint32_t rank = 0, lv = 0, exp = 0, power = 0, uPower = 0;
  std::uint32_t type = 0;  // 1: a robot opponent
  std::optional<HeroUnitList> heroInfoList;
  std::optional<RobotList> robotNpcs;
  std::shared_ptr<CSDevilSkillData> devilSkillData = std::make_shared<CSDevilSkillData>();
};

// The side's leader and reinforcement bonuses, built at most once per load.
class BonusLists {
 public:
  PlusAttList leaderPlusAttList;
  PlusAttDic leaderPlusAttDic;
  PlusAttList reinPlusAttList;
  PlusAttDic reinPlusAttDic;

  void Reset();
  PlusAttPtr GetLearerAttUnit(const std::string& key) const;
  PlusAttPtr GetReinAttUnit(const std::string& key) const;

 protected:
  const PlusAttList& BuildLeader(const HeroUnitList& lineUp);
  const PlusAttList& BuildRein(const HeroUnitList& lineUp);
};

class CSPlayerData : public wf::Object, public ICSData, public BonusLists {
 public:
  class FightingPos : public wf::Object {
   public:
    FightingPos() = default;
    FightingPos(std::uint32_t location, std::int32_t heroID) : location(location), heroID(heroID) {}
    std::uint32_t location = 0;
    std::int32_t heroID = 0;  // 0 or less: an empty slot
  };

  void LoadData(const std::string& jsonStr) override;
  void UnLoadData() override { Fighting.reset(); }

  bool IsPVPRobat() const;
  // The opponent's units, sorted; errors are logged and the units found so far returned.
  HeroUnitList GetMonsterUnits() const;
  const PlusAttList& GetLeaderPlusAtt();
  const PlusAttList& GetReinPlusAtts();

  std::uint32_t ID = 0;
  std::string name, icon;
  std::uint32_t rank = 0, lv = 0, exp = 0, power = 0, uPower = 0;
  std::optional<std::vector<std::shared_ptr<FightingPos>>> Fighting;
  std::shared_ptr<CSOtherPlayer> currentOtherPlayer;
  std::shared_ptr<CSDevilSkillData> devilSkillData = std::make_shared<CSDevilSkillData>();
};

class CSHeroData : public wf::Object, public ICSData, public BonusLists {
 public:
  void LoadData(const std::string& jsonStr) override;
  void UnLoadData() override {}

  HeroUnitPtr GetHeroUnit(std::uint32_t id) const;
  HeroUnitList GetHeroInfos() const { return _heroList; }
  HeroUnitList GetFightingHeroUntis(std::int32_t fuctionType) const;
  HeroUnitList GetFightingHeroUntis2() const;
  const PlusAttList& GetLeaderPlusAtt();
  const PlusAttList& GetReinPlusAtts();

  HeroUnitList _heroList;
  std::unordered_map<std::uint32_t, HeroUnitPtr> _heroDic;
};

class CSAISPlayerData : public wf::Object {
 public:
  CSAISPlayerData() = default;
  explicit CSAISPlayerData(const nlohmann::ordered_json& json);
  std::uint32_t roleId = 0;
  std::string name, unionName, icon;
  std::uint32_t rank = 0, lv = 0, vipLv = 0, exp = 0, power = 0, serviceId = 0;
  std::string serviceName;
  std::optional<HeroUnitList> heroGroups;
};

class CSArenaInterServiceData : public wf::Object {
 public:
  void LoadData(const std::string& jsonStr);
  std::shared_ptr<CSAISPlayerData> enemyPlayerData;
  std::shared_ptr<CSAISPlayerData> ourPlayerData;
};

class CSProvingGroundsHeroData : public wf::Object {
 public:
  explicit CSProvingGroundsHeroData(const nlohmann::ordered_json& json);
  HeroUnitPtr heroUnit;
  std::uint32_t hp = 0;
  std::uint32_t anger = 0;
};

class CSProvingGroundData : public wf::Object, public ICSData {
 public:
  void LoadData(const std::string& jsonStr) override;
  void UnLoadData() override {}
  HeroUnitPtr GetHeroUnit(std::uint32_t id) const;
  std::int32_t GetCSPVPRobotNPCLevelById(std::int32_t id) const;

  std::optional<std::vector<std::shared_ptr<CSProvingGroundsHeroData>>> heroRealInfos;
  std::optional<RobotList> robotNpcs;
};

}  // namespace game
