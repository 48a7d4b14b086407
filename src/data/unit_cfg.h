// Unit rows: monster and hero kinds, friendly escorts and the rank scaling of opponents.
// Each list below is the one description of its row: it declares the fields and registers them, so the
// table store, JSON and scripts all see the same columns. Columns are named as the tables name them.
#pragma once

#include "data/cs_cfg_base.h"

namespace game {

// The attribute columns monsters and heroes share, in their tables' order.
#define WF_CFG_UNIT_STATS(F) \
  F(int, attack)             \
  F(int, phy_def)            \
  F(int, mag_def)            \
  F(int, hp)                 \
  F(int, hitrate)            \
  F(int, dodge)              \
  F(int, destory)            \
  F(int, block)              \
  F(int, crit)               \
  F(int, crit_hurt)          \
  F(int, anticrit)           \
  F(int, damage_reflect)     \
  F(int, heal_bonus)         \
  F(int, damage_bonus)       \
  F(int, damage_reduce)      \
  F(int, real_damage)        \
  F(int, firm)               \
  F(int, pure)               \
  F(int, stubborn)           \
  F(int, star_level)         \
  F(int, anger_initial)      \
  F(int, anger_max)          \
  F(int, anger_growth)       \
  F(int, behurtanger)        \
  F(int, element)

// F is a macro passed in by the user of the list; each F line hands it one column's type and name,
// so the order here is the order in which the columns are declared. WF_CFG_UNIT_STATS(F) splices
// 25 shared columns, attack through element, between armor_recover_time and atkeffdelaytime;
// adding one there adds it to heros too. The base attributes are int, while the _growup columns
// are float and cover only some of them: hp has hp_growup, crit_hurt has none. Every line but the
// last needs its trailing backslash, and a line comment inside the list would swallow the columns
// after it.
#define WF_CFG_monsters(F)       \
  F(int, id)                     \
  F(text, name)                  \
  F(text, headicon)              \
  F(int, quatily)                \
  F(int, quatilyforshow)         \
  F(text, icon)                  \
  F(text, bossshow)              \
  F(int, uiNamePos)              \
  F(text, largeIcon)             \
  F(int, isAim)                  \
  F(int, elite)                  \
  F(int, country)                \
  F(int, sex)                    \
  F(int, dutytype)               \
  F(int, heromajor)              \
  F(float, scale)                \
  F(float, halfwidth)            \
  F(float, atkrange)             \
  F(float, movespeed)            \
  F(int, atktype)                \
  F(int, identity)               \
  F(int, attack_nature)          \
  F(int, super_armor)            \
  F(int, armor_recover_time)     \
  WF_CFG_UNIT_STATS(F)           \
  F(float, atkeffdelaytime)      \
  F(int, leader_skill)           \
  F(text, skills)                \
  F(int, dropId)                 \
  F(int, dropNum)                \
  F(int, dropNumratio)           \
  F(text, AIID)                  \
  F(float, atkDis)               \
  F(float, viewDis)              \
  F(float, lucencyWait)          \
  F(int, islucency)              \
  F(float, lucencytime)          \
  F(int, atkedEff)               \
  F(int, elementEffect)          \
  F(int, appeareffect)           \
  F(int, deatheffect)            \
  F(int, taixudeatheffect)       \
  F(int, reviveEffectId)         \
  F(int, skinID)                 \
  F(text, storyID)               \
  F(text, resume)                \
  F(float, attack_growup)        \
  F(float, phydef_growup)        \
  F(float, magdef_growup)        \
  F(float, hp_growup)            \
  F(float, hitrate_growup)       \
  F(float, dodge_growup)         \
  F(float, destory_growup)       \
  F(float, block_growup)         \
  F(float, crit_growup)          \
  F(float, anticrit_growup)      \
  F(float, damage_bonus_growup)  \
  F(float, damage_reduce_growup) \
  F(float, real_damage_growup)   \
  F(text, offsetPos)             \
  F(text, offsetRob)             \
  F(float, offsetScale)          \
  F(int, isTrue)                 \
  F(int, ifattacked)             \
  F(int, ifeffects)              \
  F(float, damageshowpos)        \
  F(text, rgb)                   \
  F(text, showrgb)               \
  F(float, rim)                  \
  F(float, findEnemyRange)       \
  F(bool, isInFinish)            \
  F(int, initBehavior)           \
  F(bool, isRuneffect)           \
  F(bool, isInNum)               \
  F(bool, isHideSummon)
// In this file a row is a list macro WF_CFG_name followed by WF_CFG_ROW(name), so a new kind of
// row needs both, with the name spelled alike. Spellings such as quatily and destory are the
// tables' own; correcting one here would part the field from its column. Some columns outside the
// shared block, such as atkrange and rim, also stand in the heros list; they are written out
// twice, so a change meant for both kinds has to be made in both lists. An int column such as
// dodge cannot hold a fraction, while dodge_growup can.
WF_CFG_ROW(monsters)

#define WF_CFG_heros(F)     \
  F(int, id)                \
  F(int, country)           \
  F(int, sex)               \
  F(int, quatily)           \
  F(int, intelligence)      \
  F(text, name)             \
  F(int, unadd)             \
  F(text, icon)             \
  F(text, largeIcon)        \
  F(text, headicon)         \
  F(text, heroshow)         \
  F(float, halfwidth)       \
  F(int, attack_nature)     \
  WF_CFG_UNIT_STATS(F)      \
  F(int, normal_element)    \
  F(int, super_element)     \
  F(float, atkrange)        \
  F(float, movespeed)       \
  F(int, atktype)           \
  F(int, heromajor)         \
  F(float, atkeffdelaytime) \
  F(int, killed_skill)      \
  F(int, leader_skill)      \
  F(int, normal_skill)      \
  F(text, skills)           \
  F(int, EffectHide)        \
  F(float, lucencyWait)     \
  F(int, islucency)         \
  F(float, lucencytime)     \
  F(text, offsetPos)        \
  F(text, offsetRob)        \
  F(float, Shadow_size)     \
  F(float, Shadow_hover)    \
  F(text, AIID)             \
  F(int, next_ship)         \
  F(int, piece_call)        \
  F(int, piece_change)      \
  F(int, idleSoundID)       \
  F(int, winSoundID)        \
  F(int, attackSoundID)     \
  F(int, Tack001SoundID)    \
  F(int, ifattacked)        \
  F(text, storyID)          \
  F(int, ifeffects)         \
  F(text, withEage)         \
  F(text, resume)           \
  F(text, tipresume)        \
  F(text, rgb)              \
  F(text, showrgb)          \
  F(float, rim)             \
  F(float, findEnemyRange)  \
  F(int, quatilyforshow)    \
  F(int, effect_leader)     \
  F(int, line)
WF_CFG_ROW(heros)

#define WF_CFG_friendNpc(F) \
  F(int, id)                \
  F(int, fightType)         \
  F(float, viewDistance)    \
  F(float, fightDistance)   \
  F(text, targetPoin)       \
  F(int, effect_friend)
WF_CFG_ROW(friendNpc)

#define WF_CFG_JJCCoefficient(F) \
  F(int, id)                     \
  F(int, attack)                 \
  F(int, phy_def)                \
  F(int, mag_def)                \
  F(int, hp)                     \
  F(int, fighting)
WF_CFG_ROW(JJCCoefficient)

}  // namespace game
