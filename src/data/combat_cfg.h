// Combat rule rows: buffs, visual effects, element restraint, drops, portals and the NPC AI rules.
// Each list below is the one description of its row: it declares the fields and registers them, so the
// table store, JSON and scripts all see the same columns. Columns are named as the tables name them.
#pragma once

#include "data/cs_cfg_base.h"

namespace game {

// F stands for whatever macro the list is handed. F(float, lasttime) becomes the member cfg_float
// lasttime{} in the class, and builder.Field("lasttime", &Row::lasttime) in cfg_rows.cpp. The
// first word is pasted after cfg_, so it has to be int, uint, float, bool or text. The second is
// also the column name looked up in the row's map, letter for letter: renaming it here alone makes
// loading a buff row throw CfgRowError. The order here is the order of the JSON output. The id
// field must stay, since GetRow compares it with the id asked for.
#define WF_CFG_buff(F)    \
  F(int, id)              \
  F(float, lasttime)      \
  F(int, type)            \
  F(bool, break_skill)    \
  F(int, anti_type)       \
  F(bool, anti_repeat)    \
  F(int, main_type)       \
  F(bool, self_repeat)    \
  F(bool, self_replace)   \
  F(int, fun1)            \
  F(int, para1)           \
  F(int, fun2)            \
  F(int, para2)           \
  F(int, fun3)            \
  F(int, para3)           \
  F(int, fun4)            \
  F(int, para4)           \
  F(int, effid)           \
  F(bool, permanent)      \
  F(text, name)           \
  F(float, range)         \
  F(int, forcountry)      \
  F(int, forelement)      \
  F(int, forsex)          \
  F(int, atktype)         \
  F(int, forBoss)         \
  F(int, forenv)          \
  F(int, showwordfortype) \
  F(text, effect_text)    \
  F(text, path_text)      \
  F(text, heaven_awaken)  \
  F(int, icon_effect)     \
  F(int, buff_layer)
// Comes after the list because it expands it on the spot, giving class buffCfg with kTableName
// "buff", the key the cache passes to the store, and kTypeName "buffCfg", the name its description
// is registered under. The {} on each member means a row not yet filled reads 0, false or empty
// text. Init is only declared here; WF_CFG_DEFINE(buff) in cfg_rows.cpp supplies its body. A new
// row type needs that line too, plus an entry in WF_CFG_TABLES to get its cache map and getters.
WF_CFG_ROW(buff)

#define WF_CFG_effect(F)    \
  F(int, id)                \
  F(text, srcname)          \
  F(int, type)              \
  F(bool, loop)             \
  F(float, lifetime)        \
  F(float, zoom_rate)       \
  F(text, offset)           \
  F(text, binding)          \
  F(int, target)            \
  F(bool, isflow)           \
  F(int, isparabola)        \
  F(float, parabolaHight)   \
  F(float, showtime)        \
  F(bool, isoffset)         \
  F(bool, isline)           \
  F(int, common_attack)     \
  F(bool, isTrail)          \
  F(float, trailtime)       \
  F(float, clear_delayTime) \
  F(bool, scale)            \
  F(int, sound_id)          \
  F(float, sound_delay)     \
  F(bool, isShowInBlack)    \
  F(int, hero_play_speed)   \
  F(int, MultipleType)
WF_CFG_ROW(effect)

#define WF_CFG_element(F) \
  F(int, id)              \
  F(text, icon)           \
  F(float, modulus1)      \
  F(float, modulus2)      \
  F(float, modulus3)      \
  F(float, modulus4)      \
  F(float, modulus5)      \
  F(float, modulus6)      \
  F(float, modulus7)      \
  F(float, modulus8)
WF_CFG_ROW(element)

#define WF_CFG_enemy_drop(F) \
  F(int, id)                 \
  F(int, type)               \
  F(int, effect3D)           \
  F(int, effect2D)           \
  F(float, moveSpeed)        \
  F(float, waitTimeMove)     \
  F(float, waitTimeShow)     \
  F(int, maxShowNum)         \
  F(float, dropDistance)     \
  F(int, hpBossPer)          \
  F(int, hpElitePer)         \
  F(int, hpNormalPer)        \
  F(int, addBuff)
WF_CFG_ROW(enemy_drop)

#define WF_CFG_portal(F) \
  F(int, id)             \
  F(text, name)          \
  F(int, theWay)         \
  F(float, bigTime)      \
  F(text, enemyArr)      \
  F(float, delayTime)    \
  F(int, brushType)      \
  F(float, radius)       \
  F(int, active)         \
  F(float, cdTime)       \
  F(int, effectId)
WF_CFG_ROW(portal)

#define WF_CFG_npcAI(F) \
  F(int, id)            \
  F(float, cdtime)      \
  F(int, count)         \
  F(text, condition)    \
  F(text, behavior)     \
  F(int, cdstarttime)
WF_CFG_ROW(npcAI)

#define WF_CFG_npcAICondition(F) \
  F(int, id)                     \
  F(int, target)                 \
  F(int, eventtype)              \
  F(int, type)                   \
  F(int, param1)                 \
  F(int, param2)                 \
  F(int, param3)                 \
  F(int, param4)                 \
  F(int, param5)
WF_CFG_ROW(npcAICondition)

#define WF_CFG_npcAIBehavior(F) \
  F(int, id)                    \
  F(int, type)                  \
  F(int, param1)                \
  F(int, param2)                \
  F(int, param3)                \
  F(int, param4)                \
  F(int, param5)
WF_CFG_ROW(npcAIBehavior)

}  // namespace game
