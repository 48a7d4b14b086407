#include "combat/rules/skill.h"

#include "data/cs_datacfg_manager.h"
#include "data/skill_cfg.h"

namespace game {

skillCfg* Skill::mpJson() {
  if (!row_) row_ = CSDatacfgManager::Instance().GetskillCfg(mTplID);
  return row_;
}

}  // namespace game
