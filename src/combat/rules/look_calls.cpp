// The unit looks that the buff sync switches and that come with the effects: the ghost trail, the shadow double
// and the part bloom show nothing yet.
#include "combat/units/combat_entity.h"

namespace game {

void CombatEntity::EnterGhost(std::int32_t) {}
void CombatEntity::EnterSusanoo(std::int32_t) {}
void CombatEntity::EnterPartBloom(std::int32_t) {}

}  // namespace game
