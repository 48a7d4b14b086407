#include "combat/rules/fight_ctrl.h"

#include "combat/rules/skill.h"
#include "combat/units/combat_entity.h"

namespace game {

// Skills, the automatic choice and the cast timeline come with the skill rules; until then a unit holds no skill
// and never casts.
FightCtrl::FightCtrl(CombatEntity* owner) : entity(owner) {}
FightCtrl::~FightCtrl() = default;

void FightCtrl::Init(const std::vector<std::string>&) {}
bool FightCtrl::isUsingNormalSkill() const { return false; }
void FightCtrl::DeathUsingSkill() {}
void FightCtrl::BreakSkill(bool) {}
void FightCtrl::AwakAddSkillBuff() {}
void FightCtrl::TickSkills() {}
void FightCtrl::Clear() {}
void FightCtrl::SetDelayPauseState(bool) {}

}  // namespace game
