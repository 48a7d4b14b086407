// One stand slot around a fight point. The fight-point allocator hands slots out; the unit holding one gives it
// back when it stops moving or takes another.
#pragma once

#include "platform/base/maths.h"
#include "platform/base/object.h"

namespace game {

class CombatEntity;

class AngleEntity {
 public:
  float angle = 0;      // degrees about the vertical axis
  bool IsNull = false;  // true while a unit holds the slot
  wf::Ref<CombatEntity> self;
  wf::Vector3 selfTargetPos{0, 0, 0};
};

}  // namespace game
