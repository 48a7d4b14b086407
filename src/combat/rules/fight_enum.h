// The enumerations that describe skills, casts and resolved hits, and the damage result record.
#pragma once

#include <cstdint>

namespace game {

namespace FightEnum {

// What a skill does (the row's fun_type); 3 is not used.
enum class ESkillFunType : std::int32_t {
  EATTACK_TYPE = 0,
  EABLESSING_TYPE = 1,
  ADDBUFF_TYPE = 2,
  SUMMON_TYPE = 4,
  ATTACK_ADD_BUFF_TYPE = 5,
  ATTACK_ADD_MUTEXBUFF_TYPE = 6,
  WALE_ADD_BUFF_TYPE = 7,
  DEATH_ADD_USE_TYPE = 8,
};

enum class ESkillMoveType : std::uint8_t { SPRINT = 1, DRAG = 2, REPEL = 3, HITFLY = 4, FLASH = 5 };

enum class EMoveEvent : std::int32_t { START_USE_SKILL = 1, SKILL_RST_AFTER = 2 };

enum class ESkillBuffEvent : std::uint8_t {
  START_USE_SKILL = 1,
  SKILL_RST = 2,
  SKILL_RST_AFTER = 3,
  AWAK_ADD_BUFF = 4
};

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

// Bit flags of a cast: before the release, released and resolving, all resolved and waiting for the animations.
enum class ESkillState : std::int32_t {
  ESKILL_NONE = 0,
  ESKILL_CASTING = 1,
  ESKILL_CALCU_BEFORE = 2,
  ESKILL_CALCU_AFTER = 4,
};

// The moment a skill effect plays at.
enum class ESkillStateEvent : std::int32_t {
  ESKILL_EVENT_BEFORE = 1,
  ESKILL_EVENT_AFTER = 2,
  ESKILL_SEPARATION_AFTER = 3,
};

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

// What a use of a skill answers.
enum class EFightRst : std::int32_t {
  EFIGHT_OK = 1,
  EFIGHT_ERR = -1,
  EFIGHT_ERR_DISTANCE = -2,
  EFIGHT_ERR_NOSKILL = -3,
  EFIGHT_ERR_NOTARGET = -4,
  EFIGHT_ERR_CDTIME = -5,
  EFIGHT_ERR_NOANGER = -6,
  EFIGHT_ERR_DISUSE = -7,
  EFIGHT_ERR_DISNORMAL = -8,
  EFIGHT_ERR_USEING = -9,
  EFIGHT_ERR_DISUSEING = -10,
  EFIGHT_ERR_UNFIGHT = -11,
};

struct DamageResult {
  std::int32_t value = 0;
  EDamageType damageType{};
  bool result = true;  // false only for a target that cannot be selected
};

}  // namespace game
