// The models of the play modes that need data beyond the player and the opponent: the entered checkpoint, rob,
// tower, guides, the two bosses, fight-for, camp fight and the daily turntable, plus a fight's result record.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/game_enums.h"
#include "data/hero_unit.h"
#include "data/player_data.h"

namespace game {

class checkpointCfg;
class guideCfg;

class CSCheckPointUnit : public wf::Object {
 public:
  explicit CSCheckPointUnit(std::uint32_t checkId);
  checkpointCfg* cfg = nullptr;
  std::uint32_t id = 0, stars = 0, surpEnterCount = 0;
  CHECK_POINT_STATE state{};
};

class CSLevelDate : public wf::Object, public ICSData {
 public:
  void LoadData(const std::string& jsonStr) override;
  void UnLoadData() override { checkpointUnit.reset(); }
  std::shared_ptr<CSCheckPointUnit> checkpointUnit;
};

// A fight's result, handed to the script layer with "GAMEWIN".
class CSCheckFinishData : public wf::Object {
 public:
  std::uint32_t stars = 0, starStatus = 0, bossHp = 0, bossHpPer = 0;
};

class CSRobOtherPlayer : public wf::Object {
 public:
  explicit CSRobOtherPlayer(const nlohmann::ordered_json& json);
  HeroUnitPtr GetHeroInfo(std::uint32_t heroID) const;
  std::uint32_t roleId = 0;
  std::string name, icon;
  std::uint32_t rank = 0, lv = 0, exp = 0, power = 0, uPower = 0;
  HeroUnitList heroInfoList;
};

class CSRobData : public wf::Object, public ICSData {
 public:
  void LoadData(const std::string& jsonStr) override;
  void UnLoadData() override {}
  std::shared_ptr<CSRobOtherPlayer> robOtherPlayer;
};

class CSStoryData : public wf::Object {};

class CSAttrBuffData : public wf::Object {
 public:
  std::uint32_t buffID = 0;
  std::uint32_t buffCount = 0;
};

class CSKruunuData : public wf::Object {
 public:
  void LoadData(const std::string& jsonStr);
  // Relative values only, summed per attribute.
  std::map<std::string, std::int32_t> GetBuffAttrDic() const;
  // One entry per attribute in the order first met: relative values where positive, else fixed ones.
  PlusAttList GetPlusAttList() const;
  std::optional<std::vector<std::shared_ptr<CSAttrBuffData>>> attrBuffs;
};

class CSGuideVO : public wf::Object {
 public:
  explicit CSGuideVO(const nlohmann::ordered_json& json);
  explicit CSGuideVO(std::int32_t id) : guideId(id) {}
  guideCfg* cfg = nullptr;
  std::int32_t guideId = 0;
  bool isFinished = false;
};
using GuidePtr = std::shared_ptr<CSGuideVO>;

class CSGuideData : public wf::Object, public ICSData {
 public:
  void LoadData(const std::string& jsonStr) override;
  void UnLoadData() override;
  void AssinGuideVOListByNpcId();
  bool CanTriggerNpcHpGuide(std::int32_t npcId, std::int32_t preHp);
  std::optional<std::vector<GuidePtr>> guideList;
  std::vector<GuidePtr> finishList;  // guides waiting for an NPC-HP trigger
};

class CSBossUnit : public wf::Object {
 public:
  explicit CSBossUnit(const nlohmann::ordered_json& json);
  std::string bossId;
  std::uint32_t type = 0, progress = 0, isOwner = 0, invited = 0, lv = 0, hp = 0, monsterID = 0, survivalTime = 0,
                maxHp = 0;
};

class CSBossData : public wf::Object, public ICSData {
 public:
  void LoadData(const std::string& jsonStr) override;
  void UnLoadData() override { CurBossUnit.reset(); }
  std::shared_ptr<CSBossUnit> CurBossUnit;
};

class CSShiliBossUnit : public wf::Object {
 public:
  explicit CSShiliBossUnit(const nlohmann::ordered_json& json);
  std::string bossId;
  std::uint32_t progress = 0, hp = 0, monsterID = 0, maxHp = 0, buffID = 0;
};

class CSShiliBossData : public wf::Object, public ICSData {
 public:
  void LoadData(const std::string& jsonStr) override;
  void UnLoadData() override { CurShiliBossUnit.reset(); }
  std::shared_ptr<CSShiliBossUnit> CurShiliBossUnit;
};

class CSFightforData : public wf::Object, public ICSData {
 public:
  void LoadData(const std::string& jsonStr) override;
  void UnLoadData() override {}
  void Clear() { monsterIdArr.reset(); }
  std::string GetCountryName() const;
  PlusAttList GetFightForPlusAtt() const;
  PlusAttList GetFightForOtherPlusAtt() const;

  bool isRealMan = false;  // false: the opponents are the monsters of monsterIdArr at level
  std::string playerName;
  std::int32_t power = 0;
  std::optional<std::vector<std::int32_t>> monsterIdArr;
  std::int32_t level = 0, country = 0;
  std::string addAttributeKey;
  std::int32_t addAttributeValue = 0, ownCountry = 0;
  std::string ownAddAttributeKey;
  std::int32_t ownAddAttributeValue = 0;
};

class CSDailyTurntableData : public wf::Object {
 public:
  static constexpr std::int32_t MAX_ZHUANPAN_COUNT = 5;
  std::int32_t npcType = 0, NumIndex = 0, SurpCount = 0;
};

class CSCampFightMonsterData : public wf::Object {
 public:
  explicit CSCampFightMonsterData(const nlohmann::ordered_json& json);
  std::int32_t id = 0, level = 0, attLevel = 0;
};

class CSCampFightAddAttributeData : public wf::Object {
 public:
  explicit CSCampFightAddAttributeData(const nlohmann::ordered_json& json);
  std::string key;
  std::int32_t value = 0;
};

class CSCampfightData : public wf::Object, public ICSData {
 public:
  void LoadData(const std::string& jsonStr) override;
  void UnLoadData() override {}
  void Clear();
  std::vector<std::int32_t> GetMonsterIds() const;
  // An id not in the list (or no list) answers 1 with a log line.
  std::int32_t GetMonsterLevel(std::int32_t id, bool isView) const;
  PlusAttList GetAttPlus() const;
  PlusAttList GetEnemyAttPlus() const;
  PlusAttList GetAttPlus_fightfor() const { return {plusAtt}; }
  PlusAttList GetEnemyAttPlus_fightfor() const { return {enemyPlusAtt}; }

  bool isRealMan = false;  // true: the opponents are the monsters of monsterList (the opposite of fight-for)
  std::optional<std::vector<std::shared_ptr<CSCampFightMonsterData>>> monsterList;
  std::optional<std::vector<std::shared_ptr<CSCampFightAddAttributeData>>> attributeList, enemyAttributeList;
  std::int32_t country = 0;
  PlusAttPtr plusAtt = std::make_shared<CSPlusAtt>();
  std::int32_t enemyCountry = 0;
  PlusAttPtr enemyPlusAtt = std::make_shared<CSPlusAtt>();
};

}  // namespace game
