// The numbered kinds of the config-driven NPC AI: the events units report, the tests of a rule's conditions, the
// behaviours a rule runs, the retarget choices and the numeric relations. The numbers are the config tables' own.
#pragma once

#include <cstdint>

namespace game::AIEnum {

enum class EAIEventtype : std::int32_t {
  USING_SKILL = 1,
  HP = 2,
  LEVELSTART_TIME = 3,
  MONSTERSTART_TIME = 4,
  MONSTER_DEAD = 5,
  BEATTACKED = 6,
  ATKDEBUFF = 7,
  AGAINATTACK = 8,
  OTHER_DEAD = 9,
  ANSWER = 10,
  CLOSE_PLOT = 11,
  MOVE_CAMERA_END = 12,
  DELAY = 13,
};

enum class EAICondition : std::int32_t {
  CHECK_SKILL = 1,
  CHECK_HP = 2,
  CHECK_LEVELTIME = 3,
  CHECK_MONSTERTIME = 4,
  CHECK_MONSTERDEAD = 5,
  CHECK_BEATTACKED = 6,
  CHECK_ATKDEBUFF = 7,
  CHECK_AGAINATTACK = 8,
  CHECK_OTHERDEAD = 9,
  CHECK_ANSWER = 10,
  CHECK_CLOSE_PLOT = 11,
  CHECK_MOVE_CAMERA_END = 12,
  CHECK_DELAY = 13,
  CHECK_OTHERISHAVE = 14,
  CHECK_ISDEATHLIST = 15,
};

enum class EAIBehavior : std::int32_t {
  USING_SKILL = 1,
  CHANGE_ATK_TARGET = 2,
  ADD_BUFF = 3,
  DODGE = 4,
  SUICIDE = 5,
  OPENANSWER = 6,
  FLOATTEXT = 7,
  PLOT = 8,
  MOVECAMERA = 9,
  ENEMYDROP = 10,
  DELAY = 11,
  CLEAR_HATRED = 12,
};

enum class EAIChangeAtkTarget : std::int32_t {
  HURT_MAX = 1,
  CURE = 2,
  HP_MIN = 3,
  REMOTE = 4,
  NEAREST = 5,
  HATRED = 6,
  DEFENSE = 7,
  ENEMYID = 8,
  SEX = 9,
  NEUTRALID = 10,
  CAPTAIN = 11,
  IDORCAPTAIN = 12,
};

enum class EAIRelations : std::int32_t {
  ERANDOM_LESSTHAN = 1,
  ERANDOM_MORETHAN = 2,
  ERANDOM_EQUAL = 3,
  ERANDOM_NOTLESSTHAN = 4,
  ERANDOM_NOTMORETHAN = 5,
  ERANDOM_NOTEQUAL = 6,
  ERANDOM_INSCOPE = 7,
};

}  // namespace game::AIEnum
