#include "combat/rules/plot_fight_talk_mgr.h"

#include "combat/units/combat_entity.h"

namespace game {

// Talk bubbles come with the fight talk rules; until then a unit says nothing.
PlotFightTalkMgr::PlotFightTalkMgr(CombatEntity* owner) : entity(owner) {}
PlotFightTalkMgr::~PlotFightTalkMgr() = default;
void PlotFightTalkMgr::Clear() {}

}  // namespace game
