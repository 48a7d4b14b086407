// The frame of the forced movements that travel (sprint, push, knock-up): an opening step now or after a delay,
// the end point clipped at the first obstacle and pulled back by the unit's avoidance radius, and stepping at a
// thirtieth of the planned duration. Stepping allocates nothing.
#pragma once

#include <memory>
#include <string>

#include "combat/units/unit_state_base.h"
#include "platform/base/maths.h"

namespace game {

class ForcedMoveState : public UnitStateBase, public std::enable_shared_from_this<ForcedMoveState> {
 public:
  bool isInitPath = false;
  float speed = 0;  // units per second until the path step, then the interpolation factor per step
  wf::Vector3 targetPos{0, 0, 0};
  float avgtime = 0;
  float mTime = 0;
  float maxtime = 0;

  void EnterState() override;

 protected:
  // Runs with a unit that is alive; the frame has checked it.
  virtual void Opening(CombatEntity& unit) = 0;
  // Clips `end`, sets direction, targetPos, avgtime and the factor for speed `v`; returns the planned duration.
  float PathStep(CombatEntity& unit, wf::Vector3 end, float v, wf::Vector3& direction, float& distance);
  // One interpolation toward targetPos when a step interval has passed.
  void StepToward(CombatEntity& unit);
  // The stepping unit, or null when stepping is off or the unit is gone or dead.
  CombatEntity* SteppingUnit() const;
  // A pending delayed opening goes when the state is left: a late one would set the flags for good.
  void CancelOpening();
  static void RequestUnitState(CombatEntity& unit, bool withDelay);
  static void LogMove(const char* what, wf::Vector3 point, const std::string& tail);
  static std::string SpeedText(float factor);

 private:
  void RunOpening();
  std::uint32_t openingCall_ = 0;
};

}  // namespace game
