// One behaviour of a unit's behaviour machine. The machine gives it its unit while it is current and takes it
// back after a switch away; a behaviour that is not current has no unit.
#pragma once

#include "combat/units/e_behavior_id.h"
#include "platform/base/object.h"
#include "platform/base/value.h"

namespace game {

class CombatEntity;

class IBehavior {
 public:
  virtual ~IBehavior() = default;

  wf::Ref<CombatEntity> entity;
  bool IsPause = false;

  virtual EBehaviorID id() const = 0;
  // The current behaviour's veto on a switch to `next`.
  virtual bool CanTran2OtherBehavior(IBehavior* next) {
    (void)next;
    return true;
  }
  // The arguments of a switch, in the layout this behaviour defines; an empty array means none.
  virtual void SetParams(const wf::ValueArray& args) { (void)args; }
  virtual void DoEntering() = 0;
  virtual void DoLeaving() = 0;
  virtual void Reason() = 0;
  virtual void Action() = 0;
  // Without a unit only the flag changes: a behaviour that is not current has nothing to stop or restart.
  virtual void Pause() { IsPause = true; }
  virtual void Play() { IsPause = false; }
  virtual bool IsLockingBehavior() { return false; }
};

// A switch argument that must be of one kind: a malformed array is a requester's fault, so it throws with the
// behaviour and the position named, and the machine drops the request after logging it.
class BehaviorArgsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
const wf::Value& BehaviorArg(const wf::ValueArray& args, std::size_t index, wf::ValueKind kind, EBehaviorID owner);

}  // namespace game
