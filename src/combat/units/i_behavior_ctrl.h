// A unit's behaviour machine: one instance of each behaviour its kind supports, one current behaviour, and guarded
// switches with vetoes, locks and the shared peace pattern. Behaviours and the table are released at the frame's
// end, since a switch or a clear can drop the behaviour that is running.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "combat/units/e_behavior_id.h"
#include "combat/units/i_behavior.h"
#include "platform/base/object.h"
#include "platform/base/value.h"

namespace game {

class CombatEntity;

class IBehaviorCtrl {
 public:
  using BehaviorTable = std::vector<std::shared_ptr<IBehavior>>;  // in order of insertion

  explicit IBehaviorCtrl(CombatEntity* owner);
  virtual ~IBehaviorCtrl();
  IBehaviorCtrl(const IBehaviorCtrl&) = delete;
  IBehaviorCtrl& operator=(const IBehaviorCtrl&) = delete;

  wf::Ref<CombatEntity> entity;
  std::shared_ptr<BehaviorTable> behaviors;  // null after Clear
  bool IsDo = false;
  EBehaviorID id = EBehaviorID::None;
  wf::ValueArray args;
  std::vector<EBehaviorID> ignoreLockBehaviors;

  virtual void Init() = 0;
  virtual void Tick();
  virtual void SetCurBehavior(EBehaviorID id, const wf::ValueArray& args = {});
  virtual void TranBehavior(EBehaviorID id, const wf::ValueArray& args = {});
  virtual void PauseBvr();
  virtual void PlayBvr();
  virtual void AddBehavior(std::shared_ptr<IBehavior> behavior);
  virtual void DelBehavior(EBehaviorID id);
  virtual void Clear();

  void ChangeBehavior(EBehaviorID id, const wf::ValueArray& args);

  const std::shared_ptr<IBehavior>& curBehavior() const { return curBehavior_; }
  void set_curBehavior(std::shared_ptr<IBehavior> b);
  EBehaviorID curBehaviorID() const { return curBehaviorID_; }
  void set_curBehaviorID(EBehaviorID v) { curBehaviorID_ = v; }
  const std::shared_ptr<IBehavior>& lastBvr() const { return lastBvr_; }
  void set_lastBvr(std::shared_ptr<IBehavior> b);

  // The table's behaviour for an id, or null.
  IBehavior* GetBehavior(EBehaviorID id) const;
  std::shared_ptr<IBehavior> FindBehavior(EBehaviorID id) const;

  static EGamePattern GamePattern();
  static void ChangeGamePatern(EGamePattern state);

 protected:
  // Makes `b` current without the guards: shared by the unguarded selection and the machines' own switches.
  void Enter(const std::shared_ptr<IBehavior>& b, const wf::ValueArray& args);
  // Keeps a behaviour alive to the frame's end, since it may be the one running now.
  static void Keep(std::shared_ptr<IBehavior> b);

 private:
  std::shared_ptr<IBehavior> curBehavior_;
  EBehaviorID curBehaviorID_ = EBehaviorID::None;
  std::shared_ptr<IBehavior> lastBvr_;
};

}  // namespace game
