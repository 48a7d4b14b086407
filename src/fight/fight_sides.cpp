// The state of the hero team, the monster side, the recorder, the slots, the drops and the combo skill that the
// fight driver works with. Spawning, waves, recording and the combo itself belong to their own chapters; what is
// here keeps their lists, counters and flags so the driver runs on them.
#include "combat/rules/team_skill_mgr.h"
#include "data/game_data_mgr.h"
#include "data/level_config_manager.h"
#include "fight/enemy_drop_mgr.h"
#include "fight/game_mgr.h"
#include "fight/hero_mgr.h"
#include "fight/npc_mgr.h"
#include "fight/target_mgr.h"
#include "platform/base/application.h"
#include "presentation/camera_shot_mgr.h"

namespace game {

TeamSkillMgr& TeamSkillMgr::Instance() { return wf::Lazy<TeamSkillMgr>(); }
void TeamSkillMgr::Init() { isUseingSkill = false; }

}  // namespace game
