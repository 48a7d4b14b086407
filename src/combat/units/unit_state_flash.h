// A flash: after an optional delay the unit appears in front of its target and turns to it.
#pragma once

#include <memory>

#include "combat/units/unit_state_base.h"
#include "platform/base/maths.h"

namespace wf {
class Transform;
}

namespace game {

class UnitStateFlash : public UnitStateBase, public std::enable_shared_from_this<UnitStateFlash> {
 public:
  wf::Ref<wf::Transform> target;
  float distance = 0;
  wf::Vector3 targetPos{0, 0, 0};  // the target's position when the skill fired

  UnitStateID type() const override { return UnitStateID::Flash; }
  // [0] duration, [1] the target's transform, [2] distance in front of it, [3] delay. Throws without a target.
  void SetParams(const wf::ValueArray& args) override;
  void EnterState() override;
  void LeaveState() override;
  void Step(float) override {}

  void Opening();

 private:
  wf::Vector3 targetForward_{0, 0, 1};  // its facing then, for a target gone by the end of the delay
  std::uint32_t openingCall_ = 0;
};

}  // namespace game
