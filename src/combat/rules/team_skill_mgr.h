// The hero team's combo skill.
#pragma once

namespace game {

class TeamSkillMgr {
 public:
  static TeamSkillMgr& Instance();
  // Prepares the combo skill of the fight being set up.
  void Init();
  bool isUseingSkill = false;
  float damage = 1;  // the current damage factor of the combo skill
};

}  // namespace game
