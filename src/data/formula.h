// Stat formulas shared with the script layer. Each forms an exact integer product in 64 bits, turns it into a
// float32 and rounds down, so results lose precision once a product passes 2^24, exactly as the server's do.
#pragma once

#include <cstdint>

namespace game {

class Formula {
 public:
  struct PlusAtt {
    std::uint32_t hp = 0;
    std::uint32_t attack = 0;
    std::uint32_t phy_def = 0;
    std::uint32_t mag_def = 0;
  };

  // The reinforcement bonus of one unit: each base value times ratio per myriad.
  static PlusAtt ComputReinPlusAtt(std::uint32_t bsHp, std::uint32_t bsAttack, std::uint32_t bsPhy_def,
                                   std::uint32_t bsMag_def, std::int32_t ratio);
  // Intelligence 12 gains nothing from star growth.
  static std::int32_t ComputStarUpGrowUp(std::uint32_t starLv, std::int32_t intelligence, std::int32_t initGrowUp);
  static std::int32_t ComputStarUpGrowUpAdd(std::int32_t intelligence, std::int32_t initGrowUp, std::uint32_t heroLv);
  static std::int32_t ComputStarUpCurAtt(std::uint32_t starLv, std::int32_t intelligence, std::int32_t initGrowUp,
                                         std::uint32_t heroLv);
  static std::int32_t ComputHeroTrainUpperlimit(std::int32_t initValue, std::uint32_t heroLv, std::int32_t upLimit);
};

}  // namespace game
