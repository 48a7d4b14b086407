// The damage roll of a skill hit, its normal damage and skill factors, heals and the total of a buff's pulses.
#include <cmath>

#include "combat/rules/buff.h"
#include "combat/rules/buff_ctrl.h"
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/fight_formula.h"
#include "combat/rules/skill.h"
#include "combat/rules/team_skill_mgr.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "data/combat_cfg.h"
#include "data/skill_cfg.h"
#include "platform/base/random.h"

namespace game {

namespace {

constexpr std::int32_t kLabelDodge = 5;

std::int32_t Round(float v) { return wf::SaturateToInt(wf::RoundHalfEven(v)); }

// A hit the target is immune to shows the dodge label and deals nothing.
DamageResult Immune(CombatEntity& target) {
  target.PlayHpTextEffect(0.0f, kLabelDodge);
  return {0, EDamageType::IMMUNITY, true};
}

// A null list reads as 0 as well, so the caller need not check the two value lists before pairing
// them with the ids.
float ListAt(const std::shared_ptr<std::vector<std::int32_t>>& list, std::size_t i) {
  return list && i < list->size() ? static_cast<float>((*list)[i]) : 0.0f;
}

}  // namespace

DamageResult FightFormula::Damage(CombatEntity& self, CombatEntity& target, std::int32_t skillID) {
  if (target.isNotSelected) return {0, EDamageType{}, false};
  // Tested before the counted immunity, so a fully immune target uses up none of its charges.
  if (target.antiHurt()) return Immune(target);
  // Counted immunity takes one charge per hit, before any dodge is rolled. With curAntiNum 3, the
  // third hit raises inUseAntiNum to 3, is still immune and plays the end effect if one is set;
  // the fourth goes on to the damage roll.
  if (target.antiNum() && target.inUseAntiNum < target.curAntiNum) {
    DamageResult r = Immune(target);
    target.inUseAntiNum += 1;
    if (target.inUseAntiNum == target.curAntiNum && target.AntiEndEffectID != 0)
      CombatLink::Current().PlayEffect(target.AntiEndEffectID, target, 0, target.position(),
                                       wf::Ref<CombatEntity>(&target), false, 1);
    return r;
  }
  EDamageType kind = GetDamageType(self, target, skillID);
  if (kind == EDamageType::DODGE) return {0, EDamageType::DODGE, true};
  float n = GetNormalDamage(self, target, skillID);
  // The root of the level is added before the spread, so a hit with no normal damage still rolls
  // something. A normal damage of 100 at level 25 gives 105, spread to between 94.5 and 115.5.
  float spread = wf::Random::Instance().Range(0.9f, 1.1f) * (n + std::sqrt(static_cast<float>(self.level)));
  std::int32_t value = 0;
  if (kind == EDamageType::WITHSTAND) {
    // finalHurt joins after the halving, so a block does not reduce it; a crit below does multiply
    // it.
    value = Round(spread * 0.5f + self.finalHurt);
  } else {
    value = Round(spread + self.finalHurt);
    if (kind == EDamageType::CRIT) value = wf::SaturateToInt(static_cast<float>(value) * self.critHurt);
  }
  // A hit of 100 on a shield of 30 leaves -70: the 70 passes through with its rolled kind and the
  // shield is set back to 0. A shield used up exactly still absorbs the whole hit.
  if (target.shield() && target.curShieldNum > 0) {
    target.curShieldNum -= value;
    if (target.curShieldNum >= 0) return {0, EDamageType::SHIELD, true};
    value = -target.curShieldNum;
    target.curShieldNum = 0;
  }
  return {value, kind, true};
}

float FightFormula::GetNormalDamage(CombatEntity& self, CombatEntity& target, std::int32_t skillID) {
  auto ctrl = self.fightCtrl;
  std::shared_ptr<Skill> skill = ctrl ? ctrl->GetSkill(skillID) : nullptr;
  skillCfg* row = skill ? skill->mpJson() : nullptr;
  if (!row) return 0;
  // With PD 100 and MD 50, damageType 0 meets a defence of 60 and damageType 1 one of 90. Other
  // types ignore defence.
  float defence = 0;
  if (self.damageType == 0) defence = target.PD * 0.2f + target.MD * 0.8f;
  if (self.damageType == 1) defence = target.PD * 0.8f + target.MD * 0.2f;
  float base =
      (self.atkPower * (1 + self.atkPowerP - self.atkPowerL) - defence * (1 + target.defenseP - target.defenseL)) *
      (1 + self.hurtP - target.hurtL) * (1 + GetLevelStifle(self, target)) * (1 + GetElementRestraint(self, target)) *
      (1 + GetCountryRestraint(self, target) - GetCountryResistance(self, target)) *
      (1 + GetStateRestraint(self, target));
  // The flat part stays outside the factors of base. Strong defence can make base negative, which
  // then eats into the flat part; the clamp at the end stops a hit from healing.
  float value = GetSkillAddValueDamage(self, target, *skill) + GetSkillAddDamage(self, target, *skill) * base;
  if (row->type == 3) value *= TeamSkillMgr::Instance().damage;
  if (row->type == 0) value *= 1 + self.ActiveSkillDamageAddPer;
  return std::max(value, 0.0f);
}

float FightFormula::GetSkillAddDamage(CombatEntity& self, CombatEntity&, Skill& skill) {
  // A thumpAddValue of 0 means no bonus; using it as the factor would wipe out the damage.
  float f = skill.isThump && skill.thumpAddValue != 0 ? skill.thumpAddValue : 1;
  f *= skill.damage_add_per;
  if (!self.AddDamageSkillIDs) return f;
  // The three lists are filled side by side by the buffs; a shorter one counts as 0 where it ends.
  const auto& ids = *self.AddDamageSkillIDs;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] != skill.mTplID) continue;
    // Values are in ten-thousandths, and an id listed twice applies twice, in list order. From f
    // 1.2, a percentage of 5000 and a value of 1000 give 1.2 * 1.5 + 0.1 = 1.9.
    f = f * (1 + ListAt(self.AddDamageValuePer, i) / 10000) + ListAt(self.AddDamageValue, i) / 10000;
  }
  return f;
}

float FightFormula::GetSkillAddValueDamage(CombatEntity&, CombatEntity&, Skill& skill) {
  float f = skill.isThump && skill.thumpAddValue != 0 ? skill.thumpAddValue : 1;
  return f * static_cast<float>(skill.damage_add_value);
}

std::int32_t FightFormula::Cure(CombatEntity& self, CombatEntity& target, Skill& skill) {
  // Heals take no random spread, thump bonus or atkPowerP.
  float heal = (self.atkPower * skill.damage_add_per + static_cast<float>(skill.damage_add_value)) * (1 + target.cureP);
  return wf::CeilToInt(heal);
}

float FightFormula::BuffHurt(const Buff& buff, CombatEntity& target) {
  const buffCfg* row = buff.buffDB;
  if (!row || row->permanent) return 0;
  float total = 0;
  for (int slot = 0; slot < 4; ++slot) total += BuffFunHurt(target, row->lasttime, buff.Fun(slot), buff.Para(slot));
  return total;
}

}  // namespace game
