// One skill of one unit as the fight uses it: its row, the learned level's numbers, the cooldown clock and the text
// lists of the row parsed into arrays. And the record of one delayed (separated) hit resolution.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "combat/rules/fight_enum.h"
#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace game {

class CombatEntity;
class CSSkillData;
class skillCfg;
class skill_upgradeCfg;

class Skill : public wf::Object {
 public:
  template <class T>
  using Array = std::optional<std::vector<T>>;  // none differs from empty

  // A learned skill of a hero-side unit: its upgrade and awakening rows add to the numbers.
  Skill(std::int32_t skillID, std::int32_t index, std::uint32_t level, CombatEntity& entity);
  // A skill from its config row alone.
  Skill(std::int32_t skillID, std::int32_t index, CombatEntity& entity);
  // Neither row nor unit: every number 0; what tests and scripts build before InitAttribute.
  Skill() = default;
  ~Skill() override = default;

  std::int32_t index = 0;
  std::int32_t mTplID = 0;
  bool isActive = false;
  bool isAddedAnger = false;
  float mLastUseTime = 0;
  Array<std::string> action;
  Array<float> actionTime;
  Array<std::int32_t> castingEffect;
  Array<float> castingEffectTime;
  Array<float> castingEffectPlaySpeed;
  Array<std::int32_t> effect;
  Array<float> effectTime;
  Array<std::int32_t> effcetEvent;
  Array<float> effectPlaySpeed;
  std::int32_t hitEffect = 0;  // kept for the script layer only
  float hitEffectTime = 0;
  wf::Vector3 zoominoffset{0, 0, 0};
  Array<std::int32_t> sound;
  Array<float> soundTime;
  std::uint32_t skillLevel = 0;
  float damage_add_per = 0;
  std::int32_t damage_add_value = 0;
  std::int32_t buffHitPer = 0;
  Array<std::int32_t> buffid;
  Array<std::int32_t> buffprob;
  Array<FightEnum::ESkillBuffEvent> buffevent;
  Array<FightEnum::ESkillBuffTarget> bufftarget;
  Array<bool> buffbreak;
  bool isProgressBar = false;
  bool breakskill = false;
  Array<std::int32_t> summonid;
  Array<float> summonTime;
  Array<std::int32_t> summonAttackper;
  std::string callAttributeKey1;
  std::int32_t callAttributeValue1 = 0;
  std::string callAttributeKey2;
  std::int32_t callAttributeValue2 = 0;
  bool isSputter = false;
  float sputter_radius = 0;
  std::int32_t sputter_num = 0;
  float sputter_hurt = 0;
  std::int32_t effectCount = 0;
  float CD = 0;
  bool isFingdPos = false;
  std::vector<std::int32_t> blackShowIDs;
  Array<float> activeSpacing;
  bool isThump = false;
  float thumpAddValue = 0;

  // The config row, fetched by mTplID on the first read; null when the table has no such row.
  skillCfg* mpJson();
  void set_mpJson(skillCfg* row) { row_ = row; }

  // Shortens the cooldown, but never below the sum of the cast animations.
  void RudeceCD(float value);
  bool isInCD() const;
  bool isInBlackByEffectID(std::int32_t effectID) const;
  bool CheckUseDistance(wf::Vector3 selfPos, wf::Vector3 targetPos, float halfwidth);
  void OnUseing();
  void InitAttribute(std::int32_t id, std::int32_t index, std::uint32_t lv, bool isActive, float damageAddPer,
                     std::int32_t damageAddValue, std::int32_t buffHitPer, float cd);
  void InintSputter(bool isSputter, float radius, std::int32_t num, float hurt);

  // Entry i of a parallel list that may be short or absent: what is missing counts as 0 (or false).
  template <class T>
  static T At(const Array<T>& list, std::size_t i) {
    return list && i < list->size() ? (*list)[i] : T{};
  }
  float SumActionTime() const;

  // The six buff texts a skill rolls from; the awakening chance list may be absent.
  struct BuffTexts {
    std::string buffid, buffprob, buffevent, bufftarget, buffbreak;
    std::optional<std::string> awakenProb;
  };
  // The row's own lists, in the order both constructors parse them, with the given summon and buff sources.
  struct SummonTexts {
    std::string ids, times, attackPers;
  };

 private:
  void ParseActiveSpacing(skillCfg& row);
  void ParseRowLists(skillCfg& row, const SummonTexts& summons);
  void ParseBuffs(const BuffTexts& texts);
  BuffTexts JoinedBuffTexts(skillCfg& row, CombatEntity& entity);
  static skill_upgradeCfg* Awaken(CSSkillData& record, CombatEntity& entity);

  skillCfg* row_ = nullptr;
};

// One pending delayed resolution of a projectile skill.
class DamageSeparationSkill {
 public:
  std::int32_t skillIndex = -1;
  float shootSkillRstTime = 0;
  bool isFree = true;
  wf::Vector3 center{0, 0, 0}, lastCenter{0, 0, 0}, BeforPlaySkillPos{0, 0, 0};
  wf::Ref<CombatEntity> atkTarget;
  std::vector<wf::Ref<CombatEntity>> shootHitList, shootSputterList;

  void Init(std::int32_t skillIndex, float shootSkillRstTime);
  void Recycle();
};

}  // namespace game
