// The arithmetic of a fight: the kind of a hit, the factors of its damage, buff resistance and the total of a
// buff's damage over time. Stateless but for the element table, built on first use.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "combat/rules/fight_enum.h"

namespace game {

class CombatEntity;
class Skill;
class Buff;
class elementCfg;

namespace FightEnum {
// The resistance a buff is tested against.
enum class EBuffFunType : std::uint8_t {
  STABLE = 1,
  UNYIELDING = 2,
  NOT_INVADE = 3,
  OTHER = 4,
};
}  // namespace FightEnum

class ElementVO {
 public:
  explicit ElementVO(std::shared_ptr<elementCfg> row);
  std::shared_ptr<elementCfg> mpCfg;
  // modulusp[k - 1]: against a target of element k.
  std::vector<float> modulusp;
};

class FightFormula {
 public:
  // Element id -> its factors, filled from the element rows on first use.
  static const std::map<std::int32_t, ElementVO>& elementDic();

  // One damage roll of a skill hit.
  static DamageResult Damage(CombatEntity& self, CombatEntity& target, std::int32_t skillID);
  static float GetNormalDamage(CombatEntity& self, CombatEntity& target, std::int32_t skillID);
  static float GetSkillAddDamage(CombatEntity& self, CombatEntity& target, Skill& skill);
  static float GetSkillAddValueDamage(CombatEntity& self, CombatEntity& target, Skill& skill);
  // The heal of a skill, rounded up.
  static std::int32_t Cure(CombatEntity& self, CombatEntity& target, Skill& skill);
  // The total HP change a buff causes over its row's time; 0 for a permanent one.
  static float BuffHurt(const Buff& buff, CombatEntity& target);

  static EDamageType GetDamageType(CombatEntity& self, CombatEntity& target, std::int32_t skillID);
  static float GetLevelStifle(CombatEntity& self, CombatEntity& target);
  static float GetElementRestraint(CombatEntity& self, CombatEntity& target);
  static float GetCountryRestraint(CombatEntity& self, CombatEntity& target);
  static float GetCountryResistance(CombatEntity& self, CombatEntity& target);
  static float GetStateRestraint(CombatEntity& self, CombatEntity& target);

  // randomNum -1 draws the roll here.
  static bool IsAddFun(std::int32_t skillBuffHit, std::int32_t highType, CombatEntity& target, float randomNum);
  static bool IsAddFun(std::int32_t skillBuffHit, std::int32_t resist, float randomNum);
  static float BuffFunHurt(CombatEntity& target, float lasttime, FightEnum::EBuffFunType funType, std::int32_t para);
  // A buff function's parameter over its time; functions other than the four HP pulses give 0.
  static float BuffFunHurt(CombatEntity& target, float lasttime, std::int32_t funType, std::int32_t para);
  static float RangeValue(float value, float min, float max);

  // The chance of one band for a difference x: x / (x + 4000) + 0.03 + bonus above -4000, clamped.
  static float BandChance(float x, float bonus, float max);
};

}  // namespace game
