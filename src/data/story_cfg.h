// Story rows: fight talks, demo story steps, camera shot steps and guide steps.
// Each list below is the one description of its row: it declares the fields and registers them, so the
// table store, JSON and scripts all see the same columns. Columns are named as the tables name them.
#pragma once

#include "data/cs_cfg_base.h"

namespace game {

// Each F(type, name) entry is one column, and F is supplied by whoever expands the list, so the
// list alone declares nothing. Every line but the last needs its trailing backslash. A "//"
// comment inside would swallow the lines after it, because continued lines are joined before
// comments are removed; use a block comment if one is needed. Parameters 3 to 6 are text while the
// other parameters are int, so check the type of a pair before copying it. Spellings such as
// lefeTime are column names and must stay as they are.
#define WF_CFG_Story(F) \
  F(int, id)            \
  F(text, content)      \
  F(int, count)         \
  F(int, condition1)    \
  F(int, parameter1)    \
  F(int, condition2)    \
  F(int, parameter2)    \
  F(int, condition3)    \
  F(text, parameter3)   \
  F(int, condition4)    \
  F(text, parameter4)   \
  F(int, condition5)    \
  F(text, parameter5)   \
  F(int, condition6)    \
  F(text, parameter6)   \
  F(int, condition7)    \
  F(int, parameter7)    \
  F(int, condition8)    \
  F(int, parameter8)    \
  F(int, condition9)    \
  F(int, parameter9)    \
  F(int, condition10)   \
  F(int, parameter10)   \
  F(int, condition11)   \
  F(int, parameter11)   \
  F(int, condition12)   \
  F(int, parameter12)   \
  F(float, delay_time)  \
  F(float, lefeTime)    \
  F(float, OnRunTime)
// The argument repeats the suffix of the list macro, here Story for WF_CFG_Story, and the list has
// to be defined above this line, since a macro is expanded with the definitions known at that
// point. The three rows below follow the same pattern: list first, then WF_CFG_ROW with the
// matching name.
WF_CFG_ROW(Story)

#define WF_CFG_demoStory(F) \
  F(int, id)                \
  F(int, storyID)           \
  F(int, funType)           \
  F(text, param1)           \
  F(text, param2)           \
  F(text, param3)           \
  F(text, param4)           \
  F(text, param5)           \
  F(text, param6)
WF_CFG_ROW(demoStory)

#define WF_CFG_cameraShot(F) \
  F(int, id)                 \
  F(int, nextId)             \
  F(int, storyId)            \
  F(int, isNextWith)         \
  F(int, preId)              \
  F(int, funType)            \
  F(text, param1)            \
  F(text, param2)            \
  F(text, param3)            \
  F(text, param4)            \
  F(text, param5)            \
  F(text, param6)            \
  F(text, param7)            \
  F(text, param8)            \
  F(text, remark)
WF_CFG_ROW(cameraShot)

#define WF_CFG_guide(F)      \
  F(int, id)                 \
  F(uint, groupId)           \
  F(int, priority)           \
  F(bool, finish)            \
  F(bool, isLast)            \
  F(bool, finishStory)       \
  F(bool, isPauseFB)         \
  F(bool, isCloseLock)       \
  F(int, postGuidId)         \
  F(float, delay)            \
  F(float, delayClose)       \
  F(bool, isRelActive)       \
  F(uint, frontGroupId)      \
  F(int, frontGuideId)       \
  F(int, teamLevel)          \
  F(int, stayFBId)           \
  F(int, passFBId)           \
  F(int, taskFnish)          \
  F(int, npcId)              \
  F(int, npcHp)              \
  F(int, enterFBId)          \
  F(int, upgradeLv)          \
  F(int, usingSkillID)       \
  F(bool, usingHetiji)       \
  F(int, triggerEnemyRound)  \
  F(bool, isAnger)           \
  F(int, openPanelId)        \
  F(uint, msssageResponseId) \
  F(int, funType)            \
  F(text, param1)            \
  F(text, param2)            \
  F(text, param3)            \
  F(text, param4)            \
  F(text, param5)            \
  F(text, param6)            \
  F(text, param7)            \
  F(text, param8)            \
  F(text, param9)            \
  F(text, param10)           \
  F(bool, mouse_move)        \
  F(bool, NonMandatory)
WF_CFG_ROW(guide)

}  // namespace game
