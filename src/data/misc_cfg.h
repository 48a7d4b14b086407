// Small rows: pets, sounds, UI texts and effects, tips, tower buffs, global settings, shared bundles, channel settings,
// barrier gates and reinforcement slots. Each list below is the one description of its row: it declares the fields and
// registers them, so the table store, JSON and scripts all see the same columns. Columns are named as the tables name
// them.
#pragma once

#include "data/cs_cfg_base.h"

namespace game {

// The list takes another macro as F and calls it once per column with a type and a name, so one
// list can produce different code for each F. Every line but the last must end in a backslash, or
// the list stops there. Lines are joined before comments are removed, so a // comment inside would
// swallow the columns after it. The names become C++ identifiers as well as column names, so
// spellings such as quatily and specail_att must stay as the table has them. Adding a column means
// adding one F line here.
#define WF_CFG_Pets(F)        \
  F(int, id)                  \
  F(text, name)               \
  F(text, resName)            \
  F(text, icon)               \
  F(int, intel)               \
  F(int, quatily)             \
  F(int, star_lv)             \
  F(int, star_start_id)       \
  F(int, upgrade_start_id)    \
  F(int, train_level)         \
  F(float, scale)             \
  F(float, scale_team)        \
  F(int, compose_chipId)      \
  F(int, compose_chip_num)    \
  F(int, level)               \
  F(int, attack)              \
  F(int, hp)                  \
  F(int, def_phy)             \
  F(int, def_mag)             \
  F(text, talent_skill)       \
  F(text, specail_att)        \
  F(text, with_eage)          \
  F(text, with_eage_att)      \
  F(int, with_eage_number)    \
  F(text, await_animation)    \
  F(text, offset_pos)         \
  F(text, offset_pos_compose) \
  F(text, offset_pos_team)    \
  F(text, offset_rot_team)    \
  F(text, offset_pos_upStar)  \
  F(text, offset_rat)         \
  F(text, tipresume)          \
  F(text, des)                \
  F(int, pet_resolve)         \
  F(int, propId)
// Stands after its list because the list macro has to be defined by the time this line expands.
// The argument is the list's name without the WF_CFG_ prefix, so the two must match to the letter,
// including case, as in taixuTip or all_config. The mode models show the resulting pattern: the
// towerbuff row is used there as towerbuffCfg, and its columns are read as plain fields such as
// value1 and buff1.
WF_CFG_ROW(Pets)

#define WF_CFG_Sound(F) \
  F(int, id)            \
  F(text, path)         \
  F(bool, loop)         \
  F(int, soundtype)     \
  F(int, playtype)      \
  F(int, replacetype)   \
  F(float, volume)
WF_CFG_ROW(Sound)

#define WF_CFG_TextString(F) \
  F(int, id)                 \
  F(text, value)
WF_CFG_ROW(TextString)

#define WF_CFG_UIEffect(F) \
  F(int, id)               \
  F(text, name)            \
  F(text, rageres)         \
  F(float, lasttime)
WF_CFG_ROW(UIEffect)

#define WF_CFG_taixuTip(F) \
  F(int, id)               \
  F(text, order)           \
  F(text, des)             \
  F(text, image)
WF_CFG_ROW(taixuTip)

#define WF_CFG_towerbuff(F) \
  F(int, id)                \
  F(text, buff_name)        \
  F(text, icon)             \
  F(text, buff1)            \
  F(int, value1)            \
  F(int, fixed_value1)      \
  F(text, buff2)            \
  F(int, value2)            \
  F(int, fixed_value2)      \
  F(int, cost)              \
  F(int, level)             \
  F(int, sequence)
WF_CFG_ROW(towerbuff)

#define WF_CFG_all_config(F) \
  F(int, id)                 \
  F(text, att_key)           \
  F(int, att_type)           \
  F(int, int_value)          \
  F(text, string_value)      \
  F(text, att_des)
WF_CFG_ROW(all_config)

#define WF_CFG_asset_shared(F) \
  F(int, id)                   \
  F(int, type)                 \
  F(text, asset)
WF_CFG_ROW(asset_shared)

#define WF_CFG_ChannelConfig(F) \
  F(int, id)                    \
  F(text, key)                  \
  F(text, value)
WF_CFG_ROW(ChannelConfig)

#define WF_CFG_barrierGate(F) \
  F(int, id)                  \
  F(int, initState)           \
  F(int, openWay)             \
  F(int, openParameter)       \
  F(int, closeWay)            \
  F(int, closeParameter)
WF_CFG_ROW(barrierGate)

#define WF_CFG_HeroEmbattle(F) \
  F(int, id)                   \
  F(int, level)                \
  F(int, costGold)             \
  F(int, attPlus)              \
  F(bool, is_open)
WF_CFG_ROW(HeroEmbattle)

}  // namespace game
