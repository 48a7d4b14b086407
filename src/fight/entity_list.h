// Units as the fight flow passes them around: handles that read none once the unit is destroyed.
#pragma once

#include <vector>

#include "platform/base/object.h"

namespace game {

class CombatEntity;

using EntityRef = wf::Ref<CombatEntity>;
using EntityList = std::vector<EntityRef>;

}  // namespace game
