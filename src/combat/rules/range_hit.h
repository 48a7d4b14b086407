// Area tests: the units of one side within a shape around a unit. Each test appends to the list and never clears
// it; portals and unselectable units are always skipped.
#pragma once

#include <vector>

#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace game {

class CombatEntity;

class RangeHit {
 public:
  // iswish: the unit's own side, else the opposite side.
  static void CircleHit(wf::Vector3 centre, float radius, CombatEntity& entity,
                        std::vector<wf::Ref<CombatEntity>>& hitList, bool iswish);
};

}  // namespace game
