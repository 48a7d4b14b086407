// The unit choices of the AI rules: units by id on either side, and the retarget picks over a side's list. They
// follow the fight's lookup rules (which unit wins a tie, which lists skip their first unit).
#pragma once

#include <cstdint>

#include "combat/units/combat_link.h"

namespace game::ai_picks {

// The first unit of the list with that config id, or none.
wf::Ref<CombatEntity> ById(const UnitList& units, std::int32_t id);
// The friend-side unit with that id; id 0 takes the first unit.
wf::Ref<CombatEntity> NeutralById(std::int32_t id);
wf::Ref<CombatEntity> HostileById(std::int32_t id);

}  // namespace game::ai_picks
