// The unit's 64-bit buff state mask: every member but NONE and EFIGHTSTATE_ALL is one bit.
#pragma once

#include <cstdint>

namespace game {

namespace BuffEnum {

// The shift starts from a 64-bit one because members go past bit 31: shifting a plain int by 32,
// as BERSERKER needs, would be undefined. n must stay within 0 to 63; Bit(3) gives 8.
inline constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }

// Bits 0 to 58 are taken without a gap, so a new state starts at Bit(59) and five places are left.
// EFIGHTSTATE_ALL has the same value as DIS_MOVE, so the two cannot both be case labels of one
// switch.
enum class EBuffState : std::uint64_t {
  NONE = 0,
  EFIGHTSTATE_ALL = 1,  // declared with the plain value 1
  DIS_MOVE = Bit(0),
  DIS_NORMALATTACK = Bit(1),
  DIS_USESKILL = Bit(2),
  DIS_HP_AUTORST = Bit(3),
  IN_HP_SEC_AUTODEC = Bit(4),
  DIZZY = Bit(5),
  ANTI_CONTROL = Bit(6),
  ANTI_HURT = Bit(7),
  NOT_SELECTED = Bit(8),
  NO_BUFF = Bit(9),
  DIS_ANGER_AUTORST = Bit(10),
  ANGER_SECEND = Bit(11),
  ANIT_NUM = Bit(12),
  FROZEN = Bit(13),
  SHIELD = Bit(14),
  ANTI_MOVE = Bit(15),
  ANTI_BUFF = Bit(16),
  ANTI_BREAK = Bit(17),
  COUNTRY_RESTRAINT = Bit(18),
  STATE_RESTRAINT = Bit(19),
  FLAME = Bit(20),
  AURA_ADDHP = Bit(21),
  AURA_REDUCEHP = Bit(22),
  NEAR_DEATH_PROTECT = Bit(23),
  BEATTACKED_LATER = Bit(24),
  DEATH_LATER = Bit(25),
  HIDE = Bit(26),
  PAUSE_UPDATE = Bit(27),
  DIS_USE_ACTIVESKILL = Bit(28),
  TAUNT_DISTANCE = Bit(29),
  IN_HP_ADD = Bit(30),
  IN_HP_REDUCE = Bit(31),
  BERSERKER = Bit(32),
  HP_LINE_STATE = Bit(33),
  RUEN_STATE = Bit(34),
  GOD_DOWN = Bit(35),
  ANIT_DEBUFF_DISCRETE = Bit(36),
  PETREFIED_STATE = Bit(37),
  CHANGE_STATE = Bit(38),
  WHEN_CIRT_ADDBUFF = Bit(39),
  THUMP_STATE = Bit(40),
  TANK_STATE = Bit(41),
  BREAK_AEMOE = Bit(42),
  CLEAVE_STATE = Bit(43),
  REDUCE_RAGE_HP = Bit(44),
  GHOST_STATE = Bit(45),
  SUSANOO_STATE = Bit(46),
  DISTORTION_STATE = Bit(47),
  RUNE_STATE_ALL_SKILL = Bit(48),
  DEATH_HARVEST_STATE = Bit(49),
  COUNTRY_RESISTANCE = Bit(50),
  TIME_BOMB = Bit(51),
  EVIL_WIND = Bit(52),
  PLAGUE_DUST = Bit(53),
  INFECTION = Bit(54),
  PART_BLOOM = Bit(55),
  PLAGUE_DUST_BUFF_ID = Bit(56),
  FIERCE_WIND = Bit(57),
  REDUCE_HP = Bit(58),
};

// A scoped enum has no built-in |, so the masks are joined as integers. The result need not be a
// named member: DIS_MOVE | DIS_USESKILL is 1 | 4 = 5, which the fixed underlying type can hold.
inline constexpr EBuffState operator|(EBuffState a, EBuffState b) {
  return static_cast<EBuffState>(static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b));
}

}  // namespace BuffEnum

using BuffEnum::EBuffState;

}  // namespace game
