// The game-wide enumerations. Config tables and JSON carry their numbers and scripts name their members, so both
// names and values are a contract.
#pragma once

#include <cstdint>

namespace wf {
class TypeInfo;
}

namespace game {

// The play mode of a fight (checkpoint column bigType).
enum class FunctionType : std::int32_t {
  CBT_none = 0,
  CBT_normal = 1,
  CBT_elite = 2,
  CBT_taixu = 3,
  CBT_arena = 4,
  CBT_daily_exp = 5,
  CBT_daily_copper = 6,
  CBT_mingjiang = 7,
  CBT_yabiao = 8,
  CBT_rob = 9,
  CBT_Kruunu = 10,
  CBT_plot = 11,
  CBT_Friend_boss = 12,
  CBT_Shili_boss = 13,
  CBT_Fightfor = 14,
  CBT_CampFight = 15,
  CBT_Sanguo_risk = 16,
  CBT_daily_baowu_exp = 17,
  CBT_daily_equip_refine = 18,
  CBT_daily_baowu_refine = 19,
  CBT_friend_Fight = 20,
  CBT_ProvingGrouds = 21,
  CBT_HallOfFame = 22,
  CBT_PVP_InterService = 23
};
// The win rule of a checkpoint; there is no member 0.
enum class PassType : std::int32_t {
  PT_deal_boss = 1,
  PT_deal_all_enemy = 2,
  PT_alive_time = 3,
  PT_alive_boshu = 4,
  PT_biaoche = 5,
  PT_KillTrueMonster = 6,
  PT_firstKillAllMonsterOutTime = 7,
  PT_SafeNPC = 8,
  PT_worldBoss = 9,
  PT_firstKillMonsterCount = 10,
  PT_pvpSelf = 11,
  PT_daily_copperMonster_dekaron = 12,
  PT_AutoFight_pvp = 13,
  PT_KillTipAttrMonster = 14,
  PT_daily_boss_dekaron = 15,
  PT_boss_hp = 16,
  PT_friend_boss = 17,
  PT_Shili_boss = 18,
  PT_Fightfor_pvp = 19,
  PT_TimeOut_KillMonster = 20,
  PT_Campfight = 21,
  PT_TimeOut = 22,
  PT_Fight_pvp = 23,
  PT_Fight_GadSkill = 24,
  PT_Fight_pvp_InterService = 25
};
// The condition of a star grade.
enum class GradeType : std::int32_t {
  None = 0,
  Passtime = 1,
  NPCHP = 2,
  HeroSurvival = 3,
  CertainHero = 4,
  SaveNpcCount = 5,
  KillMonsterCount = 6,
  BiaoCheHp_Per = 7,
  TeamHp_Per = 8,
  FriendNpcHp_Per = 9,
  LimitTime = 10
};
// The kind of fight panel.
enum class PanelType : std::int32_t { PT_pve = 1, PT_pvp = 2, PT_rob = 3, PT_pvp_AIS = 4 };
// The kind of result panel.
enum class FinishPanelType : std::int32_t {
  Instance = 1,
  VS = 2,
  Taixu = 3,
  Daily = 4,
  Kruunu = 5,
  Rob = 6,
  Plot = 7,
  FriendBoss = 8,
  Fightfor = 9,
  ShiliBoss = 10,
  CampFight = 11,
  FriendFight = 12,
  ProvingGround = 13,
  PvpBiaoche = 14,
  PVPInterService = 15,
  HurtInfo = 16
};
// The end show of a checkpoint.
enum class PassAnimation : std::int32_t { PA_none = 1, PA_play_kill_animation = 2 };
// The state of a checkpoint for the player.
enum class CHECK_POINT_STATE : std::int32_t { CPS_UNLOCK = 0, CPS_LOCK = 1, CPS_FINISH = 2 };
// The state of a hero unit; there are no members 0 and 1.
enum class HERO_STATE : std::int32_t { HS_OPEN = 2, HS_FINISH = 3, HS_FIGHTING = 4, HS_RESCUE = 5, HS_FREE = 6 };
// A formation position.
enum class HERO_LINEUP : std::int32_t {
  HL_ZERO = 0,
  HL_ONE = 1,
  HL_TWO = 2,
  HL_THREE = 3,
  HL_FORE = 4,
  HL_FIVE = 5,
  HL_SIX = 6,
  HL_SEVEL = 7,
  HL_8 = 8,
  HL_9 = 9,
  HL_10 = 10,
  HL_11 = 11,
  HL_12 = 12
};
// A hero's evolution grade.
enum class HERO_EVOLVE_LEVEL : std::int32_t {
  HEL_WHITE = 1,
  HEL_GREEN = 2,
  HEL_GREEN_1 = 3,
  HEL_GREEN_2 = 4,
  HEL_BLUE = 5,
  HEL_BLUE_1 = 6,
  HEL_BLUE_2 = 7,
  HEL_BLUE_3 = 8,
  HEL_PURPLE = 9,
  HEL_PURPLE_1 = 10,
  HEL_PURPLE_2 = 11,
  HEL_PURPLE_3 = 12,
  HEL_PURPLE_4 = 13,
  HEL_ORANGE = 14,
  HEL_ORANGE_1 = 15,
  HEL_ORANGE_2 = 16,
  HEL_ORANGE_3 = 17,
  HEL_ORANGE_4 = 18,
  HEL_ORANGE_5 = 19,
  HEL_RED = 20
};
// A hero's kind (heros column heromajor).
enum class HERO_TYPE : std::int32_t {
  HT_PHYSICS = 1,
  HT_MAGIC = 2,
  HT_PHY_DEFENSE = 3,
  HT_AUXILIARY = 4,
  HT_MAG_DEFENSE = 5
};
// A hero's country.
enum class HERO_COUNTRY : std::int32_t { HC_ALL = 0, HC_WEI = 1, HC_SHU = 2, HC_WU = 3, HC_QUNXIONG = 4 };
// A hero's element.
enum class HERO_ELEMENT : std::int32_t {
  HE_WIND = 1,
  HE_RAY = 2,
  HE_WATER = 3,
  HE_FIRE = 4,
  WINDP = 5,
  LIGHTNINGP = 6,
  WATERP = 7,
  FIREP = 8
};
// A hero's sex.
enum class SEX_TYPE : std::int32_t { NONE = 0, MAN = 1, WOMAN = 2, YAO = 3 };
// A skill's kind (skill column type); kind 4 carries the leader bonus.
enum class SKILL_TYPE : std::int32_t {
  ST_NUQI = 0,
  ST_BEIDONG = 1,
  ST_PUTONG = 2,
  ST_HETIJI = 3,
  ST_DUZHANG = 4,
  ST_JIACHENG = 5
};
// Declared out of value order on purpose: the values are the contract.
enum class Head_State : std::int32_t { HE_WEI = 2, HE_HUO = 0, HE_ZHUANG = 1 };
// An item's quality (the escort cart is 11, not 8).
enum class PROP_QUATILY : std::int32_t {
  PQ_WHITE = 1,
  PQ_GREEN = 2,
  PQ_BLUE = 3,
  PQ_PURPLE = 4,
  PQ_ORANGE = 5,
  PQ_RED = 6,
  PQ_SUPER_ORANGE = 7,
  PQ_BIAOCHE = 11
};
// An equipment attribute.
enum class EQUIP_ATTRIBUTE : std::int32_t { EA_ATTACK = 1, EA_PHY_DEFENSE = 2, EA_MAG_DEFENSE = 3 };
enum class FightType : std::int32_t { FT_follow_hero = 0, FT_range = 1, FT_auto = 2 };
enum class AIType : std::int32_t { AT_limit = 1, AT_free = 2 };

// Registers every enumeration above with the type descriptions (once per game).
void DescribeGameEnums();

}  // namespace game
