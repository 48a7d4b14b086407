// The bonus set of a hero or hero NPC: play-mode, leader and reinforcement bonuses turned into base values.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// The hero attribute keys; the member's name is also the key text of the bonus tables.
enum class HERO_ATT_KEY : std::int32_t {
  attack = 0,
  phy_def = 1,
  mag_def = 2,
  hp = 3,
  hitrate = 4,
  dodge = 5,
  destroy = 6,
  block = 7,
  crit = 8,
  anticrit = 9,
  damage_reflect = 10,
  heal_bonus = 11,
  damage_bonus = 12,
  damage_reduce = 13,
  real_damage = 14,
  firm = 15,
  pure = 16,
  stubborn = 17,
  hitrate_per = 18,
  dodge_per = 19,
  destory_per = 20,
  block_per = 21,
  crit_per = 22,
  anticrit_per = 23,
  crit_hurt = 24,
};

class CombatAttPlus {
 public:
  // The 23 accumulators; unsigned, so they wrap as the stored bonuses do.
  struct FightPlusAtt {
    std::uint32_t attack_per = 0, attack = 0;
    std::uint32_t phy_def_per = 0, phy_def = 0;
    std::uint32_t mag_def_per = 0, mag_def = 0;
    std::uint32_t hp_per = 0, hp = 0;
    std::uint32_t hitrate_per = 0, hitrate = 0;
    std::uint32_t dodge_per = 0, dodge = 0;
    std::uint32_t destroy_per = 0, destroy = 0;
    std::uint32_t block_per = 0, block = 0;
    std::uint32_t crit_per = 0, crit = 0;
    std::uint32_t anticrit_per = 0, anticrit = 0;
    std::uint32_t damage_bonus = 0, damage_reduce = 0, crit_hurt = 0;
  };

  FightPlusAtt att;

  // A key that names none of the 13 bonus kinds is ignored; "destory" feeds destroy.
  void AddPlusAttribute(const std::string* key, std::uint32_t value, std::uint32_t valuePer);
  void AddPlusAttribute(const std::string& key, std::uint32_t value, std::uint32_t valuePer) {
    AddPlusAttribute(&key, value, valuePer);
  }
  std::uint32_t GetAttribute(HERO_ATT_KEY key, float basicsAtt) const;
  // With the player's leader and reinforcement bonuses first; GetEnemyAttr with the opponent's.
  std::uint32_t GetHeroAttr(HERO_ATT_KEY key, std::uint32_t basicsAtt) const;
  std::uint32_t GetEnemyAttr(HERO_ATT_KEY key, std::uint32_t basicsAtt) const;
  static std::string EnemyToString(HERO_ATT_KEY key);
  void Clear() { att = FightPlusAtt{}; }
};

}  // namespace game
