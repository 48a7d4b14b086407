// A forced movement that a skill puts on a unit (sprint, push, knock-up, flash). The unit steps its states each
// frame; a state that reports itself finished is removed and left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/object.h"
#include "platform/base/value.h"

namespace game {

class CombatEntity;

enum class UnitStateID : std::uint8_t {
  Fend = 1,
  Stun = 2,
  ReduceAtkSpeed = 3,
  KnockingUp = 4,
  KnockingDown = 5,
  Movement = 6,
  Falme = 7,
  Immune = 8,
  NotSelected = 9,
  PartHide = 10,
  Flash = 11,
};

class UnitStateBase {
 public:
  virtual ~UnitStateBase() = default;

  wf::Ref<CombatEntity> entity;
  float doTime = 1;
  std::string aniName;
  bool isMoveEnd = false;
  float doDelayTime = 0;

  virtual UnitStateID type() const = 0;
  virtual void SetParams(const wf::ValueArray& args) = 0;
  virtual bool CanEnterOtherState(UnitStateBase* state) {
    (void)state;
    return true;
  }
  virtual bool NeedRemoveOtherState(UnitStateBase* state) {
    (void)state;
    return false;
  }
  virtual void EnterState() = 0;
  virtual void LeaveState() = 0;
  virtual void Step(float deltatime) { doTime -= deltatime; }
  virtual bool IsFinished() { return isMoveEnd; }

  template <class T>
  static std::shared_ptr<T> CreateState() {
    return std::make_shared<T>();
  }
};

}  // namespace game
