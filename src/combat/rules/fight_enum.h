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

// ---- Declared for the buff rules; the skill model owns them. ----
// The moment of a cast at which a skill's buff entries are rolled.
enum class ESkillBuffEvent : std::int32_t {
  START_USE_SKILL = 1,
  SKILL_RST = 2,
  SKILL_RST_AFTER = 3,
  AWAK_ADD_BUFF = 4,
};
// Who receives a skill buff entry.
enum class ESkillBuffTarget : std::uint8_t {
  SELF = 1,
  HIT_TARGET = 2,
  SS_ADDBUFF_SELF = 3,
  SS_ADDBUFF_HIT = 4,
  ALL_ELEMENT_SELF = 5,
  ALL_ELEMENT_HIT = 6,
  SS_ADDBUFF_ALL = 7,
  ALL_ELEMENT_ALL = 8,
  ADDBUFF_ALLMONSTER = 9,
  LEI_ADDBUFF_ALL = 10,
  HUO_ADDBUFF_ALL = 11,
  FENG_ADDBUFF_ALL = 12,
  SHUI_ADDBUFF_ALL = 13,
  WEI_ADDBUFF_ALL = 14,
  SHU_ADDBUFF_ALL = 15,
  WU_ADDBUFF_ALL = 16,
  QUN_ADDBUFF_ALL = 17,
  SELF_ALL = 18,
  SELF_HP_MIM = 19,
};

}  // namespace FightEnum

using FightEnum::EDamageType;

}  // namespace game
