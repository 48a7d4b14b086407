// One hero as the script layer describes it: identity, heros row, line-up state, learned skills and the numeric
// attributes the unit builders read. Also the loading interface of the script-fed models and the small value types
// that travel with units.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/game_enums.h"
#include "data/replay_records.h"
#include "platform/base/object.h"

namespace game {

class herosCfg;
class skillCfg;
class skill_upgradeCfg;

// A model's JSON lacks a required key, carries a value of the wrong kind, or is not an object.
class ModelLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A script-fed data model. LoadData reads its keys in order and raises ModelLoadError to the caller; what was read
// before the bad key stays written.
class ICSData {
 public:
  virtual ~ICSData() = default;
  virtual void LoadData(const std::string& jsonStr) = 0;
  virtual void UnLoadData() = 0;
};

// One attribute bonus: `valuePer` per myriad of the base value, `value` a fixed amount.
class CSPlusAtt : public wf::Object {
 public:
  CSPlusAtt() = default;
  // Note the order: the fixed amount comes before the relative one.
  CSPlusAtt(std::string key, std::uint32_t value, std::uint32_t per)
      : key(std::move(key)), valuePer(per), value(value) {}
  std::string key;
  std::uint32_t valuePer = 0;
  std::uint32_t value = 0;
};

class EnemyDropData : public wf::Object {
 public:
  EnemyDropData() = default;
  EnemyDropData(std::int32_t id, std::int32_t num) : dropId_(id), dropNum_(num) {}
  std::int32_t dropId() const { return dropId_; }
  void set_dropId(std::int32_t v) { dropId_ = v; }
  std::int32_t dropNum() const { return dropNum_; }
  void set_dropNum(std::int32_t v) { dropNum_ = v; }

 private:
  std::int32_t dropId_ = 0;
  std::int32_t dropNum_ = 0;
};

// The skill_upgrade row that stands for "no grade".
inline constexpr std::int32_t kNeutralGradeRow = 9999999;

class CSSkillData : public wf::Object {
 public:
  CSSkillData(std::uint32_t id, std::uint32_t level, std::uint32_t state, std::int32_t upLvID);
  explicit CSSkillData(std::uint32_t id);

  // Null when upLvID is negative.
  skill_upgradeCfg* GetUpgradeCfg() const;
  // The awakened grade's row; in every other case clears isAwaken and gives the neutral row.
  skill_upgradeCfg* GetAwakenGradeCfg();
  bool IsUpgrade() const;

  std::uint32_t id = 0;
  std::uint32_t level = 0;
  std::uint32_t state = 0;
  std::int32_t upLvID = 0;
  bool noUpgrade = false;
  skillCfg* cfg = nullptr;
  bool isAwaken = false;
  std::uint32_t awakenSkillID = 0;
};

class CSHeroUnit : public wf::Object {
 public:
  CSHeroUnit() = default;
  explicit CSHeroUnit(const nlohmann::ordered_json& json);
  explicit CSHeroUnit(const ReplayHeroUnit& record);
  CSHeroUnit(std::uint32_t id, herosCfg* row);

  std::uint32_t id() const { return _id; }
  // The first write gives the unit its uuid.
  void set_id(std::uint32_t value);
  // The heros row of id, looked up on first read (and again while it is missing).
  herosCfg* config() const;
  // Fills the attributes from the heros row; leaves crit_hurt, levels, power, location and residuals alone.
  void Init();

  // Config-derived; each throws ModelLoadError when the unit's heros row is missing.
  std::string name() const;
  std::int32_t unAdd() const;
  std::string ResourcesName() const;
  SEX_TYPE sexType() const;
  std::string Icon() const;
  std::string HeadIcon() const;
  std::int32_t Intelligence() const;
  std::int32_t AttackNature() const;
  float HalfWidth() const;
  std::int32_t AttackType() const;
  HERO_COUNTRY Country() const;
  HERO_TYPE HeroType() const;
  HERO_ELEMENT HeroElement() const;
  float AtkEffectDelay() const;
  std::int32_t IsLucency() const;
  std::int32_t ifattacked() const;
  float LucencyTime() const;
  std::string AiId() const;
  std::int32_t NextPiece() const;
  std::int32_t PieceCall() const;
  std::int32_t PieceChange() const;
  std::vector<std::uint32_t> WithEage() const;
  std::string Resume() const;
  std::int32_t SoundIdleId() const;
  std::int32_t SoundWinId() const;
  std::int32_t SoundAttackId() const;
  std::int32_t SoundTackId() const;
  std::string storyID() const;
  float Shadow_hover() const;
  float Shadow_size() const;
  std::string skills() const;
  std::int32_t effect_leader() const;

  std::string uuid;
  std::string NameQty;
  HERO_STATE state{};
  HERO_LINEUP lineup{};
  HERO_EVOLVE_LEVEL quatily{};
  std::vector<std::shared_ptr<CSSkillData>> skillList;
  std::vector<std::int32_t> godEquipAwakenSkillIDs;
  std::vector<std::int32_t> godEquipAwakenSkillGradeIDs;
  float atkrange = 0;
  float movespeed = 0;

  // Attribute values; the JSON key of each is its name. "destroy" and "destory_per" are both spelled as sent.
  std::uint32_t lv = 0, exp = 0, starLevel = 0, soulLevel = 0, soulValue = 0, power = 0, location = 0;
  std::int32_t awakenLv = 0;
  std::int32_t residual_hp = -1, residual_mp = -1, residual_hpPer = -1, residual_mpPer = -1;
  std::uint32_t attack = 0, phy_def = 0, mag_def = 0, hp = 0, hitrate = 0, dodge = 0, destroy = 0, block = 0, crit = 0,
                anticrit = 0, crit_hurt = 0, damage_reflect = 0, heal_bonus = 0, damage_bonus = 0, damage_reduce = 0,
                real_damage = 0, firm = 0, pure = 0, stubborn = 0;
  std::uint32_t hitrate_per = 0, dodge_per = 0, destory_per = 0, block_per = 0, crit_per = 0, anticrit_per = 0;
  std::int32_t anger_initial = 0, anger_max = 0, beHurtAnger = 0, anger_growth = 0;

 private:
  const herosCfg& Row() const;
  std::uint32_t _id = 0;
  mutable herosCfg* _config = nullptr;  // looked up on first read
};

using HeroUnitPtr = std::shared_ptr<CSHeroUnit>;
using HeroUnitList = std::vector<HeroUnitPtr>;

}  // namespace game
