// The hero team's combo skill.
#pragma once

namespace game {

class TeamSkillMgr {
 public:
  static TeamSkillMgr& Instance();
  // Prepares the combo skill of the fight being set up.
  void Init();
  bool isUseingSkill = false;
};

}  // namespace game
