// What the buff and aggro rules call on skills and the skill controller. These definitions are weak: the skill
// rules' own definitions replace them when they are linked in, and until then a cooldown cut or a queued skill has
// nothing to act on, since a controller holds no skills.
#include "combat/rules/fight_ctrl.h"
#include "combat/rules/skill.h"
#include "data/skill_cfg.h"

namespace game {

[[gnu::weak]] void FightCtrl::ReduceCDBySkillID(std::int32_t, std::int32_t) {}
[[gnu::weak]] void FightCtrl::SetNextSkillID(std::int32_t, bool) {}

[[gnu::weak]] bool Skill::CheckUseDistance(wf::Vector3 selfPos, wf::Vector3 targetPos, float halfwidth) {
  auto* row = mpJson();
  return row && wf::Distance(selfPos, targetPos) <= row->distance + halfwidth + 0.2f;
}

}  // namespace game
