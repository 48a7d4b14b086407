/*
 * Supplies the chances and factors that the damage roll combines: GetDamageType decides how a hit
 * lands, and the restraint and resistance methods return fractions that the caller adds to or
 * subtracts from 1, with 0 meaning no effect. Buff landing tests and the totals of HP pulses are
 * worked out here too. The methods read both units and change neither. The one piece of shared
 * state is the element table, which takes its rows out of the config cache.
 */
#include "combat/rules/fight_formula.h"

#include <algorithm>

#include "combat/rules/buff_ctrl.h"
#include "combat/units/combat_entity.h"
#include "combat/units/combat_link.h"
#include "data/checkpoint_cfg.h"
#include "data/combat_cfg.h"
#include "data/cs_datacfg_manager.h"
#include "data/skill_cfg.h"
#include "platform/base/application.h"
#include "platform/base/random.h"

namespace game {

namespace {

// Each wrapper takes a shared pointer to its row, so the rows outlive the Clear that follows;
// clearing before the loop would leave the table empty.
struct ElementTable {
  std::map<std::int32_t, ElementVO> rows;
  ElementTable() {
    auto& cache = CSDatacfgManager::Instance();
    auto& dic = cache.GetelementCfgDic();
    for (auto& [id, row] : dic) rows.emplace(id, ElementVO(dic.Shared(id)));
    // The wrappers hold the rows; the cache need not keep a second copy.
    dic.Clear();
  }
};

// A skill without a row counts as kind 0, which can be blocked or crit but not dodged.
std::int32_t SkillKind(std::int32_t skillID) {
  auto* row = CSDatacfgManager::Instance().GetskillCfg(skillID);
  return row ? row->type : 0;
}

}  // namespace

ElementVO::ElementVO(std::shared_ptr<elementCfg> row) : mpCfg(std::move(row)) {
  // Read through mpCfg because row has been moved from by now. The row must not be null.
  const auto& r = *mpCfg;
  modulusp = {r.modulus1, r.modulus2, r.modulus3, r.modulus4, r.modulus5, r.modulus6, r.modulus7, r.modulus8};
}

const std::map<std::int32_t, ElementVO>& FightFormula::elementDic() { return wf::Lazy<ElementTable>().rows; }

float FightFormula::RangeValue(float value, float min, float max) { return std::min(std::max(value, min), max); }

float FightFormula::BandChance(float x, float bonus, float max) {
  // At -4000 the division would be by zero, and below it the ratio turns positive again, so the
  // chance is 0 there whatever the bonus. A difference of 1000 with bonus 0.05 gives 0.2 + 0.03 +
  // 0.05 = 0.28.
  float chance = x > -4000 ? x / (x + 4000) + 0.03f + bonus : 0;
  return RangeValue(chance, 0, max);
}

EDamageType FightFormula::GetDamageType(CombatEntity& self, CombatEntity& target, std::int32_t skillID) {
  std::int32_t kind = SkillKind(skillID);
  // Kinds outside 0 to 2 skip the roll, so they are never dodged, blocked or crit.
  if (kind > 2 || kind < 0) return EDamageType::NORMAL;
  float pD = BandChance(target.dodge - self.hits, target.dodgeP, 0.5f);
  float pB = BandChance(target.withstand - self.wreck, target.withstandP, 1);
  float pC = BandChance(self.crit - target.tenacity, self.critP, 1);
  // One roll is laid against three bands placed end to end. With chances of 0.1, 0.2 and 0.3, a
  // roll of 0.05 dodges, 0.25 is blocked, 0.5 crits and 0.8 is normal. Large dodge and block
  // chances push the crit band out of reach.
  float r = wf::Random::Instance().Range(0.0f, 1.001f);
  // For kinds 0 and 1 the dodge band keeps its width but yields a normal hit, so target dodge
  // still shifts the other bands.
  if (r > 0 && r < pD) return kind == 2 ? EDamageType::DODGE : EDamageType::NORMAL;
  if (r > pD && r < pD + pB) return EDamageType::WITHSTAND;
  if (r > pD + pB && r < pD + pB + pC) return EDamageType::CRIT;
  return EDamageType::NORMAL;
}

float FightFormula::GetLevelStifle(CombatEntity& self, CombatEntity& target) {
  auto* checkpoint = CombatLink::Current().checkpoint();
  if (!checkpoint || checkpoint->islvrepress == 0) return 0;
  // Each level of difference is worth 2%, capped at ten levels either way: five levels above the
  // target gives +0.1.
  return RangeValue(static_cast<float>(self.level - target.level) * 0.02f, -0.2f, 0.2f);
}

float FightFormula::GetElementRestraint(CombatEntity& self, CombatEntity& target) {
  auto targetElement = static_cast<std::int32_t>(target.element);
  // Guards the index below, since modulusp holds eight entries for elements 1 to 8.
  if (targetElement <= 0 || targetElement > 8) return 0;
  auto& dic = elementDic();
  auto it = dic.find(static_cast<std::int32_t>(self.element));
  if (it == dic.end()) return 0;
  return it->second.modulusp[targetElement - 1];
}

float FightFormula::GetCountryRestraint(CombatEntity& self, CombatEntity& target) {
  // The test against 0 keeps an unset type from matching a target whose country is 0.
  if (self.countryRestraint() && self.restraintCountryType != 0 && self.restraintCountryType == target.country)
    return self.restraintCountryPer;
  return 0;
}

float FightFormula::GetCountryResistance(CombatEntity& self, CombatEntity& target) {
  // The mirror of GetCountryRestraint: here the target's setting is matched with the attacker's
  // country.
  if (target.isResistanceCountry() && target.resistanceCountryType != 0 && target.resistanceCountryType == self.country)
    return target.resistanceCountryPer;
  return 0;
}

float FightFormula::GetStateRestraint(CombatEntity& self, CombatEntity& target) {
  std::int32_t n = self.restraintStateType;
  // A state number outside the 64 bits of the mask matches nothing.
  if (!self.stateRestraint() || n < 1 || n > 64 || !target.buffCtrl) return 0;
  // State 1 is bit 0 and state 64 is bit 63; a shift outside that range would be undefined.
  auto mask = static_cast<EBuffState>(std::uint64_t{1} << (n - 1));
  return target.buffCtrl->HasBuffState(mask) ? self.restraintStatePer : 0;
}

bool FightFormula::IsAddFun(std::int32_t skillBuffHit, std::int32_t highType, CombatEntity& target, float randomNum) {
  if (highType <= 0) return false;
  std::int32_t resist = 0;
  // The low byte alone picks the resistance: 258 is 0x102, so it tests UNYIELDING. Other values
  // land without a roll.
  switch (static_cast<FightEnum::EBuffFunType>(highType & 0xFF)) {
    case FightEnum::EBuffFunType::STABLE: resist = target.stable; break;
    case FightEnum::EBuffFunType::UNYIELDING: resist = target.unyielding; break;
    case FightEnum::EBuffFunType::NOT_INVADE: resist = target.notInvade; break;
    default: return true;
  }
  return IsAddFun(skillBuffHit, resist, randomNum);
}

bool FightFormula::IsAddFun(std::int32_t skillBuffHit, std::int32_t resist, float randomNum) {
  float r = randomNum == -1 ? wf::Random::Instance().Range(0.0f, 1.0f) : randomNum;
  // A hit value of 300 against a resistance of 100 lands with chance 0.75. When both are 0 the
  // buff fails, and the division is not reached.
  float total = static_cast<float>(skillBuffHit) + static_cast<float>(resist);
  return total > 0 && r <= static_cast<float>(skillBuffHit) / total;
}

float FightFormula::BuffFunHurt(CombatEntity& target, float lasttime, std::int32_t funType, std::int32_t para) {
  constexpr std::int32_t kHpSecDecPer = 72, kHpSecDecNum = 73, kHpRstNum = 74, kHpRstPer = 75;
  auto p = static_cast<float>(para);
  // Here para is in ten-thousandths of maxHp per unit of time: 100 on 5000 HP over 10 gives 500.
  // The other pair below takes para as plain HP.
  if (funType == kHpSecDecPer || funType == kHpRstPer) return p * target.maxHp * lasttime / 10000;
  if (funType == kHpSecDecNum || funType == kHpRstNum) return p * lasttime;
  return 0;
}

float FightFormula::BuffFunHurt(CombatEntity& target, float lasttime, FightEnum::EBuffFunType funType,
                                std::int32_t para) {
  return BuffFunHurt(target, lasttime, static_cast<std::int32_t>(funType), para);
}

}  // namespace game
