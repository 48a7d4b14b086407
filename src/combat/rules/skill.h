// One skill of a unit, built from its config row.
#pragma once

#include <cstdint>
#include <vector>

#include "combat/rules/fight_enum.h"
#include "platform/base/maths.h"

namespace game {

class skillCfg;

class Skill {
 public:
  std::int32_t index = 0;
  std::int32_t mTplID = 0;
  // The config row, fetched by mTplID on the first read.
  skillCfg* mpJson();

  // ---- Declared for the buff rules; the skill model fills them. ----
  // The buff entries, parallel lists (an empty list: the skill has no buffs), and the hit rate of their landing.
  std::vector<std::int32_t> buffid;
  std::vector<FightEnum::ESkillBuffEvent> buffevent;
  std::vector<std::int32_t> buffprob;
  std::vector<FightEnum::ESkillBuffTarget> bufftarget;
  std::int32_t buffHitPer = 0;
  // Within the row's reach of a target: distance + halfwidth + 0.2, the caller passing both half widths.
  bool CheckUseDistance(wf::Vector3 selfPos, wf::Vector3 targetPos, float halfwidth);

 private:
  skillCfg* row_ = nullptr;
};

}  // namespace game
