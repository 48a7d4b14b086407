// Kinds of a resolved hit.
#pragma once

#include <cstdint>

namespace game {

namespace FightEnum {

// 0 is the kind of the result for a target that cannot be selected.
enum class EDamageType : std::int32_t {
  DODGE = 1,
  WITHSTAND = 2,  // blocked: half damage
  CRIT = 3,
  NORMAL = 4,
  RHURT = 5,  // reflected
  IMMUNITY = 6,
  SHIELD = 7,  // fully absorbed by a shield
};

}  // namespace FightEnum

using FightEnum::EDamageType;

}  // namespace game
