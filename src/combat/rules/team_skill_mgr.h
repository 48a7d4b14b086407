// The team combo skill. Only what the service locator's build needs is here yet; its rules wait for the combat
// rules work.
#pragma once

namespace game {

class TeamSkillMgr {
 public:
  TeamSkillMgr() = default;
};

}  // namespace game
