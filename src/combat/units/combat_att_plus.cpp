/*
 * Collects bonuses into accumulators and applies them to base values. AddPlusAttribute picks the
 * accumulators by key text, while GetAttribute picks them by key number and adds the flat part to
 * the scaled base. GetHeroAttr and GetEnemyAttr first work in the leader and reinforcement entries
 * of their own tables, then pass the result through GetAttribute.
 */
#include "combat/units/combat_att_plus.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/edebug.h"
#include "core/estring.h"
#include "data/game_data_mgr.h"
#include "data/hero_unit.h"
#include "data/player_data.h"
#include "platform/base/maths.h"

namespace game {

namespace {

using Acc = std::uint32_t CombatAttPlus::FightPlusAtt::*;

// One bonus kind: its key text, its flat accumulator and its per-myriad one (null: one accumulator takes both).
struct BonusKind {
  std::string_view key;
  Acc flat;
  Acc per;
};

using P = CombatAttPlus::FightPlusAtt;
constexpr std::array<BonusKind, 13> kBonusKinds{{
    {"attack", &P::attack, &P::attack_per},
    {"hp", &P::hp, &P::hp_per},
    {"phy_def", &P::phy_def, &P::phy_def_per},
    {"mag_def", &P::mag_def, &P::mag_def_per},
    {"hitrate", &P::hitrate, &P::hitrate_per},
    {"dodge", &P::dodge, &P::dodge_per},
    {"destory", &P::destroy, &P::destroy_per},
    {"block", &P::block, &P::block_per},
    {"crit", &P::crit, &P::crit_per},
    {"anticrit", &P::anticrit, &P::anticrit_per},
    {"damage_bonus", &P::damage_bonus, nullptr},
    {"damage_reduce", &P::damage_reduce, nullptr},
    {"crit_hurt", &P::crit_hurt, nullptr},
}};

// Keys 0 to 9 in order: their flat and per-myriad accumulators.
constexpr std::array<std::pair<Acc, Acc>, 10> kRated{{
    {&P::attack, &P::attack_per},
    {&P::phy_def, &P::phy_def_per},
    {&P::mag_def, &P::mag_def_per},
    {&P::hp, &P::hp_per},
    {&P::hitrate, &P::hitrate_per},
    {&P::dodge, &P::dodge_per},
    {&P::destroy, &P::destroy_per},
    {&P::block, &P::block_per},
    {&P::crit, &P::crit_per},
    {&P::anticrit, &P::anticrit_per},
}};

// Indexed by the number of the HERO_ATT_KEY, so the order must follow the enum; the texts are what
// the leader and reinforcement lookups are given.
constexpr std::array<std::string_view, 25> kKeyNames{
    "attack",       "phy_def",       "mag_def",     "hp",        "hitrate",        "dodge",
    "destroy",      "block",         "crit",        "anticrit",  "damage_reflect", "heal_bonus",
    "damage_bonus", "damage_reduce", "real_damage", "firm",      "pure",           "stubborn",
    "hitrate_per",  "dodge_per",     "destory_per", "block_per", "crit_per",       "anticrit_per",
    "crit_hurt"};

std::uint32_t Floor(double v) { return static_cast<std::uint32_t>(wf::SaturateToInt64(std::floor(v))); }

// The leader's and the reinforcement's bonus for one key, zero when absent.
template <class Tables>
std::uint32_t WithTables(const CombatAttPlus& plus, Tables& tables, HERO_ATT_KEY key, std::uint32_t b) {
  tables.GetLeaderPlusAtt();
  tables.GetReinPlusAtts();
  const std::string k = CombatAttPlus::EnemyToString(key);
  const PlusAttPtr leader = tables.GetLearerAttUnit(k);
  const PlusAttPtr rein = tables.GetReinAttUnit(k);
  const std::uint32_t lValue = leader ? leader->value : 0, lPer = leader ? leader->valuePer : 0;
  const std::uint32_t rValue = rein ? rein->value : 0;
  // The leader's rate scales only b, but the rate inside GetAttribute then covers the
  // reinforcement's value too. With b 1000, leader 50 and 5000 per myriad, and reinforcement 100,
  // base is 1600; a stored 10 and 2500 per myriad give 10 + 2000, and the leader's 50 makes 2060.
  const float base = static_cast<float>(b) * (static_cast<float>(lPer) / 10000 + 1) + static_cast<float>(rValue);
  return lValue + plus.GetAttribute(key, base);
}

}  // namespace

void CombatAttPlus::AddPlusAttribute(const std::string* key, std::uint32_t value, std::uint32_t valuePer) {
  if (!key) return;
  for (auto& kind : kBonusKinds) {
    if (kind.key != *key) continue;
    if (kind.per) {
      att.*kind.flat += value;
      att.*kind.per += valuePer;
    } else {
      // Here valuePer counts as plain points: value 30 and valuePer 20 add 50.
      att.*kind.flat += value;
      att.*kind.flat += valuePer;
    }
    return;
  }
}

std::uint32_t CombatAttPlus::GetAttribute(HERO_ATT_KEY key, float b) const {
  const auto k = static_cast<std::int32_t>(key);
  if (k >= 0 && k <= 9) {
    auto [flat, per] = kRated[static_cast<std::size_t>(k)];
    // Only the scaled base is rounded down: flat 5, rate 2500 and base 10 give 5 + floor(12.5) =
    // 17.
    return att.*flat + Floor((static_cast<float>(att.*per) / 10000 + 1) * b);
  }
  switch (key) {
    // These three have no rate, and the bonus joins the base before rounding.
    case HERO_ATT_KEY::damage_bonus: return Floor(static_cast<float>(att.damage_bonus) + b);
    case HERO_ATT_KEY::damage_reduce: return Floor(static_cast<float>(att.damage_reduce) + b);
    case HERO_ATT_KEY::crit_hurt: return Floor(static_cast<float>(att.crit_hurt) + b);
    default: break;
  }
  // The remaining keys in this range have no accumulator, so the base comes back merely rounded
  // down; 12 and 13 have already returned from the switch.
  if (k >= 10 && k <= 23) return Floor(b);
  EDebug::Log(EString::EFormat("enmu(HERO_ATT_KEY)没有类型{0}的对应值.......", k));
  return 0;
}

std::uint32_t CombatAttPlus::GetHeroAttr(HERO_ATT_KEY key, std::uint32_t b) const {
  return WithTables(*this, *CSGameDataMgr::Instance().heroData, key, b);
}

std::uint32_t CombatAttPlus::GetEnemyAttr(HERO_ATT_KEY key, std::uint32_t b) const {
  return WithTables(*this, *CSGameDataMgr::Instance().playerData, key, b);
}

std::string CombatAttPlus::EnemyToString(HERO_ATT_KEY key) {
  const auto k = static_cast<std::size_t>(key);
  // A key outside the table yields its number as text, so 25 gives "25"; a negative key lands here
  // too, because the unsigned cast makes it huge.
  return k < kKeyNames.size() ? std::string(kKeyNames[k]) : std::to_string(static_cast<std::int32_t>(key));
}

}  // namespace game
