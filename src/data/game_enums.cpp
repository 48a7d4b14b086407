/*
 * Registers the game's enums with the type system as lists of name and number. All the work sits
 * in the constructor of one struct, which DescribeGameEnums creates through wf::Lazy, so the first
 * call registers everything and later calls find it done. The numbers are written out by hand, so
 * a change to a C++ enum does not reach these lists by itself and both must be edited together.
 */
#include "data/game_enums.h"

#include "platform/base/application.h"
#include "platform/base/type_info.h"

namespace game {

namespace {
struct GameEnumDescriptions {
  GameEnumDescriptions() {
    // Runs from 0 to 23 without a gap. CBT_none, 0, is also the mode FightLink reports until a
    // fight installs its own link.
    wf::EnumBuilder("FunctionType")
        .Entry("CBT_none", 0)
        .Entry("CBT_normal", 1)
        .Entry("CBT_elite", 2)
        .Entry("CBT_taixu", 3)
        .Entry("CBT_arena", 4)
        .Entry("CBT_daily_exp", 5)
        .Entry("CBT_daily_copper", 6)
        .Entry("CBT_mingjiang", 7)
        .Entry("CBT_yabiao", 8)
        .Entry("CBT_rob", 9)
        .Entry("CBT_Kruunu", 10)
        .Entry("CBT_plot", 11)
        .Entry("CBT_Friend_boss", 12)
        .Entry("CBT_Shili_boss", 13)
        .Entry("CBT_Fightfor", 14)
        .Entry("CBT_CampFight", 15)
        .Entry("CBT_Sanguo_risk", 16)
        .Entry("CBT_daily_baowu_exp", 17)
        .Entry("CBT_daily_equip_refine", 18)
        .Entry("CBT_daily_baowu_refine", 19)
        .Entry("CBT_friend_Fight", 20)
        .Entry("CBT_ProvingGrouds", 21)
        .Entry("CBT_HallOfFame", 22)
        .Entry("CBT_PVP_InterService", 23);
    // Starts at 1, so a zeroed value matches no entry here.
    wf::EnumBuilder("PassType")
        .Entry("PT_deal_boss", 1)
        .Entry("PT_deal_all_enemy", 2)
        .Entry("PT_alive_time", 3)
        .Entry("PT_alive_boshu", 4)
        .Entry("PT_biaoche", 5)
        .Entry("PT_KillTrueMonster", 6)
        .Entry("PT_firstKillAllMonsterOutTime", 7)
        .Entry("PT_SafeNPC", 8)
        .Entry("PT_worldBoss", 9)
        .Entry("PT_firstKillMonsterCount", 10)
        .Entry("PT_pvpSelf", 11)
        .Entry("PT_daily_copperMonster_dekaron", 12)
        .Entry("PT_AutoFight_pvp", 13)
        .Entry("PT_KillTipAttrMonster", 14)
        .Entry("PT_daily_boss_dekaron", 15)
        .Entry("PT_boss_hp", 16)
        .Entry("PT_friend_boss", 17)
        .Entry("PT_Shili_boss", 18)
        .Entry("PT_Fightfor_pvp", 19)
        .Entry("PT_TimeOut_KillMonster", 20)
        .Entry("PT_Campfight", 21)
        .Entry("PT_TimeOut", 22)
        .Entry("PT_Fight_pvp", 23)
        .Entry("PT_Fight_GadSkill", 24)
        .Entry("PT_Fight_pvp_InterService", 25);
    wf::EnumBuilder("GradeType")
        .Entry("None", 0)
        .Entry("Passtime", 1)
        .Entry("NPCHP", 2)
        .Entry("HeroSurvival", 3)
        .Entry("CertainHero", 4)
        .Entry("SaveNpcCount", 5)
        .Entry("KillMonsterCount", 6)
        .Entry("BiaoCheHp_Per", 7)
        .Entry("TeamHp_Per", 8)
        .Entry("FriendNpcHp_Per", 9)
        .Entry("LimitTime", 10);
    // Shares the PT_ prefix with PassType but not its numbers: 1 is PT_pve here and PT_deal_boss
    // there, so a bare number means nothing without its enum.
    wf::EnumBuilder("PanelType").Entry("PT_pve", 1).Entry("PT_pvp", 2).Entry("PT_rob", 3).Entry("PT_pvp_AIS", 4);
    wf::EnumBuilder("FinishPanelType")
        .Entry("Instance", 1)
        .Entry("VS", 2)
        .Entry("Taixu", 3)
        .Entry("Daily", 4)
        .Entry("Kruunu", 5)
        .Entry("Rob", 6)
        .Entry("Plot", 7)
        .Entry("FriendBoss", 8)
        .Entry("Fightfor", 9)
        .Entry("ShiliBoss", 10)
        .Entry("CampFight", 11)
        .Entry("FriendFight", 12)
        .Entry("ProvingGround", 13)
        .Entry("PvpBiaoche", 14)
        .Entry("PVPInterService", 15)
        .Entry("HurtInfo", 16);
    // Even the "none" entry is 1, so testing for zero does not find it.
    wf::EnumBuilder("PassAnimation").Entry("PA_none", 1).Entry("PA_play_kill_animation", 2);
    // Zero is CPS_UNLOCK, so a zeroed state reads as unlocked, not locked.
    wf::EnumBuilder("CHECK_POINT_STATE").Entry("CPS_UNLOCK", 0).Entry("CPS_LOCK", 1).Entry("CPS_FINISH", 2);
    // The values begin at 2; 0 and 1 have no name in this list.
    wf::EnumBuilder("HERO_STATE")
        .Entry("HS_OPEN", 2)
        .Entry("HS_FINISH", 3)
        .Entry("HS_FIGHTING", 4)
        .Entry("HS_RESCUE", 5)
        .Entry("HS_FREE", 6);
    wf::EnumBuilder("HERO_LINEUP")
        .Entry("HL_ZERO", 0)
        .Entry("HL_ONE", 1)
        .Entry("HL_TWO", 2)
        .Entry("HL_THREE", 3)
        .Entry("HL_FORE", 4)
        .Entry("HL_FIVE", 5)
        .Entry("HL_SIX", 6)
        .Entry("HL_SEVEL", 7)
        .Entry("HL_8", 8)
        .Entry("HL_9", 9)
        .Entry("HL_10", 10)
        .Entry("HL_11", 11)
        .Entry("HL_12", 12);
    // The colour bands differ in width: green covers 2 to 4, blue 5 to 8, purple 9 to 13 and
    // orange 14 to 19. A colour therefore cannot be found by dividing the level; it takes a
    // comparison with the band limits.
    wf::EnumBuilder("HERO_EVOLVE_LEVEL")
        .Entry("HEL_WHITE", 1)
        .Entry("HEL_GREEN", 2)
        .Entry("HEL_GREEN_1", 3)
        .Entry("HEL_GREEN_2", 4)
        .Entry("HEL_BLUE", 5)
        .Entry("HEL_BLUE_1", 6)
        .Entry("HEL_BLUE_2", 7)
        .Entry("HEL_BLUE_3", 8)
        .Entry("HEL_PURPLE", 9)
        .Entry("HEL_PURPLE_1", 10)
        .Entry("HEL_PURPLE_2", 11)
        .Entry("HEL_PURPLE_3", 12)
        .Entry("HEL_PURPLE_4", 13)
        .Entry("HEL_ORANGE", 14)
        .Entry("HEL_ORANGE_1", 15)
        .Entry("HEL_ORANGE_2", 16)
        .Entry("HEL_ORANGE_3", 17)
        .Entry("HEL_ORANGE_4", 18)
        .Entry("HEL_ORANGE_5", 19)
        .Entry("HEL_RED", 20);
    wf::EnumBuilder("HERO_TYPE")
        .Entry("HT_PHYSICS", 1)
        .Entry("HT_MAGIC", 2)
        .Entry("HT_PHY_DEFENSE", 3)
        .Entry("HT_AUXILIARY", 4)
        .Entry("HT_MAG_DEFENSE", 5);
    wf::EnumBuilder("HERO_COUNTRY")
        .Entry("HC_ALL", 0)
        .Entry("HC_WEI", 1)
        .Entry("HC_SHU", 2)
        .Entry("HC_WU", 3)
        .Entry("HC_QUNXIONG", 4);
    // The last four entries sit 4 above the first four: HE_WIND 1 and WINDP 5, HE_WATER 3 and
    // WATERP 7, HE_FIRE 4 and FIREP 8.
    wf::EnumBuilder("HERO_ELEMENT")
        .Entry("HE_WIND", 1)
        .Entry("HE_RAY", 2)
        .Entry("HE_WATER", 3)
        .Entry("HE_FIRE", 4)
        .Entry("WINDP", 5)
        .Entry("LIGHTNINGP", 6)
        .Entry("WATERP", 7)
        .Entry("FIREP", 8);
    wf::EnumBuilder("SEX_TYPE").Entry("NONE", 0).Entry("MAN", 1).Entry("WOMAN", 2).Entry("YAO", 3);
    // Zero is a real type here, ST_NUQI, so it cannot double as "no skill type".
    wf::EnumBuilder("SKILL_TYPE")
        .Entry("ST_NUQI", 0)
        .Entry("ST_BEIDONG", 1)
        .Entry("ST_PUTONG", 2)
        .Entry("ST_HETIJI", 3)
        .Entry("ST_DUZHANG", 4)
        .Entry("ST_JIACHENG", 5);
    // Listed out of numeric order: the value comes from the number given, not the position, so
    // HE_HUO is 0 although it stands second. The HE_ prefix is shared with HERO_ELEMENT, where 2
    // is HE_RAY and not HE_WEI.
    wf::EnumBuilder("Head_State").Entry("HE_WEI", 2).Entry("HE_HUO", 0).Entry("HE_ZHUANG", 1);
    // These colours have their own scale: orange is 5 here but starts at 14 in HERO_EVOLVE_LEVEL.
    // The numbers jump from 7 to 11, so a loop from first to last meets values without a name.
    wf::EnumBuilder("PROP_QUATILY")
        .Entry("PQ_WHITE", 1)
        .Entry("PQ_GREEN", 2)
        .Entry("PQ_BLUE", 3)
        .Entry("PQ_PURPLE", 4)
        .Entry("PQ_ORANGE", 5)
        .Entry("PQ_RED", 6)
        .Entry("PQ_SUPER_ORANGE", 7)
        .Entry("PQ_BIAOCHE", 11);
    wf::EnumBuilder("EQUIP_ATTRIBUTE").Entry("EA_ATTACK", 1).Entry("EA_PHY_DEFENSE", 2).Entry("EA_MAG_DEFENSE", 3);
    // Zero is a working choice, FT_follow_hero, unlike AIType below, which starts at 1.
    wf::EnumBuilder("FightType").Entry("FT_follow_hero", 0).Entry("FT_range", 1).Entry("FT_auto", 2);
    wf::EnumBuilder("AIType").Entry("AT_limit", 1).Entry("AT_free", 2);
  }
};
}  // namespace

void DescribeGameEnums() { wf::Lazy<GameEnumDescriptions>(); }

}  // namespace game
